// Oscillators, envelopes and filters of the baker's audio (see BakeSoundsSynth.h).
#include "BakeSoundsSynth.h"

#include <algorithm>
#include <cmath>

// Advances the state by one multiply-add that wraps modulo 2^32 and returns the new state.
uint32_t BakeRng::next()
{
    m_state = m_state * 1664525u + 1013904223u;
    return m_state;
}

// Keeps the top 24 bits, whose period is longer than the low bits', and divides by 2^24, so the
// result lies in [0, 1) and never reaches 1.
double BakeRng::uniform()
{
    return (next() >> 8) / 16777216.0;
}

double BakeRng::bipolar()
{
    return uniform() * 2.0 - 1.0;
}

// Clamping keeps freq between 10 Hz and 95 % of Nyquist, so w stays strictly inside (0, π) and
// alpha stays positive. At 22050 Hz the top is 10473.75 Hz.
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
    // The feedback terms are the same for every kind; all five are then divided by a0, so run()
    // can treat a0 as 1.
    m_a1 = -2.0 * cw;
    m_a2 = 1.0 - alpha;
    m_b0 /= a0;
    m_b1 /= a0;
    m_b2 /= a0;
    m_a1 /= a0;
    m_a2 /= a0;
}

// Direct form I: it keeps the last two inputs and outputs, so one filter must not be shared
// between two signals.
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
    // Returns the shape at the phase before the advance, so the first sample uses the starting
    // phase. The wrap with floor also handles negative frequencies.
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
        // Runs from -1 at p = 0 up to 1 at p = 0.5, then back down toward -1.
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
    // With i = 0 the factor is 0, so the first sample is zeroed by a fade in and the last sample
    // by a fade out.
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
    // A silent buffer is left as it is rather than divided by zero.
    if (m <= 0.0f)
        return;
    float k = peak / m;
    for (float& v : s)
        v *= k;
}

namespace {

// One biquad section with the coefficients given (a0 = 1).
struct Section {
    double b0, b1, b2, a1, a2;
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    double run(double x)
    {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Soft knee from 70 % of the ceiling up: the shape stays under the ceiling whatever comes in.
float softLimit(float x, float ceiling)
{
    const float knee = 0.7f * ceiling, room = ceiling - knee;
    float a = std::fabs(x);
    if (a <= knee)
        return x;
    // tanh stays below 1, so the output stays under the ceiling. With ceiling 1, an input of 1
    // gives 0.7 + 0.3·tanh(1) ≈ 0.93.
    a = knee + room * std::tanh((a - knee) / room);
    return x < 0 ? -a : a;
}

double limitedLoudness(const BakeSamples& s, double rate, double gain, float ceiling)
{
    BakeSamples t(s.size());
    for (size_t i = 0; i < s.size(); ++i)
        t[i] = softLimit((float)(s[i] * gain), ceiling);
    return bakeLoudness(t, rate);
}

}  // namespace

double bakeLoudness(const BakeSamples& s, double rate)
{
    // The K-weighting: a high shelf of about +4 dB over 1.5 kHz (the head's effect), then a
    // high-pass near 38 Hz, from the analogue prototypes behind BS.1770's 48 kHz coefficients.
    double k = std::tan(BAKE_PI * 1681.974450955533 / rate), q = 0.7071752369554196;
    double vh = std::pow(10.0, 3.999843853973347 / 20.0), vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / q + k * k;
    Section shelf{(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                  2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    k = std::tan(BAKE_PI * 38.13547087602444 / rate);
    q = 0.5003270373238773;
    a0 = 1.0 + k / q + k * k;
    Section highPass{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    // Prefix sums of the squared weighted signal give the energy of any window as one subtraction.
    std::vector<double> sum(s.size() + 1, 0.0);
    for (size_t i = 0; i < s.size(); ++i) {
        double y = highPass.run(shelf.run(s[i]));
        sum[i + 1] = sum[i] + y * y;
    }
    const long n = (long)s.size(), window = (long)(0.4 * rate), hop = std::max(1L, (long)(rate / 1000));
    double best = 0;
    // Windows start as early as one window before the buffer. Each sum is divided by the full
    // window length, so the part outside the buffer counts as silence. The hop is 22 samples at
    // 22050 Hz.
    for (long from = 1 - window; from < n; from += hop) {
        long a = std::max(0L, from), b = std::min(n, from + window);
        best = std::max(best, (sum[b] - sum[a]) / window);
    }
    // The 1e-20 keeps log10 finite for silence.
    return -0.691 + 10.0 * std::log10(best + 1e-20);
}

void bakeSetLoudness(BakeSamples& s, double rate, double lufs, float ceiling)
{
    float peak = 0.0f;
    for (float v : s)
        peak = std::fmax(peak, std::fabs(v));
    if (peak <= 0.0f)
        return;
    // For example, a target of -20 LUFS over a measured -26 gives a gain of 10^0.3 ≈ 2.
    double gain = std::pow(10.0, (lufs - bakeLoudness(s, rate)) / 20.0);
    if (gain * peak > 0.7 * ceiling) {
        // The knee takes some of the level away: search the gain that gives the loudness
        // through it, but lift the peaks no more than 6 dB over the ceiling.
        double low = 0.0, high = 2.0 * ceiling / peak;
        // Bisection: after 40 halvings, low is the largest gain found whose limited loudness stays
        // below the target.
        if (limitedLoudness(s, rate, high, ceiling) <= lufs) {
            gain = high;
        } else {
            for (int i = 0; i < 40; ++i) {
                double mid = 0.5 * (low + high);
                (limitedLoudness(s, rate, mid, ceiling) < lufs ? low : high) = mid;
            }
            gain = low;
        }
    }
    for (float& v : s)
        v = softLimit((float)(v * gain), ceiling);
}

// For example, note 60 gives 440 · 2^(-9/12) ≈ 261.6 Hz.
double bakeNoteHz(double note)
{
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}
