// The sound rules that need no device: sample types by name, formats, the gain formula and
// the choice of a voice.
#include <strings.h>

#include <cstring>

#include "ZSound.h"

int32_t ZSound::getSampleType(const char* path)
{
    if (!path)
        return -1;
    const char* dot = std::strrchr(path, '.');
    if (!dot)
        return -1;
    if (strcasecmp(dot, ".wav") == 0)
        return Z_SOUND_TYPE_WAVE;
    if (strcasecmp(dot, ".ogg") == 0)
        return Z_SOUND_TYPE_OGG;
    return -1;
}

static int64_t clampPercent(int64_t v)
{
    return v < 0 ? 0 : (v > 100 ? 100 : v);
}

float ZSound::computeGain(int64_t volume, int64_t globalVolume)
{
    // Clamping each factor first keeps the product in range and stops two negative volumes
    // from multiplying into an audible gain.
    int64_t percent = clampPercent(volume) * clampPercent(globalVolume) / 100;
    return static_cast<float>(percent) / 100.0f;
}

int32_t ZSound::clampVoiceCount(int64_t requested)
{
    if (requested < 0)
        return 0;
    return requested > Z_SOUND_MAX_VOICES ? Z_SOUND_MAX_VOICES : static_cast<int32_t>(requested);
}

int32_t ZSound::chooseVoice(const bool* playing, int32_t count)
{
    if (count <= 0)
        return -1;
    for (int32_t i = 0; i < count; ++i) {
        if (!playing[i])
            return i;
    }
    return 0;
}

int32_t ZSound::formatFor(int32_t channels, int32_t bits)
{
    if (bits == 16)
        return channels == 1 ? Z_SOUND_FORMAT_MONO16 : Z_SOUND_FORMAT_STEREO16;
    return channels == 1 ? Z_SOUND_FORMAT_MONO8 : Z_SOUND_FORMAT_STEREO8;
}

int32_t ZSound::bytesPerFrame(int32_t format)
{
    switch (format) {
    case Z_SOUND_FORMAT_MONO8:
        return 1;
    case Z_SOUND_FORMAT_MONO16:
    case Z_SOUND_FORMAT_STEREO8:
        return 2;
    case Z_SOUND_FORMAT_STEREO16:
        return 4;
    default:
        return 0;
    }
}
