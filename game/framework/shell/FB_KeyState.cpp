// FB_KeyState: edges and auto-repeat of one key from the engine's key state.
#include "FB_KeyState.h"

#include "FB_FrameTimer.h"
#include "ZInput.h"

FB_KeyState::FB_KeyState(int32_t key) : m_key(key) {}

void FB_KeyState::update()
{
    double delta = FB_FrameTimer::frameDelta();
    // m_latched takes last frame's down state. A key just let go stays latched for this frame
    // only, so wasReleased must be asked before the next update or the edge is lost.
    m_latched = m_down;
    m_down = m_key >= 0 && ZInput::isKeyDown((uint32_t)m_key);
    m_triggered = false;
    if (m_down && !m_latched) {
        m_latched = true;
        m_triggered = true;
        m_heldTime += delta;
    } else if (m_down) {
        m_heldTime += delta;
    } else {
        m_heldTime = 0;
        m_repeatTimer = 0;
    }
    // Example with 0.03 s frames: held time passes 0.7 s on the 24th update, the repeat timer
    // passes 0.05 on the 25th and triggers, and then it triggers every second frame.
    if (m_heldTime > m_repeatDelay) {
        m_repeatTimer += delta;
        if (m_repeatTimer > m_repeatInterval) {
            m_triggered = true;
            m_repeatTimer = 0;
        }
    }
}

bool FB_KeyState::wasReleased()
{
    if (m_latched && !m_down) {
        m_latched = false;
        return true;
    }
    return false;
}

bool FB_KeyState::wasPressed()
{
    if (m_down && !m_latched) {
        m_latched = true;
        return true;
    }
    return false;
}
