// FB_AIDolphinManual, the weapon half: the weapon step, aiming, the five weapons, the charge
// sounds and what the weapon bar shows. Shots are made at the muzzle (hotspot 0 of the
// dolphin's frame) by the entity factory, through the entity maker it installs, and handed to
// the entity grid's pending list.
#include "FB_AIDolphinManual.h"

#include <cmath>

#include "FB_EntityDolphin.h"
#include "FB_EntityGrid.h"
#include "FB_EntityLaserSword.h"
#include "FB_EntityMaker.h"
#include "FB_EntityTorpedo1.h"
#include "FB_FrameTimer.h"
#include "FB_LevelGoal.h"
#include "FB_Mouse.h"
#include "FB_Options.h"
#include "FB_ParticleSystem.h"
#include "FB_PlayerHooks.h"
#include "FB_SoundFX.h"
#include "FB_SpriteBank.h"
#include "FB_Timer.h"
#include "FB_TorpedoLocks.h"
#include "FB_Utils.h"

namespace {

// Shot speeds along the firing angle; LASER_SPEED and RAPID_SPEED equal the 1000 px/s that
// autoAimAngle uses to lead a target, while charged lasers and torpedoes fly slower.
const double LASER_SPEED = 1000.0;
const double CHARGED_SPEED = 700.0;
const double TORPEDO_SPEED = 500.0;
const double RAPID_SPEED = 1000.0;
// Seconds between shots while the left button stays down; the step fires only once its timer is
// strictly greater, so the gun fires at most every 0.1 s.
const double TORPEDO_INTERVAL = 0.3;
const double GUN_INTERVAL = 0.1;
const double POWER_LASER_INTERVAL = 0.25;
// MANUAL_LIMIT is how many degrees manual aim may stray each way from the dolphin's facing; SPREAD
// is the cone handed to the muzzle particle effects.
const double MANUAL_LIMIT = 20.0;
const double SPREAD = 30.0;

// The grid takes the new entity (null when none was made); one it refuses is not leaked.
FB_Entity* launch(FB_Entity* entity)
{
    // A null entity passes straight through as null; one the grid refuses is deleted here, so
    // callers must not use their pointer once this returns null.
    if (entity && !FB_EntityGrid::addPending(entity)) {
        delete entity;
        return nullptr;
    }
    return entity;
}

FB_Entity* launchShot(int32_t type, int32_t x, int32_t y, double vx, double vy, double angle, int32_t var1 = 0)
{
    return launch(FB_EntityMaker::make(type, x, y, vx, vy, angle, var1));
}

// Returns a wrapped copy, because wrapAngle changes its argument in place.
double wrapped(double a)
{
    wrapAngle(a);
    return a;
}

} // namespace

void FB_AIDolphinManual::updateWeapons()
{
    const double dt = FB_FrameTimer::frameDelta();
    // The timer runs before the switch, so an expired weapon has already reverted to the laser
    // when this frame's step is chosen.
    updateWeaponTimer(dt);
    double mx, my;
    owner->getHotspotPosition(0, mx, my);
    const double a = getFiringAngle(mx, my);
    switch (weapon) {
    case FB_WEAPON_LASER:
        laserStep(dt, mx, my, a);
        break;
    case FB_WEAPON_TORPEDO:
        torpedoStep(dt, mx, my, a);
        break;
    case FB_WEAPON_SWORD:
        swordStep(mx, my);
        break;
    case FB_WEAPON_GUN:
        rapidStep(dt, mx, my, a, GUN_INTERVAL);
        break;
    case FB_WEAPON_POWER_LASER:
        rapidStep(dt, mx, my, a, POWER_LASER_INTERVAL);
        break;
    default:
        break;
    }
}

void FB_AIDolphinManual::updateWeaponTimer(double dt)
{
    // Expiry is tested before dt is added, so the weapon lasts one more frame after weaponTime
    // passes weaponDuration.
    if (weaponTime > weaponDuration) {
        if (weapon == FB_WEAPON_SWORD)
            dropSword();
        weapon = FB_WEAPON_LASER;
    }
    weaponTime += dt;
}

