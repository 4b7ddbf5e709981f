// FB_EntityOrnament: the variants' frames and circles, and the rock's explosion.
#include "FB_EntityOrnament.h"

#include "FB_CollisionCircle.h"
#include "FB_ParticleSystem.h"
#include "FB_SoundFX.h"
#include "FB_Sprite.h"
#include "FB_SpriteBank.h"

namespace {

// variant 0-1: plants; 2: the small rock; 3: the large rock (every other value too).
int32_t variantIndex(int32_t variant) { return variant >= 0 && variant <= 2 ? variant : 3; }

// Variant indices 2 and 3 are the rocks. This decides both hitsOwnTeam and the one
// base-constructor argument that changes between variants.
bool isRock(int32_t index) { return index >= 2; }

} // namespace

// Apart from the position, velocity and angle, the only argument that differs between ornaments is
// isRock(variantIndex(variant)).
FB_EntityOrnament::FB_EntityOrnament(double x, double y, double vx, double vy, double angle, int32_t variant)
    : FB_Entity(64, 64, -1, -1, 0, x, y, vx, vy, angle, 0.0, 1.0, 0.2, 0.4, 2.0, 1.0, 0.0, 1.0, false, false, false,
                true, 100000.0, 0.0, false, false, true, isRock(variantIndex(variant)), false, false, -1.0, 1.0, 0.05)
{
    // Out-of-range variants collapse to 3: a variant of 7 or -1 makes the large rock.
    const int32_t index = variantIndex(variant);
    drawnInFront = true;
    flashEnabled = false;
    hitsOwnTeam = isRock(index);
    // The sprite is built by hand with a single frame, whose index on the ornament sheet is the
    // variant index, and a single one-step animation.
    sprite = new FB_Sprite();
    sprite->addFrame(FB_SpriteBank::get(FB_SHEET_ORNAMENTS), index);
    sprite->addAnimation(1.0);
    sprite->getLastAnimation()->addStep(0, false, false, 0.1);
    sprite->getLastAnimation()->normalizeWeights();
    sprite->setAnimation(0);
    // Plants get one circle, the small rock gets one and the large rock gets two. syncCircles then
    // places them at the current position.
    if (index < 2) {
        circles.push_back(new FB_CollisionCircle(30, 0, 0));
    } else if (index == 2) {
        circles.push_back(new FB_CollisionCircle(21, -1, -3));
    } else {
        circles.push_back(new FB_CollisionCircle(22, 3, -6));
        circles.push_back(new FB_CollisionCircle(10, -19, -6));
    }
    syncCircles();
}

void FB_EntityOrnament::deathEffect()
{
    // Unlike the mine, the rock's blast uses the rock's own velocity as the particles' base
    // velocity.
    FB_ParticleSystem::machineExplosion(x, y, vx, vy, 0.0, 360.0);
    playSoundAt(FB_SFX_LARGE_EXPLOSION, x, y, 1.0);
}

// Once the shrink has run its course, the rock plays its explosion.
void FB_EntityOrnament::onShrinkDone() { deathEffect(); }

// Only health strictly below zero starts the shrink, so an ornament left at exactly 0 lives on.
// The dead test keeps the shrink from being started again on every later frame.
void FB_EntityOrnament::checkDeath()
{
    if (health < 0.0 && !dead)
        startShrinkDeath();
}
