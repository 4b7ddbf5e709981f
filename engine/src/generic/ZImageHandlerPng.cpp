// PNG codec on libpng 1.6. Errors of the library come back through a longjmp to the recovery
// point of the call, so everything the call allocates is held in handler fields and freed by
// releaseDecode / releaseEncode on every path.
#include "ZImageHandlerPng.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "ZLog.h"
#include "ZPngCgbi.h"

namespace {

ZImageHandlerPng* handlerOf(png_structp png)
{
    return static_cast<ZImageHandlerPng*>(png_get_io_ptr(png));
}

}  // namespace

void ZImageHandlerPng::readMemory(png_structp png, uint8_t* destination, size_t length)
{
    ZImageHandlerPng* self = handlerOf(png);
    const uint64_t left = self->m_size - self->m_position;
    // A short read stops here: libpng would otherwise parse bytes it never got.
    if (length > left)
        png_error(png, "Read Error: file truncated");
    std::memcpy(destination, self->m_buffer + self->m_position, length);
    self->m_position += length;
}

void ZImageHandlerPng::writeMemory(png_structp png, uint8_t* source, size_t length)
{
    ZImageHandlerPng* self = handlerOf(png);
    const uint64_t left = self->m_size - self->m_position;
    // Dropping bytes would hand the caller a corrupt file that looks like a success.
    if (length > left)
        png_error(png, "Write Error: output buffer too small");
    std::memcpy(self->m_buffer + self->m_position, source, length);
    self->m_position += length;
}

void ZImageHandlerPng::onError(png_structp png, const char* message)
{
    ZLog::write("PNG: library error: %s", message);
    png_longjmp(png, 1);
}

void ZImageHandlerPng::onWarning(png_structp, const char* message)
{
    ZLog::write("PNG: library warning: %s", message);
}

void ZImageHandlerPng::releaseDecode()
{
    if (m_png) {
        png_structp png = static_cast<png_structp>(m_png);
        png_infop info = static_cast<png_infop>(m_info);
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
    m_png = m_info = nullptr;
    delete[] m_pixels;
    delete[] m_rows;
    delete[] m_block;
    m_pixels = nullptr;
    m_rows = nullptr;
    m_block = nullptr;
    m_buffer = nullptr;
    m_size = m_position = 0;
}

bool ZImageHandlerPng::decode(const uint8_t* data, uint64_t size, ZImage* image)
{
    if (!data || !image) {
        ZLog::write("PNG: library error: %s", "no data");
        return false;
    }
    std::vector<uint8_t> converted;
    const char* message = nullptr;
    switch (zPngConvertCgbi(data, size, converted, &message)) {
    case ZPngCgbiResult::NotCgbi:
        return decodeStream(data, size, false, image);
    case ZPngCgbiResult::Converted:
        return decodeStream(converted.data(), converted.size(), true, image);
    case ZPngCgbiResult::BadLength:
        ZLog::write("PNG: library warning: %s", "Incorrect CgBI chunk length");
        return decodeStream(converted.data(), converted.size(), false, image);
    case ZPngCgbiResult::Failed:
        break;
    }
    ZLog::write("PNG: library error: %s", message);
    return false;
}

// Undoes the premultiplication and the blue-first order of CgBI pixels in place.
static void convertCgbiRow(uint32_t* row, int32_t width)
{
    uint8_t* p = reinterpret_cast<uint8_t*>(row);
    for (int32_t x = 0; x < width; ++x, p += 4) {
        uint32_t b0 = p[0], b1 = p[1], b2 = p[2];
        const uint32_t a = p[3];
        if (a != 0) {
            b0 = (b0 * 255 / a) & 0xFF;
            b1 = (b1 * 255 / a) & 0xFF;
            b2 = (b2 * 255 / a) & 0xFF;
        }
        p[0] = uint8_t(b2);
        p[1] = uint8_t(b1);
        p[2] = uint8_t(b0);
    }
}

// The header's size, read before libpng allocates anything, so an oversized picture costs one
// log line and no memory. Streams without a readable header are left to libpng to refuse.
static bool headerWithinLimits(const uint8_t* data, uint64_t size)
{
    if (size < 24 || std::memcmp(data + 12, "IHDR", 4) != 0)
        return true;
    auto be32 = [](const uint8_t* p) {
        return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
    };
    const uint64_t w = be32(data + 16), h = be32(data + 20);
    if (w <= uint64_t(ZImage::MAX_SIDE) && h <= uint64_t(ZImage::MAX_SIDE) && w * h <= uint64_t(ZImage::MAX_PIXELS))
        return true;
    ZLog::write("PNG: image too large (%llu x %llu)", static_cast<unsigned long long>(w),
                static_cast<unsigned long long>(h));
    return false;
}

// libpng sizes a chunk's buffer from the length its header claims, before reading the data, and
// the chunk allocation limit does not cover every kind of chunk: a few bytes could ask for
// gigabytes. Walks the chunk headers up to IEND and refuses a stream whose chunk claims more
// bytes than are left. Streams without the signature are left to libpng to refuse.
static bool chunksFitTheData(const uint8_t* data, uint64_t size)
{
    static const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 8 || std::memcmp(data, signature, 8) != 0)
        return true;
    uint64_t pos = 8;
    while (pos < size) {
        const uint64_t left = size - pos;
        if (left < 12) {
            ZLog::write("PNG: chunk header cut short at byte %llu", static_cast<unsigned long long>(pos));
            return false;
        }
        const uint64_t length = (uint32_t(data[pos]) << 24) | (uint32_t(data[pos + 1]) << 16) |
                                (uint32_t(data[pos + 2]) << 8) | data[pos + 3];
        if (length > left - 12) {
            ZLog::write("PNG: chunk at byte %llu claims %llu bytes, %llu are left",
                        static_cast<unsigned long long>(pos), static_cast<unsigned long long>(length),
                        static_cast<unsigned long long>(left - 12));
            return false;
        }
        if (std::memcmp(data + pos + 4, "IEND", 4) == 0)
            break;
        pos += 12 + length;
    }
    return true;
}

