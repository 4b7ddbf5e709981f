// Turns a CgBI PNG stream (a "CgBI" chunk before the image data, which is raw deflate without
// zlib header or checksum) into a plain PNG stream that libpng reads: the image data is
// inflated once to check it and compute its Adler-32, then rewrapped as one zlib IDAT chunk
// with fresh CRCs. The pixel bytes stay as stored (blue first, premultiplied).
#pragma once

#include <cstdint>
#include <vector>

enum class ZPngCgbiResult {
    NotCgbi,     // no CgBI chunk: read the input as it is
    Converted,   // out holds the plain stream
    BadLength,   // a CgBI chunk whose length is not 4: out holds the stream without it
    Failed       // malformed; message says why
};

ZPngCgbiResult zPngConvertCgbi(const uint8_t* data, uint64_t size, std::vector<uint8_t>& out, const char** message);
