// Recipes of the game's music (see BakeMusicTracks.h). A track is a chord progression played
// for a number of bars; each part (chords, bass, melody, drums) turns the chords into notes,
// and every note is rendered straight into the stereo mix by its instrument.
#include "BakeMusicTracks.h"

#include <cmath>
#include <vector>

namespace {

const double R = BAKE_MUSIC_RATE;

struct Chord {
    int root;       // MIDI note of the root in the bass octave
    int third, fifth, seventh;  // semitones above the root (seventh 0 = none)
};

struct Song {
    double bpm;
    int bars;
    std::vector<Chord> progression;  // one chord per bar, repeated
    std::vector<int> scale;          // semitones of the melody's scale above `tonic`
    int tonic;                       // MIDI note of the melody's tonic
    uint32_t seed;
};

class Mix {
public:
    Mix(const Song& song) : m_song(song), m_beat(60.0 / song.bpm)
    {
        m_frames = (size_t)((song.bars * 4 + 2) * m_beat * R);  // two beats of ring-out
        m_data.assign(m_frames * 2, 0.0f);
    }
    double beatSeconds() const { return m_beat; }
    const Chord& chordAt(int bar) const { return m_song.progression[bar % m_song.progression.size()]; }

    // Adds a mono voice at `startBeat` panned -1 (left) .. 1 (right).
    template <typename Voice>
    void add(double startBeat, double seconds, float pan, Voice voice)
    {
        size_t from = (size_t)(startBeat * m_beat * R), n = (size_t)(seconds * R);
        float l = (float)std::sqrt(0.5 * (1.0 - pan)), r = (float)std::sqrt(0.5 * (1.0 + pan));
        for (size_t k = 0; k < n && from + k < m_frames; ++k) {
            float v = voice(k / R);
            m_data[(from + k) * 2] += v * l;
            m_data[(from + k) * 2 + 1] += v * r;
        }
    }

