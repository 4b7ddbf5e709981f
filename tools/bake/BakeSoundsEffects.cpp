// Recipes of the game's sound effects (see BakeSoundsEffects.h). Each recipe builds its sound
// from oscillators, noise and filters with its own fixed seed; times are in seconds.
#include "BakeSoundsEffects.h"

#include <algorithm>
#include <cmath>

namespace {

const double R = BAKE_SOUND_RATE;
// The fade at each end of a loop: short enough to pass as part of the sound.
const double kLoopFade = 0.012;

BakeSamples blank(double seconds)
{
    return BakeSamples((size_t)(seconds * R), 0.0f);
}

double timeOf(size_t i)
{
    return i / R;
}

// Adds a decaying burst of filtered noise starting at `start`.
void addNoiseBurst(BakeSamples& s, BakeRng& rng, double start, double attack, double decay, BakeFilter filter,
                   float gain)
{
    size_t from = (size_t)(start * R);
    for (size_t i = from; i < s.size(); ++i) {
        double t = timeOf(i - from);
        double e = bakeEnvAD(t, attack, decay);
        if (t > attack && e < 1e-4)
            break;
        s[i] += gain * (float)e * filter.run((float)rng.bipolar());
    }
}

// A sine whose pitch falls exponentially from `f0` toward `f1`: thumps and booms.
void addThump(BakeSamples& s, double start, double f0, double f1, double fall, double decay, float gain)
{
    BakeOsc osc(R);
    for (size_t i = (size_t)(start * R); i < s.size(); ++i) {
        double t = timeOf(i) - start;
        double f = f1 + (f0 - f1) * std::exp(-t / fall);
        s[i] += gain * (float)bakeEnvAD(t, 0.003, decay) * osc.run(BakeOsc::SINE, f);
    }
}

// A short sine blip whose pitch rises: a droplet or a bubble.
void addBlip(BakeSamples& s, double start, double f0, double f1, double length, float gain)
{
    BakeOsc osc(R);
    size_t from = (size_t)(start * R), n = (size_t)(length * R);
    for (size_t k = 0; k < n && from + k < s.size(); ++k) {
        double u = (double)k / n;
        double env = std::sin(BAKE_PI * u);
        s[from + k] += gain * (float)(env * env) * osc.run(BakeOsc::SINE, bakeLerp(f0, f1, u));
    }
}

// A whistle following a pitch contour of `points` (Hz) spread evenly over the sound, with a
// quieter second harmonic: the voice of a dolphin.
void addWhistle(BakeSamples& s, double start, double length, const double* points, int count, double vibrato,
                float gain)
{
    BakeOsc f1(R), f2(R), lfo(R);
    size_t from = (size_t)(start * R), n = (size_t)(length * R);
    for (size_t k = 0; k < n && from + k < s.size(); ++k) {
        double u = (double)k / n * (count - 1);
        int seg = (int)u;
        if (seg >= count - 1)
            seg = count - 2;
        double frac = u - seg;
        double f = bakeLerp(points[seg], points[seg + 1], 0.5 - 0.5 * std::cos(BAKE_PI * frac));
        f *= 1.0 + vibrato * lfo.run(BakeOsc::SINE, 7.0);
        // 8 ms ramps: a quick onset without a click.
        double ramp = 0.008 * R;
        double env = std::fmin(1.0, std::fmin(k / ramp, (n - k) / ramp));
        s[from + k] += gain * (float)env * (0.8f * f1.run(BakeOsc::SINE, f) + 0.2f * f2.run(BakeOsc::SINE, 2 * f));
    }
}

BakeSamples finish(BakeSamples s, float peak)
{
    bakeFadeEdges(s, R, 0.004, 0.02);
    bakeNormalize(s, peak);
    return s;
}

// --- loops -----------------------------------------------------------------------------------

// The game starts a loop again as soon as it has ended, a frame later at most, so each play
// must begin and end at zero or every restart is a step from silence. The loop is turned (it
// is periodic, so any sample may come first) to put its quietest 20 ms at the ends, where a
// short fade to zero is least heard; the last sample still runs on into the first.
BakeSamples finishLoop(const BakeSamples& s, float peak)
{
    size_t n = s.size(), w = (size_t)(0.02 * R), best = 0;
    double quietest = -1, sum = 0;
    for (size_t i = 0; i < w; ++i)
        sum += (double)s[i] * s[i];
    for (size_t start = 0; start < n; ++start) {
        if (quietest < 0 || sum < quietest) {
            quietest = sum;
            best = (start + w / 2) % n;
        }
        sum += (double)s[(start + w) % n] * s[(start + w) % n] - (double)s[start] * s[start];
    }
    BakeSamples out(n);
    for (size_t i = 0; i < n; ++i)
        out[i] = s[(best + i) % n];
    bakeNormalize(out, peak);
    bakeFadeEdges(out, R, kLoopFade, kLoopFade);
    return out;
}

// Runs a filter over a periodic buffer twice and keeps the second pass, so the filter's state
// at the end matches its state at the start and the loop stays seamless.
void filterLoop(BakeSamples& s, BakeFilter filter)
{
    for (float v : s)
        filter.run(v);
    for (float& v : s)
        v = filter.run(v);
}

BakeSamples periodicNoise(size_t n, BakeRng& rng)
{
    BakeSamples s(n);
    for (float& v : s)
        v = (float)rng.bipolar();
    return s;
}

// A burst that wraps round the end of the loop, so a late spark decays into the start.
void addWrappedBurst(BakeSamples& s, const BakeSamples& noise, size_t at, double decay, float gain)
{
    size_t n = s.size(), len = (size_t)(decay * 6 * R);
    for (size_t k = 0; k < len && k < n; ++k) {
        size_t i = (at + k) % n;
        s[i] += gain * (float)std::exp(-timeOf(k) / decay) * noise[i];
    }
}

// Whole cycles of `hz` in a loop of `n` samples: the frequency rounded to the loop.
double loopHz(double hz, size_t n)
{
    double cycles = std::round(hz * n / R);
    return cycles * R / n;
}

// --- recipes ---------------------------------------------------------------------------------

BakeSamples makeCaw()
{
    BakeSamples s = blank(0.5);
    BakeRng rng(11);
    BakeOsc saw(R), lfo(R);
    BakeFilter f1(BakeFilter::BANDPASS, 1150, 3, R), f2(BakeFilter::BANDPASS, 2500, 4, R);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = timeOf(i);
        double env = t < 0.03 ? t / 0.03 : (t < 0.28 ? 1.0 : std::exp(-(t - 0.28) / 0.05));
        double f = 560 - 180 * t + 25 * lfo.run(BakeOsc::SINE, 31);
        float x = saw.run(BakeOsc::SAW, f) * (0.75f + 0.25f * (float)rng.bipolar());
        s[i] = (float)env * (f1.run(x) + 0.6f * f2.run(x));
    }
    return finish(s, 0.85f);
}

