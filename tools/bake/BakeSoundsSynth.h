// Building blocks of the baker's synthesised sounds and music: a seeded random generator,
// oscillators, envelopes and filters over float sample buffers (-1..1). Everything is
// computed from fixed seeds and parameters, so the same build always writes the same audio.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

typedef std::vector<float> BakeSamples;

const double BAKE_PI = 3.14159265358979323846;

// Small linear congruential generator: the same seed gives the same sequence everywhere.
class BakeRng {
public:
    explicit BakeRng(uint32_t seed) : m_state(seed * 2654435761u + 1u) {}
    uint32_t next();
    double uniform();   // 0 .. 1
    double bipolar();   // -1 .. 1

private:
    uint32_t m_state;
};

// Biquad filter (RBJ cookbook forms); set once, then run sample by sample.
class BakeFilter {
public:
    enum Kind { LOWPASS, HIGHPASS, BANDPASS };
    BakeFilter() {}
    BakeFilter(Kind kind, double freq, double q, double rate) { set(kind, freq, q, rate); }
    void set(Kind kind, double freq, double q, double rate);
    float run(float x);

private:
    double m_b0 = 1, m_b1 = 0, m_b2 = 0, m_a1 = 0, m_a2 = 0;
    double m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
};

// Phase-accumulating oscillator; frequency may change every sample.
class BakeOsc {
public:
    enum Shape { SINE, SAW, SQUARE, TRIANGLE };
    explicit BakeOsc(double rate, double phase = 0) : m_rate(rate), m_phase(phase) {}
    float run(Shape shape, double freq);

private:
    double m_rate;
    double m_phase;  // 0 .. 1
};

// Attack and exponential decay: 0 at t = 0, 1 at `attack`, then falling by e every `decay` s.
double bakeEnvAD(double t, double attack, double decay);

// Raised-cosine fade in over the first `in` seconds and out over the last `out` seconds of
// a buffer, so one-shot sounds never start or end with a click.
void bakeFadeEdges(BakeSamples& s, double rate, double in, double out);

// Scales the buffer so its largest magnitude is `peak`.
void bakeNormalize(BakeSamples& s, float peak);

// How loud a mono buffer sounds at its loudest, in LUFS: the largest K-weighted mean square over
// 400 ms (ITU-R BS.1770's momentary loudness), a window reaching past either end counting
// silence there, so a sound shorter than the window is measured as it is heard.
double bakeLoudness(const BakeSamples& s, double rate);

// Brings a mono buffer to `lufs` of bakeLoudness. Peaks that the gain would lift over
// `ceiling` are rounded off by a soft knee instead, up to 6 dB of them; a sound too spiky to
// reach the level that way stops there, as loud as it can be without a harsh clip.
void bakeSetLoudness(BakeSamples& s, double rate, double lufs, float ceiling);

// Linear interpolation from a to b as t runs 0 .. 1.
inline double bakeLerp(double a, double b, double t) { return a + (b - a) * t; }

// Frequency in Hz of a MIDI note number (69 = A 440 Hz).
double bakeNoteHz(double note);
