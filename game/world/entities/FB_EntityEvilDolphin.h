// FB_EntityEvilDolphin (entity type 14): the player's dark twin, a hunter that fires lasers
// (FB_AIEvilDolphin). It has the player's sheets, animations and circles, and a red eye drawn
// over its head where the frame shows one.
#pragma once

#include "FB_EnemyEntity.h"

class FB_EntityEvilDolphin : public FB_EnemyEntity {
public:
    FB_EntityEvilDolphin(double x, double y, double vx, double vy, double angle);
    ~FB_EntityEvilDolphin() override {}

    // The body, then the eye at hotspot 1 when the frame has it visible.
    void draw(double camX, double camY) override;
    // Busy unless resting (animation 1) or swimming slowly (animation 2), so the controller
    // may start the swim at will but lets a flip or turn-around finish.
    bool isAnimationBusy() override;
};
