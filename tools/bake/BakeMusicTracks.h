// The game's background music, synthesised: three tracks of different moods, each an
// arrangement of well over 90 s in sections (chords, bass, melody, drums, pads, bells) rendered
// from fixed note patterns and a seeded melody generator. The music player takes every .ogg of
// the music folder as a track and follows one with another at random, so each track begins and
// ends as a piece of music: a short entry rising from silence, and a closing chord that dies
// away to silence.
#pragma once

#include "BakeSoundsSynth.h"

#include <cstddef>

const int BAKE_MUSIC_RATE = 44100;
const int BAKE_MUSIC_CHANNELS = 2;

struct BakeMusicTrack {
    const char* file;                  // name in the music folder
    // Interleaved stereo at BAKE_MUSIC_RATE. Brief: the same entry and close around only the
    // first bars of the band, a track of a quarter of a minute or less for tests that must hear
    // one end.
    BakeSamples (*render)(bool brief);
};

const BakeMusicTrack* bakeMusicTracks(size_t* count);
