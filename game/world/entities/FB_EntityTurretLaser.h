// FB_EntityTurretLaser (entity type 7): the laser of the turret, the auto gun and the drone; the laser sword sends it back.
#pragma once

#include "FB_Projectile.h"

class FB_EntityTurretLaser : public FB_Projectile {
public:
    FB_EntityTurretLaser(double x, double y, double vx, double vy, double angle);
    ~FB_EntityTurretLaser() override {}
};
