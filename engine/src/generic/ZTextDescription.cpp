// The "%ztext" font description format and the numbering of page files.
//
// A description is a text file: "%ztext 1 <pages> <glyphs>", then one line per glyph with ten
// decimal integers: code x1 y1 x2 y2 advance height page xOffset yOffset. Lines end in LF, CR or
// CR LF; the reader passes over blank lines. It parses a terminated copy of the file, reads at
// most as many glyph lines as the file holds, and refuses negative or inverted rectangles and
// pages outside 0-7.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "ZLog.h"
#include "ZText.h"
#include "ZTextFileWrite.h"

namespace {

const size_t MAX_DESCRIPTION_BYTES = 4 * 1024 * 1024;
const int64_t MAX_GLYPHS = 65536;
const int64_t NUMBER_LIMIT = 4000000000000000000LL;

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

// One "%ld" of the reader: blanks, an optional sign, decimal digits (held at a safe bound
// instead of overflowing). False, and p unchanged, when no number stands there.
bool readNumber(const char*& p, const char* end, int64_t* out)
{
    const char* q = p;
    while (q < end && std::isspace(static_cast<unsigned char>(*q)))
        ++q;
    bool negative = false;
    if (q < end && (*q == '-' || *q == '+')) {
        negative = (*q == '-');
        ++q;
    }
    if (q >= end || !std::isdigit(static_cast<unsigned char>(*q)))
        return false;
    int64_t v = 0;
    while (q < end && std::isdigit(static_cast<unsigned char>(*q))) {
        if (v < NUMBER_LIMIT / 10)
            v = v * 10 + (*q - '0');
        else
            v = NUMBER_LIMIT;
        ++q;
    }
    *out = negative ? -v : v;
    p = q;
    return true;
}

// Reads up to count numbers; those not present stay 0.
void readNumbers(const char* p, const char* end, int64_t* values, int count)
{
    for (int i = 0; i < count; ++i)
        values[i] = 0;
    for (int i = 0; i < count; ++i)
        if (!readNumber(p, end, &values[i]))
            return;
}

int16_t low16(int64_t v) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(v) & 0xFFFFu)); }

// Number of glyph lines left: runs of bytes other than CR and LF.
int64_t countLines(const char* p, const char* end)
{
    int64_t lines = 0;
    bool inLine = false;
    for (; p < end; ++p) {
        bool lineByte = !isLineEnd(*p);
        if (lineByte && !inLine)
            ++lines;
        inLine = lineByte;
    }
    return lines;
}

} // namespace

