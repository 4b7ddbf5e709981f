// BotHands: what the pilot means, as a player's hands give it. The pilot's wish of each frame
// reaches the keys and the mouse a reaction time later; the movement keys change no more often
// than the skill's steering rate, the fire button is pressed no more often than its click rate,
// and the cursor misses by a seeded angle around the dolphin. The cursor is kept relative to
// the dolphin, as a mouse on a screen that follows it is. With the expert's figures the wish
// passes through unchanged.
#pragma once

#include <random>
#include <vector>

#include "BotPilot.h"
#include "BotSkill.h"

class BotHands {
public:
    // A level starts: nothing is pressed and the reaction queue is empty.
    void begin(const BotSkill& skill, double frameSeconds);
    // `wish` was meant with the dolphin at (x, y); `out` is this frame's input with it there now.
    void act(const BotInput& wish, double x, double y, BotInput& out);

private:
    struct Wish {
        bool up, down, left, right, fire;
        double dx, dy;
    };
    BotSkill m_skill;
    double m_frame = 1.0 / 60.0;
    // The wishes of the last reaction time, oldest at m_head.
    std::vector<Wish> m_queue;
    size_t m_head = 0, m_filled = 0;
    // What the hands hold now; the cursor as meant, before the aim error.
    Wish m_held = {false, false, false, false, false, 200.0, 0.0};
    double m_sinceSteer = 1e9, m_sinceClick = 1e9, m_sinceAimChange = 1e9;
    double m_error = 0.0;
    std::mt19937 m_random;
};
