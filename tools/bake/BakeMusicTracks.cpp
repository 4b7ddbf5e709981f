// Recipes of the game's music (see BakeMusicTracks.h). A track is a form of sections (an
// intro, verses, a bridge, a breakdown, a return), each with its own chord progression, its
// own melody phrases and its own set of parts (chords, bass, beat, lead, pad, bells); every
// note is rendered straight into the stereo mix by its instrument.
//
// The player follows a track with another one at random, so a track is played from its start
// to its end: it opens with a one-bar entry (a chord swelling from silence and a rising wash
// into the first downbeat) and closes on the home chord, struck after the last phrase and left
// to ring, fading to silence.
#include "BakeMusicTracks.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const double R = BAKE_MUSIC_RATE;

// Level of the music in the file, and a soft knee that keeps every peak under the ceiling. The
// level is that of the track's loudest passage as a listener meets it: the median RMS of the
// tenths of a second in a second, taken where it is highest. The effects are heard at one
// loudness and the player's own (a shot, a splash, a gold) must stand 8 dB and more over the
// music around them at the default volumes, where both are played at half: the music sits well
// under the effects here, and at both volumes at full its peaks leave the room an effect needs.
const double kMusicLevel = 0.045;
const double kKnee = 0.125;
const double kCeiling = 0.18;
// The closing chord rings this long after its bar; the last part of that dies away to zero,
// quickly enough that the next track follows after a breath, not a silence.
const double kRingSeconds = 2.0;
const double kFadeOutSeconds = 0.6;
// The first milliseconds rise from exact zero whatever the entry plays.
const double kFadeInSeconds = 0.01;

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
    ENTRY = 256,  // the opening bar: the first chord swells from silence into the downbeat
    CLOSE = 512,  // the closing bar: the home chord struck and left to ring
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
    Chord home;              // the chord the track closes on
    std::vector<Section> form;

    int bars() const
    {
        int n = 0;
        for (const Section& s : form)
            n += s.bars;
        return n;
    }
};

// The form as it is played: the entry bar before it and the closing bar after it. A brief
// track keeps of the form only the first four bars of the band.
Song arranged(Song song, bool brief)
{
    if (brief) {
        Section band = song.form[1];
        band.bars = std::min(band.bars, 4);
        song.form = {band};
    }
    const Chord first = song.form.front().chords.front();
    song.form.insert(song.form.begin(), Section{1, {first}, ENTRY, 0});
    song.form.push_back(Section{1, {song.home}, CLOSE, 0});
    return song;
}

class Mix {
public:
    explicit Mix(const Song& song) : m_beat(60.0 / song.bpm)
    {
        m_frames = (size_t)std::lround((song.bars() * 4 * m_beat + kRingSeconds) * R);
        m_data.assign(m_frames * 2, 0.0f);
    }
    double beatSeconds() const { return m_beat; }
    // Seconds from a beat to the end of the track.
    double secondsAfter(double beat) const { return (double)m_frames / R - beat * m_beat; }

    // Adds a mono voice at `startBeat` panned -1 (left) .. 1 (right); what would ring past the
    // end of the track is cut (the closing fade has silenced it there).
    template <typename Voice>
    void add(double startBeat, double seconds, float pan, Voice voice)
    {
        size_t i = (size_t)(startBeat * m_beat * R), n = (size_t)(seconds * R);
        float l = (float)std::sqrt(0.5 * (1.0 - pan)), r = (float)std::sqrt(0.5 * (1.0 + pan));
        for (size_t k = 0; k < n && i < m_frames; ++k, ++i) {
            float v = voice(k * (1.0 / R));
            m_data[i * 2] += v * l;
            m_data[i * 2 + 1] += v * r;
        }
    }

