// FB_AIEvilDolphin: the evil dolphin's mind, the fullest hunter. In the chase it closes in
// while farther than 225 px from the chase point and backs off, still facing it, while nearer;
// it fires a laser every 0.3 s while the player is within 15 degrees of its facing, and
// squeals when shot (at most every 0.5 s).
#pragma once

#include "FB_AIHunter.h"

class FB_AIEvilDolphin : public FB_AIHunter {
public:
    FB_AIEvilDolphin(FB_EnemyEntity* owner, double path1X, double path1Y, double path2X, double path2Y);

    void think() override;
    void onHit(double angle) override;

    double getFireTimer() const { return fireTimer; }

protected:
    void chase() override;
    void afterMove() override;

    void fireIfFacing() override;
    void afterBackOff() override;

private:

    double hurtSoundInterval = 0.5;
    double hurtSoundTimer = 0.0;
    double fireInterval = 0.3;
    double fireTimer = 0.0;
};