bool FB_AIDolphinManual::hasPermanentWeapon() const
{
    // Any one of these four cheats counts, and each of them makes setWeapon ignore powerups.
    return FB_PlayerHooks::isCheatOn(FB_PLAYER_CHEAT_HOMING_TORPEDO) ||
           FB_PlayerHooks::isCheatOn(FB_PLAYER_CHEAT_4X_DAMAGE) ||
           FB_PlayerHooks::isCheatOn(FB_PLAYER_CHEAT_MACHINE_GUN) ||
           FB_PlayerHooks::isCheatOn(FB_PLAYER_CHEAT_LASER_SWORD);
}

void FB_AIDolphinManual::setWeapon(int32_t newWeapon, double seconds)
{
    if (hasPermanentWeapon())
        return;
    // A held sword is released before the switch; dropSword also sets the laser, which the next
    // line overwrites.
    dropSword();
    weapon = newWeapon;
    weaponTime = 0.0;
    weaponDuration = seconds;
}

void FB_AIDolphinManual::dropSword()
{
    if (!sword)
        return;
    // The sword leaves with the dolphin's velocity, and the weapon falls back to the laser even if
    // time was left.
    sword->release(owner->getVX(), owner->getVY());
    sword = nullptr;
    weapon = FB_WEAPON_LASER;
}

void FB_AIDolphinManual::forgetSword(const FB_Entity* entity)
{
    if (entity && entity == sword)
        sword = nullptr;
}

// ---- Aiming ----

double FB_AIDolphinManual::getFiringAngle(double mx, double my) const
{
    return FB_Options::isAutoAim() ? autoAimAngle(mx, my) : manualAimAngle(mx, my);
}

double FB_AIDolphinManual::manualAimAngle(double mx, double my) const
{
    double cx, cy;
    getCursorWorld(cx, cy);
    const double c = wrapped(angleTo(mx, my, cx, cy));
    // Example: facing 0°, cursor at 50° gives d = 50, clamped to 20, so the shot goes at 20°. The
    // result is not wrapped.
    double d = angleDiff(c, owner->getAngle());
    clampDouble(d, -MANUAL_LIMIT, MANUAL_LIMIT);
    return owner->getAngle() + d;
}

double FB_AIDolphinManual::autoAimAngle(double mx, double my) const
{
    double cx, cy;
    getCursorWorld(cx, cy);
    // The target is the one nearest the cursor, not the dolphin.
    FB_Entity* target = FB_EntityGrid::findNearestTarget(cx, cy);
    if (!target)
        return manualAimAngle(mx, my);
    double px, py;
    target->getAimPoint(px, py);
    const double fromCursor = distance(cx, cy, px, py);
    // Rejects distances of 10,000,000 or more, and NaN, which fails every comparison.
    if (!(fromCursor < 10000000.0))
        return manualAimAngle(mx, my);
    // A target within 200 px of the cursor is taken at once; one farther away must lie near the
    // line extended past the cursor.
    if (fromCursor >= 200.0) {
        // Probes beyond the cursor along the line from the dolphin through it.
        const double lx = cx - owner->getX(), ly = cy - owner->getY();
        const double length = std::sqrt(lx * lx + ly * ly);
        bool near = false;
        for (int32_t i = 1; i <= 8 && !near; ++i) {
            // With the cursor on the dolphin's centre the line has no direction, so every probe is
            // skipped and manual aim is used.
            if (length <= 0.01)
                continue;
            // Example: cursor 300 px from the dolphin, i = 1 gives scaleTo = 400/300, a probe 400
            // px out; i = 8 reaches 1100 px.
            const double scaleTo = (length + 100.0 * i) / length;
            near = distance(cx + lx * scaleTo, cy + ly * scaleTo, px, py) < 200.0;
        }
        if (!near)
            return manualAimAngle(mx, my);
    }
    // Lead the target as if the shot flew at 1000 px/s.
    const double d = distance(px, py, mx, my);
    // Aims where the target will be when a shot arrives: 500 px away at 100 px/s gives a 50 px
    // lead.
    const double leadX = px + target->getVX() * d / 1000.0;
    const double leadY = py + target->getVY() * d / 1000.0;
    // y is negated because these angles rise counterclockwise while world y grows downward, the
    // same convention as the -sinDeg used for vy.
    const double p = wrapped(atan2Deg(-(leadY - my), leadX - mx));
    double s = (d - 20.0) / 380.0;
    clampDouble(s, 0.0, 1.0);
    // The allowed swing shrinks with distance: 60° at 20 px or nearer, 30° at 400 px or farther;
    // at 210 px s = 0.5 and the limit is 45°.
    const double limit = 60.0 - 30.0 * s;
    double diff = angleDiff(p, owner->getAngle());
    clampDouble(diff, -limit, limit);
    return owner->getAngle() + diff;
}