BakeSamples makeSmallExplosion()
{
    BakeSamples s = blank(0.8);
    BakeRng rng(21);
    addNoiseBurst(s, rng, 0, 0.004, 0.13, BakeFilter(BakeFilter::LOWPASS, 1400, 0.8, R), 1.0f);
    addThump(s, 0, 140, 55, 0.05, 0.12, 0.8f);
    return finish(s, 0.9f);
}

BakeSamples makeSplash(double seconds, double cutoff, double decay, int drops, uint32_t seed)
{
    BakeSamples s = blank(seconds);
    BakeRng rng(seed);
    BakeFilter bp;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = timeOf(i);
        if (i % 64 == 0)
            bp.set(BakeFilter::BANDPASS, cutoff * (0.35 + 0.65 * std::exp(-t / (decay * 0.8))), 0.9, R);
        s[i] += (float)bakeEnvAD(t, 0.012, decay) * bp.run((float)rng.bipolar());
    }
    for (int d = 0; d < drops; ++d) {
        double at = 0.04 + rng.uniform() * (seconds * 0.75);
        double f0 = 700 + rng.uniform() * 900;
        addBlip(s, at, f0, f0 * (1.6 + rng.uniform()), 0.018 + rng.uniform() * 0.02,
                0.35f * (float)std::exp(-at / seconds));
    }
    return finish(s, 0.85f);
}