    BakeSamples finish(double fadeBeats)
    {
        // Fade over the last bars so the track ends gently before the next one starts.
        size_t fade = (size_t)(fadeBeats * m_beat * R);
        for (size_t k = 0; k < fade && k < m_frames; ++k) {
            float g = (float)k / fade;
            m_data[(m_frames - 1 - k) * 2] *= g * g;
            m_data[(m_frames - 1 - k) * 2 + 1] *= g * g;
        }
        bakeNormalize(m_data, 0.85f);
        return m_data;
    }

private:
    const Song& m_song;
    double m_beat;
    size_t m_frames;
    BakeSamples m_data;
};

// --- instruments: each returns a function of the time since the note started ---------------

// Electric-piano-like FM tone: a sine carrier whose brightness fades as the note decays.
auto epiano(double hz, float vel, double decay)
{
    return [=](double t) {
        double index = 1.6 * std::exp(-t / 0.25);
        double env = bakeEnvAD(t, 0.004, decay);
        return vel * (float)(env * std::sin(2 * BAKE_PI * hz * t + index * std::sin(2 * BAKE_PI * hz * t)));
    };
}

// Soft bass: a sine with a little second harmonic.
auto bass(double hz, float vel, double length)
{
    return [=](double t) {
        double env = std::fmin(1.0, t / 0.01) * std::fmin(1.0, (length - t) / 0.04) * std::exp(-t / 1.2);
        if (env < 0)
            env = 0;
        return vel * (float)(env * (std::sin(2 * BAKE_PI * hz * t) + 0.25 * std::sin(4 * BAKE_PI * hz * t)));
    };
}

// Lead: a triangle-ish blend with a gentle delayed vibrato.
auto lead(double hz, float vel, double length)
{
    return [=](double t) {
        double vib = 1.0 + 0.006 * std::fmin(1.0, t / 0.3) * std::sin(2 * BAKE_PI * 5.5 * t);
        double ph = hz * vib * t;
        double env = std::fmin(1.0, t / 0.02) * std::fmax(0.0, std::fmin(1.0, (length - t) / 0.08)) * (0.7 + 0.3 * std::exp(-t / 0.2));
        double tri = 2.0 * std::fabs(2.0 * (ph - std::floor(ph + 0.5))) - 1.0;
        return vel * (float)(env * (0.6 * tri + 0.4 * std::sin(2 * BAKE_PI * ph)));
    };
}

// Pad: three detuned sines with slow attack and release.
auto pad(double hz, float vel, double length)
{
    return [=](double t) {
        double env = std::fmin(1.0, t / 0.8) * std::fmax(0.0, std::fmin(1.0, (length - t) / 0.9));
        double x = std::sin(2 * BAKE_PI * hz * t) + std::sin(2 * BAKE_PI * hz * 1.004 * t) + 0.5 * std::sin(2 * BAKE_PI * hz * 2.003 * t);
        return vel * (float)(env * x / 2.5);
    };
}

// Bell: inharmonic partials with a long decay.
auto bell(double hz, float vel)
{
    return [=](double t) {
        double x = std::exp(-t / 1.2) * std::sin(2 * BAKE_PI * hz * t) + 0.4 * std::exp(-t / 0.5) * std::sin(2 * BAKE_PI * hz * 2.76 * t) +
                   0.2 * std::exp(-t / 0.25) * std::sin(2 * BAKE_PI * hz * 5.4 * t);
        return vel * (float)(std::fmin(1.0, t / 0.003) * x);
    };
}

auto kick(float vel)
{
    return [=](double t) {
        double ph = 45 * t + (150 - 45) * 0.04 * (1 - std::exp(-t / 0.04));
        return vel * (float)(bakeEnvAD(t, 0.002, 0.14) * std::sin(2 * BAKE_PI * ph));
    };
}

// Noise instruments keep their own generator, seeded per hit, so each hit is reproducible.
struct NoiseHit {
    BakeRng rng;
    BakeFilter filter;
    double decay, toneHz;
    float vel, tone;
    float operator()(double t)
    {
        double env = bakeEnvAD(t, 0.001, decay);
        return vel * (float)env * (filter.run((float)rng.bipolar()) + tone * (float)std::sin(2 * BAKE_PI * toneHz * t));
    }
};

NoiseHit hat(uint32_t seed, float vel)
{
    return NoiseHit{BakeRng(seed), BakeFilter(BakeFilter::HIGHPASS, 7000, 0.7, R), 0.03, 0, vel, 0.0f};
}

NoiseHit snare(uint32_t seed, float vel)
{
    return NoiseHit{BakeRng(seed), BakeFilter(BakeFilter::BANDPASS, 2200, 0.6, R), 0.09, 185, vel, 0.5f};
}

NoiseHit shaker(uint32_t seed, float vel)
{
    return NoiseHit{BakeRng(seed), BakeFilter(BakeFilter::BANDPASS, 5500, 1.5, R), 0.05, 0, vel, 0.0f};
}

// --- parts -----------------------------------------------------------------------------------

int chordTone(const Chord& c, int i)
{
    const int tones[4] = {0, c.third, c.fifth, c.seventh ? c.seventh : 12};
    return c.root + tones[((i % 4) + 4) % 4] + 12 * (i >= 0 ? i / 4 : (i - 3) / 4);
}

// A melody that leans on chord tones on strong beats and moves by scale steps between them.
// Phrases span one round of the progression, so a phrase always meets the chords it was made
// for; they are generated once and replayed in a song form (A A B A C A), which makes the
// line sound composed rather than random. Each phrase comes home to the chord's root.
struct Melody {
    std::vector<double> beat, length;
    std::vector<int> note;
};

Melody makeMelody(const Song& song, const std::vector<double>& rhythm, int lowNote, int highNote)
{
    BakeRng rng(song.seed);
    auto inScale = [&](int n) {
        for (int s : song.scale)
            if (((n - song.tonic - s) % 12 + 12) % 12 == 0)
                return true;
        return false;
    };
    auto step = [&](int n, int dir) {
        for (int k = 1; k < 4; ++k)
            if (inScale(n + dir * k))
                return n + dir * k;
        return n;
    };
    const int bars = (int)song.progression.size();
    const int phrases = 3;
    std::vector<Melody> phrase(phrases);
    int current = song.tonic + 12;
    for (int p = 0; p < phrases; ++p) {
        for (int bar = 0; bar < bars; ++bar) {
            const Chord& c = song.progression[bar];
            for (size_t i = 0; i + 1 < rhythm.size(); ++i) {
                bool strong = std::fmod(rhythm[i], 2.0) == 0.0;
                bool last = bar == bars - 1 && i + 2 == rhythm.size();
                if (strong || last) {
                    // The nearest chord tone, now and then the next one for a small leap; the
                    // root to close the phrase.
                    int best = current, second = current, d1 = 99, d2 = 99;
                    for (int k = -8; k < 16; ++k) {
                        int n = chordTone(c, k) + 12;
                        if (n < lowNote || n > highNote || (last && k % 4 != 0))
                            continue;
                        int d = std::abs(n - current);
                        if (d < d1) {
                            second = best;
                            d2 = d1;
                            best = n;
                            d1 = d;
                        } else if (d < d2 && n != best) {
                            second = n;
                            d2 = d;
                        }
                    }
                    current = (!last && d2 < 8 && rng.uniform() < 0.3) ? second : best;
                } else {
                    int dir = rng.uniform() < 0.5 ? -1 : 1;
                    if (current > highNote - 3)
                        dir = -1;
                    if (current < lowNote + 3)
                        dir = 1;
                    current = step(current, dir);
                    if (rng.uniform() < 0.25)
                        current = step(current, dir);
                }
                phrase[p].beat.push_back(bar * 4 + rhythm[i]);
                phrase[p].length.push_back(rhythm[i + 1] - rhythm[i]);
                phrase[p].note.push_back(current);
            }
        }
    }
    const int form[6] = {0, 0, 1, 0, 2, 0};
    Melody m;
    for (int block = 0; block * bars < song.bars; ++block) {
        const Melody& ph = phrase[form[block % 6]];
        for (size_t i = 0; i < ph.beat.size(); ++i) {
            double beat = block * bars * 4 + ph.beat[i];
            if (beat >= song.bars * 4)
                break;
            m.beat.push_back(beat);
            m.length.push_back(ph.length[i]);
            m.note.push_back(ph.note[i]);
        }
    }
    return m;
}

// --- tracks ----------------------------------------------------------------------------------

// Sunny and bouncy: C major, piano chords, walking bass, a singing lead and a light beat.
BakeSamples renderReef()
{
    Song song{112, 16, {{48, 4, 7, 0}, {43, 4, 7, 10}, {45, 3, 7, 0}, {41, 4, 7, 11}}, {0, 2, 4, 5, 7, 9, 11}, 60, 7001};
    Mix mix(song);
    double sec = mix.beatSeconds();
    for (int bar = 0; bar < song.bars; ++bar) {
        const Chord& c = mix.chordAt(bar);
        for (int e = 0; e < 8; ++e) {  // broken chords in eighths
            int n = chordTone(c, (e % 4 == 3) ? 1 : e % 4) + 12;
            mix.add(bar * 4 + e * 0.5, 1.2, e % 2 ? 0.35f : -0.35f, epiano(bakeNoteHz(n), 0.22f, 0.5));
        }
        const double beats[4] = {0, 1.5, 2, 3};
        const int tones[4] = {0, 0, 2, 1};
        for (int k = 0; k < 4; ++k)
            mix.add(bar * 4 + beats[k], sec * 0.9, 0.0f, bass(bakeNoteHz(chordTone(c, tones[k])), 0.55f, sec * 0.9));
        if (bar == 0)
            continue;  // the beat comes in after the first bar
        for (int b = 0; b < 4; ++b) {
            mix.add(bar * 4 + b, 0.4, 0.0f, kick(b % 2 ? 0.0f : 0.7f));
            if (b % 2)
                mix.add(bar * 4 + b, 0.3, 0.1f, snare(bar * 16 + b, 0.35f));
            mix.add(bar * 4 + b + 0.5, 0.12, 0.4f, hat(bar * 32 + b, 0.18f));
        }
    }
    const std::vector<double> rhythm = {0, 1, 1.5, 2, 3, 4};
    Melody m = makeMelody(song, rhythm, 67, 81);
    for (size_t i = 0; i < m.note.size(); ++i)
        if (m.beat[i] >= 8)  // the lead enters on bar three
            mix.add(m.beat[i], m.length[i] * sec, -0.1f, lead(bakeNoteHz(m.note[i]), 0.3f, m.length[i] * sec));
    return mix.finish(6);
}

// Fast and driving: A minor, pulsing eighth-note bass, sixteenth arpeggios, four-on-the-floor.
BakeSamples renderSurf()
{
    Song song{136, 20, {{45, 3, 7, 0}, {41, 4, 7, 0}, {48, 4, 7, 0}, {43, 4, 7, 0}}, {0, 2, 3, 5, 7, 8, 10}, 57, 7002};
    Mix mix(song);
    double sec = mix.beatSeconds();
    for (int bar = 0; bar < song.bars; ++bar) {
        const Chord& c = mix.chordAt(bar);
        for (int s16 = 0; s16 < 16; ++s16) {
            const int pattern[4] = {0, 1, 2, 4};
            int n = chordTone(c, pattern[s16 % 4]) + 24;
            mix.add(bar * 4 + s16 * 0.25, 0.5, s16 % 2 ? 0.5f : -0.5f, epiano(bakeNoteHz(n), 0.16f, 0.18));
        }
        for (int e = 0; e < 8; ++e)
            mix.add(bar * 4 + e * 0.5, sec * 0.45, 0.0f, bass(bakeNoteHz(c.root + (e == 7 ? 7 : 0)), 0.5f, sec * 0.45));
        for (int b = 0; b < 4; ++b) {
            mix.add(bar * 4 + b, 0.4, 0.0f, kick(0.75f));
            if (b % 2)
                mix.add(bar * 4 + b, 0.3, -0.1f, snare(9000 + bar * 16 + b, 0.4f));
            for (int h = 0; h < 2; ++h)
                mix.add(bar * 4 + b + 0.25 + h * 0.5, 0.1, 0.35f, hat(9500 + bar * 32 + b * 2 + h, h ? 0.2f : 0.12f));
        }
    }
    const std::vector<double> rhythm = {0, 0.5, 1, 1.5, 2, 2.75, 3.5, 4};
    Melody m = makeMelody(song, rhythm, 64, 81);
    for (size_t i = 0; i < m.note.size(); ++i)
        if (m.beat[i] >= 16)
            mix.add(m.beat[i], m.length[i] * sec, 0.15f, lead(bakeNoteHz(m.note[i]), 0.26f, m.length[i] * sec));
    return mix.finish(8);
}

// Calm and deep: D dorian, slow pads, a sparse bell melody and a soft shaker.
BakeSamples renderDepths()
{
    Song song{76, 11, {{38, 3, 7, 10}, {43, 4, 7, 10}, {41, 4, 7, 11}, {36, 4, 7, 14}}, {0, 2, 3, 5, 7, 9, 10}, 62, 7003};
    Mix mix(song);
    double sec = mix.beatSeconds();
    for (int bar = 0; bar < song.bars; ++bar) {
        const Chord& c = mix.chordAt(bar);
        for (int k = 0; k < 4; ++k)
            mix.add(bar * 4, 4.6 * sec, k % 2 ? 0.4f : -0.4f, pad(bakeNoteHz(chordTone(c, k) + 12), 0.22f, 4.6 * sec));
        mix.add(bar * 4, 4 * sec, 0.0f, bass(bakeNoteHz(c.root), 0.45f, 4 * sec));
        for (int e = 0; e < 8; ++e)
            mix.add(bar * 4 + e * 0.5, 0.1, 0.3f, shaker(4000 + bar * 8 + e, e % 2 ? 0.05f : 0.08f));
    }
    const std::vector<double> rhythm = {0, 1.5, 2, 3.5, 4};
    Melody m = makeMelody(song, rhythm, 69, 86);
    for (size_t i = 0; i < m.note.size(); ++i)
        if (m.beat[i] >= 4)
            mix.add(m.beat[i], 3.0, -0.2f, bell(bakeNoteHz(m.note[i]), 0.22f));
    return mix.finish(8);
}

const BakeMusicTrack kTracks[] = {
    {"reef.ogg", renderReef},
    {"surf.ogg", renderSurf},
    {"depths.ogg", renderDepths},
};

}  // namespace

const BakeMusicTrack* bakeMusicTracks(size_t* count)
{
    *count = sizeof(kTracks) / sizeof(kTracks[0]);
    return kTracks;
}
