// Writes the music folder: every track of the table as Ogg Vorbis, in full for the game or in
// brief for tests. The tracks are long, so each is rendered and encoded on a thread of its own;
// the files are written in table order.
#include "Bake.h"
#include "BakeMusicTracks.h"
#include "BakeSoundsCodec.h"

#include <cstdio>
#include <thread>
#include <vector>

namespace {

const float kMusicQuality = 0.4f;
// Fixed Ogg serial numbers keep the output identical from run to run.
const int kMusicSerialBase = 0x464D0000;

struct Encoded {
    std::vector<uint8_t> bytes;
    bool ok = false;
};

void encodeTrack(const BakeMusicTrack* track, bool brief, int serial, Encoded* out)
{
    BakeSamples s = track->render(brief);
    out->ok = bakeVorbisBytes(s.data(), s.size() / BAKE_MUSIC_CHANNELS, BAKE_MUSIC_CHANNELS, BAKE_MUSIC_RATE,
                              kMusicQuality, serial, &out->bytes);
}

bool writeTracks(const char* dataDir, bool brief)
{
    char dir[4096];
    if (!bakeJoinPath(dir, sizeof(dir), dataDir, "music") || !bakeMakeDirs(dir))
        return false;
    size_t count = 0;
    const BakeMusicTrack* tracks = bakeMusicTracks(&count);
    std::vector<Encoded> encoded(count);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < count; ++i)
        threads.emplace_back(encodeTrack, &tracks[i], brief, kMusicSerialBase + (int)i, &encoded[i]);
    for (std::thread& t : threads)
        t.join();
    for (size_t i = 0; i < count; ++i) {
        char path[4096];
        if (!encoded[i].ok || !bakeJoinPath(path, sizeof(path), dir, tracks[i].file) ||
            !bakeWriteFile(path, encoded[i].bytes.data(), encoded[i].bytes.size())) {
            fprintf(stderr, "bake: music %s failed\n", tracks[i].file);
            return false;
        }
    }
    return true;
}

}  // namespace

bool bakeMusic(const char* dataDir)
{
    return writeTracks(dataDir, false);
}

bool bakeBriefMusic(const char* dataDir)
{
    return writeTracks(dataDir, true);
}
