// FB_EntityBullet (entity type 21): a machine-gun bullet; its damage follows the difficulty.
#pragma once

#include "FB_Projectile.h"

class FB_EntityBullet : public FB_Projectile {
public:
    FB_EntityBullet(double x, double y, double vx, double vy, double angle);
    ~FB_EntityBullet() override {}
};
