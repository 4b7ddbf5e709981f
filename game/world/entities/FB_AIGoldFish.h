// FB_AIGoldFish: the gold dolphin's controller: it only sparkles now and then.
#pragma once

#include "FB_AI.h"
#include "FB_Timer.h"

class FB_AIGoldFish : public FB_AI {
public:
    explicit FB_AIGoldFish(FB_Entity* owner) : FB_AI(owner), sparkleTimer(0.9) {}

    void think() override;

private:
    FB_Timer sparkleTimer;
};
