// FB_EntityAutoGun: the auto gun's row, sprite and aim point.
#include "FB_EntityAutoGun.h"

#include "FB_ParticleSystem.h"
#include "FB_Sprite.h"
#include "FB_SpriteBank.h"
#include "FB_Utils.h"

namespace {

const FB_EnemyCircle CIRCLES[] = {{30, 0, 0}};
const FB_EnemyTraits TRAITS = {64, 64, -1, -1, 0, 1.0, 0.2, 0.4, 2.0, 1.0, false, false, false, true, 50, 1, true, false,
                           0.05, true, true, CIRCLES, 1, FB_ENEMY_DEATH_SHRINK,
                           FB_ParticleSystem::machineExplosion};
// The player's auto-aim goes for the gun's mouth, ahead of its centre.
const double AIM_AHEAD = 15.0;

} // namespace

FB_EntityAutoGun::FB_EntityAutoGun(double x, double y, double vx, double vy, double angle)
    : FB_EnemyEntity(TRAITS, x, y, vx, vy, angle)
{
    drawnInFront = true;
    makeSprite(FB_SHEET_AUTOGUN, 1);
    const Step still[] = {{0}};
    addAnimation(1.0, still);
    sprite->setAnimation(0);
    makeCircles(CIRCLES);
}

void FB_EntityAutoGun::getAimPoint(double& ax, double& ay)
{
    ax = x + AIM_AHEAD * cosDeg(angle);
    ay = y - AIM_AHEAD * sinDeg(angle);
}