// ---- The weapons ----

void FB_AIDolphinManual::shotStart(double mx, double my, int32_t& sx, int32_t& sy) const
{
    const double dt = FB_FrameTimer::frameDelta();
    // The shot starts where the muzzle will be one frame later, truncated toward zero, so it does
    // not appear behind a moving dolphin.
    sx = truncateToInt32(mx + owner->getVX() * dt);
    sy = truncateToInt32(my + owner->getVY() * dt);
}

void FB_AIDolphinManual::laserStep(double dt, double mx, double my, double a)
{
    if (FB_Mouse::leftPressed()) {
        // With the super-laser cheat every press fires a full-strength charged shot, and charge is
        // then zeroed.
        if (FB_PlayerHooks::isCheatOn(FB_PLAYER_CHEAT_SUPER_LASER)) {
            charge = fullCharge;
            fireChargedLaser(mx, my, a);
            charge = 0.0;
        } else {
            fireLaser(mx, my, a);
        }
    }
    // This must run before charge is reset below: the release frame still holds the seconds the
    // button was held. A hold shorter than minCharge (0.5 s) fires nothing on release.
    if (FB_Mouse::leftReleased() && charge >= minCharge)
        fireChargedLaser(mx, my, a);
    // charge counts seconds held, with no upper limit, which is why getChargeFraction can exceed
    // 1.
    charge = FB_Mouse::isLeftDown() ? charge + dt : 0.0;
    updateChargeSounds();
    if (charge >= fullCharge) {
        sparkleTimer->update();
        if (sparkleTimer->hasFired())
            FB_ParticleSystem::chargePuffs(mx, my, owner->getVX(), owner->getVY());
    } else {
        sparkleTimer->reset();
    }
}

void FB_AIDolphinManual::fireLaser(double mx, double my, double a)
{
    int32_t sx, sy;
    shotStart(mx, my, sx, sy);
    launchShot(FB_TYPE_LASER1, sx, sy, cosDeg(a) * LASER_SPEED, -sinDeg(a) * LASER_SPEED, a);
    FB_ParticleSystem::laserSparks(mx, my, owner->getVX(), owner->getVY(), a, SPREAD);
    playSoundAt(FB_SFX_LASER1, mx, my, 1.0);
    FB_LevelGoal::resetShotTimer();
    FB_PlayerHooks::tellLaserShot();
}

void FB_AIDolphinManual::fireChargedLaser(double mx, double my, double a)
{
    // Example: charge 1.25 gives f = 0.75 / 1.5 = 0.5, so var1 = 50, sparks rather than a puff
    // burst, and volume 0.75; a full charge gives 100 and the puff burst.
    double f = (charge - minCharge) / (fullCharge - minCharge);
    clampDouble(f, 0.0, 1.0);
    int32_t sx, sy;
    shotStart(mx, my, sx, sy);
    launchShot(FB_TYPE_LASER2, sx, sy, cosDeg(a) * CHARGED_SPEED, -sinDeg(a) * CHARGED_SPEED, a,
               truncateToInt32(f * 100.0));
    if (f > 0.5)
        FB_ParticleSystem::puffBurst(mx, my, owner->getVX(), owner->getVY(), a, SPREAD);
    else
        FB_ParticleSystem::laserSparks(mx, my, owner->getVX(), owner->getVY(), a, SPREAD);
    playSoundAt(FB_SFX_LASER3, mx, my, 0.5 + 0.5 * f);
    FB_LevelGoal::resetShotTimer();
}

