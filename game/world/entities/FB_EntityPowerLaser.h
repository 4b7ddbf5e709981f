// FB_EntityPowerLaser (entity type 23): the power laser's shot, four times the plain laser's damage.
#pragma once

#include "FB_Projectile.h"

class FB_EntityPowerLaser : public FB_Projectile {
public:
    FB_EntityPowerLaser(double x, double y, double vx, double vy, double angle);
    ~FB_EntityPowerLaser() override {}
};
