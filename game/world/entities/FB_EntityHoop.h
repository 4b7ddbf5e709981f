// FB_EntityHoop (entity type 24): a ring of balls the player swims through in race and stunt
// levels. It counts once per level (race goals and stunt scoring) and turns blue when passed.
// The ring is drawn by the player's dolphin, half behind it and half in front, so the dolphin
// seems to pass through it; with no player there is nothing to pass and nothing is drawn.
#pragma once

#include "FB_Entity.h"
#include "FB_HoopHalves.h"

class FB_EntityHoop : public FB_Entity, public FB_HoopHalves {
public:
    FB_EntityHoop(double x, double y, double vx, double vy, double angle);
    ~FB_EntityHoop() override {}

    void update() override;
    // Hands itself to the player's dolphin, which draws the balls in its next draw.
    void draw(double camX, double camY) override;
    // A hoop is never hurt and never dies.
    void takeDamage(FB_Entity* attacker, double amount) override;
    void deathEffect() override;
    void onShrinkDone() override;
    void checkDeath() override {}

    void drawBackHalf(double camX, double camY) override;
    void drawFrontHalf(double camX, double camY) override;
    // Ball i of the ring around the hoop's centre (sx, sy) on screen.
    void drawBall(int32_t index, int32_t sx, int32_t sy);

    bool isPassed() const { return passed; }
    int32_t getBallCount() const { return ballCount; }

private:
    int32_t ballCount = 18;
    bool passed = false;
};
