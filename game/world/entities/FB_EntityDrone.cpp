// FB_EntityDrone: the drone's row and sprite; it hovers, so gravity leaves it alone.
#include "FB_EntityDrone.h"

#include "FB_ParticleSystem.h"
#include "FB_Sprite.h"
#include "FB_SpriteBank.h"

namespace {

// The count 3 passed in TRAITS must match the number of entries here.
const FB_EnemyCircle CIRCLES[] = {{26, 2, 0}, {7, 2, -25}, {7, 2, 27}};
const FB_EnemyTraits TRAITS = {64, 64, -1, -1, 0, 1.0, 2.0, 2.0, 2.0, 1.0, true, true, true, true, 50, 1, true, false,
                           0.05, true, true, CIRCLES, 3, FB_ENEMY_DEATH_SHRINK,
                           FB_ParticleSystem::droneExplosion};

} // namespace

FB_EntityDrone::FB_EntityDrone(double x, double y, double vx, double vy, double angle)
    : FB_EnemyEntity(TRAITS, x, y, vx, vy, angle)
{
    // Set in the body, after the base constructor has applied the traits row.
    gravityEnabled = false;
    makeSprite(FB_SHEET_DRONE1, 1);
    // A single-step animation becomes animation 0, which the next lines select.
    const Step still[] = {{0}};
    addAnimation(1.0, still);
    sprite->setAnimation(0);
    makeCircles(CIRCLES);
}
