// FB_GameSelect: the screen has no buttons yet.
#include "FB_GameSelect.h"

FB_GameSelect::FB_GameSelect() {}
FB_GameSelect::~FB_GameSelect() {}

void FB_GameSelect::enter() {}
void FB_GameSelect::leave() {}
void FB_GameSelect::update() {}
void FB_GameSelect::draw() {}
