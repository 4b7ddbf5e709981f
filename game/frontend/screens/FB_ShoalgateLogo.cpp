// FB_ShoalgateLogo: the screen has no pictures yet.
#include "FB_ShoalgateLogo.h"

FB_ShoalgateLogo::FB_ShoalgateLogo() {}
FB_ShoalgateLogo::~FB_ShoalgateLogo() {}

void FB_ShoalgateLogo::enter() {}
void FB_ShoalgateLogo::leave() {}
void FB_ShoalgateLogo::update() {}
void FB_ShoalgateLogo::draw() {}
