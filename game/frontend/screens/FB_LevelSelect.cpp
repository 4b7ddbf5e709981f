// FB_LevelSelect: the screen has no level buttons yet.
#include "FB_LevelSelect.h"

FB_LevelSelect::FB_LevelSelect() {}
FB_LevelSelect::~FB_LevelSelect() {}

void FB_LevelSelect::enter() {}
void FB_LevelSelect::leave() {}
void FB_LevelSelect::update() {}
void FB_LevelSelect::draw() {}
