// The timing both logo screens share: 1 s fade in, 2.5 s hold, 1 s fade out, measured in
// frame deltas so the screen lasts 4.5 s of game time however the frames fall.
#pragma once

#include <cstdint>

enum { FB_LOGO_FADE_IN = 0, FB_LOGO_HOLD = 1, FB_LOGO_FADE_OUT = 2 };

// What one step of the timing did.
enum { FB_LOGO_STEP_NONE = 0, FB_LOGO_STEP_HOLD_BEGAN = 1, FB_LOGO_STEP_ENDED = 2 };

// Advances timer by delta and moves alpha and phase on; alpha stays within 0..1.
inline int32_t stepLogoFade(double& alpha, double& timer, int32_t& phase, double delta)
{
    int32_t event = FB_LOGO_STEP_NONE;
    timer += delta;
    switch (phase) {
    case FB_LOGO_FADE_IN:
        alpha = timer;
        if (timer >= 1.0) {
            phase = FB_LOGO_HOLD;
            timer = 0;
            event = FB_LOGO_STEP_HOLD_BEGAN;
        }
        break;
    case FB_LOGO_HOLD:
        alpha = 1;
        if (timer >= 2.5) {
            phase = FB_LOGO_FADE_OUT;
            timer = 0;
        }
        break;
    default:
        alpha = 1 - timer;
        if (timer >= 1.0)
            event = FB_LOGO_STEP_ENDED;
        break;
    }
    if (alpha < 0)
        alpha = 0;
    if (alpha > 1)
        alpha = 1;
    return event;
}
