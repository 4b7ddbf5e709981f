// Animation steps and their timing.
#include "FB_Animation.h"

#include <cmath>

#include "FB_FrameTimer.h"

FB_AnimFrame::FB_AnimFrame(int32_t frame, bool flipX, bool flipY, double weight)
    : m_weight(weight), m_frame(frame), m_flipX(flipX), m_flipY(flipY)
{
}

double FB_AnimFrame::advance(double amount)
{
    m_elapsed += amount;
    // Positive while part of the step remains. With weight 0.25 and elapsed 0.3 the answer is
    // -0.05, the overshoot that advance carries into the next step.
    return m_weight - m_elapsed;
}

FB_Animation::FB_Animation(double duration) : m_duration(duration) {}

FB_Animation::~FB_Animation()
{
    for (FB_AnimFrame* step : m_steps)
        delete step;
}

void FB_Animation::addStep(int32_t frame, bool flipX, bool flipY, double weight)
{
    m_steps.push_back(new FB_AnimFrame(frame, flipX, flipY, weight));
}

void FB_Animation::normalizeWeights()
{
    double sum = 0.0;
    for (const FB_AnimFrame* step : m_steps)
        sum += step->getWeight();
    // !(sum > 0.0) rejects zero, negative sums and NaN; isfinite rejects infinity.
    if (!(sum > 0.0) || !std::isfinite(sum))
        return;
    for (FB_AnimFrame* step : m_steps)
        step->setWeight(step->getWeight() / sum);
}

void FB_Animation::restart(double speed)
{
    // Only step 0's elapsed is reset here; advance sets each later step's elapsed as it enters
    // that step.
    m_current = 0;
    m_speed = speed;
    if (!m_steps.empty())
        m_steps[0]->setElapsed(0.0);
}

bool FB_Animation::advance()
{
    if (m_steps.empty())
        return false;
    // m_current stays in 0 to count-1 because restart sets it to 0, advance wraps it, and steps
    // are only ever added.
    FB_AnimFrame* step = m_steps[static_cast<size_t>(m_current)];
    double left;
    if (m_duration > 0.0 || m_speed <= 0.0) {
        // A stopped animation (speed 0) stays where it is, whatever its duration.
        double amount = m_duration > 0.0 ? FB_FrameTimer::frameDelta() / m_duration * m_speed : 0.0;
        left = step->advance(amount);
    } else {
        // No duration: every step ends on the call that reaches it, with nothing to carry.
        step->setElapsed(step->getWeight());
        left = 0.0;
    }
    // A NaN amount or weight keeps the current step instead of moving on.
    if (left > 0.0 || std::isnan(left))
        return false;
    ++m_current;
    bool wrapped = m_current >= getStepCount();
    if (wrapped)
        m_current = 0;
    // The overshoot becomes the new step's elapsed: left -0.05 starts the next step at 0.05. An
    // overshoot larger than that step's weight still crosses only one boundary here; that step
    // then ends on the next call.
    m_steps[static_cast<size_t>(m_current)]->setElapsed(-left);
    return wrapped;
}

bool FB_Animation::setSpeedAndAdvance(double speed)
{
    m_speed = speed;
    return advance();
}

int32_t FB_Animation::getCurrentStep(bool& flipX, bool& flipY) const
{
    const FB_AnimFrame* step = getStep(m_current);
    if (!step) {
        flipX = flipY = false;
        return 0;
    }
    flipX = step->getFlipX();
    flipY = step->getFlipY();
    return step->getFrame();
}

FB_AnimFrame* FB_Animation::getStep(int32_t index) const
{
    if (index < 0 || index >= getStepCount())
        return nullptr;
    return m_steps[static_cast<size_t>(index)];
}
