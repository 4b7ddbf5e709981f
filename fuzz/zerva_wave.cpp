// Fuzz target: the WAVE reader on arbitrary bytes. What it accepts must be whole frames of
// a format OpenAL takes.
#include <cstdint>
#include <cstdlib>

#include "ZSoundWave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ZSoundPcm pcm;
    if (ZSoundWave::parse(data, static_cast<int64_t>(size), &pcm)) {
        int32_t frame = ZSound::bytesPerFrame(pcm.format);
        if (frame == 0 || pcm.bytes.size() % static_cast<size_t>(frame) != 0 || pcm.rate <= 0 ||
            pcm.bytes.size() > size)
            std::abort();
    }
    return 0;
}
