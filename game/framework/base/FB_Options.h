// FB_Options: the player's settings for the whole run (difficulty, music and effect
// volumes, window mode, auto-aim), kept in the file "options" in the user folder. Read once
// at start-up before the window is made, written when the options screen closes, at
// shutdown, and at start-up when the file did not exist.
//
// The file is nine little-endian fields, version 4, 52 bytes. Older versions lack the
// trailing fields, which then keep the values the module had; a newer version is read for the
// fields this one knows. A file shorter than its version's layout, with a negative version or
// with a non-finite number is refused whole: the values in memory stay (one log line), the file
// is moved aside as "options.bad" (".bad.1" ... beside earlier ones) and the values in memory
// are written as a new file. A whole file with a value out of range is read with that value
// brought to the nearest end of its range (difficulty 0-4, volumes and ratio 0..1; one log
// line): the difficulty indexes tables and the volumes scale the sound. The setters store what
// they get; the volumes still reach the sound module through usableVolume.
//
// The file is created only when it is missing. One that exists but cannot be read is never
// replaced in that run, and without a user folder nothing is read or written.
#pragma once

#include <cstdint>

enum {
    FB_DIFFICULTY_VERY_EASY = 0,
    FB_DIFFICULTY_EASY = 1,
    FB_DIFFICULTY_MEDIUM = 2,
    FB_DIFFICULTY_HARD = 3,
    FB_DIFFICULTY_EXTREME = 4
};

namespace FB_Options {

const int32_t FILE_VERSION = 4;

// Start-up: ratio 0.34, then loadOptions.
void init();
// Shutdown: saveOptions.
void shutdown();

int32_t getDifficulty();
void setDifficulty(int32_t difficulty);
double getMusicVolume();
void setMusicVolume(double volume);
double getEffectsVolume();
void setEffectsVolume(double volume);
bool isWindowed();
void setWindowed(bool windowed);
bool isAutoAim();
void setAutoAim(bool autoAim);
double getRatio();
// Clamped to 0..1.
void setRatio(double ratio);
double getDefaultRatio();

// Hands the volumes to the engine's sound system and music volume, bounded by usableVolume.
void applyVolumes();
// Called by the options screen after storing new values; nothing to do.
void notifyChanged();
void setControlScheme(int32_t scheme);
// 8 while a game controller is active, else the override.
int32_t getControlScheme();

// A stored volume made safe to scale and convert: 0..1, NaN as 0.
double usableVolume(double volume);
// The whole percentage the engine gets for a volume: truncated, and kept to 0..100 so that no
// value (NaN included) converts out of range.
int64_t enginePercent(double volume);

// Back to the values before any file was read (tests).
void resetDefaults();

} // namespace FB_Options

// Reads the options file; a missing file is written with the current values.
void loadOptions();
// Writes the options file; false (old file kept, one log line) when it cannot be written, and
// false without a line when the file is being kept (see above).
bool saveOptions();
const char* getVersionText();