    BakeSamples finish()
    {
        double level = loudestPassage();
        double gain = level > 0 ? kMusicLevel / level : 1.0;
        const double room = kCeiling - kKnee;
        for (float& v : m_data) {
            double x = v * gain, a = std::fabs(x);
            if (a > kKnee)
                a = kKnee + room * std::tanh((a - kKnee) / room);
            v = (float)(x < 0 ? -a : a);
        }
        fade(0, (size_t)(kFadeInSeconds * R), false);
        size_t out = (size_t)(kFadeOutSeconds * R);
        fade(m_frames - out, out, true);
        return m_data;
    }

private:
    // The highest over the track of the median RMS of the 100 ms windows in a second (before the
    // soft knee, which takes little off the RMS).
    double loudestPassage() const
    {
        const size_t window = (size_t)(0.1 * R), hop = window / 4;
        std::vector<double> rms;
        for (size_t from = 0; from + window <= m_frames; from += hop) {
            double sum = 0;
            for (size_t i = from * 2; i < (from + window) * 2; ++i)
                sum += (double)m_data[i] * m_data[i];
            rms.push_back(std::sqrt(sum / (window * 2)));
        }
        const size_t perSecond = (size_t)(R / hop) - window / hop;
        double loudest = 0;
        for (size_t first = 0; first + perSecond <= rms.size(); first += perSecond / 4) {
            std::vector<double> second(rms.begin() + first, rms.begin() + first + perSecond);
            std::nth_element(second.begin(), second.begin() + second.size() / 2, second.end());
            loudest = std::max(loudest, second[second.size() / 2]);
        }
        return loudest;
    }

