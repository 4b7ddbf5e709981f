// BotHands: the reaction queue, the key and click rates and the aim error.
#include "BotHands.h"

#include <cmath>

namespace {

const double PI = 3.14159265358979;
// An unsteady hand settles on a new error this often, and at each press.
const double AIM_DRIFT = 0.5;

} // namespace

void BotHands::begin(const BotSkill& skill, double frameSeconds)
{
    m_skill = skill;
    m_frame = frameSeconds;
    const size_t delay = static_cast<size_t>(std::lround(skill.reaction / frameSeconds));
    m_queue.assign(delay, Wish());
    m_head = m_filled = 0;
    m_held = Wish{false, false, false, false, false, 200.0, 0.0};
    m_sinceSteer = m_sinceClick = m_sinceAimChange = 1e9;
    m_error = 0.0;
    m_random.seed(skill.seed);
}

void BotHands::act(const BotInput& wish, double x, double y, BotInput& out)
{
    Wish now = {wish.up, wish.down, wish.left, wish.right, wish.fire, wish.cursorX - x, wish.cursorY - y};
    // Until the first wish has come through, the hands rest where they were.
    Wish due = m_held;
    if (m_queue.empty()) {
        due = now;
    } else {
        if (m_filled == m_queue.size())
            due = m_queue[m_head];
        else
            ++m_filled;
        m_queue[m_head] = now;
        m_head = (m_head + 1) % m_queue.size();
    }
    m_sinceSteer += m_frame;
    m_sinceClick += m_frame;
    m_sinceAimChange += m_frame;

    const bool keysChange = due.up != m_held.up || due.down != m_held.down || due.left != m_held.left ||
                            due.right != m_held.right;
    const double steerGap = m_skill.steeringChangesPerSecond > 0 ? 1.0 / m_skill.steeringChangesPerSecond : 0.0;
    if (keysChange && m_sinceSteer + 1e-9 >= steerGap) {
        m_held.up = due.up;
        m_held.down = due.down;
        m_held.left = due.left;
        m_held.right = due.right;
        m_sinceSteer = 0;
    }

    // A held button stays down; a new press waits for the click rate.
    const double clickGap = m_skill.clicksPerSecond > 0 ? 1.0 / m_skill.clicksPerSecond : 0.0;
    bool fire = due.fire && (m_held.fire || m_sinceClick + 1e-9 >= clickGap);
    const bool pressed = fire && !m_held.fire;
    if (pressed)
        m_sinceClick = 0;
    m_held.fire = fire;

    if (m_skill.aimErrorDegrees > 0 && (pressed || m_sinceAimChange >= AIM_DRIFT)) {
        std::uniform_real_distribution<double> spread(-m_skill.aimErrorDegrees, m_skill.aimErrorDegrees);
        m_error = spread(m_random) * PI / 180.0;
        m_sinceAimChange = 0;
    }
    // The error turns the meant cursor; the held one keeps what was meant.
    m_held.dx = due.dx;
    m_held.dy = due.dy;
    const double c = std::cos(m_error), s = std::sin(m_error);
    out.up = m_held.up;
    out.down = m_held.down;
    out.left = m_held.left;
    out.right = m_held.right;
    out.fire = m_held.fire;
    out.cursorX = x + due.dx * c - due.dy * s;
    out.cursorY = y + due.dx * s + due.dy * c;
}
