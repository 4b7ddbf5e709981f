// TGA codec (image type 2). Decoding reads colour-mapped 8-bit, gray 8-bit, 15/16, 24 and
// 32-bit true colour, uncompressed or run-length encoded, in any of the four origins; encoding
// writes an uncompressed 24-bit file, or 32-bit when the image has alpha, bottom row first.
#pragma once

#include <cstdint>

#include "ZImage.h"

class ZImageHandlerTga : public ZImageHandler {
public:
    bool decode(const uint8_t* data, uint64_t size, ZImage* image) override;
    bool encode(uint8_t** outBuffer, uint64_t* outSize, ZImage* image, int32_t quality) override;
};
