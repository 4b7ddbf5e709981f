// BMP codec (image type 0), writing only: an uncompressed bitmap with the 40-byte information
// header, 24 bits per pixel, or 32 when the image has alpha, bottom row first. Reading BMP is
// not part of the engine: decode refuses every file without a log line.
#pragma once

#include <cstdint>

#include "ZImage.h"

class ZImageHandlerBmp : public ZImageHandler {
public:
    bool decode(const uint8_t* data, uint64_t size, ZImage* image) override;
    bool encode(uint8_t** outBuffer, uint64_t* outSize, ZImage* image, int32_t quality) override;
};
