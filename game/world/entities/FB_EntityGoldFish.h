// FB_EntityGoldFish (entity type 5): the gold dolphin, a turning coin the player collects. Only
// the player touches it; the touch destroys it, heals the player by difficulty and counts it
// toward the level's five.
#pragma once

#include "FB_Entity.h"

class FB_EntityGoldFish : public FB_Entity {
public:
    FB_EntityGoldFish(double x, double y);
    ~FB_EntityGoldFish() override {}

    void deathEffect() override;
    void onShrinkDone() override;
    // Damage never ends it: only the touch (diesOnAnyHit) does.
    void checkDeath() override {}
    void onRemoved() override;

    // The heal of a pickup by difficulty 0-4.
    static double healByDifficulty(int32_t difficulty);
};
