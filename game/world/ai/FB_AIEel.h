// FB_AIEel: the electric eel's mind. Idle, it neither moves nor looks beyond 250 px; once
// alerted (seen or shot) its sight reaches 1300 px: it chases while the player was seen less
// than 3 s ago and searches after that, swimming in strokes, with its body arcs showing. While
// it sees the player and the chase point lies within 250 px it zaps him: 200 damage a second
// spread over the frames, the crackle started every frame, the arcs drawn around him.
//
// Without a player nothing is seen and nothing is zapped; an alerted eel goes on searching.
#pragma once

#include <cstdint>

#include "FB_AI.h"
#include "FB_AISearch.h"

class FB_AISight;
class FB_EntityEel;

enum { FB_EEL_IDLE = 0, FB_EEL_SEARCH = 1, FB_EEL_CHASE = 2 };

class FB_AIEel : public FB_AI {
public:
    explicit FB_AIEel(FB_EntityEel* owner);
    ~FB_AIEel() override;

    void think() override;
    void onHit(double angle) override;
    void debugDraw(double camX, double camY) override;

    int32_t getState() const { return state; }
    bool getStrokePhase() const { return strokePhase; }
    FB_AISight* getSight() const { return sight; }

private:
    void idle();
    void searchStep();
    void chase();
    void steerTo(double x, double y);
    void strokeStep();
    void zap();

    FB_EntityEel* eel;
    FB_AISight* sight;
    FB_AISearch search;
    double strokeForce = 1000.0;
    double torque = 500.0;
    bool strokePhase = true;
    double zapRange = 250.0;
    int32_t state = FB_EEL_IDLE;
};