BakeSamples makeSplashSmall()
{
    return makeSplash(0.6, 2600, 0.12, 9, 31);
}

BakeSamples makeSplashBig()
{
    BakeSamples s = makeSplash(1.5, 1500, 0.45, 22, 32);
    addThump(s, 0, 110, 45, 0.08, 0.2, 0.25f);
    return finish(s, 0.9f);
}

// A dolphin's laugh: a run of quick rising-falling chirps, each pulsed like chatter.
BakeSamples makeLaugh(int chirps, double base, double spacing, uint32_t seed)
{
    BakeSamples s = blank(chirps * spacing + 0.25);
    BakeRng rng(seed);
    for (int c = 0; c < chirps; ++c) {
        double arc = std::sin(BAKE_PI * (c + 0.5) / chirps);  // the run rises, then falls
        double top = base * (1.0 + 0.35 * arc) * (1.0 + 0.05 * rng.bipolar());
        double pts[3] = {top * 0.82, top, top * 0.9};
        addWhistle(s, c * spacing, spacing * 0.8, pts, 3, 0.0, 1.0f);
    }
    BakeOsc pulse(R);
    for (float& v : s)
        v *= 0.55f + 0.45f * pulse.run(BakeOsc::SINE, 55);
    return finish(s, 0.8f);
}

BakeSamples makeLaugh1()
{
    return makeLaugh(14, 2300, 0.075, 41);
}

BakeSamples makeLaugh2()
{
    return makeLaugh(9, 2600, 0.08, 42);
}

BakeSamples makeLaugh3()
{
    return makeLaugh(5, 2900, 0.085, 43);
}

BakeSamples makeClicks()
{
    BakeSamples s = blank(0.9);
    BakeRng rng(51);
    double t = 0.01, gap = 0.06;
    while (t < 0.8) {
        addNoiseBurst(s, rng, t, 0.0002, 0.0015, BakeFilter(BakeFilter::BANDPASS, 4200, 1.5, R), 1.0f);
        t += gap;
        gap = gap * 0.9 < 0.012 ? 0.012 : gap * 0.9;
    }
    return finish(s, 0.8f);
}

// The plain laser: a bright square-and-sine zap falling fast in pitch. Its body holds for a
// moment before it fades, so the shot the player hears most carries over the music. It is
// pitched high, where the ear is keen, so it reads clearly at a level that leaves the charged
// shot room to hit harder.
BakeSamples makeLaser1()
{
    BakeSamples s = blank(0.42);
    BakeOsc b(R);
    double phase = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = timeOf(i);
        double f = 1200 + 3000 * std::exp(-t * 8);
        double env = t < 0.18 ? bakeEnvAD(t, 0.002, 1e9) : std::exp(-(t - 0.18) / 0.1);
        // The square is summed from its odd harmonics under the Nyquist frequency: at this pitch
        // a switched square's upper harmonics would fold back as tones that rise while it falls.
        // Each harmonic fades in as the pitch brings it under the top, rather than clicking in.
        double square = 0;
        for (int k = 1; k * f < R * 0.45; k += 2) {
            double fade = std::min(1.0, (R * 0.45 - k * f) / (R * 0.1));
            square += fade * std::sin(2.0 * BAKE_PI * k * phase) / k;
        }
        phase += f / R;
        phase -= std::floor(phase);
        s[i] = (float)env * (0.7f * float(square * 4.0 / BAKE_PI) + 0.3f * b.run(BakeOsc::SINE, f * 0.5));
    }
    BakeFilter lp(BakeFilter::LOWPASS, 5000, 0.7, R);
    for (float& v : s)
        v = lp.run(v);
    return finish(s, 0.8f);
}

