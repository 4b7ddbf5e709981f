// Fuzz target: the chunks after a valid CgBI chunk. The input follows the signature and the
// CgBI chunk, so every input exercises the rewrite of raw image data before libpng.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ZImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const uint8_t prefix[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 4, 'C', 'g', 'B', 'I',
                                     0x50, 0x00, 0x20, 0x06, 0x2C, 0xB8, 0x77, 0x66};
    std::vector<uint8_t> file(prefix, prefix + sizeof prefix);
    file.insert(file.end(), data, data + size);
    ZImage image;
    image.decodeImage(ZImage::TYPE_PNG, file.data(), file.size());
    return 0;
}