ZTextGlyph* ZText::parseFontDescription(const char* path, const uint8_t* data, size_t size, int64_t* outPages,
                                        int64_t* outGlyphs)
{
    if (!path)
        path = "";
    if (!data || size < 8 || std::memcmp(data, "%ztext ", 7) != 0) {
        ZLog::write("ZText: '%s' is not a font description, ERROR", path);
        return nullptr;
    }
    if (size > MAX_DESCRIPTION_BYTES) {
        ZLog::write("ZText: '%s' is too large for a font description, ERROR", path);
        return nullptr;
    }
    const char* text = reinterpret_cast<const char*>(data);
    const char* end = text + size;

    // Header: version, pages, glyphs, read from the first line only.
    const char* p = text + 7;
    const char* lineEnd = p;
    while (lineEnd < end && !isLineEnd(*lineEnd))
        ++lineEnd;
    int64_t header[3];
    readNumbers(p, lineEnd, header, 3);
    if (header[0] != 1) {
        ZLog::write("ZText: '%s' has font description version %ld, ERROR", path, static_cast<long>(header[0]));
        return nullptr;
    }
    p = lineEnd;
    while (p < end && isLineEnd(*p))
        ++p;

    int64_t glyphs = header[2] < 0 ? 0 : header[2];
    int64_t lines = countLines(p, end);
    if (glyphs > lines)
        glyphs = lines;
    if (glyphs > MAX_GLYPHS)
        glyphs = MAX_GLYPHS;

    ZTextGlyph* table = new (std::nothrow) ZTextGlyph[glyphs + 1];
    if (!table) {
        ZLog::write("ZText: '%s': out of memory, ERROR", path);
        return nullptr;
    }
    std::memset(table, 0, sizeof(ZTextGlyph) * static_cast<size_t>(glyphs + 1));

    for (int64_t g = 0; g < glyphs && p < end; ++g) {
        // A glyph line is read from its first LINE_SIZE - 1 characters.
        const char* stop = p;
        while (stop < end && !isLineEnd(*stop))
            ++stop;
        const char* cut = (stop - p > LINE_SIZE - 1) ? p + (LINE_SIZE - 1) : stop;
        int64_t v[10];
        readNumbers(p, cut, v, 10);
        p = stop;
        while (p < end && isLineEnd(*p))
            ++p;

        ZTextGlyph& r = table[g];
        r.code = v[0];
        r.x1 = low16(v[1]);
        r.y1 = low16(v[2]);
        r.x2 = low16(v[3]);
        r.y2 = low16(v[4]);
        r.advance = low16(v[5]);
        r.height = low16(v[6]);
        r.page = v[7];
        r.xOffset = v[8];
        r.yOffset = v[9];
        if (r.x1 < 0 || r.y1 < 0 || r.x2 < r.x1 || r.y2 < r.y1 || r.page < 0 || r.page >= MAX_PAGES) {
            ZLog::write("ZText: '%s': bad glyph record %ld, ERROR", path, static_cast<long>(g + 1));
            delete[] table;
            return nullptr;
        }
    }
    if (outPages)
        *outPages = header[1];
    if (outGlyphs)
        *outGlyphs = header[2] < 0 ? 0 : header[2];
    return table;
}

bool ZText::writeFontDescription(const char* path, int64_t pages, const ZTextGlyph* glyphs, int64_t count)
{
    std::string out;
    char line[512];
    std::snprintf(line, sizeof line, "%%ztext 1 %ld %ld\n", static_cast<long>(pages), static_cast<long>(count));
    out += line;
    for (int64_t i = 0; i < count; ++i) {
        const ZTextGlyph& g = glyphs[i];
        std::snprintf(line, sizeof line, "%ld %ld %ld %ld %ld %ld %ld %ld %ld %ld\n", static_cast<long>(g.code),
                      static_cast<long>(g.x1), static_cast<long>(g.y1), static_cast<long>(g.x2),
                      static_cast<long>(g.y2), static_cast<long>(g.advance), static_cast<long>(g.height),
                      static_cast<long>(g.page), static_cast<long>(g.xOffset), static_cast<long>(g.yOffset));
        out += line;
    }
    return ZTextFileWrite::replaceFile(path, out.data(), out.size());
}

bool ZText::nextFileName(char* name)
{
    if (!name)
        return false;
    size_t len = strnlen(name, NAME_SIZE);
    if (len >= NAME_SIZE)
        return false;
    // Only the file name is numbered: a '.' or digits in a folder name do not count.
    size_t nameStart = 0;
    for (size_t i = 0; i < len; ++i)
        if (name[i] == '/')
            nameStart = i + 1;
    size_t dot = len;
    for (size_t i = len; i > nameStart; --i)
        if (name[i - 1] == '.') {
            dot = i - 1;
            break;
        }
    size_t runStart = dot;
    while (runStart > nameStart && std::isdigit(static_cast<unsigned char>(name[runStart - 1])))
        --runStart;
    size_t runLength = dot - runStart;
    if (runLength > 8)
        return false;
    long value = 1;
    if (runLength > 0) {
        value = 0;
        for (size_t i = runStart; i < dot; ++i)
            value = value * 10 + (name[i] - '0');
    }
    char number[16];
    int digits = std::snprintf(number, sizeof number, "%ld", value + 1);
    if (digits <= 0 || digits > 8)
        return false;
    if (len - runLength + static_cast<size_t>(digits) > NAME_SIZE - 1)
        return false;
    std::memmove(name + runStart + digits, name + dot, len - dot + 1);
    std::memcpy(name + runStart, number, static_cast<size_t>(digits));
    return true;
}
