// FB_EntityLaser2 (entity type 2): the charged laser shot. Its strength c (0-1) comes from the
// charge in percent (placement variable 1) and sets its damage, its picture and the puffs it
// trails; above half strength it bursts into puffs, below it only sparks.
#pragma once

#include <cstdint>

#include "FB_Projectile.h"

class FB_EntityLaser2 : public FB_Projectile {
public:
    // chargePercent is clamped to 0-100.
    FB_EntityLaser2(double x, double y, double vx, double vy, double angle, int32_t chargePercent);
    ~FB_EntityLaser2() override {}

    void update() override;

    double getCharge() const { return charge; }

private:
    double trailElapsed = 0.0;
    double trailPeriod = 0.05;
    double charge;
};
