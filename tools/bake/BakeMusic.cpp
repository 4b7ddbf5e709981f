// Writes the music folder: every track of the table as Ogg Vorbis.
#include "Bake.h"
#include "BakeMusicTracks.h"
#include "BakeSoundsCodec.h"

#include <cstdio>

namespace {

const float kMusicQuality = 0.4f;
// Fixed Ogg serial numbers keep the output identical from run to run.
const int kMusicSerialBase = 0x464D0000;

}  // namespace

bool bakeMusic(const char* dataDir)
{
    char dir[4096];
    if (!bakeJoinPath(dir, sizeof(dir), dataDir, "music") || !bakeMakeDirs(dir))
        return false;
    size_t count = 0;
    const BakeMusicTrack* tracks = bakeMusicTracks(&count);
    for (size_t i = 0; i < count; ++i) {
        BakeSamples s = tracks[i].render();
        if (!bakeWriteVorbis(dir, tracks[i].file, s.data(), s.size() / BAKE_MUSIC_CHANNELS, BAKE_MUSIC_CHANNELS,
                             BAKE_MUSIC_RATE, kMusicQuality, kMusicSerialBase + (int)i)) {
            fprintf(stderr, "bake: music %s failed\n", tracks[i].file);
            return false;
        }
    }
    return true;
}
