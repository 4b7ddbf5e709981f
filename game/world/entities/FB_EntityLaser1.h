// FB_EntityLaser1 (entity type 1): the player's plain laser shot: fast, straight, one hit; its damage follows the difficulty (Extreme deals the most).
#pragma once

#include "FB_Projectile.h"

class FB_EntityLaser1 : public FB_Projectile {
public:
    FB_EntityLaser1(double x, double y, double vx, double vy, double angle);
    ~FB_EntityLaser1() override {}
};
