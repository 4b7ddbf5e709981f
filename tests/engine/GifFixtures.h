// A small GIF writer for the decoder tests, fuzz seeds and benchmark: a plain LZW encoder whose
// stream can be bent in the ways real files differ (no leading clear code, clear codes in the
// middle, a table left full without a clear, no end code, short sub-blocks), and a file
// builder with global and local colour tables, extensions, interlacing and several frames.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace giffix {

struct LzwOptions {
    int minCodeSize = 8;
    bool leadingClear = true;
    int clearEvery = 0;          // a clear code after every n codes (0: only when the table is full)
    bool clearWhenFull = true;   // false keeps coding with 12-bit codes and a full table
    bool endCode = true;
    int subBlockSize = 255;
};

class BitWriter {
public:
    void put(uint32_t code, int size)
    {
        m_buffer |= uint64_t(code) << m_count;
        m_count += size;
        while (m_count >= 8) {
            bytes.push_back(uint8_t(m_buffer));
            m_buffer >>= 8;
            m_count -= 8;
        }
    }
    void flush()
    {
        if (m_count > 0)
            bytes.push_back(uint8_t(m_buffer));
        m_buffer = 0;
        m_count = 0;
    }
    std::vector<uint8_t> bytes;

private:
    uint64_t m_buffer = 0;
    int m_count = 0;
};

// The LZW codes of the indices, packed least significant bit first (no sub-blocks yet).
inline std::vector<uint8_t> lzwCodes(const std::vector<uint8_t>& indices, const LzwOptions& o)
{
    const uint32_t clear = 1u << o.minCodeSize, end = clear + 1;
    int size = o.minCodeSize + 1;
    uint32_t next = clear + 2;
    std::map<uint32_t, uint32_t> table;
    BitWriter w;
    int emitted = 0, sinceClear = 0;
    auto reset = [&]() {
        sinceClear = 0;
        table.clear();
        size = o.minCodeSize + 1;
        next = clear + 2;
    };
    if (o.leadingClear)
        w.put(clear, size);
    int32_t prefix = -1;
    for (uint8_t b : indices) {
        if (prefix < 0) {
            prefix = b;
            continue;
        }
        const uint32_t key = (uint32_t(prefix) << 8) | b;
        auto it = table.find(key);
        if (it != table.end()) {
            prefix = int32_t(it->second);
            continue;
        }
        w.put(uint32_t(prefix), size);
        ++emitted;
        ++sinceClear;
        if (next < 4096) {
            table[key] = next++;
            if (next > (1u << size) && size < 12)
                ++size;
        }
        const bool full = next >= 4096 && o.clearWhenFull;
        if (full || (o.clearEvery > 0 && emitted % o.clearEvery == 0)) {
            w.put(clear, size);
            reset();
        }
        prefix = b;
    }
    if (prefix >= 0)
        w.put(uint32_t(prefix), size);
    if (o.endCode) {
        // The decoder adds an entry for the last code too, which can widen the end code.
        if (prefix >= 0 && sinceClear > 0 && next == (1u << size) && size < 12)
            ++size;
        w.put(end, size);
    }
    w.flush();
    return w.bytes;
}

inline void appendSubBlocks(std::vector<uint8_t>& out, const std::vector<uint8_t>& bytes, int blockSize)
{
    for (size_t i = 0; i < bytes.size(); i += size_t(blockSize)) {
        const size_t n = bytes.size() - i < size_t(blockSize) ? bytes.size() - i : size_t(blockSize);
        out.push_back(uint8_t(n));
        out.insert(out.end(), bytes.begin() + long(i), bytes.begin() + long(i + n));
    }
    out.push_back(0);
}

struct Frame {
    int left = 0, top = 0, width = 0, height = 0;
    bool interlaced = false;
    std::vector<uint8_t> localTable;  // r, g, b triplets; 2^(n+1) entries or empty
    std::vector<uint8_t> indices;     // width x height, rows top to bottom
    bool transparent = false;         // a graphic control extension with a transparent index
    LzwOptions lzw;
};

