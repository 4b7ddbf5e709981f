// FB_EntityTurretLaser: the turret laser's row; its damage is the same on every difficulty.
#include "FB_EntityTurretLaser.h"

#include "FB_ParticleSystem.h"
#include "FB_SoundFX.h"
#include "FB_SpriteBank.h"

namespace {

const FB_ProjectileCircle CIRCLES[] = {{2, 0, 0}, {2, 7, 0}, {2, -7, 0}};
const FB_ProjectileTraits TRAITS = {50, 31, 1.0, 1.0, 1.0, 1.0, 1.0, false, false, true, 1.0, 0.3, 50,
                                FB_SHEET_LASER, 2, CIRCLES, 3, FB_ParticleSystem::enemyShotSparks,
                                FB_SFX_TINY_EXPLOSION};

} // namespace

FB_EntityTurretLaser::FB_EntityTurretLaser(double x, double y, double vx, double vy, double angle)
    : FB_Projectile(TRAITS, x, y, vx, vy, angle)
{
    deflectable = true;
}