// The enemies' laser: lower and buzzier, ring-modulated.
BakeSamples makeLaser2()
{
    BakeSamples s = blank(0.32);
    BakeOsc a(R), ring(R);
    BakeFilter lp(BakeFilter::LOWPASS, 2800, 1.2, R);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = timeOf(i);
        double f = 170 + 800 * std::exp(-t * 9);
        float x = a.run(BakeOsc::SAW, f) * (0.6f + 0.4f * ring.run(BakeOsc::SINE, 45));
        s[i] = (float)bakeEnvAD(t, 0.003, 0.1) * lp.run(x);
    }
    return finish(s, 0.8f);
}

// The charged laser: two detuned saws and a sub tone driven into saturation, with a burst of
// noise on release. Its dark, dense body is spent within a tenth of a second, so it hits far
// harder than the plain shot while its loudness over time stays near the other effects'.
BakeSamples makeLaser3()
{
    BakeSamples s = blank(0.4);
    BakeRng rng(101);
    BakeOsc a(R), b(R), sub(R);
    BakeFilter lp;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = timeOf(i);
        double f = 90 + 650 * std::exp(-t * 6);
        if (i % 64 == 0)
            lp.set(BakeFilter::LOWPASS, 300 + 2000 * std::exp(-t * 5), 1.5, R);
        float x = 0.4f * a.run(BakeOsc::SAW, f) + 0.4f * b.run(BakeOsc::SAW, f * 1.012) + 0.5f * sub.run(BakeOsc::SINE, f * 0.5);
        double env = t < 0.1 ? bakeEnvAD(t, 0.004, 1e9) : std::exp(-(t - 0.1) / 0.03);
        s[i] = (float)env * std::tanh(4.0f * lp.run(x));
    }
    BakeFilter post(BakeFilter::LOWPASS, 2500, 0.7, R);
    for (float& v : s)
        v = post.run(v);
    addNoiseBurst(s, rng, 0, 0.002, 0.05, BakeFilter(BakeFilter::HIGHPASS, 2500, 0.7, R), 0.1f);
    return finish(s, 0.9f);
}

BakeSamples makeMissile()
{
    BakeSamples s = blank(0.95);
    BakeRng rng(111);
    BakeFilter bp, rumble(BakeFilter::LOWPASS, 220, 0.8, R);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = timeOf(i);
        if (i % 64 == 0)
            bp.set(BakeFilter::BANDPASS, 400 + 1800 * t, 1.2, R);
        double env = t < 0.06 ? t / 0.06 : std::exp(-(t - 0.06) / 0.35);
        float n = (float)rng.bipolar();
        s[i] = (float)env * (bp.run(n) + 1.5f * rumble.run(n));
    }
    return finish(s, 0.85f);
}

// A squeal is pulsed like a dolphin's burst of clicks and loudest at its start, so it reads as
// a voice rather than a steady tone.
BakeSamples makeSqueal(const double* contour, int count, double seconds, double vibrato, double pulseHz)
{
    BakeSamples s = blank(seconds + 0.02);
    addWhistle(s, 0.005, seconds, contour, count, vibrato, 1.0f);
    BakeOsc pulse(R);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = timeOf(i);
        s[i] *= (float)((0.6 + 0.4 * pulse.run(BakeOsc::SINE, pulseHz)) * (0.4 + 0.6 * std::exp(-t / 0.15)));
    }
    return finish(s, 0.8f);
}

BakeSamples makeSqueal1()
{
    const double c[] = {1800, 3600, 3300, 2400};
    return makeSqueal(c, 4, 0.4, 0.01, 38);
}

BakeSamples makeSqueal2()
{
    const double c[] = {2700, 2900, 2000, 1500};
    return makeSqueal(c, 4, 0.36, 0.03, 44);
}

BakeSamples makeSqueal3()
{
    const double c[] = {1600, 3000, 2100, 3400, 2600};
    return makeSqueal(c, 5, 0.45, 0.015, 33);
}

