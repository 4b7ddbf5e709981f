// FB_Wander: a slowly drifting random 2-D value in [-amplitude, amplitude] that controllers add
// to their motion. Each update nudges a rate by a random amount scaled by the frame time, then
// adds the rate itself (not scaled) to the value; at either end the value stops and its rate
// drops to 0.
#pragma once

class FB_Wander {
public:
    explicit FB_Wander(double amplitude);

    void update();
    double getX() const { return m_valueX * m_amplitude; }
    double getY() const { return m_valueY * m_amplitude; }
    double getRateX() const { return m_rateX; }
    double getRateY() const { return m_rateY; }
    // The raw state in [-1, 1] (tests).
    void setState(double valueX, double valueY, double rateX, double rateY);

private:
    double m_rateX = 0.0, m_rateY = 0.0;
    double m_valueX = 0.0, m_valueY = 0.0;
    double m_amplitude;
    double m_driftRate = 0.5;
};
