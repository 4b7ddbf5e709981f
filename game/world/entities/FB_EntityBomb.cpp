// FB_EntityBomb: the bomb's row; its burst starts at its fuse (hotspot 0), its sound at the centre.
#include "FB_EntityBomb.h"

#include "FB_ParticleSystem.h"
#include "FB_SoundFX.h"
#include "FB_SpriteBank.h"
#include "FB_Utils.h"

namespace {

// The count 2 passed in TRAITS must match the number of entries here.
const FB_ProjectileCircle CIRCLES[] = {{8, 5, 0}, {6, -10, 0}};
const FB_ProjectileTraits TRAITS = {32, 32, 0.5, 0.5, 1.0, 2.0, 0.5, true, true, true, 15.0, 0.5, 100,
                                FB_SHEET_BOMB, 0, CIRCLES, 2, FB_ParticleSystem::puffBurst,
                                FB_SFX_SMALL_EXPLOSION};

} // namespace

// Each bomb draws its own spin from -10 to 10, so bombs dropped together do not turn alike.
FB_EntityBomb::FB_EntityBomb(double x, double y, double vx, double vy, double angle)
    : FB_Projectile(TRAITS, x, y, vx, vy, angle, 100.0, randomRange(-10.0, 10.0))
{
}

// pushAngle is the struck cell's raw push angle, which is negative for a full cell; the burst fans
// 90 degrees around it.
void FB_EntityBomb::onWallHit(double pushAngle)
{
    double hx, hy;
    getHotspotPosition(0, hx, hy);
    showImpact(hx, hy, pushAngle, 90.0);
}

// Hitting an entity bursts in every direction from the fuse, not along a wall.
void FB_EntityBomb::deathEffect()
{
    double hx, hy;
    getHotspotPosition(0, hx, hy);
    showImpact(hx, hy, 0.0, 360.0);
}