BakeSamples makeTinyExplosion(double cutoff, double decay, uint32_t seed)
{
    BakeSamples s = blank(0.3);
    BakeRng rng(seed);
    addNoiseBurst(s, rng, 0, 0.002, decay, BakeFilter(BakeFilter::LOWPASS, cutoff, 1.0, R), 1.0f);
    for (int k = 0; k < 4; ++k)  // a little crackle after the pop
        addNoiseBurst(s, rng, 0.02 + rng.uniform() * 0.12, 0.0005, 0.004,
                      BakeFilter(BakeFilter::HIGHPASS, 2000, 0.7, R), 0.4f);
    return finish(s, 0.85f);
}

BakeSamples makeTinyExplosion1()
{
    return makeTinyExplosion(2500, 0.07, 131);
}

BakeSamples makeTinyExplosion2()
{
    return makeTinyExplosion(1700, 0.09, 132);
}

BakeSamples makeTinyExplosion3()
{
    return makeTinyExplosion(3600, 0.06, 133);
}

BakeSamples makeLargeExplosion(double seconds, double cutoff, double boomHz, uint32_t seed)
{
    BakeSamples s = blank(seconds);
    BakeRng rng(seed);
    BakeFilter lp;
    for (size_t i = 0; i < s.size(); ++i) {
        double t = timeOf(i);
        if (i % 64 == 0)
            lp.set(BakeFilter::LOWPASS, 180 + cutoff * std::exp(-t / 0.3), 0.9, R);
        s[i] = (float)bakeEnvAD(t, 0.006, 0.45) * lp.run((float)rng.bipolar());
    }
    addThump(s, 0, boomHz * 2.5, boomHz, 0.12, 0.4, 0.9f);
    for (int k = 0; k < 14; ++k)
        addNoiseBurst(s, rng, 0.05 + rng.uniform() * 0.9, 0.0005, 0.006 + rng.uniform() * 0.01,
                      BakeFilter(BakeFilter::BANDPASS, 1200 + rng.uniform() * 2000, 1.0, R), 0.35f);
    return finish(s, 0.95f);
}

BakeSamples makeLargeExplosion1()
{
    return makeLargeExplosion(1.9, 1600, 45, 141);
}

BakeSamples makeLargeExplosion2()
{
    return makeLargeExplosion(2.2, 1100, 38, 142);
}

BakeSamples makeLargeExplosion3()
{
    return makeLargeExplosion(1.7, 2200, 52, 143);
}

// Electric zapping: a mains-like buzz with sparks of crackle, half a second round.
BakeSamples makeElectricity()
{
    BakeSamples s = blank(0.5);
    size_t n = s.size();
    BakeRng rng(151);
    BakeOsc buzz(R), buzz2(R);
    double f = loopHz(120, n);
    for (size_t i = 0; i < n; ++i)
        s[i] = 0.45f * buzz.run(BakeOsc::SAW, f) + 0.25f * buzz2.run(BakeOsc::SQUARE, 2 * f);
    filterLoop(s, BakeFilter(BakeFilter::LOWPASS, 2400, 2.0, R));
    BakeSamples noise = periodicNoise(n, rng);
    filterLoop(noise, BakeFilter(BakeFilter::HIGHPASS, 1800, 0.7, R));
    for (int k = 0; k < 9; ++k)  // sparks spread over the loop, each a little off the beat
        addWrappedBurst(s, noise, (size_t)((k + 0.2 + 0.6 * rng.uniform()) * n / 9), 0.01 + rng.uniform() * 0.02,
                        0.8f + 0.6f * (float)rng.uniform());
    return finishLoop(s, 0.7f);
}

