// Levels of sound as a listener meets them, shared by the tests that measure baked files and
// recordings of the program: RMS over sliding windows (the loudest and the median window of a
// stretch), and loudness in LUFS as broadcast meters show it (the K-weighted mean square over
// 400 ms windows of ITU-R BS.1770, every channel weighted 1). Windows that reach past either end
// of a clip count the missing frames as silence, so a sound shorter than its window is measured
// as heard: followed by nothing.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace AudioLevels {

// Interleaved float samples (-1..1) of one sound.
struct Clip {
    int channels = 0;
    int rate = 0;
    std::vector<float> samples;
    size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
    // The largest magnitude of any channel at a frame.
    float at(size_t frame) const
    {
        float m = 0;
        for (int c = 0; c < channels; ++c)
            m = std::max(m, std::fabs(samples[frame * channels + c]));
        return m;
    }
};

inline double dB(double x)
{
    return 20.0 * std::log10(x + 1e-12);
}

// Running sums of a per-frame power, so that the mean over any window is two look-ups.
class PowerSums {
public:
    PowerSums() = default;
    explicit PowerSums(const std::vector<double>& power) : m_sum(power.size() + 1, 0.0)
    {
        for (size_t i = 0; i < power.size(); ++i)
            m_sum[i + 1] = m_sum[i] + power[i];
    }
    size_t frames() const { return m_sum.empty() ? 0 : m_sum.size() - 1; }
    // Mean power of the `window` frames from `from` (a signed start: before 0 is silence).
    double mean(long from, size_t window) const
    {
        long n = (long)frames();
        long a = std::max(0L, std::min(from, n)), b = std::max(0L, std::min(from + (long)window, n));
        return window ? std::max(0.0, m_sum[b] - m_sum[a]) / window : 0.0;
    }

private:
    std::vector<double> m_sum;
};

// The mean square over the channels of each frame: a window's mean of it is the square of the
// RMS over every sample of the window.
inline PowerSums plainPower(const Clip& c)
{
    std::vector<double> p(c.frames(), 0.0);
    for (size_t i = 0; i < p.size(); ++i) {
        for (int k = 0; k < c.channels; ++k) {
            double v = c.samples[i * c.channels + k];
            p[i] += v * v;
        }
        p[i] /= c.channels;
    }
    return PowerSums(p);
}

// The RMS of every window of `window` frames starting in [from, to) every `hop` frames.
inline std::vector<double> windowRms(const PowerSums& p, long from, long to, size_t window, size_t hop)
{
    std::vector<double> out;
    for (long at = from; at < to; at += (long)hop)
        out.push_back(std::sqrt(p.mean(at, window)));
    return out;
}

inline double loudestRms(const PowerSums& p, long from, long to, size_t window, size_t hop)
{
    std::vector<double> r = windowRms(p, from, to, window, hop);
    return r.empty() ? 0.0 : *std::max_element(r.begin(), r.end());
}

inline double medianRms(const PowerSums& p, long from, long to, size_t window, size_t hop)
{
    std::vector<double> r = windowRms(p, from, to, window, hop);
    if (r.empty())
        return 0.0;
    std::nth_element(r.begin(), r.begin() + r.size() / 2, r.end());
    return r[r.size() / 2];
}

// One biquad section, direct form I.
struct Biquad {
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

// The K-weighting of BS.1770 at any rate: a high shelf of about +4 dB over 1.5 kHz (the head),
// then a high-pass near 38 Hz. The analogue prototypes are those the recommendation's 48 kHz
// coefficients come from, so 48 kHz gives its published values.
inline void kWeighting(int rate, Biquad* shelf, Biquad* highPass)
{
    const double pi = 3.14159265358979323846;
    double f0 = 1681.974450955533, gain = 3.999843853973347, q = 0.7071752369554196;
    double k = std::tan(pi * f0 / rate);
    double vh = std::pow(10.0, gain / 20.0), vb = std::pow(vh, 0.4996667741545416);
    double a0 = 1.0 + k / q + k * k;
    *shelf = Biquad{(vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
                    2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
    f0 = 38.13547087602444;
    q = 0.5003270373238773;
    k = std::tan(pi * f0 / rate);
    a0 = 1.0 + k / q + k * k;
    *highPass = Biquad{1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0};
}

// The K-weighted power of each frame, summed over the channels.
inline PowerSums loudnessPower(const Clip& c)
{
    std::vector<double> p(c.frames(), 0.0);
    for (int k = 0; k < c.channels; ++k) {
        Biquad shelf, highPass;
        kWeighting(c.rate, &shelf, &highPass);
        for (size_t i = 0; i < p.size(); ++i) {
            double y = highPass.run(shelf.run(c.samples[i * c.channels + k]));
            p[i] += y * y;
        }
    }
    return PowerSums(p);
}

inline double lufs(double meanPower)
{
    return -0.691 + 10.0 * std::log10(meanPower + 1e-20);
}

// The loudest momentary loudness (400 ms) of windows starting in [from, to), every millisecond.
inline double loudestMomentary(const PowerSums& k, int rate, long from, long to)
{
    size_t window = (size_t)rate * 4 / 10, hop = std::max<size_t>(1, (size_t)rate / 1000);
    double best = 0;
    for (long at = from; at < to; at += (long)hop)
        best = std::max(best, k.mean(at, window));
    return lufs(best);
}

// The same over a whole clip, windows reaching into the silence around it.
inline double loudestMomentary(const Clip& c)
{
    long window = (long)c.rate * 4 / 10;
    return loudestMomentary(loudnessPower(c), c.rate, -window + 1, (long)c.frames());
}

}  // namespace AudioLevels
