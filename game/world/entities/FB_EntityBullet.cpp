// FB_EntityBullet: the machine gun's row; it shares the plain laser's damage table.
#include "FB_EntityBullet.h"

#include "FB_ParticleSystem.h"
#include "FB_SoundFX.h"
#include "FB_SpriteBank.h"

namespace {

const FB_ProjectileCircle CIRCLES[] = {{6, 0, 0}};
const FB_ProjectileTraits TRAITS = {16, 16, 1.0, 1.0, 1.0, 1.0, 1.0, false, false, false, 1.0, 0.3, 10,
                                FB_SHEET_BULLET, 0, CIRCLES, 1, FB_ParticleSystem::bulletSparks,
                                FB_SFX_TINY_EXPLOSION};
// Five entries, one per difficulty level.
const double DAMAGE[5] = {40, 20, 10, 5, 200};

} // namespace

FB_EntityBullet::FB_EntityBullet(double x, double y, double vx, double vy, double angle)
    : FB_Projectile(TRAITS, x, y, vx, vy, angle)
{
    // Fixed when the bullet is made, so a difficulty change affects only later bullets; a deflect
    // then multiplies this value.
    contactDamage = FB_damageByDifficulty(DAMAGE);
}