void FB_AIDolphinManual::updateChargeSounds()
{
    const double x = owner->getX(), y = owner->getY();
    // Under a quarter second no charge sound plays; chargeSoundOn makes the charge-up start once
    // per hold, not every frame.
    if (charge < 0.25) {
        stopSound(FB_SFX_CHARGEUP);
        chargeSoundOn = false;
    } else if (!chargeSoundOn) {
        playSoundAt(FB_SFX_CHARGEUP, x, y, 0.6);
        updateSoundAt(FB_SFX_CHARGEUP, x, y, 0.6);
        chargeSoundOn = true;
    }
    // While fully charged the throb is requested and repositioned every frame.
    if (charge >= fullCharge) {
        // One voice, so this continues one throb.
        playSoundAt(FB_SFX_THROB, x, y, 1.0);
        updateSoundAt(FB_SFX_THROB, x, y, 1.0);
    }
}

void FB_AIDolphinManual::torpedoStep(double dt, double mx, double my, double a)
{
    if (FB_Mouse::isLeftDown()) {
        // Holding the button repeats the torpedo every TORPEDO_INTERVAL.
        if (torpedoTimer > TORPEDO_INTERVAL) {
            fireTorpedoAtCursor(mx, my, a);
            torpedoTimer = 0.0;
        }
    } else {
        // The next press fires at once.
        torpedoTimer = 100.0;
    }
    torpedoTimer += dt;
    // Zeroing charge stops the charge sounds and empties a charge left over from the laser.
    charge = 0.0;
    updateChargeSounds();
}

void FB_AIDolphinManual::fireTorpedoAtCursor(double mx, double my, double a)
{
    double cx, cy;
    getCursorWorld(cx, cy);
    fireTorpedo(FB_EntityGrid::findNearestTarget(cx, cy), mx, my, a);
}

void FB_AIDolphinManual::fireTorpedo(FB_Entity* target, double mx, double my, double a)
{
    // Unlike the other shots, the torpedo starts at the muzzle itself and adds the dolphin's own
    // velocity to its launch speed.
    FB_Entity* shot =
        FB_EntityMaker::make(FB_TYPE_TORPEDO1, truncateToInt32(mx), truncateToInt32(my),
                             owner->getVX() + cosDeg(a) * TORPEDO_SPEED, owner->getVY() - sinDeg(a) * TORPEDO_SPEED, a);
    // Null when the maker returned nothing or another type; no target is set then.
    FB_EntityTorpedo1* torpedo = dynamic_cast<FB_EntityTorpedo1*>(shot);
    if (torpedo)
        torpedo->setTarget(target);
    // A lock is recorded only for a torpedo the grid accepted; the short-circuit keeps a refused,
    // already deleted torpedo from being used.
    if (launch(shot) && torpedo && target)
        FB_TorpedoLocks::add(torpedo, target);
    // The sound plays at the dolphin's position, not at the muzzle.
    playSoundAt(FB_SFX_TORPEDO, owner->getX(), owner->getY(), 1.0);
    FB_LevelGoal::resetShotTimer();
}

void FB_AIDolphinManual::swordStep(double mx, double my)
{
    // Only one sword is made; while it is held each frame just refreshes the shot timer.
    if (!sword) {
        FB_Entity* made = FB_EntityMaker::make(FB_TYPE_LASER_SWORD, truncateToInt32(mx), truncateToInt32(my),
                                               owner->getVX(), owner->getVY(), owner->getAngle());
        // Held only when it is a sword the grid took; anything else is launched like a shot.
        sword = dynamic_cast<FB_EntityLaserSword*>(launch(made));
    }
    FB_LevelGoal::resetShotTimer();
}

