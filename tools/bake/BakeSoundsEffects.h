// The game's sound effects, synthesised: one entry per file of the sound folder, with the
// function that makes its samples and the loudness it is heard at. The effects that the game
// starts again as soon as they end while their source runs (hum, gear, electricity, throb) are
// loops of whole cycles of every component, cut at their quietest point and faded to zero at
// both ends; every other effect starts and ends at zero too, since a busy group may restart a
// copy that still plays.
//
// Levels are set for what the player hears: the game plays most effects at volume 1 at their
// source, some lower (the hoop at 0.8, the charge-up at 0.6), and every effect passes the same
// effects volume and distance fade, so effects heard at one loudness balance among themselves
// in the game. The music is made quiet enough for them to stand well over it.
#pragma once

#include "BakeSoundsSynth.h"

#include <cstddef>

const int BAKE_SOUND_RATE = 22050;

struct BakeSoundEffect {
    const char* file;              // name in the sound folder; ".wav" or ".ogg" picks the format
    BakeSamples (*make)();         // mono samples at BAKE_SOUND_RATE, peak below 1
    bool loop;                     // played back to back: must join without a click
    double playedAt;               // the volume (0..1) the game plays it at, at its source
    double loudness;               // LUFS (bakeLoudness) when played at that volume
};

// Every sound-effect file the game loads, each once.
const BakeSoundEffect* bakeSoundEffects(size_t* count);
