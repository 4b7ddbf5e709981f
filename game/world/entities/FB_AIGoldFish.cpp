// FB_AIGoldFish: a sparkle every 0.9 s at the owner's centre.
#include "FB_AIGoldFish.h"

#include "FB_Entity.h"
#include "FB_ParticleSystem.h"

void FB_AIGoldFish::think()
{
    sparkleTimer.update();
    if (sparkleTimer.hasFired())
        FB_ParticleSystem::goldSparkle(owner->getX(), owner->getY(), 0.0, 0.0, 0.0, 360.0);
}
