// FB_AITurret: the turret's mind. Idle, its barrel sweeps at 180 degrees a second to random
// directions within 90 degrees of the turret's angle and rests 0 to 1 s at each. While the
// sight tracks the player and saw him (or was shot) less than 2 s ago, it leads its aim to
// where he will be when an 800 px/s shot arrives and fires once a second when the barrel is
// within 10 degrees of that. The barrel never leaves its arc.
#pragma once

#include <cstdint>

#include "FB_AI.h"

class FB_AISight;
class FB_EntityTurret;

enum { FB_TURRET_SWEEP = 0, FB_TURRET_ATTACK = 1 };

class FB_AITurret : public FB_AI {
public:
    // The first sweep target is drawn here, within the arc around the turret's angle.
    explicit FB_AITurret(FB_EntityTurret* owner);
    ~FB_AITurret() override;

    void think() override;
    void onHit(double angle) override;
    void debugDraw(double camX, double camY) override;

    // One frame's turn of the barrel toward target: at most 180 degrees a second, and only
    // when the new angle stays within the arc.
    void turnBarrelToward(double target);

    int32_t getState() const { return state; }
    double getSweepTarget() const { return sweepTarget; }
    void setSweepTarget(double degrees) { sweepTarget = degrees; } // tests
    bool isPausing() const { return pausing; }
    FB_AISight* getSight() const { return sight; }

private:
    void attack();
    void sweep();
    void fire();

    FB_EntityTurret* turret;
    FB_AISight* sight;
    double fireInterval = 1.0;
    double fireTimer = 0.0;
    double arc = 90.0;
    int32_t state = FB_TURRET_SWEEP;
    double shotSpeed = 800.0;
    double sweepTarget;
    bool pausing = false;
    double pauseTimer = 0.0;
    double pauseLength = 0.5;
};
