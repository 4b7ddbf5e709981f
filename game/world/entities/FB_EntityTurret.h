// FB_EntityTurret (entity type 6): a fixed gun whose barrel turns within 90 degrees of the
// turret's own angle (FB_AITurret). The turret keeps the barrel: its angle, where it is drawn
// (its pivot on the body's centre) and the muzzle point where the controller spawns shots.
// The barrel is drawn at full size and opacity whatever the enemy cheats.
#pragma once

#include "FB_EnemyEntity.h"

class FB_Sprite;

class FB_EntityTurret : public FB_EnemyEntity {
public:
    // The barrel starts at the turret's angle; its position and muzzle are (0, 0) until the
    // first update.
    FB_EntityTurret(double x, double y, double vx, double vy, double angle);
    ~FB_EntityTurret() override;

    // The base update, then the barrel's position and muzzle for the barrel's angle.
    void update() override;
    // The body, then the barrel over it.
    void draw(double camX, double camY) override;
    // 20 px ahead of the centre along the turret's angle.
    void getAimPoint(double& x, double& y) override;

    // Stored after one step of 360 (wrapAngle).
    void setBarrelAngle(double degrees);
    double getBarrelAngle() const { return barrelAngle; }
    double getMuzzleX() const { return muzzleX; }
    double getMuzzleY() const { return muzzleY; }
    double getBarrelX() const { return barrelX; }
    double getBarrelY() const { return barrelY; }
    FB_Sprite* getBarrelSprite() const { return barrel; }

private:
    FB_Sprite* barrel;
    double barrelAngle;
    double barrelX = 0.0, barrelY = 0.0;
    double muzzleX = 0.0, muzzleY = 0.0;
};
