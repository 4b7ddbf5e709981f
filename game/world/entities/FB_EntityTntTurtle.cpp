// FB_EntityTntTurtle: the TNT turtle's row and sprite.
#include "FB_EntityTntTurtle.h"

#include "FB_ParticleSystem.h"
#include "FB_Sprite.h"
#include "FB_SpriteBank.h"

namespace {

// Two circles; TRAITS carries the matching count 2.
const FB_EnemyCircle CIRCLES[] = {{20, -5, -1}, {6, 24, 8}};
const FB_EnemyTraits TRAITS = {64, 64, 2, 3, 1, 1.0, 0.4, 1.2, 2.0, 1.0, true, true, true, true, 30, 150, true, true,
                           0.15, true, true, CIRCLES, 2, FB_ENEMY_DEATH_DESTROY,
                           FB_ParticleSystem::turtleExplosion};

} // namespace

FB_EntityTntTurtle::FB_EntityTntTurtle(double x, double y, double vx, double vy, double angle)
    : FB_EnemyEntity(TRAITS, x, y, vx, vy, angle, true)
{
    // Ramming sets it off; a shot only wounds it.
    diesOnProjectileHit = false;
    makeSprite(FB_SHEET_TURTLE, -1);
    // The swim cycle starts at frame 5, runs to 9 and wraps through 0 to 4, so one loop shows all
    // ten frames once.
    const Step swim[] = {{5}, {6}, {7}, {8}, {9}, {0}, {1}, {2}, {3}, {4}};
    const Step rest[] = {{6}};
    // Flip and turn follow the same pattern: the first three steps carry a true flag (the third
    // field in flip, the second in turn), and the last three go back down the same frames without
    // it.
    const Step flip[] = {{5, false, true}, {13, false, true}, {14, false, true}, {15}, {14}, {13}};
    const Step turn[] = {{5, true}, {10, true}, {11, true}, {12}, {11}, {10}};
    // Indices in order: 0 swim, 1 rest, 2 flip, 3 turn. The turtle starts swimming.
    addAnimation(0.5, swim);
    addAnimation(1.0, rest);
    addAnimation(0.5, flip);
    addAnimation(0.5, turn);
    sprite->setAnimation(0);
    makeCircles(CIRCLES);
}
