// FB_EnemyEntity: the shared construction, cheats, deaths and death effects of the enemies.
#include "FB_EnemyEntity.h"

#include "FB_Animation.h"
#include "FB_CollisionCircle.h"
#include "FB_ParticleSystem.h"
#include "FB_SoundFX.h"
#include "FB_Sprite.h"
#include "FB_SpriteBank.h"

namespace {

const double INVINCIBLE_HEALTH = 1000000.0;
const double CLOAKED_ALPHA = 0.2;
// Between -10 and 0 the quick deaths explode at once; below, the body shrinks away first.
const double SHRINK_BELOW = -10.0;

} // namespace

// The traits supply almost every base argument. particles and death are kept for deathEffect and
// checkDeath.
FB_EnemyEntity::FB_EnemyEntity(const FB_EnemyTraits& s, double x, double y, double vx, double vy, double angle,
                               bool diesOnAnyHit)
    : FB_Entity(s.width, s.height, s.flipAnimation, s.turnAnimation, s.restAnimation, x, y, vx, vy, angle, 0.0,
                s.mass, s.dragAlong, s.dragAcross, s.angularDrag, s.inertia, 0.0, 1.0, s.dragEnabled, s.dynamic,
                s.tileCollision, s.solid, s.maxHealth, s.contactDamage, diesOnAnyHit, false, true, s.body,
                s.harmful, false, -1.0, 1.0, s.shrinkTime),
      particles(s.particles), death(s.death)
{
    // These two fields are set after the base constructor because it does not take them.
    countedEnemy = s.counted;
    homingTarget = s.homing;
}

void FB_EnemyEntity::makeSprite(int32_t sheet, int32_t frameCount)
{
    // Deleting the old sprite first lets a second call replace it.
    delete sprite;
    sprite = new FB_Sprite();
    FB_SpriteSheet* pictures = FB_SpriteBank::get(sheet);
    // -1 is handed to addFrames as is. Any other count adds frames 0 to frameCount - 1 one by one,
    // so 0 leaves the sprite without frames.
    if (frameCount == -1) {
        sprite->addFrames(pictures, -1);
        return;
    }
    for (int32_t i = 0; i < frameCount; ++i)
        sprite->addFrame(pictures, i);
}

void FB_EnemyEntity::addAnimation(double duration, const Step* steps, int32_t count)
{
    // Needs makeSprite first, because sprite is used without a null check. Each call appends a new
    // animation, and its weights are normalised only after all steps are added.
    sprite->addAnimation(duration);
    FB_Animation* a = sprite->getLastAnimation();
    for (int32_t i = 0; i < count; ++i)
        a->addStep(steps[i].frame, steps[i].flipX, steps[i].flipY, steps[i].weight);
    a->normalizeWeights();
}

void FB_EnemyEntity::makeCircles(const FB_EnemyCircle* list, int32_t count)
{
    for (int32_t i = 0; i < count; ++i)
        circles.push_back(new FB_CollisionCircle(list[i].radius, list[i].x, list[i].y));
    // Syncing at once gives the new circles valid world positions before the first move.
    syncCircles();
}

void FB_EnemyEntity::applyCheats(const FB_EnemyCheats& cheats)
{
    // big is checked after mini, so with both set the scale is 2.0.
    if (cheats.mini)
        baseScale = 0.5;
    if (cheats.big)
        baseScale = 2.0;
    // Sets both the maximum and the current health, so the enemy starts full at the huge value.
    if (cheats.invincible)
        maxHealth = health = INVINCIBLE_HEALTH;
    if (cheats.cloaked)
        baseAlpha = CLOAKED_ALPHA;
}

int32_t FB_EnemyEntity::getCurrentAnimation() const { return sprite ? sprite->getAnimation() : -1; }

// A full ring of explosion, plus two narrow puff bursts, one forward and one backward (0 and 180
// degrees, plus or minus 5).
void FB_EnemyEntity::bigExplosionWithPuffs()
{
    FB_ParticleSystem::bigExplosion(x, y, vx, vy, 0.0, 360.0);
    FB_ParticleSystem::puffBurst(x, y, vx, vy, 0.0, 5.0);
    FB_ParticleSystem::puffBurst(x, y, vx, vy, 180.0, 5.0);
}

void FB_EnemyEntity::deathEffect()
{
    // The traits' emitter replaces the default explosion when set. The sound plays in both cases.
    if (particles)
        particles(x, y, vx, vy, 0.0, 360.0);
    else
        bigExplosionWithPuffs();
    playSoundAt(FB_SFX_LARGE_EXPLOSION, x, y, 1.0);
}

// A shrink death ends with the same effect as an immediate one.
void FB_EnemyEntity::onShrinkDone() { deathEffect(); }

void FB_EnemyEntity::checkDeath()
{
    // An enemy already dying (rammed to pieces in the same exchange, say) dies once.
    if (dead || health >= 0.0)
        return;
    // Health must be below 0, so health of exactly 0 survives.
    switch (death) {
    case FB_ENEMY_DEATH_SHRINK:
        startShrinkDeath();
        break;
    case FB_ENEMY_DEATH_SHRINK_BELOW_10:
        // Example: health -4 is destroyed at once, while -15 shrinks first. Exactly -10 is
        // destroyed at once, since the test is strict.
        if (health < SHRINK_BELOW)
            startShrinkDeath();
        else
            destroy();
        break;
    case FB_ENEMY_DEATH_DESTROY:
        destroy();
        break;
    }
}
