// Writes the sound folder: every effect of the table, as RIFF WAVE or Ogg Vorbis by its name.
#include "Bake.h"
#include "BakeSoundsCodec.h"
#include "BakeSoundsEffects.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Effects are short and small at any quality; the highest keeps the coding noise far under
// the silence at their ends.
const float kEffectQuality = 1.0f;
// Fixed Ogg serial numbers (one per file) keep the output identical from run to run.
const int kEffectSerialBase = 0x46420000;
// Silence at each end of a file. Vorbis spreads its coding noise over the block around it, so
// an Ogg effect needs silence at its ends to decode to zero there: a short block before its
// onset, and more after a sound that is still loud when it is faded out (a loop's end). A WAVE
// file keeps its samples, and a millisecond and a half keeps its first and last milliseconds
// silent.
const size_t kVorbisLead = 256;
const size_t kVorbisTail = 512;
const size_t kWaveEdge = 32;
// Whatever an effect's level, no sample it decodes to goes past this.
const float kCeiling = 0.95f;

bool endsWith(const char* s, const char* suffix)
{
    size_t n = strlen(s), m = strlen(suffix);
    return n >= m && strcmp(s + n - m, suffix) == 0;
}

// An Ogg effect as its file: encoded, and scaled down and encoded again while the decoded
// samples go over the ceiling.
bool vorbisEffect(BakeSamples s, int serial, std::vector<uint8_t>* bytes)
{
    for (int attempt = 0; attempt < 4; ++attempt) {
        if (!bakeVorbisBytes(s.data(), s.size(), 1, BAKE_SOUND_RATE, kEffectQuality, serial, bytes))
            return false;
        double peak = bakeVorbisPeak(*bytes);
        if (peak < 0)
            return false;
        if (peak <= kCeiling)
            return true;
        for (float& v : s)
            v *= (float)(0.99 * kCeiling / peak);
    }
    fprintf(stderr, "bake: an effect keeps decoding over full scale\n");
    return false;
}

}  // namespace

bool bakeSounds(const char* dataDir)
{
    char dir[4096];
    if (!bakeJoinPath(dir, sizeof(dir), dataDir, "sound") || !bakeMakeDirs(dir))
        return false;
    size_t count = 0;
    const BakeSoundEffect* effects = bakeSoundEffects(&count);
    for (size_t i = 0; i < count; ++i) {
        const BakeSoundEffect& e = effects[i];
        BakeSamples s = e.make();
        bakeSetLoudness(s, BAKE_SOUND_RATE, e.loudness - 20.0 * std::log10(e.playedAt), kCeiling);
        const bool wave = endsWith(e.file, ".wav");
        s.insert(s.begin(), wave ? kWaveEdge : kVorbisLead, 0.0f);
        s.insert(s.end(), wave ? kWaveEdge : kVorbisTail, 0.0f);
        char path[4096];
        std::vector<uint8_t> bytes;
        bool ok = bakeJoinPath(path, sizeof(path), dir, e.file);
        if (ok && wave)
            bytes = bakeWaveBytes(s.data(), s.size(), BAKE_SOUND_RATE);
        else if (ok)
            ok = vorbisEffect(s, kEffectSerialBase + (int)i, &bytes);
        if (!ok || !bakeWriteFile(path, bytes.data(), bytes.size())) {
            fprintf(stderr, "bake: sound %s failed\n", e.file);
            return false;
        }
    }
    return true;
}