struct File {
    int width = 0, height = 0;
    std::vector<uint8_t> globalTable;
    int background = 0;
    bool comment = false;  // a comment extension before the first image
    std::vector<Frame> frames;
};

inline int tableSizeField(size_t bytes)
{
    int n = 0;
    while ((2u << n) * 3 < bytes)
        ++n;
    return n;
}

// Rows in the order they are stored: the four interlace passes, or top to bottom.
inline std::vector<uint8_t> storedOrder(const Frame& f)
{
    if (!f.interlaced)
        return f.indices;
    std::vector<uint8_t> out;
    const int start[4] = {0, 4, 2, 1}, step[4] = {8, 8, 4, 2};
    for (int p = 0; p < 4; ++p)
        for (int y = start[p]; y < f.height; y += step[p])
            out.insert(out.end(), f.indices.begin() + long(y) * f.width, f.indices.begin() + long(y + 1) * f.width);
    return out;
}

inline void put16(std::vector<uint8_t>& out, int v)
{
    out.push_back(uint8_t(v & 0xFF));
    out.push_back(uint8_t((v >> 8) & 0xFF));
}

inline std::vector<uint8_t> build(const File& f)
{
    std::vector<uint8_t> out = {'G', 'I', 'F', '8', '9', 'a'};
    put16(out, f.width);
    put16(out, f.height);
    out.push_back(uint8_t(f.globalTable.empty() ? 0 : 0x80 | tableSizeField(f.globalTable.size())));
    out.push_back(uint8_t(f.background));
    out.push_back(0);
    out.insert(out.end(), f.globalTable.begin(), f.globalTable.end());
    if (f.comment) {
        const uint8_t comment[] = {0x21, 0xFE, 5, 'h', 'e', 'l', 'l', 'o', 3, 'a', 'b', 'c', 0};
        out.insert(out.end(), comment, comment + sizeof comment);
    }
    for (const Frame& fr : f.frames) {
        if (fr.transparent) {
            const uint8_t gce[] = {0x21, 0xF9, 4, 0x01, 10, 0, 3, 0};
            out.insert(out.end(), gce, gce + sizeof gce);
        }
        out.push_back(0x2C);
        put16(out, fr.left);
        put16(out, fr.top);
        put16(out, fr.width);
        put16(out, fr.height);
        uint8_t flags = fr.interlaced ? 0x40 : 0;
        if (!fr.localTable.empty())
            flags = uint8_t(flags | 0x80 | tableSizeField(fr.localTable.size()));
        out.push_back(flags);
        out.insert(out.end(), fr.localTable.begin(), fr.localTable.end());
        out.push_back(uint8_t(fr.lzw.minCodeSize));
        appendSubBlocks(out, lzwCodes(storedOrder(fr), fr.lzw), fr.lzw.subBlockSize);
    }
    out.push_back(0x3B);
    return out;
}

// A colour table of 2^bits distinct entries.
inline std::vector<uint8_t> table(int bits, int salt)
{
    std::vector<uint8_t> t;
    for (int i = 0; i < (1 << bits); ++i) {
        t.push_back(uint8_t(i));
        t.push_back(uint8_t(255 - i));
        t.push_back(uint8_t((i * 7 + salt) & 0xFF));
    }
    return t;
}

// Indices below 2^bits with runs and noise, so that strings of every length occur.
inline std::vector<uint8_t> pattern(int width, int height, int bits, uint32_t seed)
{
    std::vector<uint8_t> v(size_t(width) * height);
    const uint32_t mask = (1u << bits) - 1;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            seed = seed * 1103515245u + 12345u;
            const uint32_t noise = (seed >> 16) & mask;
            const uint32_t smooth = uint32_t((x / 3 + y / 5) & int(mask));
            v[size_t(y) * width + x] = uint8_t((seed >> 28) < 12 ? smooth : noise);
        }
    }
    return v;
}

}  // namespace giffix
