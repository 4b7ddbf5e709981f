// FB_ShoalgateLogo: the publisher's logo screen. Built with the other states; no screen requests it.
#pragma once

#include "FB_ProgramState.h"

class FB_ShoalgateLogo : public FB_ProgramState {
public:
    // Builds the object only; nothing is loaded.
    FB_ShoalgateLogo();
    ~FB_ShoalgateLogo() override;

    void enter() override;
    void leave() override;
    void update() override;
    void draw() override;
};
