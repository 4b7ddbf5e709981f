// Fuzz target: Ogg Vorbis from memory, decoded whole as a sample is, then piecewise with a
// rewind as a stream is.
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <cstdlib>

#include "ZSoundVorbis.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ZSoundPcm pcm;
    if (ZSoundVorbis::decodeAll(data, static_cast<int64_t>(size), &pcm) &&
        pcm.bytes.size() % static_cast<size_t>(ZSound::bytesPerFrame(pcm.format)) != 0)
        std::abort();

    OggVorbis_File decoder;
    ZSoundMemory source;
    source.bytes = data;
    source.size = static_cast<int64_t>(size);
    int32_t format = 0;
    int64_t rate = 0;
    if (!ZSoundVorbis::open(&decoder, &source, &format, &rate))
        return 0;
    uint8_t buffer[4096];
    for (int pass = 0; pass < 2; ++pass) {
        // Bounded: a stream buffer's worth of reads per pass is plenty to reach the end.
        for (int i = 0; i < 256 && ZSoundVorbis::read(&decoder, buffer, sizeof buffer) > 0; ++i) {
        }
        ov_time_seek(&decoder, 0.0);
    }
    ov_clear(&decoder);
    return 0;
}
