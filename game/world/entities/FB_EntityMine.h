// FB_EntityMine (entity type 8): a floating mine that blows up on anything it touches, a wall
// included; it spins slowly and blinks faster while the player is near (FB_AIMine). An armored
// mine shrugs off shots and cannot be locked on to.
#pragma once

#include "FB_EnemyEntity.h"

class FB_EntityMine : public FB_EnemyEntity {
public:
    // armored: the placement's variable 1 is not 0.
    FB_EntityMine(double x, double y, double vx, double vy, double angle, bool armored);
    ~FB_EntityMine() override {}

    void onWallHit(double pushAngle) override;
    // Its blast does not travel with it: base velocity (0, 0).
    void deathEffect() override;
};
