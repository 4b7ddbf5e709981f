// Oscillators, envelopes and filters of the baker's audio (see BakeSoundsSynth.h).
#include "BakeSoundsSynth.h"

#include <cmath>

uint32_t BakeRng::next()
{
    m_state = m_state * 1664525u + 1013904223u;
    return m_state;
}

double BakeRng::uniform()
{
    return (next() >> 8) / 16777216.0;
}

double BakeRng::bipolar()
{
    return uniform() * 2.0 - 1.0;
}

void BakeFilter::set(Kind kind, double freq, double q, double rate)
{
    double nyquist = rate * 0.5;
    if (freq > nyquist * 0.95)
        freq = nyquist * 0.95;
    if (freq < 10.0)
        freq = 10.0;
    double w = 2.0 * BAKE_PI * freq / rate;
    double cw = std::cos(w), alpha = std::sin(w) / (2.0 * q);
    double a0 = 1.0 + alpha;
    switch (kind) {
    case LOWPASS:
        m_b0 = (1.0 - cw) / 2.0;
        m_b1 = 1.0 - cw;
        m_b2 = (1.0 - cw) / 2.0;
        break;
    case HIGHPASS:
        m_b0 = (1.0 + cw) / 2.0;
        m_b1 = -(1.0 + cw);
        m_b2 = (1.0 + cw) / 2.0;
        break;
    case BANDPASS:
        m_b0 = alpha;
        m_b1 = 0.0;
        m_b2 = -alpha;
        break;
    }
    m_a1 = -2.0 * cw;
    m_a2 = 1.0 - alpha;
    m_b0 /= a0;
    m_b1 /= a0;
    m_b2 /= a0;
    m_a1 /= a0;
    m_a2 /= a0;
}

float BakeFilter::run(float x)
{
    double y = m_b0 * x + m_b1 * m_x1 + m_b2 * m_x2 - m_a1 * m_y1 - m_a2 * m_y2;
    m_x2 = m_x1;
    m_x1 = x;
    m_y2 = m_y1;
    m_y1 = y;
    return (float)y;
}

float BakeOsc::run(Shape shape, double freq)
{
    double p = m_phase;
    m_phase += freq / m_rate;
    m_phase -= std::floor(m_phase);
    switch (shape) {
    case SINE:
        return (float)std::sin(2.0 * BAKE_PI * p);
    case SAW:
        return (float)(2.0 * p - 1.0);
    case SQUARE:
        return p < 0.5 ? 1.0f : -1.0f;
    case TRIANGLE:
        return (float)(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
    }
    return 0.0f;
}

double bakeEnvAD(double t, double attack, double decay)
{
    if (t < 0.0)
        return 0.0;
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / decay);
}

void bakeFadeEdges(BakeSamples& s, double rate, double in, double out)
{
    size_t n = s.size();
    size_t nin = (size_t)(in * rate), nout = (size_t)(out * rate);
    for (size_t i = 0; i < nin && i < n; ++i)
        s[i] *= (float)(0.5 - 0.5 * std::cos(BAKE_PI * i / nin));
    for (size_t i = 0; i < nout && i < n; ++i)
        s[n - 1 - i] *= (float)(0.5 - 0.5 * std::cos(BAKE_PI * i / nout));
}

void bakeNormalize(BakeSamples& s, float peak)
{
    float m = 0.0f;
    for (float v : s)
        m = std::fmax(m, std::fabs(v));
    if (m <= 0.0f)
        return;
    float k = peak / m;
    for (float& v : s)
        v *= k;
}

double bakeNoteHz(double note)
{
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}
