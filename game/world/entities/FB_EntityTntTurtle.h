// FB_EntityTntTurtle (entity type 13): a hunter that rams: it blows up at once when it touches something, but not when it is shot (FB_AITntTurtle).
#pragma once

#include "FB_EnemyEntity.h"

class FB_EntityTntTurtle : public FB_EnemyEntity {
public:
    FB_EntityTntTurtle(double x, double y, double vx, double vy, double angle);
    ~FB_EntityTntTurtle() override {}
};
