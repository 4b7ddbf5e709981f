// Fuzz target: TGA bytes into ZImage, and a decoded picture back out through the encoder and
// in again, which must give the same pixels.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ZImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ZImage image;
    if (!image.decodeImage(ZImage::TYPE_TGA, data, size))
        return 0;
    uint8_t* out = nullptr;
    uint64_t outSize = 0;
    if (!image.encodeImage(ZImage::TYPE_TGA, &out, &outSize, 0))
        std::abort();
    ZImage again;
    if (!again.decodeImage(ZImage::TYPE_TGA, out, outSize) || again.getWidth() != image.getWidth() ||
        again.getHeight() != image.getHeight() || again.hasAlpha() != image.hasAlpha())
        std::abort();
    const size_t count = size_t(image.getWidth()) * size_t(image.getHeight());
    if (count && std::memcmp(again.getPixels(), image.getPixels(), count * 4) != 0)
        std::abort();
    delete[] out;
    return 0;
}