namespace {

// Every read comes from the handler's memory buffer, every library message goes to the log.
void readThroughHandler(png_structp png, ZImageHandlerPng* handler)
{
    png_set_read_fn(png, handler, &ZImageHandlerPng::readMemory);
    png_set_error_fn(png, handler, &ZImageHandlerPng::onError,
                     &ZImageHandlerPng::onWarning);
    // Refused in the header, before any row memory exists.
    png_set_user_limits(png, ZImage::MAX_SIDE, ZImage::MAX_SIDE);
    png_set_chunk_malloc_max(png, 8u << 20);
}

// Asks libpng for 8-bit RGB or RGBA rows of four bytes a pixel; false (logged) for layouts the
// image cannot hold. *hasAlpha tells whether the picture keeps its own alpha.
bool requestRgbaRows(png_structp png, png_infop info, bool* hasAlpha)
{
    const int colourType = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    const bool hasTrns = png_get_valid(png, info, PNG_INFO_tRNS) != 0;
    png_set_strip_16(png);
    png_set_packing(png);
    int channels = 0;
    switch (colourType) {
    case PNG_COLOR_TYPE_GRAY:
        if (depth < 8)
            png_set_expand_gray_1_2_4_to_8(png);
        png_set_gray_to_rgb(png);
        channels = 3;
        break;
    case PNG_COLOR_TYPE_PALETTE:
        png_set_palette_to_rgb(png);
        channels = 3;
        break;
    case PNG_COLOR_TYPE_RGB:
        channels = 3;
        break;
    case PNG_COLOR_TYPE_GRAY_ALPHA:
        channels = 2;
        break;
    default:
        channels = 4;
        break;
    }
    if (hasTrns && channels == 3) {
        png_set_tRNS_to_alpha(png);
        channels = 4;
    }
    if (channels != 3 && channels != 4) {
        ZLog::write("PNG: unsupported number of channels (%d)", channels);
        return false;
    }
    *hasAlpha = channels == 4;
    // Opaque rows get their alpha byte from libpng, so every row lands straight in the pixels.
    if (!*hasAlpha)
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

// After the transforms: false (logged) unless every row is width pixels of 8-bit RGBA.
bool rowsAreRgba8(png_structp png, png_infop info, png_uint_32 width)
{
    const int outDepth = png_get_bit_depth(png, info);
    if (outDepth != 8) {
        ZLog::write("PNG: unsupported bit depth (%d)", outDepth);
        return false;
    }
    const size_t rowBytes = png_get_rowbytes(png, info);
    if (rowBytes != size_t(width) * 4) {
        ZLog::write("PNG: unsupported number of channels (%d)", int(png_get_channels(png, info)));
        return false;
    }
    return true;
}

// CgBI pixels are blue-first; with alpha they are also premultiplied.
void convertCgbiPixels(uint32_t* pixels, png_uint_32 width, png_uint_32 height, bool hasAlpha)
{
    if (hasAlpha) {
        for (png_uint_32 y = 0; y < height; ++y)
            convertCgbiRow(pixels + size_t(y) * width, int32_t(width));
        return;
    }
    uint8_t* p = reinterpret_cast<uint8_t*>(pixels);
    for (size_t i = 0, n = size_t(width) * height; i < n; ++i, p += 4) {
        const uint8_t t = p[0];
        p[0] = p[2];
        p[2] = t;
    }
}

}  // namespace

bool ZImageHandlerPng::decodeStream(const uint8_t* data, uint64_t size, bool cgbi, ZImage* image)
{
    if (!headerWithinLimits(data, size) || !chunksFitTheData(data, size))
        return false;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) {
        ZLog::write("PNG: z_png_create_read_struct failed to initialize for decoding");
        return false;
    }
    m_png = png;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        ZLog::write("PNG: z_png_create_info_struct failed to initialize for decoding");
        releaseDecode();
        return false;
    }
    m_info = info;
    // Every libpng call below, helpers included, may come back here.
    if (setjmp(png_jmpbuf(png))) {
        releaseDecode();
        return false;
    }
    m_buffer = const_cast<uint8_t*>(data);
    m_size = size;
    m_position = 0;
    readThroughHandler(png, this);

    png_read_info(png, info);
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    if (uint64_t(width) * height > uint64_t(ZImage::MAX_PIXELS))
        png_error(png, "Image too large");
    bool hasAlpha = false;
    if (!requestRgbaRows(png, info, &hasAlpha) || !rowsAreRgba8(png, info, width)) {
        releaseDecode();
        return false;
    }

    // Held in fields so that releaseDecode frees them if libpng fails while reading.
    m_pixels = new uint32_t[size_t(width) * height];
    m_rows = new uint8_t*[height];
    for (png_uint_32 y = 0; y < height; ++y)
        m_rows[y] = reinterpret_cast<uint8_t*>(m_pixels + size_t(y) * width);
    png_read_image(png, m_rows);
    png_read_end(png, info);
    if (cgbi)
        convertCgbiPixels(m_pixels, width, height, hasAlpha);

    uint32_t* pixels = m_pixels;
    m_pixels = nullptr;
    releaseDecode();
    image->setImage(int32_t(width), int32_t(height), hasAlpha, pixels);
    return true;
}

