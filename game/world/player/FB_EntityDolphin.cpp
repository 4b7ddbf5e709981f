// FB_EntityDolphin: the player's constants, sprite, health and cheats, the sword it carries,
// the hoops drawn around it, and its death.
#include "FB_EntityDolphin.h"

#include "FB_AIDolphinManual.h"
#include "FB_CollisionCircle.h"
#include "FB_EntityLaserSword.h"
#include "FB_HoopHalves.h"
#include "FB_Options.h"
#include "FB_ParticleSystem.h"
#include "FB_PlayerHooks.h"
#include "FB_PlayerRef.h"
#include "FB_PlayerRemovals.h"
#include "FB_SoundFX.h"
#include "FB_Sprite.h"
#include "FB_SpriteBank.h"
#include "FB_Utils.h"

namespace {

// Indices into ANIMATIONS, in table order.
const int32_t FLIP_ANIMATION = 3;
const int32_t TURN_ANIMATION = 4;
const int32_t REST_ANIMATION = 1;
const int32_t SLOW_SWIM_ANIMATION = 2;
// Health per difficulty level, indexed by the clamped difficulty in the constructor.
const double HEALTH[5] = {4000, 2000, 1000, 500, 110};
// Reserved up front so adding hoops during play does not allocate until more than 16 are listed.
const size_t HOOPS_RESERVED = 16;

struct Step {
    int32_t frame;
    bool flipX, flipY;
};

// Only the first count steps are used; the rest of steps stays unset.
struct AnimationRow {
    double duration;
    Step steps[8];
    int32_t count;
};

// "v" steps are drawn flipped vertically, "h" steps horizontally.
const AnimationRow ANIMATIONS[] = {
    {0.8, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}, {7, 0, 0}}, 8},
    {1.0, {{8, 0, 0}, {9, 0, 0}, {10, 0, 0}, {9, 0, 0}}, 4},
    {1.0, {{8, 0, 0}, {9, 0, 0}, {10, 0, 0}, {11, 0, 0}, {12, 0, 0}, {11, 0, 0}, {10, 0, 0}, {9, 0, 0}}, 8},
    {0.3, {{8, 0, 1}, {13, 0, 1}, {14, 0, 1}, {15, 0, 0}, {14, 0, 0}, {13, 0, 0}}, 6},
    {0.3, {{8, 1, 0}, {16, 1, 0}, {17, 1, 0}, {18, 0, 0}, {17, 0, 0}, {16, 0, 0}}, 6},
    {0.5, {{8, 0, 0}, {19, 0, 0}, {20, 0, 0}, {19, 0, 0}}, 4},
};

// Radius, offset x, offset y.
const double CIRCLES[5][3] = {{9, -48, 5}, {11, -32, 1}, {16, -6, 0}, {16, 22, 2}, {12, 44, 5}};

} // namespace

FB_EntityDolphin::FB_EntityDolphin(double x, double y, double vx, double vy, double angle)
    : FB_Entity(128, 64, FLIP_ANIMATION, TURN_ANIMATION, REST_ANIMATION, x, y, vx, vy, angle, 0.0, 1.0, 0.15, 0.4,
                1.0, 1.0, 0.0, 1.0, true, true, true, true, 1000.0, 0.0, false, false, false, true, false, false,
                -1.0, 1.0, 0.25)
{
    // The controller is made first and installed, and it is also kept as manual for the calls only
    // FB_AIDolphinManual offers.
    manual = new FB_AIDolphinManual(this);
    setController(manual);
    isPlayer = true;
    buildSprite();
    for (const auto& c : CIRCLES)
        circles.push_back(new FB_CollisionCircle(c[0], c[1], c[2]));
    // Puts the new circles at the dolphin's current position and angle.
    syncCircles();
    int32_t difficulty = FB_Options::getDifficulty();
    // The clamp keeps an out-of-range option from indexing past HEALTH.
    clampInt(difficulty, FB_DIFFICULTY_VERY_EASY, FB_DIFFICULTY_EXTREME);
    maxHealth = health = HEALTH[difficulty];
    // Cheats run after health is set, so invincibility overrides the difficulty's health.
    applyCheats();
    hoops.reserve(HOOPS_RESERVED);
    // Makes sure removals reach this dolphin's hoop list and sword.
    FB_PlayerRemovals::connect();
}

FB_EntityDolphin::~FB_EntityDolphin()
{
    // The hoops are not the dolphin's.
    hoops.clear();
}

