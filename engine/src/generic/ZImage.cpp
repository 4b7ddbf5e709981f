// ZImage: pixel storage, the extension-to-type map, the handler dispatch and the two
// integer resizers used by the picture loader, the mipmap builder and the savers.
#include "ZImage.h"

#include <cctype>
#include <cstring>

#include "ZImageHandlerBmp.h"
#include "ZImageHandlerGif.h"
#include "ZImageHandlerJpg.h"
#include "ZImageHandlerPng.h"
#include "ZImageHandlerTga.h"
#include "ZLog.h"

// The pixel array is owned by the image and must come from new[].
ZImage::~ZImage()
{
    delete[] m_pixels;
}

// Takes ownership of pixels: later freePixels, resample, halve or the destructor release them with
// delete[].
void ZImage::setImage(int32_t width, int32_t height, bool hasAlpha, uint32_t* pixels)
{
    m_width = width;
    m_height = height;
    m_hasAlpha = hasAlpha;
    m_pixels = pixels;
}

void ZImage::freePixels()
{
    delete[] m_pixels;
    m_pixels = nullptr;
}

// Names are cut to 259 characters and lowercased, then only the text after the last dot is matched
// exactly: "PIC.PNG" gives TYPE_PNG, while "a.jpeg" and "dir.png/x" give TYPE_NONE.
int32_t ZImage::getImageType(const char* name)
{
    if (!name)
        return TYPE_NONE;
    char copy[260];
    std::strncpy(copy, name, 259);
    copy[259] = '\0';
    for (char* p = copy; *p; ++p)
        *p = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    const char* dot = std::strrchr(copy, '.');
    if (!dot)
        return TYPE_NONE;
    static const struct {
        const char* ext;
        int32_t type;
    } table[] = {{".bmp", TYPE_BMP}, {".tga", TYPE_TGA}, {".png", TYPE_PNG}, {".jpg", TYPE_JPEG}, {".gif", TYPE_GIF}};
    for (const auto& e : table) {
        if (std::strcmp(dot, e.ext) == 0)
            return e.type;
    }
    return TYPE_NONE;
}

// One handler per image type number; any other type has no codec.
static ZImageHandler* createHandler(int64_t type)
{
    switch (type) {
    case ZImage::TYPE_BMP:
        return new ZImageHandlerBmp();
    case ZImage::TYPE_TGA:
        return new ZImageHandlerTga();
    case ZImage::TYPE_GIF:
        return new ZImageHandlerGif();
    case ZImage::TYPE_JPEG:
        return new ZImageHandlerJpg();
    case ZImage::TYPE_PNG:
        return new ZImageHandlerPng();
    default:
        return nullptr;
    }
}

// A fresh handler is made and deleted on every call; an unknown type answers false without a log
// line.
bool ZImage::decodeImage(int64_t type, const uint8_t* data, uint64_t size)
{
    ZImageHandler* handler = createHandler(type);
    if (!handler)
        return false;
    bool ok = handler->decode(data, size, this);
    delete handler;
    return ok;
}

bool ZImage::encodeImage(int64_t type, uint8_t** outBuffer, uint64_t* outSize, int32_t quality)
{
    ZImageHandler* handler = createHandler(type);
    if (!handler)
        return false;
    bool ok = handler->encode(outBuffer, outSize, this, quality);
    delete handler;
    return ok;
}

// Averages each of the four bytes separately, rounding down: 255, 255, 255 and 0 give 191.
static inline uint32_t average4(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    uint32_t out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        uint32_t sum = ((a >> shift) & 0xFF) + ((b >> shift) & 0xFF) + ((c >> shift) & 0xFF) + ((d >> shift) & 0xFF);
        out |= (sum / 4) << shift;
    }
    return out;
}

