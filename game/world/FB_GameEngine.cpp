// FB_GameEngine: the in-game state. No level can be played yet, so its operations have
// nothing to start, draw or pause.
#include "FB_GameEngine.h"

FB_GameEngine::FB_GameEngine() {}
FB_GameEngine::~FB_GameEngine() {}

void FB_GameEngine::enter() {}
void FB_GameEngine::leave() {}
void FB_GameEngine::update() {}
void FB_GameEngine::draw() {}

void FB_GameEngine::onEvent(ZEvent*) {}
void FB_GameEngine::onFocusLost() {}