void FB_EntityDolphin::buildSprite()
{
    sprite = new FB_Sprite();
    sprite->addFrames(FB_SpriteBank::get(FB_SHEET_FINBOLT1), -1);
    sprite->addFrames(FB_SpriteBank::get(FB_SHEET_FINBOLT2), -1);
    sprite->addFrames(FB_SpriteBank::get(FB_SHEET_FINBOLT3), -1);
    for (const AnimationRow& row : ANIMATIONS) {
        sprite->addAnimation(row.duration);
        for (int32_t i = 0; i < row.count; ++i)
            sprite->getLastAnimation()->addStep(row.steps[i].frame, row.steps[i].flipX, row.steps[i].flipY, 0.1);
        sprite->getLastAnimation()->normalizeWeights();
    }
    sprite->setAnimation(REST_ANIMATION);
}

void FB_EntityDolphin::applyCheats()
{
    if (FB_PlayerHooks::isCheatOn(FB_PLAYER_CHEAT_INVINCIBLE))
        maxHealth = health = 1000000.0;
    // When both size cheats are on, the big dolphin wins because it is applied last.
    if (FB_PlayerHooks::isCheatOn(FB_PLAYER_CHEAT_MINI_DOLPHIN))
        baseScale = 0.5;
    if (FB_PlayerHooks::isCheatOn(FB_PLAYER_CHEAT_BIG_DOLPHIN))
        baseScale = 2.0;
    if (FB_PlayerHooks::isCheatOn(FB_PLAYER_CHEAT_CLOAKED_DOLPHIN))
        baseAlpha = 0.2;
}

FB_EntityDolphin* FB_EntityDolphin::getPlayerDolphin()
{
    // Null when there is no player entity or it is not a dolphin.
    return dynamic_cast<FB_EntityDolphin*>(FB_PlayerRef::getPlayer());
}

double FB_EntityDolphin::getChargeFraction() const { return manual->getChargeFraction(); }

void FB_EntityDolphin::update()
{
    FB_Entity::update();
    // After the base update moves the dolphin, the held sword is pinned to hotspot 0 at the new
    // angle, so the blade follows this frame's pose.
    if (FB_EntityLaserSword* sword = manual->getHeldSword()) {
        double hx, hy;
        getHotspotPosition(0, hx, hy);
        sword->attach(hx, hy, 0.0, 0.0, angle);
    }
}

void FB_EntityDolphin::draw(double camX, double camY)
{
    // The order is back halves, body, blade, front halves, which makes each ring seem to pass
    // around the body.
    for (const Hoop& hoop : hoops)
        hoop.halves->drawBackHalf(camX, camY);
    FB_Entity::draw(camX, camY);
    if (FB_EntityLaserSword* sword = manual->getHeldSword())
        sword->drawBlade(camX, camY);
    for (const Hoop& hoop : hoops)
        hoop.halves->drawFrontHalf(camX, camY);
    // Emptied after every draw, so a hoop must re-add itself each frame to stay drawn.
    hoops.clear();
}

void FB_EntityDolphin::addHoop(FB_Entity* hoop, FB_HoopHalves* halves)
{
    if (!hoop || !halves)
        return;
    // A hoop already listed is ignored, so each appears at most once.
    for (const Hoop& listed : hoops)
        if (listed.entity == hoop)
            return;
    hoops.push_back(Hoop{hoop, halves});
}

void FB_EntityDolphin::forgetHoop(const FB_Entity* entity)
{
    for (size_t i = 0; i < hoops.size(); ++i) {
        if (hoops[i].entity == entity) {
            hoops.erase(hoops.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void FB_EntityDolphin::onTileContact(double, double) { FB_PlayerHooks::tellHitWall(); }

bool FB_EntityDolphin::isAnimationBusy()
{
    const int32_t current = sprite->getAnimation();
    // Every animation other than resting and slow swimming counts as busy.
    return current != REST_ANIMATION && current != SLOW_SWIM_ANIMATION;
}

void FB_EntityDolphin::takeDamage(FB_Entity* attacker, double amount)
{
    if (dead)
        return;
    FB_Entity::takeDamage(attacker, amount);
}

void FB_EntityDolphin::checkDeath()
{
    // Death needs health below zero; exactly zero still lives. The sword is dropped first so it is
    // not left held by a dying dolphin.
    if (dead || health >= 0.0)
        return;
    manual->dropSword();
    startShrinkDeath();
}

void FB_EntityDolphin::onShrinkDone() { deathEffect(); }

void FB_EntityDolphin::deathEffect()
{
    // A full-circle explosion and two puff bursts sent in opposite directions.
    FB_ParticleSystem::bigExplosion(x, y, vx, vy, 0.0, 360.0);
    FB_ParticleSystem::puffBurst(x, y, vx, vy, 0.0, 5.0);
    FB_ParticleSystem::puffBurst(x, y, vx, vy, 180.0, 5.0);
    playSoundAt(FB_SFX_LARGE_EXPLOSION, x, y, 1.0);
}

void FB_EntityDolphin::onRemoved()
{
    // The hoop pointers are dropped before the base removal runs.
    hoops.clear();
    FB_Entity::onRemoved();
}
