// FB_AIDolphinManual: the controller of the player's dolphin, the one mind that listens to the
// player. Each frame, from the dolphin's update: the weapon step, then turning toward the
// cursor, then thrust. The dolphin always turns toward the cursor; the eight movement keys push
// it in a fixed screen direction whatever it faces; the right button or Space pushes it along
// its facing; no movement input brakes it. In the air only turning works, unless the flying
// cheat is on. The left button fires the current weapon (FB_AIDolphinWeapons.cpp).
//
// The control-scheme and analogue-axis variants of other platforms are left out: no game
// controller is ever active here, so the scheme is always 0 and the axes 0.
#pragma once

#include <cstdint>

#include "FB_AI.h"

class FB_Entity;
class FB_EntityDolphin;
class FB_EntityLaserSword;
class FB_SpriteSheet;
class FB_Timer;

enum {
    FB_WEAPON_LASER = 0,
    FB_WEAPON_TORPEDO = 1,
    FB_WEAPON_SWORD = 2,
    FB_WEAPON_GUN = 3,
    FB_WEAPON_POWER_LASER = 4
};

class FB_AIDolphinManual : public FB_AI {
public:
    // Reads the weapon cheats: the first one on gives a weapon that never runs out.
    explicit FB_AIDolphinManual(FB_EntityDolphin* owner);
    ~FB_AIDolphinManual() override;

    void onHit(double angle) override { (void)angle; }
    void think() override;

    // Steering (FB_AIDolphinManual.cpp).
    void turnToCursor();
    void thrust();
    // The direction of the movement keys; pressed tells whether any is down.
    double readKeyDirection(bool& pressed) const;
    // The cursor in world pixels.
    static void getCursorWorld(double& x, double& y);

    // Weapons (FB_AIDolphinWeapons.cpp).
    void updateWeapons();
    // A timed weapon from a powerup; ignored while a weapon cheat is on.
    void setWeapon(int32_t newWeapon, double seconds);
    bool hasPermanentWeapon() const;
    void dropSword();
    FB_Entity* getSword() const;
    FB_EntityLaserSword* getHeldSword() const { return sword; }
    // The sword left play (the grid was cleared): forget it.
    void forgetSword(const FB_Entity* entity);
    // charge / fullCharge, not limited to 1.
    double getChargeFraction() const { return charge / fullCharge; }
    double getWeaponBarValue() const;
    // Advances the full-charge blink: call once per drawn frame.
    void getWeaponBarColour(float& r, float& g, float& b);
    // Null for the laser.
    FB_SpriteSheet* getWeaponIcon(int32_t& frame) const;
    int32_t getWeapon() const { return weapon; }
    double getCharge() const { return charge; }

    // Aiming, for the weapon step and the tests.
    double getFiringAngle(double muzzleX, double muzzleY) const;
    double manualAimAngle(double muzzleX, double muzzleY) const;
    double autoAimAngle(double muzzleX, double muzzleY) const;

private:
    void updateWeaponTimer(double dt);
    void laserStep(double dt, double mx, double my, double a);
    void torpedoStep(double dt, double mx, double my, double a);
    void swordStep(double mx, double my);
    void rapidStep(double dt, double mx, double my, double a, double interval);
    void fireLaser(double mx, double my, double a);
    void fireChargedLaser(double mx, double my, double a);
    void fireTorpedoAtCursor(double mx, double my, double a);
    void fireTorpedo(FB_Entity* target, double mx, double my, double a);
    void fireRapid(double mx, double my, double a);
    void updateChargeSounds();
    // Where a laser, bullet or power-laser shot starts: the muzzle moved by one frame of motion.
    void shotStart(double mx, double my, int32_t& sx, int32_t& sy) const;

    // The owner as its own class, for what only the dolphin offers.
    FB_EntityDolphin* dolphin;

    double charge = 0.0;
    double fullCharge = 2.0;
    double minCharge = 0.5;
    double torpedoTimer = 100.0;
    double shotTimer = 100.0;
    double weaponTime = 0.0;
    double weaponDuration = 30.0;
    bool blinkOn = true;
    FB_Timer* blinkTimer = nullptr;
    FB_EntityLaserSword* sword = nullptr;
    bool chargeSoundOn = false;
    int32_t weapon = FB_WEAPON_LASER;
    FB_Timer* sparkleTimer = nullptr;
};
