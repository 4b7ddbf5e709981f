// FB_KeyState: one engine key seen once per frame. The engine only says whether a key is down;
// this adds a release edge that the first asker in a frame consumes, and a triggered signal on
// a new press and on auto-repeat (after the key has been held more than 0.7 s, then each time
// more than 0.05 s have passed), measured in frame time.
#pragma once

#include <cstdint>

class FB_KeyState {
public:
    explicit FB_KeyState(int32_t key);
    ~FB_KeyState() {}

    // Once per frame, after the frame timer's tick.
    void update();
    bool isDown() const { return m_down; }
    // True in the frame of a new press and at each auto-repeat.
    bool isTriggered() const { return m_triggered; }
    // True once after a release; the first caller in a frame gets it.
    bool wasReleased();
    // True once for a press that no update has seen yet (down and not latched); it then
    // latches. An update latches every new press itself, so after an update in the same frame
    // this answers false: a press is read through isTriggered.
    bool wasPressed();

private:
    bool m_down = false;
    bool m_latched = false;
    double m_heldTime = 0;
    double m_repeatTimer = 0;
    double m_repeatDelay = 0.7;
    double m_repeatInterval = 0.05;
    bool m_triggered = false;
    int32_t m_key;
};
