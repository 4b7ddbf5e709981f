// Fuzz target: PNG bytes into ZImage (plain and CgBI files both go through the decoder).
#include <cstddef>
#include <cstdint>

#include "ZImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ZImage image;
    image.decodeImage(ZImage::TYPE_PNG, data, size);
    return 0;
}
