// GIF reader. Every header, label and size byte is read only after a bounds check; the canvas
// is capped like every other decoder's before it is allocated; the LZW decoder never writes
// its table at or beyond 4096 entries and never places a pixel outside the image rectangle.
#include "ZImageHandlerGif.h"

#include <cstring>

#include "ZLog.h"

namespace {

inline uint32_t rgb(uint32_t r, uint32_t g, uint32_t b)
{
    return r | (g << 8) | (b << 16) | 0xFF000000u;
}

inline uint32_t le16(const uint8_t* p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8);
}

void applyTable(uint32_t* palette, const uint8_t* table, uint32_t entries)
{
    for (uint32_t i = 0; i < entries; ++i, table += 3)
        palette[i] = rgb(table[0], table[1], table[2]);
}

// Where the decoded pixels go: image rows in the file's order (the four interlace passes, or
// top to bottom), each row of the image rectangle filled from the left.
class PixelSink {
public:
    PixelSink(uint32_t* canvas, uint32_t canvasWidth, uint32_t left, uint32_t top, uint32_t width, uint32_t height,
              bool interlaced, const uint32_t* palette)
        : m_canvas(canvas + size_t(top) * canvasWidth + left), m_canvasWidth(canvasWidth), m_width(width),
          m_height(height), m_step(interlaced ? 8 : 1), m_palette(palette)
    {
        m_rowPixels = m_canvas;
    }

    bool full() const { return m_done; }

    // Places count indices; answers false once the image is full (the rest is dropped).
    bool place(const uint8_t* indices, uint32_t count)
    {
        while (count > 0 && !m_done) {
            uint32_t n = m_width - m_column;
            if (n > count)
                n = count;
            uint32_t* out = m_rowPixels + m_column;
            for (uint32_t i = 0; i < n; ++i)
                out[i] = m_palette[indices[i]];
            indices += n;
            count -= n;
            m_column += n;
            if (m_column == m_width)
                nextRow();
        }
        return !m_done;
    }

private:
    void nextRow()
    {
        static const uint32_t kStart[4] = {0, 4, 2, 1};
        static const uint32_t kStep[4] = {8, 8, 4, 2};
        m_column = 0;
        m_row += m_step;
        while (m_row >= m_height) {
            if (m_step == 1 || m_pass == 3) {
                m_done = true;
                return;
            }
            ++m_pass;
            m_row = kStart[m_pass];
            m_step = kStep[m_pass];
        }
        m_rowPixels = m_canvas + size_t(m_row) * m_canvasWidth;
    }

    uint32_t* m_canvas;
    uint32_t m_canvasWidth, m_width, m_height;
    uint32_t m_step;
    const uint32_t* m_palette;
    uint32_t* m_rowPixels = nullptr;
    uint32_t m_row = 0, m_column = 0, m_pass = 0;
    bool m_done = false;
};

// The code size back at its start, as at the beginning of the data and after a clear code.
void restartCodes(uint32_t initialSize, uint32_t* codeSize, uint32_t* maxCode)
{
    *codeSize = initialSize;
    *maxCode = (1u << initialSize) - 1;
}

// Codes grow by a bit once the table's next entry needs it, up to 12 bits; a full table keeps
// 12-bit codes until the stream clears it.
void widenCodes(uint32_t next, uint32_t* codeSize, uint32_t* maxCode)
{
    if (next > *maxCode && *codeSize < 12) {
        ++*codeSize;
        *maxCode = (1u << *codeSize) - 1;
    }
}

// The decoder's string table and the stack its strings are spelled on.
struct LzwTable {
    const uint16_t* prefix;
    const uint8_t* suffix;
    uint8_t* stack;
    uint32_t clearCode;
};

