// FB_ComicManager: no comic is described yet.
#include "FB_ComicManager.h"

FB_ComicManager::FB_ComicManager() {}
FB_ComicManager::~FB_ComicManager() {}

void FB_ComicManager::enter() {}
void FB_ComicManager::leave() {}
void FB_ComicManager::update() {}
void FB_ComicManager::draw() {}
