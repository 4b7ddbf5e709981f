// FB_EntityBomb (entity type 11): the bird's bomb. It falls, sinks on in water (its water
// weight is 100) and spins slowly, until it hits something or a wall.
#pragma once

#include "FB_Projectile.h"

class FB_EntityBomb : public FB_Projectile {
public:
    FB_EntityBomb(double x, double y, double vx, double vy, double angle);
    ~FB_EntityBomb() override {}

    void onWallHit(double pushAngle) override;
    void deathEffect() override;
};