// Spells code's string backwards at the top of the stack; *start receives the index of its
// first byte, so the string is stack[*start .. MAX_CODES). The code equal to next is the
// previous string plus its own first byte. A chain as long as the stack can only come from a
// corrupt table: false.
bool spellCode(const LzwTable& table, uint32_t code, uint32_t next, uint32_t previous, uint8_t previousFirst,
               uint32_t* start)
{
    uint32_t top = ZImageHandlerGif::MAX_CODES;
    uint32_t walk = code;
    if (code == next) {
        table.stack[--top] = previousFirst;
        walk = previous;
    }
    while (walk >= table.clearCode) {
        if (top == 0)
            return false;
        table.stack[--top] = table.suffix[walk];
        walk = table.prefix[walk];
    }
    if (top == 0)
        return false;
    table.stack[--top] = uint8_t(walk & 0xFF);
    *start = top;
    return true;
}

}  // namespace

bool ZImageHandlerGif::encode(uint8_t**, uint64_t*, ZImage*, int32_t)
{
    ZLog::write("GIF: encoding isn't supported");
    return false;
}

// The next code of the current size from the sub-blocks. A sub-block of length 0 ends the
// image data, as does the end of the file.
bool ZImageHandlerGif::readCode(uint32_t* code)
{
    while (m_bitCount < m_codeSize) {
        if (m_blockLeft == 0) {
            if (m_position >= m_dataEnd || *m_position == 0) {
                m_end = true;
                return false;
            }
            m_blockLeft = *m_position++;
        }
        if (m_position >= m_dataEnd) {
            m_end = true;
            return false;
        }
        m_bitBuffer |= uint64_t(*m_position++) << m_bitCount;
        m_bitCount += 8;
        --m_blockLeft;
    }
    *code = uint32_t(m_bitBuffer) & ((1u << m_codeSize) - 1);
    m_bitBuffer >>= m_codeSize;
    m_bitCount -= m_codeSize;
    return true;
}

void ZImageHandlerGif::decodeLzw(const uint8_t* data, const uint8_t* end, const uint32_t* palette, uint32_t* canvas,
                                 uint32_t canvasWidth, uint32_t, uint32_t left, uint32_t top, uint32_t width,
                                 uint32_t height, bool interlaced)
{
    m_end = false;
    m_bitCount = 0;
    m_bitBuffer = 0;
    m_blockLeft = 0;
    std::memset(m_prefix, 0, sizeof m_prefix);
    std::memset(m_suffix, 0, sizeof m_suffix);
    if (data >= end || width == 0 || height == 0)
        return;
    const uint32_t minSize = data[0];
    if (minSize > MAX_MIN_CODE_SIZE)
        return;  // refused by the caller already
    m_position = data + 1;
    m_dataEnd = end;
    m_initialCodeSize = minSize + 1;
    m_clearCode = 1u << minSize;
    const uint32_t endCode = m_clearCode + 1;
    restartCodes(m_initialCodeSize, &m_codeSize, &m_maxCode);
    uint32_t next = m_clearCode + 2;

    PixelSink sink(canvas, canvasWidth, left, top, width, height, interlaced, palette);
    const LzwTable table = {m_prefix, m_suffix, m_stack, m_clearCode};
    bool first = true;  // at the start and after every clear code
    uint32_t previous = 0;
    uint8_t previousFirst = 0;
    uint32_t code = 0;
    while (!sink.full() && readCode(&code)) {
        if (code == m_clearCode) {
            restartCodes(m_initialCodeSize, &m_codeSize, &m_maxCode);
            next = m_clearCode + 2;
            first = true;
            continue;
        }
        if (code == endCode)
            break;
        if (first) {
            // Only a root code can follow a clear code: nothing else is in the table yet.
            if (code > m_clearCode) {
                ZLog::write("GIF: invalid LZW code");
                break;
            }
            const uint8_t byte = uint8_t(code & 0xFF);
            sink.place(&byte, 1);
            previous = code;
            previousFirst = byte;
            first = false;
            continue;
        }
        // A code may name the entry about to be made, never one past it or past a full table.
        if (code > next || (code == next && next >= MAX_CODES)) {
            ZLog::write("GIF: invalid LZW code");
            break;
        }
        uint32_t start = 0;
        if (!spellCode(table, code, next, previous, previousFirst, &start)) {
            ZLog::write("GIF: stack overflow");
            break;
        }
        const uint8_t firstByte = m_stack[start];
        sink.place(m_stack + start, MAX_CODES - start);
        if (next < MAX_CODES) {
            m_prefix[next] = uint16_t(previous);
            m_suffix[next] = firstByte;
            ++next;
            widenCodes(next, &m_codeSize, &m_maxCode);
        }
        previous = code;
        previousFirst = firstByte;
    }
}