void FB_AIDolphinManual::rapidStep(double dt, double mx, double my, double a, double interval)
{
    if (FB_Mouse::isLeftDown()) {
        if (shotTimer > interval) {
            fireRapid(mx, my, a);
            shotTimer = 0.0;
        }
    } else {
        shotTimer = 100.0;
    }
    shotTimer += dt;
    charge = 0.0;
    updateChargeSounds();
}

void FB_AIDolphinManual::fireRapid(double mx, double my, double a)
{
    int32_t sx, sy;
    shotStart(mx, my, sx, sy);
    const double vx = cosDeg(a) * RAPID_SPEED, vy = -sinDeg(a) * RAPID_SPEED;
    // rapidStep serves only the gun and the power laser, so any weapon but the gun gets the
    // power-laser shot.
    if (weapon == FB_WEAPON_GUN) {
        launchShot(FB_TYPE_BULLET, sx, sy, vx, vy, a);
        FB_ParticleSystem::bulletSparks(mx, my, owner->getVX(), owner->getVY(), a, SPREAD);
        playSoundAt(FB_SFX_BULLET, mx, my, 1.0);
    } else {
        launchShot(FB_TYPE_POWER_LASER, sx, sy, vx, vy, a);
        FB_ParticleSystem::powerLaserSparks(mx, my, owner->getVX(), owner->getVY(), a, SPREAD);
        playSoundAt(FB_SFX_LASER1, mx, my, 1.0);
    }
    FB_LevelGoal::resetShotTimer();
}

// ---- The weapon bar ----

double FB_AIDolphinManual::getWeaponBarValue() const
{
    // The laser shows its charge through the dolphin, which asks this controller back. Timed
    // weapons show the share of time left: 12 s into a 30 s weapon gives 0.6.
    if (weapon == FB_WEAPON_LASER)
        return dolphin->getChargeFraction();
    return 1.0 - weaponTime / weaponDuration;
}

void FB_AIDolphinManual::getWeaponBarColour(float& r, float& g, float& b)
{
    switch (weapon) {
    case FB_WEAPON_TORPEDO:
        r = 1.0f, g = 1.0f, b = 0.0f;
        return;
    case FB_WEAPON_SWORD:
        r = 0.2f, g = 1.0f, b = 0.4f;
        return;
    case FB_WEAPON_GUN:
        r = 0.8f, g = 0.8f, b = 0.8f;
        return;
    case FB_WEAPON_POWER_LASER:
        r = 1.0f, g = 0.5f, b = 0.0f;
        return;
    default:
        break;
    }
    // Below full charge the bar is steady dark red, and the blink timer is reset so blinking
    // starts afresh on each full charge.
    if (dolphin->getChargeFraction() < 1.0) {
        blinkTimer->reset();
        r = 0.8f, g = 0.0f, b = 0.0f;
        return;
    }
    blinkTimer->update();
    // At full charge the bar alternates between white and pale red each time the blink timer
    // fires.
    if (blinkTimer->hasFired())
        toggleFlag(blinkOn);
    r = 1.0f;
    g = b = blinkOn ? 1.0f : 0.2f;
}

FB_SpriteSheet* FB_AIDolphinManual::getWeaponIcon(int32_t& frame) const
{
    // Frames in the powerup overlay sheet; the laser has no icon.
    switch (weapon) {
    case FB_WEAPON_TORPEDO:
        frame = 2;
        break;
    case FB_WEAPON_SWORD:
        frame = 1;
        break;
    case FB_WEAPON_GUN:
        frame = 3;
        break;
    case FB_WEAPON_POWER_LASER:
        frame = 0;
        break;
    default:
        frame = 0;
        return nullptr;
    }
    return FB_SpriteBank::get(FB_SHEET_POWERUPOVERLAYS);
}

// The held sword, seen as a plain entity.
FB_Entity* FB_AIDolphinManual::getSword() const { return sword; }
