// Ogg Vorbis decoding from bytes in memory, for samples (decoded whole) and streams
// (decoded a buffer at a time by the sound thread).
#pragma once

#include <cstdint>

#include "ZSound.h"

namespace ZSoundVorbis {
// Opens decoder over source through ZSound's memory functions. Only one or two channels
// are accepted. On failure the decoder holds nothing (no ov_clear needed) and one line is
// logged; on success the caller ends it with ov_clear.
bool open(OggVorbis_File* decoder, ZSoundMemory* source, int32_t* format, int64_t* rate);
// Up to count bytes of 16-bit signed little-endian samples. Holes in the data are skipped.
// Answers the bytes written, 0 at the end, below 0 for a decoding error.
int64_t read(OggVorbis_File* decoder, uint8_t* out, int64_t count);
// Decodes a whole file held in memory; false (one log line) when it cannot be opened or
// decoded, changes its channel count, or decodes to more than Z_SOUND_MAX_SAMPLE_BYTES.
bool decodeAll(const uint8_t* data, int64_t size, ZSoundPcm* pcm);
}  // namespace ZSoundVorbis
