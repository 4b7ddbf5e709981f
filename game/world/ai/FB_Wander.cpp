// FB_Wander: the drift step.
#include "FB_Wander.h"

#include "FB_FrameTimer.h"
#include "FB_Utils.h"

namespace {

// At or beyond either end the value stops there.
void limit(double& value, double& rate)
{
    if (value >= 1.0) {
        value = 1.0;
        rate = 0.0;
    } else if (value <= -1.0) {
        value = -1.0;
        rate = 0.0;
    }
}

} // namespace

FB_Wander::FB_Wander(double amplitude) : m_amplitude(amplitude) {}

void FB_Wander::update()
{
    const double dt = FB_FrameTimer::frameDelta();
    // The rate moves by at most 0.5 * dt a frame; at 60 frames a second that is about 0.0083 per
    // axis.
    m_rateX += randomRange(-1.0, 1.0) * m_driftRate * dt;
    m_rateY += randomRange(-1.0, 1.0) * m_driftRate * dt;
    clampDouble(m_rateX, -1.0, 1.0);
    clampDouble(m_rateY, -1.0, 1.0);
    // The unscaled rate is added once a frame, so a rate of 0.01 moves the value 0.6 a second at
    // 60 frames a second.
    m_valueX += m_rateX;
    m_valueY += m_rateY;
    // Limiting after the add keeps the value in [-1, 1], and an end hit restarts the drift from
    // rest.
    limit(m_valueX, m_rateX);
    limit(m_valueY, m_rateY);
}

void FB_Wander::setState(double valueX, double valueY, double rateX, double rateY)
{
    // The state is stored without any clamping.
    m_valueX = valueX;
    m_valueY = valueY;
    m_rateX = rateX;
    m_rateY = rateY;
}