// Samples in 16.16 fixed point around each target pixel's source position. For w = 4 and newWidth
// = 2 the step is 131072. At x = 1, xl = 1 and xr = 2, so source columns 1 and 2 are averaged. At
// x = 0, xl is -1, so the centre pixel stands in for it. Every refused size leaves the image
// unchanged.
void ZImage::resample(int32_t newWidth, int32_t newHeight)
{
    const int32_t w = m_width, h = m_height;
    if (w <= 0 || h <= 0 || newWidth <= 0 || newHeight <= 0 || !m_pixels)
        return;
    if (w == newWidth && h == newHeight)
        return;
    if (w >= 32768 || h >= 32768 || newWidth >= 32768 || newHeight >= 32768)
        return;  // outside the 16.16 range
    uint32_t* out = new uint32_t[static_cast<size_t>(newWidth) * newHeight];
    const int32_t stepX = static_cast<int32_t>((static_cast<int64_t>(w) * 65536) / newWidth);
    const int32_t stepY = static_cast<int32_t>((static_cast<int64_t>(h) * 65536) / newHeight);
    for (int32_t y = 0; y < newHeight; ++y) {
        const int32_t fy = y * stepY;
        const int32_t yc = fy >> 16, yu = (fy - 32768) >> 16, yd = (fy + 32768) >> 16;
        for (int32_t x = 0; x < newWidth; ++x) {
            const int32_t fx = x * stepX;
            const int32_t xc = fx >> 16, xl = (fx - 32768) >> 16, xr = (fx + 32768) >> 16;
            const uint32_t centre = m_pixels[static_cast<size_t>(yc) * w + xc];
            auto sample = [&](int32_t sx, int32_t sy) {
                if (sx < 0 || sx >= w || sy < 0 || sy >= h)
                    return centre;
                return m_pixels[static_cast<size_t>(sy) * w + sx];
            };
            out[static_cast<size_t>(y) * newWidth + x] =
                average4(sample(xl, yu), sample(xr, yu), sample(xl, yd), sample(xr, yd));
        }
    }
    delete[] m_pixels;
    m_pixels = out;
    m_width = newWidth;
    m_height = newHeight;
}

// A 2 x 2 box filter from the top-left corner. With an odd side the last column or row repeats
// pixel a: w = 5 and newWidth = 3 reads column 4 twice at x = 2. A smaller target reads only the
// top-left part of the source rather than shrinking all of it.
void ZImage::halve(int32_t newWidth, int32_t newHeight)
{
    const int32_t w = m_width, h = m_height;
    if (w <= 0 || h <= 0 || newWidth <= 0 || newHeight <= 0 || !m_pixels)
        return;
    if (w == newWidth && h == newHeight)
        return;
    // Each target pixel reads (2x, 2y): a larger target would read outside the source.
    if (newWidth > (w + 1) / 2 || newHeight > (h + 1) / 2)
        return;
    uint32_t* out = new uint32_t[static_cast<size_t>(newWidth) * newHeight];
    for (int32_t y = 0; y < newHeight; ++y) {
        const int32_t sy = 2 * y;
        const bool down = sy + 1 < h;
        const uint32_t* row = m_pixels + static_cast<size_t>(sy) * w;
        const uint32_t* below = down ? row + w : row;
        for (int32_t x = 0; x < newWidth; ++x) {
            const int32_t sx = 2 * x;
            const bool right = sx + 1 < w;
            const uint32_t a = row[sx];
            const uint32_t b = right ? row[sx + 1] : a;
            const uint32_t c = down ? below[sx] : a;
            const uint32_t d = (right && down) ? below[sx + 1] : a;
            out[static_cast<size_t>(y) * newWidth + x] = average4(a, b, c, d);
        }
    }
    delete[] m_pixels;
    m_pixels = out;
    m_width = newWidth;
    m_height = newHeight;
}

// Only logs; no decoder is added.
void ZImage::enableJ2kCodec()
{
    ZLog::write("Image: j2k-codec support is not compiled in, WARNING");
}
