// The game's background music, synthesised: three tracks of different moods, each an
// arrangement of well over 90 s in sections (chords, bass, melody, drums, pads, bells) rendered
// from fixed note patterns and a seeded melody generator, and each a seamless loop. The music
// player takes every .ogg of the music folder as a track.
#pragma once

#include "BakeSoundsSynth.h"

#include <cstddef>

const int BAKE_MUSIC_RATE = 44100;
const int BAKE_MUSIC_CHANNELS = 2;

struct BakeMusicTrack {
    const char* file;            // name in the music folder
    BakeSamples (*render)();     // interleaved stereo at BAKE_MUSIC_RATE
};

const BakeMusicTrack* bakeMusicTracks(size_t* count);
