// The asset baker's shared interface: the entry points BakeMain.cpp calls, one per kind of
// data, and the small file helpers every part of the baker writes through.
//
// Layout: `dataDir` is <build>/data/full. Each bake function writes its own sub-folder
// (graphics/, sound/, music/, f/), creating it with bakeMakeDirs, and returns false after
// printing one line to stderr when something could not be made; main then exits non-zero so
// the build stops. Output must be deterministic: no time stamps, no random seeds from the clock,
// no dependence on directory order.
//
// The executable is `finbolt_bake`; the build step `finbolt_data` (part of ALL, and a dependency
// of `finbolt`) runs it. The picture asset table (BakeAssets.{h,cpp}) and the helpers below are
// shared with the tests under tests/tools.
#pragma once

#include <cstddef>
#include <cstdint>

// --- entry points (all return true on success) ---------------------------------------------

// Pictures: sprite-bank sheets, button pieces, tile sets, window frame, cursors, particles, HUD.
bool bakePictures(const char* dataDir);

// Sound effects into sound/, music tracks into music/, TrueType copies and the
// bitmap font pages into f/ (font pages are PNG, written with bakeWritePNG below).
bool bakeSounds(const char* dataDir);
bool bakeMusic(const char* dataDir);
// The brief versions of the music tracks, under the same names, into music/ of `dataDir`: a
// data tree for tests whose tracks end within seconds (`finbolt_bake --brief-music <folder>`).
bool bakeBriefMusic(const char* dataDir);
bool bakeFonts(const char* dataDir);
// Levels into levels/, stuntlevels/ and racelevels/, written with the game's level writer.
bool bakeLevels(const char* dataDir);

// The desktop icon, apart from the data tree (`finbolt_bake --icons <folder>`): PNGs at
// <iconDir>/hicolor/<N>x<N>/apps/finbolt.png.
bool bakeIcons(const char* iconDir);

// --- shared helpers (BakeFiles.cpp) ---------------------------------------------------------

// Creates `path` and any missing parents (like mkdir -p). True when it exists as a folder.
bool bakeMakeDirs(const char* path);

// Replaces `path` atomically: writes "<path>.tmp" in the same folder, fflush, fsync, rename.
// On failure the old file stays, the temp file is removed, one line goes to stderr.
bool bakeWriteFile(const char* path, const void* data, size_t size);

// Encodes 8-bit RGBA (straight, not premultiplied, alpha; rows top to bottom, `stride` bytes
// apart) as a PNG and writes it with bakeWriteFile. The encoding has no time or text chunks, so
// the same pixels always give the same bytes.
bool bakeWritePNG(const char* path, int width, int height, const uint8_t* rgba, size_t stride);

// Encodes the RGB of 8-bit RGBA rows (alpha ignored) as a baseline JPEG at `quality` (1-100)
// without chroma subsampling, so thin outlines and lettering keep their colour, and writes it
// with bakeWriteFile. No time or comment markers: the same pixels always give the same bytes.
bool bakeWriteJPEG(const char* path, int width, int height, const uint8_t* rgba, size_t stride, int quality);

// Joins folder and name with one '/' into `out` (cut-free: false if it does not fit).
bool bakeJoinPath(char* out, size_t outSize, const char* dir, const char* name);
