// TGA codec. The reader checks every size against the bytes left and the image caps before
// it allocates, and reads straight from the file bytes into the pixel array.
#include "ZImageHandlerTga.h"

#include <cstring>

#include "ZLog.h"

namespace {

const uint64_t kHeaderSize = 18;

inline uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    return r | (g << 8) | (b << 16) | (a << 24);
}

// One file pixel of `depth` bits at p into a 0xAABBGGRR pixel.
template <int Bytes>
inline uint32_t readPixel(const uint8_t* p, const uint32_t* palette)
{
    if (Bytes == 1)
        return palette[p[0]];
    if (Bytes == 2) {
        const uint32_t w = uint32_t(p[0]) | (uint32_t(p[1]) << 8);
        return rgba(((w >> 10) & 31) << 3, ((w >> 5) & 31) << 3, (w & 31) << 3, 255);
    }
    if (Bytes == 3)
        return rgba(p[2], p[1], p[0], 255);
    // Blue, green, red, alpha in one load: only red and blue change places.
    uint32_t v;
    std::memcpy(&v, p, 4);
    return (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16);
}

struct Layout {
    uint32_t width, height;
    bool topDown, rightToLeft;
    uint32_t* pixels;

    // Image row of file row r.
    uint32_t* row(uint32_t r) const
    {
        const uint32_t y = topDown ? r : height - 1 - r;
        return pixels + size_t(y) * width;
    }
};

// One uncompressed row, left to right. The file bytes and the pixels never overlap; saying so
// lets the compiler vectorise the loop.
template <int Bytes>
void readRow(const uint8_t* __restrict src, uint32_t* __restrict row, uint32_t width, const uint32_t* palette)
{
    for (uint32_t x = 0; x < width; ++x)
        row[x] = readPixel<Bytes>(src + size_t(x) * Bytes, palette);
}

// 32-bit rows two pixels at a time: red and blue change places in both with three masks.
template <>
void readRow<4>(const uint8_t* __restrict src, uint32_t* __restrict row, uint32_t width, const uint32_t* palette)
{
    uint32_t x = 0;
    for (; x + 2 <= width; x += 2) {
        uint64_t v;
        std::memcpy(&v, src + size_t(x) * 4, 8);
        v = (v & 0xFF00FF00FF00FF00ull) | ((v >> 16) & 0x000000FF000000FFull) | ((v & 0x000000FF000000FFull) << 16);
        std::memcpy(row + x, &v, 8);
    }
    if (x < width)
        row[x] = readPixel<4>(src + size_t(x) * 4, palette);
}

// Uncompressed rows; the caller has checked that every value is in the data.
template <int Bytes>
void readRaw(const uint8_t* src, const Layout& l, const uint32_t* palette)
{
    for (uint32_t r = 0; r < l.height; ++r, src += size_t(l.width) * Bytes) {
        uint32_t* row = l.row(r);
        if (l.rightToLeft) {
            const uint8_t* p = src;
            for (uint32_t x = l.width; x-- > 0; p += Bytes)
                row[x] = readPixel<Bytes>(p, palette);
        } else {
            readRow<Bytes>(src, row, l.width, palette);
        }
    }
}

// Run-length rows. A packet never reaches past its row and no value is read past `end`.
template <int Bytes>
bool readRle(const uint8_t* src, const uint8_t* end, const Layout& l, const uint32_t* palette)
{
    for (uint32_t r = 0; r < l.height; ++r) {
        uint32_t* row = l.row(r);
        uint32_t done = 0;
        while (done < l.width) {
            if (src >= end) {
                ZLog::write("TGA: end of file met while decompressing");
                return false;
            }
            const uint32_t h = *src++;
            const uint32_t n = (h & 0x7F) + 1;
            if (done + n > l.width) {
                ZLog::write("TGA: decompressing past the end of the current scanline at %d,%d; length was %d",
                            int(done), int(r), int(n));
                return false;
            }
            const bool run = (h & 0x80) != 0;
            const uint64_t need = run ? Bytes : uint64_t(Bytes) * n;
            if (uint64_t(end - src) < need) {
                ZLog::write("TGA: end of file met while decompressing");
                return false;
            }
            if (run) {
                const uint32_t value = readPixel<Bytes>(src, palette);
                src += Bytes;
                if (l.rightToLeft) {
                    uint32_t* last = row + (l.width - done);
                    for (uint32_t i = 0; i < n; ++i)
                        *--last = value;
                } else {
                    uint32_t* out = row + done;
                    for (uint32_t i = 0; i < n; ++i)
                        out[i] = value;
                }
            } else if (l.rightToLeft) {
                for (uint32_t i = 0; i < n; ++i, src += Bytes)
                    row[l.width - 1 - (done + i)] = readPixel<Bytes>(src, palette);
            } else {
                uint32_t* out = row + done;
                for (uint32_t i = 0; i < n; ++i, src += Bytes)
                    out[i] = readPixel<Bytes>(src, palette);
            }
            done += n;
        }
    }
    return true;
}

template <int Bytes>
bool readPixels(const uint8_t* src, const uint8_t* end, bool rle, const Layout& l, const uint32_t* palette)
{
    if (rle)
        return readRle<Bytes>(src, end, l, palette);
    if (uint64_t(end - src) / Bytes < uint64_t(l.width) * l.height) {
        ZLog::write("TGA: file is too short");
        return false;
    }
    readRaw<Bytes>(src, l, palette);
    return true;
}

}  // namespace