bool ZImageHandlerGif::decode(const uint8_t* data, uint64_t size, ZImage* image)
{
    if (!data || size < 13 || std::memcmp(data, "GIF", 3) != 0)
        return false;
    uint32_t palette[256];
    for (uint32_t i = 0; i < 256; ++i)
        palette[i] = rgb(i, i, i);
    const uint32_t screenWidth = le16(data + 6), screenHeight = le16(data + 8);
    const uint32_t screenFlags = data[10];
    const uint32_t background = data[11];
    uint64_t pos = 13;
    if (screenFlags & 0x80) {
        const uint32_t entries = 2u << (screenFlags & 7);
        if (size - 13 < uint64_t(entries) * 3 + 13)
            return false;
        applyTable(palette, data + pos, entries);
        pos += uint64_t(entries) * 3;
    }
    while (pos < size) {
        const uint8_t block = data[pos];
        if (block == 0x21) {
            if (size - pos < 2)
                return false;
            if (data[pos + 1] == 0xF9) {
                if (size - pos < 3)
                    return false;
                pos += uint64_t(data[pos + 2]) + 4;
            } else {
                pos += 2;
                while (pos < size) {
                    const uint32_t length = data[pos++];
                    if (length == 0)
                        break;
                    pos += length;
                }
            }
            if (pos >= size)
                return false;
            continue;
        }
        if (block != 0x2C)
            return false;  // the trailer or anything unknown: no image
        if (size - pos < 10)
            return false;
        const uint8_t* d = data + pos;
        const uint32_t left = le16(d + 1), top = le16(d + 3), width = le16(d + 5), height = le16(d + 7);
        const uint32_t flags = d[9];
        pos += 10;
        if (flags & 0x80) {
            const uint32_t entries = 2u << (flags & 7);
            if (size - pos < uint64_t(entries) * 3 + 13)
                return false;
            applyTable(palette, data + pos, entries);
            pos += uint64_t(entries) * 3;
        }
        if (pos < size && data[pos] > MAX_MIN_CODE_SIZE) {
            ZLog::write("GIF: unsupported LZW code size of %d", int(data[pos]));
            return false;
        }
        const uint32_t canvasWidth = screenWidth > left + width ? screenWidth : left + width;
        const uint32_t canvasHeight = screenHeight > top + height ? screenHeight : top + height;
        if (canvasWidth > uint32_t(ZImage::MAX_SIDE) || canvasHeight > uint32_t(ZImage::MAX_SIDE) ||
            uint64_t(canvasWidth) * canvasHeight > uint64_t(ZImage::MAX_PIXELS)) {
            ZLog::write("GIF: image too large (%u x %u)", canvasWidth, canvasHeight);
            return false;
        }
        const size_t count = size_t(canvasWidth) * canvasHeight;
        uint32_t* canvas = new uint32_t[count];
        const uint32_t fill = palette[background];
        for (size_t i = 0; i < count; ++i)
            canvas[i] = fill;
        // An image without rows or columns has nothing to decode.
        if (width != 0 && height != 0)
            decodeLzw(data + pos, data + size, palette, canvas, canvasWidth, canvasHeight, left, top, width, height,
                      (flags & 0x40) != 0);
        image->setImage(int32_t(canvasWidth), int32_t(canvasHeight), false, canvas);
        return true;
    }
    return false;
}
