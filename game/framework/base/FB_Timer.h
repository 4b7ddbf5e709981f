// FB_Timer: the interval timer that entities and controllers embed to act every so many
// seconds. Each update adds the frame delta; when the elapsed time reaches the period the
// timer fires and restarts from 0 (the overshoot is dropped). Elapsed time is a plain sum
// of doubles compared without tolerance.
#pragma once

class FB_Timer {
public:
    explicit FB_Timer(double period) : m_elapsed(0), m_period(period), m_fired(false) {}

    // Keeps the elapsed time.
    void setPeriod(double period) { m_period = period; }
    // Restarts the count; the fired flag of the last update stays.
    void reset() { m_elapsed = 0; }
    // One step with the current frame delta; call once per frame.
    void update();
    bool hasFired() const { return m_fired; }

private:
    double m_elapsed;
    double m_period;
    bool m_fired;
};