BakeSamples makeChargeUp()
{
    BakeSamples s = blank(1.8);
    BakeOsc a(R), b(R), c(R), trem(R);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = timeOf(i);
        double u = t / 1.8;
        double f = 150 * std::pow(8.0, u);
        double tremolo = 0.75 + 0.25 * trem.run(BakeOsc::SINE, 6 + 16 * u);
        float x = 0.6f * a.run(BakeOsc::SINE, f) + 0.25f * b.run(BakeOsc::TRIANGLE, 2 * f) + 0.15f * c.run(BakeOsc::SINE, 3 * f);
        s[i] = (float)(tremolo * std::fmin(1.0, t / 0.3)) * x;
    }
    return finish(s, 0.7f);
}

// The full-charge throb: a low hum swelling twice per loop.
BakeSamples makeThrob()
{
    BakeSamples s = blank(0.5);
    size_t n = s.size();
    BakeOsc a(R), b(R), c(R);
    double f = loopHz(80, n);
    double swell = loopHz(4, n);
    for (size_t i = 0; i < n; ++i) {
        double m = 0.5 - 0.5 * std::cos(2 * BAKE_PI * swell * timeOf(i));
        float x = 0.6f * a.run(BakeOsc::SINE, f) + 0.3f * b.run(BakeOsc::SINE, 2 * f) + 0.15f * c.run(BakeOsc::TRIANGLE, 3 * f);
        s[i] = (float)(0.2 + 0.8 * m) * x;
    }
    return finishLoop(s, 0.75f);
}

BakeSamples makeBite()
{
    BakeSamples s = blank(0.32);
    BakeRng rng(181);
    addNoiseBurst(s, rng, 0.0, 0.0005, 0.008, BakeFilter(BakeFilter::BANDPASS, 1900, 1.2, R), 1.0f);
    addNoiseBurst(s, rng, 0.065, 0.0005, 0.012, BakeFilter(BakeFilter::BANDPASS, 1400, 1.2, R), 1.0f);
    addNoiseBurst(s, rng, 0.065, 0.004, 0.07, BakeFilter(BakeFilter::LOWPASS, 700, 0.8, R), 0.8f);
    addThump(s, 0.065, 180, 70, 0.02, 0.05, 0.6f);
    return finish(s, 0.9f);
}

// Machinery turning: a motor hum, a whine and eight ratchet clicks per half-second loop.
BakeSamples makeGear()
{
    BakeSamples s = blank(0.5);
    size_t n = s.size();
    BakeRng rng(191);
    BakeOsc hum(R), whine(R);
    double fh = loopHz(100, n), fw = loopHz(900, n);
    for (size_t i = 0; i < n; ++i)
        s[i] = 0.35f * hum.run(BakeOsc::TRIANGLE, fh) + 0.08f * whine.run(BakeOsc::SINE, fw);
    BakeSamples noise = periodicNoise(n, rng);
    filterLoop(noise, BakeFilter(BakeFilter::BANDPASS, 3000, 2.0, R));
    for (int k = 0; k < 8; ++k)  // clicks fall between the loop's ends, never on the join
        addWrappedBurst(s, noise, k * n / 8 + n / 16, 0.006, k % 2 ? 1.6f : 2.2f);
    return finishLoop(s, 0.7f);
}

BakeSamples makeTorpedo()
{
    BakeSamples s = blank(1.1);
    BakeRng rng(201);
    BakeFilter lp(BakeFilter::LOWPASS, 900, 0.8, R);
    BakeOsc prop(R), am(R);
    for (size_t i = 0; i < s.size(); ++i) {
        double t = timeOf(i);
        double env = t < 0.04 ? t / 0.04 : std::exp(-(t - 0.04) / 0.4);
        float whoosh = lp.run((float)rng.bipolar());
        float whirr = prop.run(BakeOsc::TRIANGLE, 280 + 200 * t) * (0.6f + 0.4f * am.run(BakeOsc::SINE, 32));
        s[i] = (float)env * (1.2f * whoosh + 0.35f * whirr);
    }
    for (int k = 0; k < 12; ++k) {
        double at = 0.05 + rng.uniform() * 0.8;
        double f0 = 500 + rng.uniform() * 700;
        addBlip(s, at, f0, f0 * 1.8, 0.02 + rng.uniform() * 0.02, 0.3f);
    }
    return finish(s, 0.85f);
}

