// FB_EntityBird: the bird's row, sprite and two ways of dying.
#include "FB_EntityBird.h"

#include "FB_ParticleSystem.h"
#include "FB_SoundFX.h"
#include "FB_Sprite.h"
#include "FB_SpriteBank.h"

namespace {

// The count 3 passed in TRAITS must match the number of entries here, since only the count tells
// the base how many to read.
const FB_EnemyCircle CIRCLES[] = {{10, 22, -8}, {18, -4, 0}, {6, -26, -10}};
const FB_EnemyTraits TRAITS = {128, 64, -1, 1, 0, 0.25, 0.2, 1.0, 2.0, 1.0, true, true, true, true, 50, 0, true, true,
                           0.1, true, true, CIRCLES, 3, FB_ENEMY_DEATH_SHRINK_BELOW_10,
                           FB_ParticleSystem::birdExplosion};

} // namespace

FB_EntityBird::FB_EntityBird(double x, double y, double vx, double vy, double angle)
    : FB_EnemyEntity(TRAITS, x, y, vx, vy, angle)
{
    makeSprite(FB_SHEET_BIRD, -1);
    // The flap runs 0 to 4 and back down to 1, so looping returns to frame 0 without showing frame
    // 0 or 4 twice in a row.
    const Step fly[] = {{0}, {1}, {2}, {3}, {4}, {3}, {2}, {1}};
    const Step turn[] = {{3, true}, {5, true}, {6, true}, {7}, {6}, {5}, {3}};
    addAnimation(1.0, fly);
    addAnimation(0.5, turn);
    sprite->setAnimation(0);
    makeCircles(CIRCLES);
}

void FB_EntityBird::deathEffect()
{
    // Burst over the full 360 degrees, carried along with the bird's velocity at the moment of
    // death.
    FB_ParticleSystem::birdExplosion(x, y, vx, vy, 0.0, 360.0);
    playSound(FB_SFX_CAW, 1.0, 0.0);
}

// Unlike deathEffect, this adds the small-explosion sound as well.
void FB_EntityBird::onShrinkDone()
{
    FB_ParticleSystem::birdExplosion(x, y, vx, vy, 0.0, 360.0);
    playSoundAt(FB_SFX_CAW, x, y, 1.0);
    playSoundAt(FB_SFX_SMALL_EXPLOSION, x, y, 1.0);
}