void ZImageHandlerPng::releaseEncode()
{
    if (m_png) {
        png_structp png = static_cast<png_structp>(m_png);
        png_infop info = static_cast<png_infop>(m_info);
        png_destroy_write_struct(&png, info ? &info : nullptr);
    }
    m_png = m_info = nullptr;
    delete[] m_rows;
    delete[] m_block;
    m_rows = nullptr;
    m_block = nullptr;
    delete[] m_buffer;
    m_buffer = nullptr;
    m_size = m_position = 0;
}

bool ZImageHandlerPng::encode(uint8_t** outBuffer, uint64_t* outSize, ZImage* image, int32_t)
{
    if (!outBuffer || !outSize || !image)
        return false;
    const int32_t width = image->getWidth(), height = image->getHeight();
    const uint32_t* pixels = image->getPixels();
    if (width <= 0 || height <= 0 || !pixels || width > ZImage::MAX_SIDE || height > ZImage::MAX_SIDE) {
        std::fprintf(stderr, "PNG: cannot encode an image of %d x %d\n", width, height);
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) {
        ZLog::write("PNG: z_png_create_write_struct failed to initialize for encoding");
        return false;
    }
    m_png = png;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        ZLog::write("PNG: z_png_create_info_struct failed to initialize for encoding");
        releaseEncode();
        return false;
    }
    m_info = info;
    if (setjmp(png_jmpbuf(png))) {
        releaseEncode();
        return false;
    }
    // Worst case of stored blocks plus headers; 64-bit so large images cannot wrap.
    m_size = uint64_t(width) * uint64_t(height) * 3 * 2 + 4096;
    m_buffer = new uint8_t[m_size];
    m_position = 0;
    png_set_write_fn(png, this, &ZImageHandlerPng::writeMemory, nullptr);

    const bool alpha = image->hasAlpha();
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    png_set_packing(png);

    const size_t channels = alpha ? 4 : 3;
    const size_t stride = size_t(width) * channels;
    m_block = new uint8_t[stride * size_t(height)];
    m_rows = new uint8_t*[size_t(height)];
    for (int32_t y = 0; y < height; ++y) {
        uint8_t* row = m_block + stride * size_t(y);
        m_rows[y] = row;
        const uint8_t* src = reinterpret_cast<const uint8_t*>(pixels + size_t(y) * size_t(width));
        if (alpha) {
            std::memcpy(row, src, stride);
        } else {
            for (int32_t x = 0; x < width; ++x, src += 4, row += 3) {
                row[0] = src[0];
                row[1] = src[1];
                row[2] = src[2];
            }
        }
    }
    png_write_image(png, m_rows);
    png_write_end(png, info);

    *outBuffer = m_buffer;
    *outSize = m_position;
    m_buffer = nullptr;
    releaseEncode();
    return true;
}
