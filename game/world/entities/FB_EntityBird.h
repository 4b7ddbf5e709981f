// FB_EntityBird (entity type 10): a bird that flies to and fro above the water dropping bombs
// (FB_AIBird). It caws when it dies: at full volume wherever it is when it is blown apart at
// once, at its own position when it shrank away first.
#pragma once

#include "FB_EnemyEntity.h"

class FB_EntityBird : public FB_EnemyEntity {
public:
    FB_EntityBird(double x, double y, double vx, double vy, double angle);
    ~FB_EntityBird() override {}

    void deathEffect() override;
    void onShrinkDone() override;
};
