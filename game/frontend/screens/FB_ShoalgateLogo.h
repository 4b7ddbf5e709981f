// FB_ShoalgateLogo: the publisher's logo screen, a 512 x 512 logo in four quarters with the
// logo intro's timing and skip and no sound. Built with the other states; no screen requests it.
#pragma once

#include <cstdint>

#include "FB_ProgramState.h"

class FB_SpriteSheet;

class FB_ShoalgateLogo : public FB_ProgramState {
public:
    // Builds the object only; nothing is loaded.
    FB_ShoalgateLogo();
    ~FB_ShoalgateLogo() override;

    void enter() override;
    void leave() override;
    void update() override;
    void draw() override;

    double getAlpha() const { return alpha; }
    int32_t getPhase() const { return phase; }

private:
    FB_ShoalgateLogo(const FB_ShoalgateLogo&) = delete;
    FB_ShoalgateLogo& operator=(const FB_ShoalgateLogo&) = delete;

    // Top-left, top-right, bottom-left, bottom-right.
    FB_SpriteSheet* quarters[4] = {};
    double alpha = 0;
    double timer = 0;
    int32_t phase = 0;
};
