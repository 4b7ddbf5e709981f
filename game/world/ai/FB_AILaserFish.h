// FB_AILaserFish: the missile fish's mind: the evil dolphin's plan with a shorter sight, half
// the thrust, a missile every 2 s (its own velocity added) and no squeal.
#pragma once

#include "FB_AIHunter.h"

class FB_AILaserFish : public FB_AIHunter {
public:
    FB_AILaserFish(FB_EnemyEntity* owner, double path1X, double path1Y, double path2X, double path2Y);

    void think() override;

    double getFireTimer() const { return fireTimer; }

protected:
    void chase() override;
    void afterMove() override;

    void fireIfFacing() override;

private:

    double fireInterval = 2.0;
    double fireTimer = 0.0;
};