BakeSamples makeLaserSwordHit()
{
    BakeSamples s = blank(0.45);
    BakeRng rng(211);
    const double partials[] = {520, 1410, 2380, 3330};
    for (int p = 0; p < 4; ++p) {
        BakeOsc osc(R);
        for (size_t i = 0; i < s.size(); ++i)
            s[i] += (float)(bakeEnvAD(timeOf(i), 0.001, 0.12 / (1 + p * 0.4)) * 0.3) * osc.run(BakeOsc::SINE, partials[p]);
    }
    addNoiseBurst(s, rng, 0, 0.001, 0.05, BakeFilter(BakeFilter::HIGHPASS, 3000, 0.7, R), 0.9f);
    return finish(s, 0.85f);
}

// The laser sword's hum: two close saws beating once a second under a soft octave.
BakeSamples makeLaserSwordAmbient()
{
    BakeSamples s = blank(1.0);
    size_t n = s.size();
    BakeOsc a(R), b(R), c(R);
    double f = loopHz(90, n), g = loopHz(91, n);
    for (size_t i = 0; i < n; ++i)
        s[i] = 0.4f * a.run(BakeOsc::SAW, f) + 0.4f * b.run(BakeOsc::SAW, g) + 0.3f * c.run(BakeOsc::SINE, 2 * f);
    filterLoop(s, BakeFilter(BakeFilter::LOWPASS, 900, 1.0, R));
    return finishLoop(s, 0.6f);
}

BakeSamples makeBullet()
{
    BakeSamples s = blank(0.2);
    BakeRng rng(231);
    addNoiseBurst(s, rng, 0, 0.0005, 0.03, BakeFilter(BakeFilter::HIGHPASS, 1500, 0.7, R), 1.0f);
    addThump(s, 0, 240, 110, 0.015, 0.05, 0.7f);
    return finish(s, 0.85f);
}

// Passing a hoop: a two-note bell chime.
BakeSamples makeHoop()
{
    BakeSamples s = blank(0.9);
    const double notes[2] = {bakeNoteHz(88), bakeNoteHz(95)};  // E6, B6
    const double ratios[3] = {1.0, 2.76, 5.4};
    for (int k = 0; k < 2; ++k) {
        double start = k * 0.09;
        for (int p = 0; p < 3; ++p) {
            BakeOsc osc(R);
            for (size_t i = (size_t)(start * R); i < s.size(); ++i) {
                double t = timeOf(i) - start;
                s[i] += (float)(bakeEnvAD(t, 0.002, 0.3 / (1 + p)) / (1 + 2 * p)) * osc.run(BakeOsc::SINE, notes[k] * ratios[p]);
            }
        }
    }
    return finish(s, 0.8f);
}

// The maker's logo howl: a wolf's voice rising into a long wavering note and sinking away,
// with breath in it. It starts when the logo is fully shown and ends before the logo fades
// (2.5 s).
BakeSamples makeHowl()
{
    BakeSamples s = blank(2.4);
    BakeRng rng(241);
    BakeOsc f1(R), f2(R), f3(R), vib(R);
    BakeFilter formant(BakeFilter::BANDPASS, 1100, 1.2, R), breath(BakeFilter::BANDPASS, 1800, 0.8, R);
    const double n = (double)s.size();
    for (size_t i = 0; i < s.size(); ++i) {
        double t = timeOf(i), u = i / n;
        // pitch: 330 Hz up to 560 Hz in the first quarter, held, then down to 300 Hz
        double pitch = u < 0.25 ? bakeLerp(330, 560, 0.5 - 0.5 * std::cos(BAKE_PI * u / 0.25))
                                : (u < 0.7 ? 560 - 20 * (u - 0.25) : bakeLerp(551, 300, (u - 0.7) / 0.3));
        pitch *= 1.0 + (0.004 + 0.018 * u) * vib.run(BakeOsc::SINE, 5.5);
        double env = std::fmin(1.0, t / 0.18) * (u < 0.72 ? 1.0 : std::exp(-(u - 0.72) * 7.0));
        float voice = 0.85f * f1.run(BakeOsc::SINE, pitch) + 0.15f * f2.run(BakeOsc::SINE, 2 * pitch) +
                      0.06f * f3.run(BakeOsc::TRIANGLE, 3 * pitch);
        float air = breath.run((float)rng.bipolar());
        s[i] = (float)env * (0.9f * voice + 0.3f * formant.run(voice) + 0.08f * air);
    }
    return finish(s, 0.85f);
}

