// FB_SoundFX: the game's sound effects.
// Least form: the global volumes only, which the options hand on; the effect table and
// playback come with the sound-effects module.
#pragma once

// Music and effects volumes, 0..1.
void setSoundVolumes(double music, double effects);