bool ZImageHandlerTga::decode(const uint8_t* data, uint64_t size, ZImage* image)
{
    if (!data || size < kHeaderSize) {
        ZLog::write("TGA: file is too short");
        return false;
    }
    const uint32_t idLength = data[0];
    const bool hasMap = data[1] != 0;
    const bool rle = (data[2] & 8) != 0;
    // Counts and sides are unsigned 16-bit fields: nothing in them is negative.
    const uint32_t mapLength = uint32_t(data[5]) | (uint32_t(data[6]) << 8);
    const uint32_t mapEntryBits = data[7];
    const uint32_t width = uint32_t(data[12]) | (uint32_t(data[13]) << 8);
    const uint32_t height = uint32_t(data[14]) | (uint32_t(data[15]) << 8);
    const uint32_t depth = data[16];
    const uint8_t descriptor = data[17];

    uint64_t pos = kHeaderSize;
    if (idLength != 0 && pos + idLength > size) {
        ZLog::write("TGA: file is too short");
        return false;
    }
    pos += idLength;

    // A colour-mapped file without a map, or a gray-scale file, looks its indices up in a
    // gray ramp rather than in unset entries.
    uint32_t palette[256];
    for (uint32_t i = 0; i < 256; ++i)
        palette[i] = rgba(i, i, i, 255);
    if (hasMap) {
        if (mapEntryBits != 24) {
            ZLog::write("TGA: unsupported color map entry size of %d bits", int(mapEntryBits));
            return false;
        }
        if (uint64_t(mapLength) * 3 > size - pos) {
            ZLog::write("TGA: file is too short");
            return false;
        }
        // 8-bit indices reach 256 entries; the rest of a longer map is stepped over.
        const uint8_t* m = data + pos;
        for (uint32_t i = 0; i < mapLength && i < 256; ++i, m += 3)
            palette[i] = rgba(m[2], m[1], m[0], 255);
        pos += uint64_t(mapLength) * 3;
    }

    int bytes = 0;
    switch (depth) {
    case 8: bytes = 1; break;
    case 15:
    case 16: bytes = 2; break;
    case 24: bytes = 3; break;
    case 32: bytes = 4; break;
    default:
        ZLog::write("TGA: unsupported pixel depth of %d", int(depth));
        return false;
    }
    if (width > uint32_t(ZImage::MAX_SIDE) || height > uint32_t(ZImage::MAX_SIDE) ||
        uint64_t(width) * height > uint64_t(ZImage::MAX_PIXELS)) {
        ZLog::write("TGA: image too large (%u x %u)", width, height);
        return false;
    }

    uint32_t* pixels = new uint32_t[size_t(width) * height];
    const Layout layout{width, height, (descriptor & 0x20) != 0, (descriptor & 0x10) != 0, pixels};
    const uint8_t* src = data + pos;
    const uint8_t* end = data + size;
    bool ok = false;
    switch (bytes) {
    case 1: ok = readPixels<1>(src, end, rle, layout, palette); break;
    case 2: ok = readPixels<2>(src, end, rle, layout, palette); break;
    case 3: ok = readPixels<3>(src, end, rle, layout, palette); break;
    default: ok = readPixels<4>(src, end, rle, layout, palette); break;
    }
    if (!ok) {
        delete[] pixels;
        return false;
    }
    image->setImage(int32_t(width), int32_t(height), depth == 32, pixels);
    return true;
}

bool ZImageHandlerTga::encode(uint8_t** outBuffer, uint64_t* outSize, ZImage* image, int32_t)
{
    const int32_t width = image->getWidth(), height = image->getHeight();
    const uint32_t* pixels = image->getPixels();
    // The header holds each side in 16 bits: a larger side would be written cut.
    if (width < 0 || height < 0 || width > 65535 || height > 65535 ||
        (!pixels && uint64_t(width) * uint64_t(height) != 0)) {
        ZLog::write("TGA: cannot encode an image of %d x %d", int(width), int(height));
        return false;
    }
    const bool alpha = image->hasAlpha();
    const uint32_t bpp = alpha ? 4 : 3;
    const uint64_t total = kHeaderSize + uint64_t(width) * uint64_t(height) * bpp;
    uint8_t* out = new uint8_t[total];
    std::memset(out, 0, kHeaderSize);
    out[2] = 2;
    out[12] = uint8_t(width & 0xFF);
    out[13] = uint8_t(width >> 8);
    out[14] = uint8_t(height & 0xFF);
    out[15] = uint8_t(height >> 8);
    out[16] = uint8_t(alpha ? 32 : 24);
    uint8_t* dst = out + kHeaderSize;
    for (int32_t y = height - 1; y >= 0; --y) {
        const uint32_t* row = pixels + size_t(y) * width;
        for (int32_t x = 0; x < width; ++x) {
            const uint32_t p = row[x];
            *dst++ = uint8_t(p >> 16);
            *dst++ = uint8_t(p >> 8);
            *dst++ = uint8_t(p);
            if (alpha)
                *dst++ = uint8_t(p >> 24);
        }
    }
    *outBuffer = out;
    *outSize = total;
    return true;
}
