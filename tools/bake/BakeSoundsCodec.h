// Writing the baker's audio: RIFF WAVE (16-bit PCM mono) and Ogg Vorbis through vorbisenc.
// Both are byte-for-byte reproducible: the Ogg stream's serial number is fixed by the caller
// and the encoder runs with fixed parameters.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The bytes of a RIFF WAVE file: one "fmt " chunk (PCM, 1 channel, 16 bits) and one "data"
// chunk. Every chunk size is even, since the game's reader does not skip pad bytes.
std::vector<uint8_t> bakeWaveBytes(const float* samples, size_t count, int rate);

// Encodes `frames` frames of `channels` interleaved float channels (-1..1) as Ogg Vorbis with
// VBR `quality` (-0.1..1). False, with one line on stderr, when the encoder refuses.
bool bakeVorbisBytes(const float* interleaved, size_t frames, int channels, int rate, float quality,
                     int serial, std::vector<uint8_t>* out);

// The largest magnitude (0..1) of the samples an Ogg Vorbis stream decodes to, -1 when it does
// not decode. Vorbis does not keep peaks where they were: a sound near full scale can decode
// over it.
double bakeVorbisPeak(const std::vector<uint8_t>& bytes);

// Encode and write atomically into `dir`/`name`.
bool bakeWriteWave(const char* dir, const char* name, const float* samples, size_t count, int rate);
bool bakeWriteVorbis(const char* dir, const char* name, const float* interleaved, size_t frames, int channels,
                     int rate, float quality, int serial);
