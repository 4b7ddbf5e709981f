// FB_AIMine: the mine's mind: it blinks faster while the player's centre is within 250 px.
// Without a player the mine stays "far".
#pragma once

#include <cstdint>

#include "FB_AI.h"

class FB_Entity;

class FB_AIMine : public FB_AI {
public:
    // armored: the placement's variable 1 (not 0: armored).
    FB_AIMine(FB_Entity* owner, int32_t armored);

    void think() override;

    bool isNear() const { return near; }

private:
    int32_t armored;
    double nearDistance = 250.0;
    bool near = false;
};
