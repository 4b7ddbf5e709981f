// FB_EntityPowerLaser: the power laser's row and damage table.
#include "FB_EntityPowerLaser.h"

#include "FB_ParticleSystem.h"
#include "FB_SoundFX.h"
#include "FB_SpriteBank.h"

namespace {

// Three circles; TRAITS carries the matching count 3.
const FB_ProjectileCircle CIRCLES[] = {{2, 0, 0}, {6, 7, 0}, {2, -7, 0}};
const FB_ProjectileTraits TRAITS = {50, 31, 1.0, 1.0, 1.0, 1.0, 1.0, false, false, false, 1.0, 0.3, 10,
                                FB_SHEET_LASER, 5, CIRCLES, 3, FB_ParticleSystem::powerLaserSparks,
                                FB_SFX_TINY_EXPLOSION};
// Five damage values picked through FB_damageByDifficulty. They halve from one to the next, 160
// down to 20, with 800 as the fifth.
const double DAMAGE[5] = {160, 80, 40, 20, 800};

} // namespace

FB_EntityPowerLaser::FB_EntityPowerLaser(double x, double y, double vx, double vy, double angle)
    : FB_Projectile(TRAITS, x, y, vx, vy, angle)
{
    // This replaces, at construction, whatever contact damage the traits row gave.
    contactDamage = FB_damageByDifficulty(DAMAGE);
}
