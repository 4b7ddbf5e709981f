// FB_AIBird: the bird's mind. It keeps to its starting height, flies right until it reaches
// its turning x and left until it is back at its starting x, and drops a bomb every second
// whether or not the player is below.
#pragma once

#include "FB_AI.h"

class FB_EnemyEntity;

class FB_AIBird : public FB_AI {
public:
    // turningX: where it turns back (the placement's "Path X2").
    FB_AIBird(FB_EnemyEntity* owner, double turningX);

    void think() override;

    bool isHeadingRight() const { return headingRight; }

private:
    FB_EnemyEntity* body;
    double sidewaysForce = 100.0;
    double lift = 250.0;
    double speedLimit = 200.0;
    double bombInterval = 1.0;
    double bombTimer = 0.0;
    double startY, startX;
    double turningX;
    bool headingRight = true;
};
