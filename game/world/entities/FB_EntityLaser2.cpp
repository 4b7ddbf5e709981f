// FB_EntityLaser2: the charged laser's row, its strength and its trail of puffs.
#include "FB_EntityLaser2.h"

#include "FB_FrameTimer.h"
#include "FB_ParticleSystem.h"
#include "FB_SoundFX.h"
#include "FB_SpriteBank.h"
#include "FB_Utils.h"

namespace {

const FB_ProjectileCircle CIRCLES[] = {{7, 9, 0}};
// WEAK and STRONG differ only in the number after the sheet, the burst effect and the hit sound.
const FB_ProjectileTraits WEAK = {66, 43, 1.0, 1.0, 1.0, 1.0, 1.0, false, false, false, 2.0, 0.5, 10,
                                FB_SHEET_LASER, 3, CIRCLES, 1, FB_ParticleSystem::laserSparks,
                                FB_SFX_TINY_EXPLOSION};
const FB_ProjectileTraits STRONG = {66, 43, 1.0, 1.0, 1.0, 1.0, 1.0, false, false, false, 2.0, 0.5, 10,
                                  FB_SHEET_LASER, 1, CIRCLES, 1, FB_ParticleSystem::puffBurst,
                                  FB_SFX_SMALL_EXPLOSION};
// Damage multipliers by difficulty, which FB_damageByDifficulty picks from.
const double FACTOR[5] = {4, 2, 1, 0.5, 20};

// A percent is turned into a strength from 0 to 1, so 150 gives 1.0 and -20 gives 0.0.
double chargeOf(int32_t percent)
{
    double c = percent / 100.0;
    clampDouble(c, 0.0, 1.0);
    return c;
}

} // namespace

// The base is built before charge, so the strength is worked out twice. Exactly 50 percent gives
// 0.5, which is not above half, so that shot is WEAK.
FB_EntityLaser2::FB_EntityLaser2(double x, double y, double vx, double vy, double angle, int32_t chargePercent)
    : FB_Projectile(chargeOf(chargePercent) > 0.5 ? STRONG : WEAK, x, y, vx, vy, angle),
      charge(chargeOf(chargePercent))
{
    // A charge of 0.5 deals 20 + 90 = 110 times the difficulty factor.
    contactDamage = (20.0 + 180.0 * charge) * FB_damageByDifficulty(FACTOR);
}

void FB_EntityLaser2::update()
{
    FB_Entity::update();
    trailElapsed += FB_FrameTimer::frameDelta();
    if (trailElapsed <= trailPeriod)
        return;
    trailElapsed = 0.0;
    // Strength 0.3 gives 2 puffs and 1.0 gives 5.
    const int32_t count = charge < 0.2 ? 1 : charge < 0.4 ? 2 : charge < 0.6 ? 3 : charge < 0.8 ? 4 : 5;
    double back = angle + 180.0;
    wrapAngle(back);
    FB_ParticleSystem::puffSpray(count, x, y, vx, vy, back, 10.0);
}
