// Writes the sound folder: every effect of the table, as RIFF WAVE or Ogg Vorbis by its name.
#include "Bake.h"
#include "BakeSoundsCodec.h"
#include "BakeSoundsEffects.h"

#include <cstdio>
#include <cstring>

namespace {

// Effects are short; a moderate quality keeps them small without audible loss at game volume.
const float kEffectQuality = 0.5f;
// Fixed Ogg serial numbers (one per file) keep the output identical from run to run.
const int kEffectSerialBase = 0x46420000;

bool endsWith(const char* s, const char* suffix)
{
    size_t n = strlen(s), m = strlen(suffix);
    return n >= m && strcmp(s + n - m, suffix) == 0;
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
        BakeSamples s = effects[i].make();
        bool ok;
        if (endsWith(effects[i].file, ".wav"))
            ok = bakeWriteWave(dir, effects[i].file, s.data(), s.size(), BAKE_SOUND_RATE);
        else
            ok = bakeWriteVorbis(dir, effects[i].file, s.data(), s.size(), 1, BAKE_SOUND_RATE, kEffectQuality,
                                 kEffectSerialBase + (int)i);
        if (!ok) {
            fprintf(stderr, "bake: sound %s failed\n", effects[i].file);
            return false;
        }
    }
    return true;
}
