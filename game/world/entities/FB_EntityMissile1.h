// FB_EntityMissile1 (entity type 4): the enemies' guided missile. It flies under its own
// thrust (FB_AIMissile), turns onto the player inside its forward cone and trails smoke.
#pragma once

#include "FB_Projectile.h"

class FB_EntityMissile1 : public FB_Projectile {
public:
    FB_EntityMissile1(double x, double y, double vx, double vy, double angle);
    ~FB_EntityMissile1() override {}

    void update() override;

private:
    double exhaustElapsed = 0.0;
    double exhaustPeriod = 0.02;
};
