// FB_AIAutoGun: the auto gun's mind: a laser along its angle every 0.75 s, whether or not
// the player is near.
#pragma once

#include "FB_AI.h"

class FB_Entity;

class FB_AIAutoGun : public FB_AI {
public:
    explicit FB_AIAutoGun(FB_Entity* owner);

    void think() override;

    double getFireTimer() const { return fireTimer; }

private:
    double fireInterval = 0.75;
    double fireTimer = 0.0;
    double shotSpeed = 800.0;
};

// A turret laser from hotspot 0 along the owner's angle, with sparks and the laser sound
// (the auto gun's and the drone's shot).
void FB_fireAlongAngle(FB_Entity* owner, double speed);
