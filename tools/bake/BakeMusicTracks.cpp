// Recipes of the game's music (see BakeMusicTracks.h). A track is a form of sections (an
// intro, verses, a bridge, a breakdown, a return), each with its own chord progression, its
// own melody phrases and its own set of parts (chords, bass, beat, lead, pad, bells); every
// note is rendered straight into the stereo mix by its instrument.
//
// A track is a seamless loop: notes ringing past the end wrap round into the beginning, so the
// last sample runs on into the first; only a 2 ms taper at each end (the player may follow a
// track with another one) keeps the switch from making a step.
#include "BakeMusicTracks.h"

#include <cmath>
#include <vector>

namespace {

const double R = BAKE_MUSIC_RATE;

// Level of the music in the file: its RMS, and a soft knee that keeps every peak under the
// ceiling. Effects are made to stand well over this level, and at both volumes at full the
// music's peaks leave the room an effect needs.
const double kMusicRms = 0.09;
const double kKnee = 0.28;
const double kCeiling = 0.40;
const double kEdgeSeconds = 0.002;

struct Chord {
    int root;                   // MIDI note of the root in the bass octave
    int third, fifth, seventh;  // semitones above the root (seventh 0 = none)
};

// What a section plays.
enum Part : unsigned {
    CHORDS = 1,   // the track's chord instrument (broken chords, arpeggios)
    BASS = 2,
    BEAT = 4,     // the full drum pattern
    LIGHT = 8,    // a light pulse instead of the beat
    LEAD = 16,    // the melody on the lead
    PAD = 32,
    BELL = 64,    // the melody on bells (an octave over the lead when both play)
    FILL = 128,   // a snare run into the next section
};

struct Section {
    int bars;
    std::vector<Chord> chords;  // one per bar, repeated through the section
    unsigned parts;
    uint32_t phrase;  // the melody's seed; each second round of the chords answers with seed + 1
};

struct Song {
    double bpm;
    std::vector<int> scale;  // semitones of the melody's scale above `tonic`
    int tonic;               // MIDI note of the melody's tonic
    std::vector<Section> form;

    int bars() const
    {
        int n = 0;
        for (const Section& s : form)
            n += s.bars;
        return n;
    }
};

class Mix {
public:
    explicit Mix(const Song& song) : m_beat(60.0 / song.bpm)
    {
        m_frames = (size_t)std::lround(song.bars() * 4 * m_beat * R);
        m_data.assign(m_frames * 2, 0.0f);
    }
    double beatSeconds() const { return m_beat; }

    // Adds a mono voice at `startBeat` panned -1 (left) .. 1 (right); what rings past the end
    // of the track continues at its beginning.
    template <typename Voice>
    void add(double startBeat, double seconds, float pan, Voice voice)
    {
        size_t i = (size_t)(startBeat * m_beat * R) % m_frames, n = (size_t)(seconds * R);
        float l = (float)std::sqrt(0.5 * (1.0 - pan)), r = (float)std::sqrt(0.5 * (1.0 + pan));
        for (size_t k = 0; k < n && k < m_frames; ++k, ++i) {
            if (i == m_frames)
                i = 0;
            float v = voice(k * (1.0 / R));
            m_data[i * 2] += v * l;
            m_data[i * 2 + 1] += v * r;
        }
    }

