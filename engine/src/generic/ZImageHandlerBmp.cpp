// BMP writer. Sizes are computed in 64 bits and refused when the file's 32-bit fields could
// not hold them.
#include "ZImageHandlerBmp.h"

#include <cstring>

#include "ZLog.h"

namespace {

// 14 bytes of file header plus a 40-byte information header; the pixels start right after them.
const uint32_t kHeadersSize = 54;

inline void put16(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
}

inline void put32(uint8_t* p, uint32_t v)
{
    p[0] = uint8_t(v);
    p[1] = uint8_t(v >> 8);
    p[2] = uint8_t(v >> 16);
    p[3] = uint8_t(v >> 24);
}

}  // namespace

bool ZImageHandlerBmp::decode(const uint8_t*, uint64_t, ZImage*)
{
    return false;
}

// Rows are written bottom-up, as a positive height demands. Each pixel's bits 16 to 23 are written
// first as blue and bits 0 to 7 last as red, then the alpha byte when the image has alpha.
bool ZImageHandlerBmp::encode(uint8_t** outBuffer, uint64_t* outSize, ZImage* image, int32_t)
{
    const int32_t width = image->getWidth(), height = image->getHeight();
    const uint32_t* pixels = image->getPixels();
    const bool alpha = image->hasAlpha();
    // 24-bit rows pad to a multiple of four bytes: width 5 takes 15 bytes, stored as 16. 32-bit
    // rows need no padding.
    const uint64_t stride = alpha ? uint64_t(width) * 4 : (uint64_t(width) * 3 + 3) & ~uint64_t(3);
    const uint64_t dataSize = width >= 0 && height >= 0 ? stride * uint64_t(height) : 0;
    // Width and height are signed 32-bit fields, the file size an unsigned one.
    if (width < 0 || height < 0 || kHeadersSize + dataSize > 0xFFFFFFFFull ||
        (!pixels && dataSize != 0)) {
        ZLog::write("BMP: cannot encode an image of %d x %d", int(width), int(height));
        return false;
    }
    const uint64_t total = kHeadersSize + dataSize;
    // The caller owns the returned buffer and frees it with delete[].
    uint8_t* out = new uint8_t[total];
    std::memset(out, 0, kHeadersSize);
    out[0] = 'B';
    out[1] = 'M';
    put32(out + 2, uint32_t(total));
    put32(out + 10, kHeadersSize);
    put32(out + 14, 40);
    put32(out + 18, uint32_t(width));
    put32(out + 22, uint32_t(height));
    put16(out + 26, 1);
    put16(out + 28, alpha ? 32 : 24);
    // 2835 pixels per metre, about 72 dots per inch, for both axes.
    put32(out + 38, 2835);
    put32(out + 42, 2835);
    for (int32_t y = 0; y < height; ++y) {
        const uint32_t* src = pixels + size_t(y) * width;
        // Source row 0 lands in the last stored row.
        uint8_t* dst = out + kHeadersSize + uint64_t(height - 1 - y) * stride;
        uint8_t* rowEnd = dst + stride;
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t p = src[x];
            *dst++ = uint8_t(p >> 16);
            *dst++ = uint8_t(p >> 8);
            *dst++ = uint8_t(p);
            if (alpha)
                *dst++ = uint8_t(p >> 24);
        }
        while (dst < rowEnd)
            *dst++ = 0;
    }
    *outBuffer = out;
    *outSize = total;
    return true;
}
