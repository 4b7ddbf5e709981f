// FB_LogoIntro: the maker's logo screen, the first screen of the program and where a comic
// without a follow-up level returns. The 512 x 256 logo (two halves) fades in, holds and fades
// out over 4.5 s on black, with a howl from the end of the fade-in; then the main menu. Any key
// or click stops the howl and goes to the main menu at once.
#pragma once

#include <cstdint>

#include "FB_ProgramState.h"

class FB_SpriteSheet;
class ZSound;

class FB_LogoIntro : public FB_ProgramState {
public:
    // Builds the object only; nothing is loaded.
    FB_LogoIntro();
    ~FB_LogoIntro() override;

    void enter() override;
    void leave() override;
    void update() override;
    void draw() override;

    double getAlpha() const { return alpha; }
    int32_t getPhase() const { return phase; }
    // Null outside enter and leave.
    ZSound* getHowl() const { return howl; }

private:
    FB_LogoIntro(const FB_LogoIntro&) = delete;
    FB_LogoIntro& operator=(const FB_LogoIntro&) = delete;

    ZSound* howl = nullptr;
    FB_SpriteSheet* leftPicture = nullptr;
    FB_SpriteSheet* rightPicture = nullptr;
    double alpha = 0;
    double timer = 0;
    int32_t phase = 0;
};
