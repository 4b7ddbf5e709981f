// FB_AIDolphinManual: construction, the frame order, turning and thrust.
#include "FB_AIDolphinManual.h"

#include <cmath>

#include "FB_Camera.h"
#include "FB_EntityDolphin.h"
#include "FB_Mouse.h"
#include "FB_PlayerHooks.h"
#include "FB_Timer.h"
#include "FB_Utils.h"
#include "ZInput.h"

namespace {

// Swim force per key press; BRAKE slows down a fish that drifts with no input.
const double STRENGTH = 1000.0;
const double BRAKE = 500.0;
// Below this speed the brake is skipped.
const double BRAKE_ABOVE = 25.0;
const int32_t SWIM = 0;
const int32_t SLOW_SWIM = 2;

bool anyDown(uint32_t a, uint32_t b) { return ZInput::isKeyDown(a) || ZInput::isKeyDown(b); }

} // namespace

FB_AIDolphinManual::FB_AIDolphinManual(FB_EntityDolphin* owner) : FB_AI(owner), dolphin(owner)
{
    // cheats[i] goes with weapons[i]: the first cheat that is on, in this order, picks the weapon,
    // and 4x damage gives the power laser.
    const int32_t cheats[4] = {FB_PLAYER_CHEAT_HOMING_TORPEDO, FB_PLAYER_CHEAT_4X_DAMAGE,
                               FB_PLAYER_CHEAT_MACHINE_GUN, FB_PLAYER_CHEAT_LASER_SWORD};
    const int32_t weapons[4] = {FB_WEAPON_TORPEDO, FB_WEAPON_POWER_LASER, FB_WEAPON_GUN, FB_WEAPON_SWORD};
    for (int32_t i = 0; i < 4; ++i) {
        if (FB_PlayerHooks::isCheatOn(cheats[i])) {
            weapon = weapons[i];
            weaponDuration = 1000000.0;
            break;
        }
    }
    sparkleTimer = new FB_Timer(0.05);
    blinkTimer = new FB_Timer(0.2);
    blinkOn = true;
}

FB_AIDolphinManual::~FB_AIDolphinManual()
{
    // The sword belongs to the entity grid.
    delete blinkTimer;
    delete sparkleTimer;
}

void FB_AIDolphinManual::think()
{
    // The order is fixed: the weapon update comes before turning, which reads whether the weapon
    // is the sword.
    updateWeapons();
    turnToCursor();
    thrust();
}

void FB_AIDolphinManual::getCursorWorld(double& x, double& y)
{
    // Mouse screen coordinates plus the camera give world pixels.
    x = FB_Camera::getX() + FB_Mouse::getX();
    y = FB_Camera::getY() + FB_Mouse::getY();
}

void FB_AIDolphinManual::turnToCursor()
{
    double cx, cy;
    getCursorWorld(cx, cy);
    double target = angleTo(owner->getX(), owner->getY(), cx, cy);
    if (FB_PlayerHooks::isCheatOn(FB_PLAYER_CHEAT_RUDDER_CONTROL)) {
        // The rudder cheat swaps the target to the opposite side.
        target += 180.0;
        wrapAngle(target);
    }
    const bool sword = weapon == FB_WEAPON_SWORD;
    // The sword raises both the turn limit and the turning rate.
    dolphin->setMaxTurn(sword ? 180.0 : 130.0);
    owner->turnToward(target, sword ? 4000.0 : 2000.0);
}

double FB_AIDolphinManual::readKeyDirection(bool& pressed) const
{
    const bool right = anyDown(Z_KEY_D, Z_KEY_RIGHT);
    const bool up = anyDown(Z_KEY_W, Z_KEY_UP);
    const bool left = anyDown(Z_KEY_A, Z_KEY_LEFT);
    const bool down = anyDown(Z_KEY_S, Z_KEY_DOWN);
    pressed = right || up || left || down;
    double k = 0.0;
    // Later checks overwrite earlier ones: up and left give 135; left and right alone give 180;
    // all four give 315.
    if (up)
        k = 90.0;
    if (left)
        k = 180.0;
    if (down)
        k = 270.0;
    if (right && up)
        k = 45.0;
    if (up && left)
        k = 135.0;
    if (left && down)
        k = 225.0;
    if (right && down)
        k = 315.0;
    return k;
}

void FB_AIDolphinManual::thrust()
{
    bool pressed = false;
    const double k = readKeyDirection(pressed);
    double strength = STRENGTH;
    if (FB_PlayerHooks::isCheatOn(FB_PLAYER_CHEAT_FAST_DOLPHIN))
        strength *= 2.0;
    if (FB_PlayerHooks::isCheatOn(FB_PLAYER_CHEAT_SLOW_DOLPHIN))
        strength *= 0.5;
    // In air without the flying cheat neither thrust nor brake is applied.
    if (owner->isInAir() && !FB_PlayerHooks::isCheatOn(FB_PLAYER_CHEAT_FLYING_DOLPHIN))
        return;

    if (pressed) {
        const double d = angleDiff(k, owner->getAngle());
        // Within 60 degrees of the key direction the dolphin swims; further off, and only at rest,
        // it swims slowly.
        if (std::fabs(d) < 60.0 && !owner->isAnimationBusy())
            owner->setAnimation(SWIM);
        else if (std::fabs(d) >= 60.0 && owner->isAtRest())
            owner->setAnimation(SLOW_SWIM);
        double f = 1.0;
        // Force eases off behind the dolphin: d = 135 gives 1 - 0.25 * 45 / 90 = 0.875, and 180
        // gives 0.75.
        if (d >= 90.0)
            f = 1.0 - 0.25 * (d - 90.0) / 90.0;
        else if (d < -90.0)
            f = 1.0 - 0.25 * (-90.0 - d) / 90.0;
        owner->addForceX(cosDeg(k) * strength * f);
        // The sine is negated for the y axis; the brake below uses the same sign.
        owner->addForceY(-sinDeg(k) * strength * f);
        return;
    }
    if (ZInput::isRightButtonDown() || ZInput::isKeyDown(Z_KEY_SPACE)) {
        const double h = overshootAngle(owner->getAngle(), owner->getVelocityHeading());
        owner->addForceX(cosDeg(h) * strength);
        owner->addForceY(-sinDeg(h) * strength);
        if (!owner->isAnimationBusy())
            owner->setAnimation(SWIM);
        return;
    }
    const double vx = owner->getVX(), vy = owner->getVY();
    // Drag along the velocity heading, reversed, applied only above 25 pixels per second.
    if (std::sqrt(vx * vx + vy * vy) > BRAKE_ABOVE) {
        const double v = owner->getVelocityHeading();
        owner->addForceX(-BRAKE * cosDeg(v));
        owner->addForceY(BRAKE * sinDeg(v));
    }
}
