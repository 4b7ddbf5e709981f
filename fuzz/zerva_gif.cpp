// Fuzz target: GIF bytes into ZImage (run with -dict=fuzz/zerva_gif.dict). A decoded picture
// must have the pixel count its size says.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "ZImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ZImage image;
    if (image.decodeImage(ZImage::TYPE_GIF, data, size)) {
        if (image.hasAlpha() || image.getWidth() > ZImage::MAX_SIDE || image.getHeight() > ZImage::MAX_SIDE)
            std::abort();
        const size_t count = size_t(image.getWidth()) * size_t(image.getHeight());
        if (count && !image.getPixels())
            std::abort();
        volatile uint32_t sink = count ? image.getPixels()[count - 1] : 0;
        (void)sink;
    }
    return 0;
}
