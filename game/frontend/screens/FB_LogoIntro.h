// FB_LogoIntro: the maker's logo screen, the first screen of the program. It lasts 4.5 s (fade
// in, hold, fade out) and then shows the main menu; any key or click skips to it at once.
#pragma once

#include "FB_ProgramState.h"

class FB_LogoIntro : public FB_ProgramState {
public:
    // Builds the object only; nothing is loaded.
    FB_LogoIntro();
    ~FB_LogoIntro() override;

    void enter() override;
    void leave() override;
    void update() override;
    void draw() override;

private:
    double m_timer = 0;
};