// Loudness as heard. Every effect sits within a few LU of the others; the player's own frequent
// sounds (the splash, the hoop and the laughs of a gold pickup) a little over the rest, the plain
// shot just over the rest. The charged shot hits hardest in its first tenth of a second: the game
// plays it at half volume at the least charge that fires it, and even there it must hit no
// softer than the plain shot.
const double kHeard = -11.0;
const double kCue = -8.0;
const double kPlainShot = -10.5;
const double kChargedShot = -9.0;

const BakeSoundEffect kEffects[] = {
    {"caw.wav", makeCaw, false, 1.0, kHeard},
    {"smallexplosion1.ogg", makeSmallExplosion, false, 1.0, kHeard},
    {"splashsmall.ogg", makeSplashSmall, false, 1.0, kHeard},
    {"splashbig.ogg", makeSplashBig, false, 1.0, kCue},
    {"laugh1.ogg", makeLaugh1, false, 1.0, kCue},
    {"laugh2.ogg", makeLaugh2, false, 1.0, kCue},
    {"laugh3.ogg", makeLaugh3, false, 1.0, kHeard},
    {"clicks1.ogg", makeClicks, false, 1.0, kHeard},
    {"laser1.wav", makeLaser1, false, 1.0, kPlainShot},
    {"laser2.ogg", makeLaser2, false, 1.0, kHeard},
    {"laser3.ogg", makeLaser3, false, 1.0, kChargedShot},
    {"missile.ogg", makeMissile, false, 1.0, kHeard},
    {"squeal1.wav", makeSqueal1, false, 1.0, kHeard},
    {"squeal2.ogg", makeSqueal2, false, 1.0, kHeard},
    {"squeal3.ogg", makeSqueal3, false, 1.0, kHeard},
    {"tinyexplosion1.wav", makeTinyExplosion1, false, 1.0, kHeard},
    {"tinyexplosion2.wav", makeTinyExplosion2, false, 1.0, kHeard},
    {"tinyexplosion3.wav", makeTinyExplosion3, false, 1.0, kHeard},
    {"largeexplosion1.ogg", makeLargeExplosion1, false, 1.0, kHeard},
    {"largeexplosion2.ogg", makeLargeExplosion2, false, 1.0, kHeard},
    {"largeexplosion3.ogg", makeLargeExplosion3, false, 1.0, kHeard},
    {"electricity.ogg", makeElectricity, true, 1.0, kHeard},
    {"chargeup.ogg", makeChargeUp, false, 0.6, kHeard},
    {"throb.wav", makeThrob, true, 1.0, kHeard},
    {"bite.wav", makeBite, false, 1.0, kHeard},
    {"gear.ogg", makeGear, true, 1.0, kHeard},
    {"torpedo.ogg", makeTorpedo, false, 1.0, kHeard},
    {"laserswordhit.wav", makeLaserSwordHit, false, 1.0, kHeard},
    {"laserswordamb.wav", makeLaserSwordAmbient, true, 1.0, kHeard},
    {"bullet.wav", makeBullet, false, 1.0, kHeard},
    {"hoop.wav", makeHoop, false, 0.8, kCue},
    {"tarnwickhowl2.ogg", makeHowl, false, 1.0, kHeard},
};

}  // namespace

const BakeSoundEffect* bakeSoundEffects(size_t* count)
{
    *count = sizeof(kEffects) / sizeof(kEffects[0]);
    return kEffects;
}
