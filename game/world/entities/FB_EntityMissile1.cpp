// FB_EntityMissile1: the missile's row, its controller and its smoke trail.
#include "FB_EntityMissile1.h"

#include "FB_AIMissile.h"
#include "FB_FrameTimer.h"
#include "FB_ParticleSystem.h"
#include "FB_SoundFX.h"
#include "FB_SpriteBank.h"

namespace {

// Three circles in a row along the body; the count 3 that follows them in TRAITS must match this
// table.
const FB_ProjectileCircle CIRCLES[] = {{4, -12, 0}, {4, 0, 0}, {4, 12, 0}};
const FB_ProjectileTraits TRAITS = {32, 8, 0.5, 0.1, 1.0, 1.0, 0.5, true, true, true, 4.0, 0.5, 50,
                                FB_SHEET_MISSILE1, 0, CIRCLES, 3, FB_ParticleSystem::puffBurst,
                                FB_SFX_SMALL_EXPLOSION};

} // namespace

FB_EntityMissile1::FB_EntityMissile1(double x, double y, double vx, double vy, double angle)
    : FB_Projectile(TRAITS, x, y, vx, vy, angle)
{
    // It never turns around, it only steers.
    maxTurn = 1000.0;
    // From here on the controller passed to setController drives the missile, in place of the
    // velocities it was made with.
    setController(new FB_AIMissile(this));
}

void FB_EntityMissile1::update()
{
    FB_Entity::update();
    // Frame time builds up until it passes 0.02 s and then starts again from zero. For example,
    // with 1/60 s frames the sum is 0.0167 after one frame and returns early, then 0.0333 after
    // the next and emits one puff. That gives one puff every second frame, and never more than one
    // in any frame.
    exhaustElapsed += FB_FrameTimer::frameDelta();
    if (exhaustElapsed <= exhaustPeriod)
        return;
    exhaustElapsed = 0.0;
    double hx, hy;
    // The puff comes from hotspot 0 of the current frame, not from the centre, so it follows the
    // picture's marked point as the missile turns.
    getHotspotPosition(0, hx, hy);
    FB_ParticleSystem::smokePuff(hx, hy);
}
