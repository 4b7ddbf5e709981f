// FB_EntityLaserFish: the missile fish's row and sprite.
#include "FB_EntityLaserFish.h"

#include "FB_ParticleSystem.h"
#include "FB_Sprite.h"
#include "FB_SpriteBank.h"

namespace {

const FB_EnemyCircle CIRCLES[] = {{19, 11, 3}, {13, -17, 3}};
// Two collision circles, a shrink death below 10, and a bird explosion when it dies.
const FB_EnemyTraits TRAITS = {64, 64, 2, 3, 1, 1.0, 0.2, 0.6, 2.0, 1.0, true, true, true, true, 100, 0, true, true,
                           0.15, true, true, CIRCLES, 2, FB_ENEMY_DEATH_SHRINK_BELOW_10,
                           FB_ParticleSystem::birdExplosion};

} // namespace

FB_EntityLaserFish::FB_EntityLaserFish(double x, double y, double vx, double vy, double angle)
    : FB_EnemyEntity(TRAITS, x, y, vx, vy, angle)
{
    makeSprite(FB_SHEET_LASERFISH, -1);
    const Step swim[] = {{0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}};
    const Step rest[] = {{8}, {9}};
    const Step flip[] = {{8, false, true}, {13, false, true}, {14, false, true}, {15}, {14}, {13}};
    const Step turn[] = {{8, true}, {10, true}, {11, true}, {12}, {11}, {10}};
    // Animations take indexes 0 to 3 in the order they are added: swim, rest, flip and turn. The
    // flip and turn runs go through frames 13 to 15 or 10 to 12 and then back again.
    addAnimation(0.5, swim);
    addAnimation(1.0, rest);
    addAnimation(0.5, flip);
    addAnimation(0.5, turn);
    sprite->setAnimation(0);
    makeCircles(CIRCLES);
}
