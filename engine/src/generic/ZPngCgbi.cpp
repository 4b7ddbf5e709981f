// CgBI to plain PNG. libpng cannot inflate raw deflate image data, so the stream is rewritten
// before libpng sees it; see ZPngCgbi.h.
#include "ZPngCgbi.h"

#include <zlib.h>

#include <cstring>

#include "ZImage.h"

namespace {

const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t readBE32(const uint8_t* p)
{
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

void appendBE32(std::vector<uint8_t>& out, uint32_t v)
{
    const uint8_t b[4] = {uint8_t(v >> 24), uint8_t(v >> 16), uint8_t(v >> 8), uint8_t(v)};
    out.insert(out.end(), b, b + 4);
}

struct Chunk {
    uint32_t length;
    const uint8_t* type;  // 4 bytes; the data follow
    const uint8_t* data;
    uint32_t crc;
};

// Reads the chunk at pos; false when it does not fit in the bytes left.
bool readChunk(const uint8_t* data, uint64_t size, uint64_t pos, Chunk& c)
{
    if (size - pos < 12)
        return false;
    c.length = readBE32(data + pos);
    if (c.length > 0x7FFFFFFFu || c.length > size - pos - 12)
        return false;
    c.type = data + pos + 4;
    c.data = data + pos + 8;
    c.crc = readBE32(data + pos + 8 + c.length);
    return true;
}

bool crcMatches(const Chunk& c)
{
    uLong crc = crc32(0L, c.type, 4);
    crc = crc32(crc, c.data, c.length);
    return uint32_t(crc) == c.crc;
}

void appendChunk(std::vector<uint8_t>& out, const char* type, const uint8_t* data, uint32_t length)
{
    appendBE32(out, length);
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (length)
        out.insert(out.end(), data, data + length);
    appendBE32(out, uint32_t(crc32(0L, out.data() + start, length + 4)));
}

// Bytes the inflated image data may reach: every row of every pass plus its filter byte.
uint64_t inflatedLimit(const uint8_t* ihdr)
{
    const uint64_t w = readBE32(ihdr), h = readBE32(ihdr + 4);
    const uint64_t depth = ihdr[8];
    static const uint8_t channelsOf[7] = {1, 0, 3, 1, 2, 0, 4};
    const uint64_t channels = ihdr[9] < 7 ? channelsOf[ihdr[9]] : 0;
    if (w == 0 || h == 0 || w > ZImage::MAX_SIDE || h > ZImage::MAX_SIDE || channels == 0 || depth == 0 || depth > 16)
        return 0;
    const uint64_t rowBytes = (w * channels * depth + 7) / 8;
    // Interlacing adds at most one filter byte and one partly filled byte per row and pass.
    return h * (rowBytes + 1) + 7 * 2 * h + 64;
}

// Inflates the raw deflate data to check it and compute the Adler-32 of what it holds.
// rawUsed receives the bytes of the deflate stream itself.
bool inflateRaw(const std::vector<uint8_t>& raw, uint64_t limit, uint32_t& adler, size_t& rawUsed, const char** message)
{
    z_stream zs;
    std::memset(&zs, 0, sizeof zs);
    if (inflateInit2(&zs, -15) != Z_OK) {
        *message = "CgBI: inflate init failed";
        return false;
    }
    uint8_t scratch[16384];
    uLong sum = adler32(0L, Z_NULL, 0);
    uint64_t total = 0;
    zs.next_in = const_cast<Bytef*>(raw.data());
    zs.avail_in = uInt(raw.size());
    int rc = Z_OK;
    while (rc == Z_OK) {
        zs.next_out = scratch;
        zs.avail_out = sizeof scratch;
        rc = inflate(&zs, Z_NO_FLUSH);
        const size_t produced = sizeof scratch - zs.avail_out;
        total += produced;
        if (total > limit) {
            rc = Z_DATA_ERROR;
            break;
        }
        sum = adler32(sum, scratch, uInt(produced));
        if (rc == Z_OK && produced == 0 && zs.avail_in == 0)
            rc = Z_BUF_ERROR;  // the data ended before the stream did
    }
    rawUsed = raw.size() - zs.avail_in;
    inflateEnd(&zs);
    if (rc != Z_STREAM_END) {
        *message = total > limit ? "CgBI: too much image data" : "CgBI: corrupt image data";
        return false;
    }
    adler = uint32_t(sum);
    return true;
}

// Adds one image-data chunk to the run being collected; the run must be the only one.
bool collectIdat(const Chunk& c, bool idatWritten, std::vector<uint8_t>& raw, const char** message)
{
    if (idatWritten) {
        *message = "CgBI: image data not contiguous";
        return false;
    }
    if (!crcMatches(c)) {
        *message = "CgBI: IDAT CRC error";
        return false;
    }
    if (raw.size() + c.length > 0x7FFFFF00u) {
        *message = "CgBI: too much image data";
        return false;
    }
    raw.insert(raw.end(), c.data, c.data + c.length);
    return true;
}

// Writes the collected raw deflate data back as one zlib chunk, once it has been checked
// against what the header allows.
bool appendWrappedIdat(std::vector<uint8_t>& out, const std::vector<uint8_t>& raw, const uint8_t* ihdr,
                       const char** message)
{
    if (!ihdr) {
        *message = "CgBI: image data before header";
        return false;
    }
    const uint64_t limit = inflatedLimit(ihdr);
    if (limit == 0) {
        *message = "CgBI: bad image header";
        return false;
    }
    uint32_t adler = 0;
    size_t used = 0;
    if (!inflateRaw(raw, limit, adler, used, message))
        return false;
    std::vector<uint8_t> wrapped;
    wrapped.reserve(used + 6);
    wrapped.push_back(0x78);  // deflate, 32K window
    wrapped.push_back(0x01);  // no preset dictionary; check bits make 0x7801 divisible by 31
    wrapped.insert(wrapped.end(), raw.begin(), raw.begin() + long(used));
    appendBE32(wrapped, adler);
    appendChunk(out, "IDAT", wrapped.data(), uint32_t(wrapped.size()));
    return true;
}

// Copies the chunks from pos on to out, the run of image-data chunks rewritten as one.
bool rewriteChunks(const uint8_t* data, uint64_t size, uint64_t pos, std::vector<uint8_t>& out, const char** message)
{
    std::vector<uint8_t> raw;
    const uint8_t* ihdr = nullptr;
    bool idatWritten = false;
    while (pos < size) {
        Chunk c;
        if (!readChunk(data, size, pos, c)) {
            *message = "CgBI: truncated chunk";
            return false;
        }
        pos += 12 + uint64_t(c.length);
        if (std::memcmp(c.type, "IHDR", 4) == 0 && c.length == 13)
            ihdr = c.data;
        if (std::memcmp(c.type, "IDAT", 4) == 0) {
            if (!collectIdat(c, idatWritten, raw, message))
                return false;
            continue;
        }
        if (!raw.empty() && !idatWritten) {
            // The run of image-data chunks has ended.
            if (!appendWrappedIdat(out, raw, ihdr, message))
                return false;
            idatWritten = true;
        }
        // Every other chunk passes unchanged; libpng checks its CRC.
        out.insert(out.end(), c.type - 4, c.data + c.length + 4);
    }
    if (!idatWritten) {
        *message = "CgBI: no complete image data";
        return false;
    }
    return true;
}

}  // namespace

ZPngCgbiResult zPngConvertCgbi(const uint8_t* data, uint64_t size, std::vector<uint8_t>& out, const char** message)
{
    static const char* noMessage = "";
    *message = noMessage;
    if (!data || size < 8 + 12 || std::memcmp(data, kSignature, 8) != 0)
        return ZPngCgbiResult::NotCgbi;
    Chunk first;
    if (!readChunk(data, size, 8, first) || std::memcmp(first.type, "CgBI", 4) != 0)
        return ZPngCgbiResult::NotCgbi;
    if (!crcMatches(first)) {
        *message = "CgBI: CRC error";
        return ZPngCgbiResult::Failed;
    }
    const uint64_t afterCgbi = 8 + 12 + uint64_t(first.length);
    out.clear();
    out.insert(out.end(), data, data + 8);
    if (first.length != 4) {
        // Skipped; the rest is handed on as it stands and must then be plain PNG.
        out.insert(out.end(), data + afterCgbi, data + size);
        return ZPngCgbiResult::BadLength;
    }
    out.reserve(size + 64);
    return rewriteChunks(data, size, afterCgbi, out, message) ? ZPngCgbiResult::Converted : ZPngCgbiResult::Failed;
}
