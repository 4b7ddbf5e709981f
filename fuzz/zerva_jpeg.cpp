// Fuzz target: JPEG bytes into ZImage. The library's warnings go to standard error.
#include <cstddef>
#include <cstdint>

#include "ZImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ZImage image;
    image.decodeImage(ZImage::TYPE_JPEG, data, size);
    return 0;
}
