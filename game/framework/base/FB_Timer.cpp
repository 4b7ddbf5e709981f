// FB_Timer's step on the shared frame delta.
#include "FB_Timer.h"

#include "FB_FrameTimer.h"

void FB_Timer::update()
{
    m_elapsed += FB_FrameTimer::frameDelta();
    if (m_elapsed >= m_period) {
        m_fired = true;
        m_elapsed = 0;
    } else {
        m_fired = false;
    }
}
