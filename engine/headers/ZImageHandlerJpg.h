// JPEG codec (image type 1) on libjpeg-turbo, reading from and writing to memory through the
// engine's own source and destination managers. Decoding gives opaque pixels from gray-scale
// and colour files; a file cut short decodes whole, its missing part filled by the library, with
// one note on standard error.
#pragma once

#include <cstdint>

#include "ZImage.h"

struct jpeg_common_struct;
struct jpeg_decompress_struct;
struct jpeg_compress_struct;

class ZImageHandlerJpg : public ZImageHandler {
public:
    bool decode(const uint8_t* data, uint64_t size, ZImage* image) override;
    bool encode(uint8_t** outBuffer, uint64_t* outSize, ZImage* image, int32_t quality) override;

    // The error exit: returns to the recovery point of the call, printing nothing.
    static void errorExit(jpeg_common_struct* cinfo);
};

// Installs the memory source on a decompress object; call before jpeg_read_header.
void jpeg_memory_src(jpeg_decompress_struct* cinfo, const uint8_t* buffer, uint32_t length);
// Installs the memory destination; call before jpeg_start_compress. The buffer is never grown:
// running out of room is an error, never a silent cut.
void jpeg_memory_dest(jpeg_compress_struct* cinfo, uint8_t* buffer, uint32_t capacity);
