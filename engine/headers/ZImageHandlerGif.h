// GIF codec (image type 4), reading only: the first image of a file becomes an opaque picture
// the size of the logical screen (grown to hold the image), the rest in the background colour.
// Its own LZW decoder keeps the 4096-entry string table in the handler, so decoding allocates
// nothing but the canvas. Transparency, animation and later frames are not read.
#pragma once

#include <cstdint>

#include "ZImage.h"

class ZImageHandlerGif : public ZImageHandler {
public:
    bool decode(const uint8_t* data, uint64_t size, ZImage* image) override;
    // Logs "GIF: encoding isn't supported" and answers false.
    bool encode(uint8_t** outBuffer, uint64_t* outSize, ZImage* image, int32_t quality) override;

    // Decodes one image's data (from its minimum-code-size byte) into the canvas rectangle
    // (left, top, width, height), which the caller has checked lies inside the canvas. A stop
    // for any reason keeps the pixels placed so far.
    void decodeLzw(const uint8_t* data, const uint8_t* end, const uint32_t* palette, uint32_t* canvas,
                   uint32_t canvasWidth, uint32_t canvasHeight, uint32_t left, uint32_t top, uint32_t width,
                   uint32_t height, bool interlaced);

    enum { MAX_CODES = 4096, MAX_MIN_CODE_SIZE = 11 };

private:
    bool readCode(uint32_t* code);

    bool m_end = false;
    uint32_t m_initialCodeSize = 0;
    uint32_t m_clearCode = 0;
    uint32_t m_bitCount = 0;
    uint64_t m_bitBuffer = 0;
    uint32_t m_codeSize = 0;
    uint32_t m_maxCode = 0;
    uint32_t m_blockLeft = 0;
    const uint8_t* m_position = nullptr;
    const uint8_t* m_dataEnd = nullptr;
    uint16_t m_prefix[MAX_CODES];
    uint8_t m_suffix[MAX_CODES];
    // A string is built backwards here, then placed forwards.
    uint8_t m_stack[MAX_CODES];
};