    BakeSamples finish()
    {
        double sum = 0;
        for (float v : m_data)
            sum += (double)v * v;
        double gain = sum > 0 ? kMusicRms / std::sqrt(sum / m_data.size()) : 1.0;
        const double room = kCeiling - kKnee;
        for (float& v : m_data) {
            double x = v * gain, a = std::fabs(x);
            if (a > kKnee)
                a = kKnee + room * std::tanh((a - kKnee) / room);
            v = (float)(x < 0 ? -a : a);
        }
        size_t edge = (size_t)(kEdgeSeconds * R);
        for (size_t k = 0; k < edge && k < m_frames; ++k) {
            float g = (float)(0.5 - 0.5 * std::cos(BAKE_PI * k / edge));
            for (int c = 0; c < 2; ++c) {
                m_data[k * 2 + c] *= g;
                m_data[(m_frames - 1 - k) * 2 + c] *= g;
            }
        }
        return m_data;
    }

private:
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

struct Notes {
    std::vector<double> beat, length;
    std::vector<int> note;
};

// A phrase over one round of chords: chord tones on strong beats, scale steps between them,
// home to the last chord's root. The same seed gives the same phrase, so a section that comes
// back brings its tune back.
Notes makePhrase(const Song& song, const std::vector<Chord>& chords, const std::vector<double>& rhythm, int lowNote,
                 int highNote, uint32_t seed)
{
    BakeRng rng(seed);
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
    const int bars = (int)chords.size();
    Notes phrase;
    int current = song.tonic + 12;
    for (int bar = 0; bar < bars; ++bar) {
        const Chord& c = chords[bar];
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
            phrase.beat.push_back(bar * 4 + rhythm[i]);
            phrase.length.push_back(rhythm[i + 1] - rhythm[i]);
            phrase.note.push_back(current);
        }
    }
    return phrase;
}

// Calls bar(section, bar in the section, bar in the song, chord) for every bar of the form.
template <typename F>
void eachBar(const Song& song, F bar)
{
    int at = 0;
    for (const Section& s : song.form)
        for (int b = 0; b < s.bars; ++b, ++at)
            bar(s, b, at, s.chords[b % s.chords.size()]);
}

// Calls note(section, beat, length in beats, MIDI note) for every melody note of the sections
// that play `parts`: one phrase per round of a section's chords, question and answer.
template <typename F>
void eachMelodyNote(const Song& song, unsigned parts, const std::vector<double>& rhythm, int low, int high, F note)
{
    int at = 0;
    for (const Section& s : song.form) {
        const int round = (int)s.chords.size();
        if (s.parts & parts) {
            for (int r = 0; r * round < s.bars; ++r) {
                Notes p = makePhrase(song, s.chords, rhythm, low, high, s.phrase + (uint32_t)(r % 2));
                for (size_t i = 0; i < p.note.size(); ++i)
                    note(s, (at + r * round) * 4 + p.beat[i], p.length[i], p.note[i]);
            }
        }
        at += s.bars;
    }
}

// A snare run over the last two beats of a section's last bar, rising into the next one.
void addFill(Mix& mix, int bar, uint32_t seed)
{
    for (int k = 0; k < 8; ++k)
        mix.add(bar * 4 + 2 + k * 0.25, 0.25, -0.1f, snare(seed + k, 0.12f + 0.035f * k));
}

bool lastBar(const Section& s, int b)
{
    return b == s.bars - 1;
}

// --- tracks ----------------------------------------------------------------------------------

// Sunny and bouncy: C major, piano chords, walking bass, a singing lead and a light beat.
BakeSamples renderReef()
{
    const std::vector<Chord> a = {{48, 4, 7, 0}, {43, 4, 7, 10}, {45, 3, 7, 0}, {41, 4, 7, 11}};
    const std::vector<Chord> b = {{41, 4, 7, 0}, {43, 4, 7, 0}, {40, 3, 7, 10}, {45, 3, 7, 0}};
    const std::vector<Chord> c = {{45, 3, 7, 0}, {41, 4, 7, 11}, {48, 4, 7, 0}, {43, 4, 7, 10}};
    const unsigned band = CHORDS | BASS | BEAT | LEAD | FILL;
    Song song{112, {0, 2, 4, 5, 7, 9, 11}, 60,
              {{4, a, CHORDS | BASS, 0},
               {8, a, band, 7001},
               {8, b, band | PAD, 7101},
               {8, a, band | BELL, 7001},
               {8, c, PAD | BASS | LIGHT | BELL | FILL, 7201},
               {8, a, band | PAD, 7001}}};
    Mix mix(song);
    double sec = mix.beatSeconds();
    eachBar(song, [&](const Section& s, int b, int bar, const Chord& ch) {
        if (s.parts & CHORDS)
            for (int e = 0; e < 8; ++e) {  // broken chords in eighths
                int n = chordTone(ch, (e % 4 == 3) ? 1 : e % 4) + 12;
                mix.add(bar * 4 + e * 0.5, 1.2, e % 2 ? 0.35f : -0.35f, epiano(bakeNoteHz(n), 0.22f, 0.5));
            }
        if (s.parts & PAD)
            for (int k = 0; k < 3; ++k)
                mix.add(bar * 4, 4.4 * sec, k % 2 ? 0.5f : -0.5f, pad(bakeNoteHz(chordTone(ch, k) + 12), 0.1f, 4.4 * sec));
        if ((s.parts & BASS) && (s.parts & LIGHT)) {
            mix.add(bar * 4, 3.8 * sec, 0.0f, bass(bakeNoteHz(ch.root), 0.4f, 3.8 * sec));
        } else if (s.parts & BASS) {
            const double beats[4] = {0, 1.5, 2, 3};
            const int tones[4] = {0, 0, 2, 1};
            for (int k = 0; k < 4; ++k)
                mix.add(bar * 4 + beats[k], sec * 0.9, 0.0f, bass(bakeNoteHz(chordTone(ch, tones[k])), 0.55f, sec * 0.9));
        }
        bool fill = (s.parts & FILL) && lastBar(s, b);
        for (int k = 0; k < 4; ++k) {
            if (s.parts & BEAT) {
                if (k % 2 == 0)
                    mix.add(bar * 4 + k, 0.4, 0.0f, kick(0.7f));
                if (k % 2 && !(fill && k == 3))
                    mix.add(bar * 4 + k, 0.3, 0.1f, snare(bar * 16 + k, 0.35f));
            }
            if (s.parts & (BEAT | LIGHT))
                mix.add(bar * 4 + k + 0.5, 0.12, 0.4f, hat(bar * 32 + k, 0.18f));
        }
        if ((s.parts & LIGHT) && b % 2 == 0)
            mix.add(bar * 4, 0.4, 0.0f, kick(0.45f));
        if (fill)
            addFill(mix, bar, 20000 + bar * 16);
    });
    const std::vector<double> rhythm = {0, 1, 1.5, 2, 3, 4};
    eachMelodyNote(song, LEAD | BELL, rhythm, 67, 81, [&](const Section& s, double beat, double len, int note) {
        if (s.parts & LEAD)
            mix.add(beat, len * sec, -0.1f, lead(bakeNoteHz(note), 0.3f, len * sec));
        if (s.parts & BELL)
            mix.add(beat, 2.0, 0.25f, bell(bakeNoteHz(note + (s.parts & LEAD ? 12 : 0)), s.parts & LEAD ? 0.1f : 0.22f));
    });
    return mix.finish();
}

// Fast and driving: A minor, pulsing eighth-note bass, sixteenth arpeggios, four-on-the-floor.
BakeSamples renderSurf()
{
    const std::vector<Chord> a = {{45, 3, 7, 0}, {41, 4, 7, 0}, {48, 4, 7, 0}, {43, 4, 7, 0}};
    const std::vector<Chord> b = {{38, 3, 7, 0}, {45, 3, 7, 0}, {40, 4, 7, 0}, {45, 3, 7, 0}};
    const std::vector<Chord> c = {{41, 4, 7, 0}, {43, 4, 7, 0}, {40, 3, 7, 0}, {45, 3, 7, 0}};
    const unsigned band = CHORDS | BASS | BEAT | LEAD | FILL;
    Song song{136, {0, 2, 3, 5, 7, 8, 10}, 57,
              {{4, a, CHORDS | BASS, 0},
               {8, a, band, 7002},
               {8, b, band | PAD, 7102},
               {8, a, band | BELL, 7002},
               {8, c, PAD | LIGHT | BELL | FILL, 7202},
               {8, b, band, 7302},
               {8, a, band | PAD, 7002}}};
    Mix mix(song);
    double sec = mix.beatSeconds();
    eachBar(song, [&](const Section& s, int b, int bar, const Chord& ch) {
        if (s.parts & CHORDS)
            for (int s16 = 0; s16 < 16; ++s16) {
                const int pattern[4] = {0, 1, 2, 4};
                int n = chordTone(ch, pattern[s16 % 4]) + 24;
                mix.add(bar * 4 + s16 * 0.25, 0.5, s16 % 2 ? 0.5f : -0.5f, epiano(bakeNoteHz(n), 0.16f, 0.18));
            }
        if (s.parts & PAD)
            for (int k = 0; k < 3; ++k)
                mix.add(bar * 4, 4.4 * sec, k % 2 ? 0.5f : -0.5f, pad(bakeNoteHz(chordTone(ch, k) + 12), 0.1f, 4.4 * sec));
        if ((s.parts & BASS) && (s.parts & LIGHT)) {
            for (int h = 0; h < 2; ++h)
                mix.add(bar * 4 + h * 2, 1.9 * sec, 0.0f, bass(bakeNoteHz(ch.root), 0.4f, 1.9 * sec));
        } else if (s.parts & BASS) {
            for (int e = 0; e < 8; ++e)
                mix.add(bar * 4 + e * 0.5, sec * 0.45, 0.0f, bass(bakeNoteHz(ch.root + (e == 7 ? 7 : 0)), 0.5f, sec * 0.45));
        }
        bool fill = (s.parts & FILL) && lastBar(s, b);
        for (int k = 0; k < 4; ++k) {
            if (s.parts & BEAT) {
                mix.add(bar * 4 + k, 0.4, 0.0f, kick(0.75f));
                if (k % 2 && !(fill && k == 3))
                    mix.add(bar * 4 + k, 0.3, -0.1f, snare(9000 + bar * 16 + k, 0.4f));
            }
            if (s.parts & (BEAT | LIGHT))
                for (int h = 0; h < 2; ++h)
                    mix.add(bar * 4 + k + 0.25 + h * 0.5, 0.1, 0.35f, hat(9500 + bar * 32 + k * 2 + h, h ? 0.2f : 0.12f));
        }
        if (fill)
            addFill(mix, bar, 30000 + bar * 16);
    });
    const std::vector<double> rhythm = {0, 0.5, 1, 1.5, 2, 2.75, 3.5, 4};
    eachMelodyNote(song, LEAD | BELL, rhythm, 64, 81, [&](const Section& s, double beat, double len, int note) {
        if (s.parts & LEAD)
            mix.add(beat, len * sec, 0.15f, lead(bakeNoteHz(note), 0.26f, len * sec));
        if (s.parts & BELL)
            mix.add(beat, 1.5, -0.25f, bell(bakeNoteHz(note + (s.parts & LEAD ? 12 : 0)), s.parts & LEAD ? 0.08f : 0.2f));
    });
    return mix.finish();
}

// Calm and deep: D dorian, slow pads, a sparse bell melody, a soft lead and a shaker.
BakeSamples renderDepths()
{
    const std::vector<Chord> a = {{38, 3, 7, 10}, {43, 4, 7, 10}, {41, 4, 7, 11}, {36, 4, 7, 14}};
    const std::vector<Chord> b = {{45, 3, 7, 10}, {38, 3, 7, 10}, {46, 4, 7, 11}, {48, 4, 7, 0}};
    Song song{76, {0, 2, 3, 5, 7, 9, 10}, 62,
              {{2, a, PAD, 0},
               {8, a, PAD | BASS | LIGHT | BELL, 7003},
               {8, b, PAD | BASS | LIGHT | LEAD, 7103},
               {8, a, PAD | BASS | LIGHT | BELL | LEAD, 7003},
               {4, b, PAD | BELL, 7203}}};
    Mix mix(song);
    double sec = mix.beatSeconds();
    eachBar(song, [&](const Section& s, int, int bar, const Chord& ch) {
        for (int k = 0; k < 4; ++k)
            mix.add(bar * 4, 4.6 * sec, k % 2 ? 0.4f : -0.4f, pad(bakeNoteHz(chordTone(ch, k) + 12), 0.22f, 4.6 * sec));
        if (s.parts & BASS)
            mix.add(bar * 4, 4 * sec, 0.0f, bass(bakeNoteHz(ch.root), 0.45f, 4 * sec));
        if (s.parts & LIGHT)
            for (int e = 0; e < 8; ++e)
                mix.add(bar * 4 + e * 0.5, 0.1, 0.3f, shaker(4000 + bar * 8 + e, e % 2 ? 0.05f : 0.08f));
    });
    eachMelodyNote(song, BELL, {0, 1.5, 2, 3.5, 4}, 69, 86, [&](const Section&, double beat, double, int note) {
        mix.add(beat, 3.0, -0.2f, bell(bakeNoteHz(note), 0.22f));
    });
    eachMelodyNote(song, LEAD, {0, 2, 3, 4}, 62, 76, [&](const Section& s, double beat, double len, int note) {
        // A lead under the bells answers them an octave down; alone it carries the tune.
        double seconds = len * sec;
        mix.add(beat + (s.parts & BELL ? 1.0 : 0.0), seconds, 0.2f, lead(bakeNoteHz(note - (s.parts & BELL ? 12 : 0)), 0.16f, seconds));
    });
    return mix.finish();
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
