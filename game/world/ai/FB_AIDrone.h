// FB_AIDrone: the drone's mind. It fires along its angle at its own rate and bobs across its
// facing: it pushes one way until its centre leaves its square, then the other way, with its
// exhaust jet on the side opposite the push.
#pragma once

#include <cstdint>

#include "FB_AI.h"

class FB_EnemyEntity;

class FB_AIDrone : public FB_AI {
public:
    // travelDistance: half the square's side, 25 when at most 1; fireInterval: seconds between
    // shots, 0.75 when at most 1. The square is centred on the owner's centre.
    FB_AIDrone(FB_EnemyEntity* owner, double travelDistance, double fireInterval);

    void think() override;

    double getFireInterval() const { return fireInterval; }
    int32_t getDirection() const { return direction; }
    void getBox(double& minX, double& maxX, double& minY, double& maxY) const;

private:
    FB_EnemyEntity* body;
    double fireInterval;
    double fireTimer = 0.0;
    double shotSpeed = 800.0;
    double minX, maxX, minY, maxY;
    int32_t direction = 0;
    bool outside = false;
    double exhaustInterval = 0.1;
    double exhaustTimer = 0.0;
};
