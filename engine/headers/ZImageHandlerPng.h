// PNG codec (image type 3) on libpng with memory callbacks. Decoding gives 8-bit RGBA pixels
// and also reads the CgBI variant (raw deflate image data, blue-first premultiplied colour);
// encoding writes 8-bit RGB or RGBA.
#pragma once

#include <cstddef>
#include <cstdint>

#include "ZImage.h"

struct png_struct_def;

class ZImageHandlerPng : public ZImageHandler {
public:
    bool decode(const uint8_t* data, uint64_t size, ZImage* image) override;
    bool encode(uint8_t** outBuffer, uint64_t* outSize, ZImage* image, int32_t quality) override;

    // libpng callbacks; the library state's io pointer is the handler.
    static void readMemory(png_struct_def* png, uint8_t* destination, size_t length);
    static void writeMemory(png_struct_def* png, uint8_t* source, size_t length);
    static void onError(png_struct_def* png, const char* message);
    static void onWarning(png_struct_def* png, const char* message);

private:
    bool decodeStream(const uint8_t* data, uint64_t size, bool cgbi, ZImage* image);
    void releaseDecode();
    void releaseEncode();

    void* m_png = nullptr;   // png_structp
    void* m_info = nullptr;  // png_infop
    uint8_t* m_buffer = nullptr;
    uint64_t m_size = 0;
    uint64_t m_position = 0;
    // Working memory of the current call, freed on every path.
    uint32_t* m_pixels = nullptr;
    uint8_t** m_rows = nullptr;
    uint8_t* m_block = nullptr;
};
