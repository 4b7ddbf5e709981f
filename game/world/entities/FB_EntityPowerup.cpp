// FB_EntityPowerup: one row per kind (weapon, icon, glow, burst), the pulse and the grant.
#include "FB_EntityPowerup.h"

#include "FB_CollisionCircle.h"
#include "FB_FrameTimer.h"
#include "FB_ParticleSystem.h"
#include "FB_PickupHooks.h"
#include "FB_PlayerRef.h"
#include "FB_SoundFX.h"
#include "FB_Sprite.h"
#include "FB_SpriteBank.h"

namespace {

// This matches the particle system's emitter functions: a position, a base velocity, an angle and
// a spread in degrees.
typedef void (*Emitter)(double x, double y, double baseVx, double baseVy, double angle, double spread);

// The kind number is the index into KINDS, so the order of the rows defines what each kind means.
struct Kind {
    int32_t weapon;
    // The frame index on the power-up icon sheet.
    int32_t iconFrame;
    Emitter glow;
    Emitter burst;
};

// Weapons by the player's numbers: 1 torpedo, 3 gun, 2 sword, 4 power laser.
const Kind KINDS[4] = {
    {1, 2, FB_ParticleSystem::torpedoPowerupGlow, FB_ParticleSystem::torpedoPickupBurst},
    {3, 3, FB_ParticleSystem::gunPowerupGlow, FB_ParticleSystem::gunPickupBurst},
    {2, 1, FB_ParticleSystem::swordPowerupGlow, FB_ParticleSystem::swordPickupBurst},
    {4, 0, FB_ParticleSystem::powerLaserPowerupGlow, FB_ParticleSystem::powerLaserPickupBurst},
};

// Used only when the length is exactly 0; a negative length is kept as it was given.
const double DEFAULT_LENGTH = 30.0;

} // namespace

// The kind is stored even when it is invalid. Only the icon falls back to another frame, while the
// glow, the burst and the grant check isValidKind each time.
FB_EntityPowerup::FB_EntityPowerup(double x, double y, double vx, double vy, double angle, int32_t kind,
                                   int32_t length)
    : FB_Entity(64, 64, -1, -1, 0, x, y, vx, vy, angle, 0.0, 1.0, 0.2, 0.4, 2.0, 1.0, 0.0, 1.0, false, false, false,
                false, 200000.0, 0.0, true, false, false, false, false, false, -1.0, 1.0, 0.25),
      kind(kind), glowTimer(0.9), length(length == 0 ? DEFAULT_LENGTH : static_cast<double>(length))
{
    pickup = true;
    flashEnabled = false;
    sprite = new FB_Sprite();
    // An invalid kind shows frame 0, which is the same icon as kind 3, the power laser.
    sprite->addFrame(FB_SpriteBank::get(FB_SHEET_POWERUPICONS), isValidKind(kind) ? KINDS[kind].iconFrame : 0);
    sprite->addAnimation(1.0);
    sprite->getLastAnimation()->addStep(0, false, false, 0.1);
    sprite->getLastAnimation()->normalizeWeights();
    sprite->setAnimation(0);
    circles.push_back(new FB_CollisionCircle(32, 0, 0));
    syncCircles();
}

// The range 0-3 matches the four rows of KINDS, so every index into KINDS is guarded by this
// check.
bool FB_EntityPowerup::isValidKind(int32_t kind) { return kind >= 0 && kind < 4; }

// For example, kind 1 gives weapon 3 (the gun) and kind 2 gives weapon 2 (the sword); an invalid
// kind gives -1.
int32_t FB_EntityPowerup::weaponOfKind(int32_t kind) { return isValidKind(kind) ? KINDS[kind].weapon : -1; }

void FB_EntityPowerup::update()
{
    FB_Entity::update();
    // Each time the timer fires, one glow is emitted all round the icon with no base velocity.
    glowTimer.update();
    if (glowTimer.hasFired() && isValidKind(kind))
        KINDS[kind].glow(x, y, 0.0, 0.0, 0.0, 360.0);
    // Shrinks once from full size, then breathes between 0.8 and 0.9.
    const double dt = FB_FrameTimer::frameDelta();
    // The scale changes by 0.5 per second. Starting at 1.0 and shrinking, it reaches 0.8 after 0.4
    // s and then grows back to 0.9 in 0.2 s. Because the limits are checked only after each step,
    // a long frame can carry it slightly past 0.8 or 0.9 before it turns.
    if (pulseShrinking) {
        pulseFactor -= 0.5 * dt;
        if (pulseFactor <= 0.8)
            pulseShrinking = false;
    } else {
        pulseFactor += 0.5 * dt;
        if (pulseFactor >= 0.9)
            pulseShrinking = true;
    }
    // The scale is reapplied on every frame, whether or not it changed direction.
    setScaleFactor(pulseFactor);
}

void FB_EntityPowerup::deathEffect()
{
    // The burst shows the pickup, with no base velocity and spread all round.
    if (isValidKind(kind))
        KINDS[kind].burst(x, y, 0.0, 0.0, 0.0, 360.0);
}

void FB_EntityPowerup::onShrinkDone() { deathEffect(); }

void FB_EntityPowerup::onRemoved()
{
    // The base's removal runs first, on every removal, whether or not the power-up was collected.
    FB_Entity::onRemoved();
    // Only a collected powerup gives: clearing the grid at a level's end retires it alive.
    if (!dead || !isValidKind(kind))
        return;
    // The laugh is skipped when there is no player, but the weapon is still granted. Whether
    // anything receives it depends on the installed hook.
    if (const FB_Entity* player = FB_PlayerRef::getPlayer())
        playSoundAt(FB_SFX_LAUGH2, player->getX(), player->getY(), 1.0);
    // The stored length, 30 by default, becomes the weapon's seconds.
    FB_PickupHooks::grantWeapon(KINDS[kind].weapon, length);
}