    // A raised-cosine fade over `count` frames from `from`: in from zero, or out to zero at the
    // last frame.
    void fade(size_t from, size_t count, bool out)
    {
        for (size_t k = 0; k < count && from + k < m_frames; ++k) {
            double u = count > 1 ? (double)k / (count - 1) : 1.0;
            float g = (float)(0.5 - 0.5 * std::cos(BAKE_PI * (out ? 1.0 - u : u)));
            m_data[(from + k) * 2] *= g;
            m_data[(from + k) * 2 + 1] *= g;
        }
    }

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

// The entry's swell: the pad's voice rising from silence over `length`, quickly at first so the
// track is heard at once, then let go over a short release after the downbeat.
auto swell(double hz, float vel, double length)
{
    return [=](double t) {
        double env = t < length ? std::sqrt(t / length) : std::fmax(0.0, 1.0 - (t - length) / 0.4);
        double x = std::sin(2 * BAKE_PI * hz * t) + std::sin(2 * BAKE_PI * hz * 1.004 * t) + 0.5 * std::sin(2 * BAKE_PI * hz * 2.003 * t);
        return vel * (float)(env * x / 2.5);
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

// A wash of noise growing louder and brighter into the downbeat, where it stops within 50 ms.
struct Riser {
    BakeRng rng;
    double length;
    float vel;
    BakeFilter filter;
    size_t frame = 0;
    float operator()(double t)
    {
        double u = std::fmin(1.0, t / length);
        if (frame++ % 64 == 0)
            filter.set(BakeFilter::BANDPASS, 600 + 5000 * u * u, 0.8, R);
        double env = t < length ? u * u : std::fmax(0.0, 1.0 - (t - length) / 0.05);
        return vel * (float)env * filter.run((float)rng.bipolar());
    }
};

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

// The entry bar: the first chord swells from silence on the pad while a wash rises into the
// first downbeat.
void addEntry(Mix& mix, int bar, const Chord& c, uint32_t seed)
{
    double length = 4 * mix.beatSeconds();
    for (int k = 0; k < 3; ++k)
        mix.add(bar * 4, length + 0.4, k % 2 ? 0.5f : -0.5f, swell(bakeNoteHz(chordTone(c, k) + 12), 0.14f, length));
    mix.add(bar * 4, length + 0.05, 0.2f, Riser{BakeRng(seed), length, 0.08f, BakeFilter()});
}

// The closing bar: the home chord struck on piano, pad, bass and a high bell over a last kick,
// ringing to the end of the track.
void addClose(Mix& mix, int bar, const Chord& c)
{
    double ring = mix.secondsAfter(bar * 4);
    for (int k = 0; k < 4; ++k)
        mix.add(bar * 4 + 0.03 * k, ring, k % 2 ? 0.35f : -0.35f, epiano(bakeNoteHz(chordTone(c, k) + 12), 0.2f, 1.5));
    for (int k = 0; k < 3; ++k)
        mix.add(bar * 4, ring, k % 2 ? 0.5f : -0.5f, pad(bakeNoteHz(chordTone(c, k) + 12), 0.1f, ring));
    mix.add(bar * 4, ring, 0.0f, bass(bakeNoteHz(c.root), 0.5f, ring));
    mix.add(bar * 4, ring, 0.25f, bell(bakeNoteHz(c.root + 36), 0.18f));
    mix.add(bar * 4, 0.4, 0.0f, kick(0.7f));
}

// Plays the entry or the closing bar; false for every other bar, which the track plays.
bool addEnds(Mix& mix, const Section& s, int bar, const Chord& c)
{
    if (s.parts & ENTRY)
        addEntry(mix, bar, c, 5000 + (uint32_t)c.root);
    else if (s.parts & CLOSE)
        addClose(mix, bar, c);
    else
        return false;
    return true;
}

// --- tracks ----------------------------------------------------------------------------------

// Sunny and bouncy: C major, piano chords, walking bass, a singing lead and a light beat.
BakeSamples renderReef(bool brief)
{
    const std::vector<Chord> a = {{48, 4, 7, 0}, {43, 4, 7, 10}, {45, 3, 7, 0}, {41, 4, 7, 11}};
    const std::vector<Chord> b = {{41, 4, 7, 0}, {43, 4, 7, 0}, {40, 3, 7, 10}, {45, 3, 7, 0}};
    const std::vector<Chord> c = {{45, 3, 7, 0}, {41, 4, 7, 11}, {48, 4, 7, 0}, {43, 4, 7, 10}};
    const unsigned band = CHORDS | BASS | BEAT | LEAD | FILL;
    Song song = arranged(Song{112, {0, 2, 4, 5, 7, 9, 11}, 60, {48, 4, 7, 0},
                              {{4, a, CHORDS | BASS, 0},
                               {8, a, band, 7001},
                               {8, b, band | PAD, 7101},
                               {8, a, band | BELL, 7001},
                               {8, c, PAD | BASS | LIGHT | BELL | FILL, 7201},
                               {8, a, band | PAD, 7001}}},
                         brief);
    Mix mix(song);
    double sec = mix.beatSeconds();
    eachBar(song, [&](const Section& s, int b, int bar, const Chord& ch) {
        if (addEnds(mix, s, bar, ch))
            return;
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
BakeSamples renderSurf(bool brief)
{
    const std::vector<Chord> a = {{45, 3, 7, 0}, {41, 4, 7, 0}, {48, 4, 7, 0}, {43, 4, 7, 0}};
    const std::vector<Chord> b = {{38, 3, 7, 0}, {45, 3, 7, 0}, {40, 4, 7, 0}, {45, 3, 7, 0}};
    const std::vector<Chord> c = {{41, 4, 7, 0}, {43, 4, 7, 0}, {40, 3, 7, 0}, {45, 3, 7, 0}};
    const unsigned band = CHORDS | BASS | BEAT | LEAD | FILL;
    Song song = arranged(Song{136, {0, 2, 3, 5, 7, 8, 10}, 57, {45, 3, 7, 0},
                              {{4, a, CHORDS | BASS, 0},
                               {8, a, band, 7002},
                               {8, b, band | PAD, 7102},
                               {8, a, band | BELL, 7002},
                               {8, c, PAD | LIGHT | BELL | FILL, 7202},
                               {8, b, band, 7302},
                               {8, a, band | PAD, 7002}}},
                         brief);
    Mix mix(song);
    double sec = mix.beatSeconds();
    eachBar(song, [&](const Section& s, int b, int bar, const Chord& ch) {
        if (addEnds(mix, s, bar, ch))
            return;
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
BakeSamples renderDepths(bool brief)
{
    const std::vector<Chord> a = {{38, 3, 7, 10}, {43, 4, 7, 10}, {41, 4, 7, 11}, {36, 4, 7, 14}};
    const std::vector<Chord> b = {{45, 3, 7, 10}, {38, 3, 7, 10}, {46, 4, 7, 11}, {48, 4, 7, 0}};
    Song song = arranged(Song{76, {0, 2, 3, 5, 7, 9, 10}, 62, {38, 3, 7, 10},
                              {{2, a, PAD, 0},
                               {8, a, PAD | BASS | LIGHT | BELL, 7003},
                               {8, b, PAD | BASS | LIGHT | LEAD, 7103},
                               {8, a, PAD | BASS | LIGHT | BELL | LEAD, 7003},
                               {4, b, PAD | BELL, 7203}}},
                         brief);
    Mix mix(song);
    double sec = mix.beatSeconds();
    eachBar(song, [&](const Section& s, int, int bar, const Chord& ch) {
        if (addEnds(mix, s, bar, ch))
            return;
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
