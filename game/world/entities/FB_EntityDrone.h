// FB_EntityDrone (entity type 17): a flying gun that bobs across its facing inside a square (FB_AIDrone).
#pragma once

#include "FB_EnemyEntity.h"

class FB_EntityDrone : public FB_EnemyEntity {
public:
    FB_EntityDrone(double x, double y, double vx, double vy, double angle);
    ~FB_EntityDrone() override {}
};
