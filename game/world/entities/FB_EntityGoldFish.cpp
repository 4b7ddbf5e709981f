// FB_EntityGoldFish: the coin's sprite, its burst and what collecting it gives.
#include "FB_EntityGoldFish.h"

#include "FB_AIGoldFish.h"
#include "FB_CollisionCircle.h"
#include "FB_Options.h"
#include "FB_ParticleSystem.h"
#include "FB_PickupHooks.h"
#include "FB_PlayerRef.h"
#include "FB_Sprite.h"
#include "FB_SpriteBank.h"
#include "FB_SpriteSheet.h"
#include "FB_Utils.h"

namespace {

// Indexed by difficulty from Very Easy to Extreme, so on Extreme a coin heals nothing.
const double HEAL[5] = {2000.0, 1000.0, 500.0, 250.0, 0.0};
// The sheet must hold at least this many frames: the animation runs 15 down to 0, then 0 up to 14
// mirrored, which makes 31 steps.
const int32_t COIN_FRAMES = 16;

} // namespace

FB_EntityGoldFish::FB_EntityGoldFish(double x, double y)
    : FB_Entity(32, 32, -1, -1, 0, x, y, 0.0, 0.0, 0.0, 0.0, 1.0, 0.2, 0.4, 2.0, 1.0, 0.0, 1.0, false, false, false,
                false, 200000.0, 0.0, true, false, false, false, false, false, -1.0, 1.0, 0.25)
{
    // With pickup set, collideWith lets this entity meet the player even though both are on the
    // same side.
    pickup = true;
    // exchangeDamage then never restarts its flash timer.
    flashEnabled = false;
    sprite = new FB_Sprite();
    FB_SpriteSheet* sheet = FB_SpriteBank::get(FB_SHEET_GOLDDOLPHIN);
    // A missing sheet adds no frames.
    sprite->addFrames(sheet, sheet ? sheet->getFrameCount() : 0);
    // A turning coin: the frames backwards, then forwards mirrored.
    sprite->addAnimation(3.0);
    for (int32_t f = COIN_FRAMES - 1; f >= 0; --f)
        sprite->getLastAnimation()->addStep(f, false, false, 0.1);
    for (int32_t f = 0; f < COIN_FRAMES - 1; ++f)
        sprite->getLastAnimation()->addStep(f, true, false, 0.1);
    // Normalising spreads the 31 equal weights of 0.1 over the animation's 3.0 length.
    sprite->getLastAnimation()->normalizeWeights();
    sprite->setAnimation(0);
    circles.push_back(new FB_CollisionCircle(16, 0, 0));
    // Places the new circle at the coin's current position before its first collision.
    syncCircles();
    setController(new FB_AIGoldFish(this));
}

double FB_EntityGoldFish::healByDifficulty(int32_t difficulty)
{
    // Out-of-range values are clamped to the nearest level before indexing.
    clampInt(difficulty, FB_DIFFICULTY_VERY_EASY, FB_DIFFICULTY_EXTREME);
    return HEAL[difficulty];
}

void FB_EntityGoldFish::deathEffect() { FB_ParticleSystem::goldBurst(x, y, 0.0, 0.0, 0.0, 360.0); }

// A coin that shrinks away bursts just as one that is destroyed.
void FB_EntityGoldFish::onShrinkDone() { deathEffect(); }

void FB_EntityGoldFish::onRemoved()
{
    FB_Entity::onRemoved();
    // Only a collected coin counts: clearing the grid at a level's end retires it alive.
    if (!dead)
        return;
    // With no player there is no heal, but the coin still counts as collected.
    if (FB_Entity* player = FB_PlayerRef::getPlayer())
        player->heal(healByDifficulty(FB_Options::getDifficulty()));
    FB_PickupHooks::collectGold();
}
