// The RIFF WAVE reader of the sound system: 8- or 16-bit PCM, mono or stereo, from a whole
// file held in memory.
#pragma once

#include <cstdint>

#include "ZSound.h"

namespace ZSoundWave {
// Fills pcm from the file's "fmt " and "data" chunks. Anything else than 8- or 16-bit PCM
// with one or two channels and a rate above 0, or a chunk that runs past the end, gives
// false and one log line. A file without a "data" chunk is an empty sample.
bool parse(const uint8_t* data, int64_t size, ZSoundPcm* pcm);
}  // namespace ZSoundWave
