// FB_AIRoboShark: the robo shark's mind. The shark does not live at a place in the level: it
// waits just outside the view, then crosses the screen at the height where the player is about
// to be, homing on him within 30 degrees of its pass direction, snaps once when level with him
// and leaves the view again; it then waits on the side it left. Its boxes follow the camera
// every frame; leaving the outer box (the camera jumped, say) makes it wait for a rightward
// pass at once. A waiting shark touches nothing.
//
// Without a player (a level saved without a start makes the shark before the player) a reset
// takes the view centre's height, and the shark waits parked until a player exists. A dead
// player is neither bitten nor puffed at.
#pragma once

#include <cstdint>

#include "FB_AI.h"

class FB_EnemyEntity;
class FB_Wander;

enum {
    FB_SHARK_WAIT_RIGHTWARD = 0,
    FB_SHARK_WAIT_LEFTWARD = 1,
    FB_SHARK_PASS_LEFTWARD = 2,
    FB_SHARK_PASS_RIGHTWARD = 3
};

class FB_AIRoboShark : public FB_AI {
public:
    // passFrequency: the mean wait between passes in seconds.
    FB_AIRoboShark(FB_EnemyEntity* owner, bool startOnLeft, double passFrequency);
    ~FB_AIRoboShark() override;

    void think() override;

    int32_t getState() const { return state; }
    double getPassDelay() const { return passDelay; }
    double getCruiseY() const { return cruiseY; }
    bool isBiting() const { return biting; }
    bool hasBitten() const { return bitten; }
    bool isPassOver() const { return passOver; }
    void getPassBox(double& left, double& right, double& top, double& bottom) const;
    void getOuterBox(double& left, double& right, double& top, double& bottom) const;

private:
    void computeBounds();
    void resetPass();
    // A height near where the player will be in a second (the view centre's without one).
    double heightNearPlayer();
    void wait();
    void pass();
    void bite(double mx, double my);
    void steer(double heading);
    void leave();
    bool outsidePassBoxHeight() const;

    FB_EnemyEntity* body;
    FB_Wander* drift;
    double thrust = 500.0;
    double torque = 200.0;
    double passFrequency;
    double passDelay = 0.0;
    double waitTimer = 0.0;
    double passSpeed = 300.0;
    bool biting = false, bitten = false;
    double biteTimer = 0.0;
    bool passOver = false;
    double cruiseY = 0.0;
    double viewX = 0.0, viewY = 0.0;
    double passLeft = 0.0, passRight = 0.0, passTop = 0.0, passBottom = 0.0;
    double outerLeft = 0.0, outerRight = 0.0, outerTop = 0.0, outerBottom = 0.0;
    int32_t state = FB_SHARK_WAIT_RIGHTWARD;
};
