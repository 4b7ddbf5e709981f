// FB_EntityLaserFish (entity type 3): the missile fish, a hunter that fires missiles along its facing (FB_AILaserFish).
#pragma once

#include "FB_EnemyEntity.h"

class FB_EntityLaserFish : public FB_EnemyEntity {
public:
    FB_EntityLaserFish(double x, double y, double vx, double vy, double angle);
    ~FB_EntityLaserFish() override {}
};
