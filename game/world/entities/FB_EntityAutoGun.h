// FB_EntityAutoGun (entity type 9): a fixed gun that fires along its own angle whether or not the player is near (FB_AIAutoGun).
#pragma once

#include "FB_EnemyEntity.h"

class FB_EntityAutoGun : public FB_EnemyEntity {
public:
    FB_EntityAutoGun(double x, double y, double vx, double vy, double angle);
    ~FB_EntityAutoGun() override {}

    // 15 px ahead of the centre along the gun's angle.
    void getAimPoint(double& x, double& y) override;
};
