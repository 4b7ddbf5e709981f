// The character set every TrueType face renders into its atlas: by default 32-255 and U+FFFD;
// a program that draws other characters names them before it makes its faces.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

#include "ZTrueText.h"

int64_t ZTrueText::s_codes[MAX_CHARACTERS];
// s_count starts at -1 to mean that no set has been chosen yet. ensureCharacterSet fills in the
// default only in that case, so a set given earlier to setCharacterSet is kept.
int64_t ZTrueText::s_count = -1;
int64_t ZTrueText::s_lookupPages = 0;
int64_t ZTrueText::s_defaultEncoding = Z_TEXT_ENCODING_8BIT;

namespace {
// This is one past the highest Unicode code. The marked bitmap keeps one bit for each code below
// it, 0x110000 / 8 = 139264 bytes, so each repeated character is caught in constant time.
const int64_t CODE_LIMIT = 0x110000;
const int64_t REPLACEMENT = 0xFFFD;
const int64_t BYTE_ORDER_MARK = 0xFEFF;
} // namespace

bool ZTrueText::setCharacterSet(int64_t count, const void* const* strings, int64_t encoding)
{
    if (encoding < Z_TEXT_ENCODING_8BIT || encoding > Z_TEXT_ENCODING_64BIT)
        return false;
    uint8_t* marked = new (std::nothrow) uint8_t[CODE_LIMIT / 8];
    if (!marked)
        return false;
    std::memset(marked, 0, CODE_LIMIT / 8);
    s_count = 0;
    // A named set always begins with U+FFFD and the codes 32 to 127. The default set runs to 255
    // instead. These codes are marked, so strings that repeat them add nothing. U+FFFD is skipped
    // below so that it cannot appear twice.
    s_codes[s_count++] = REPLACEMENT;
    for (int64_t c = 32; c <= 127; ++c) {
        s_codes[s_count++] = c;
        marked[c >> 3] |= static_cast<uint8_t>(1u << (c & 7));
    }
    s_defaultEncoding = encoding;
    bool ok = true;
    for (int64_t s = 0; strings && s < count; ++s) {
        const void* text = strings[s];
        if (!text)
            continue;
        int64_t index = 0;
        for (;;) {
            int64_t c = decodeChar(static_cast<int32_t>(encoding), text, &index, true);
            // A decoded code of 0 ends each string.
            if (c == 0)
                break;
            if (c < 32 || c >= CODE_LIMIT || c == BYTE_ORDER_MARK || c == REPLACEMENT)
                continue;
            if (marked[c >> 3] & (1u << (c & 7)))
                continue;
            marked[c >> 3] |= static_cast<uint8_t>(1u << (c & 7));
            // Once MAX_CHARACTERS is reached, further new characters are dropped and the call
            // answers false. The codes that fit are still sorted and used.
            if (s_count < MAX_CHARACTERS)
                s_codes[s_count++] = c;
            else
                ok = false;
        }
    }
    delete[] marked;
    sortCharacterSet();
    return ok;
}

void ZTrueText::sortCharacterSet()
{
    if (s_count <= 0) {
        s_lookupPages = 0;
        return;
    }
    // s_lookupPages counts the distinct blocks of 2048 codes (code >> 11). For example, the
    // default 32 to 255 plus 0xFFFD falls in blocks 0 and 31, which gives 2.
    std::sort(s_codes, s_codes + s_count);
    s_lookupPages = 1;
    for (int64_t i = 1; i < s_count; ++i)
        if ((s_codes[i] >> 11) != (s_codes[i - 1] >> 11))
            ++s_lookupPages;
}

void ZTrueText::ensureCharacterSet()
{
    if (s_count != -1)
        return;
    s_count = 0;
    s_codes[s_count++] = REPLACEMENT;
    for (int64_t c = 32; c <= 255; ++c)
        s_codes[s_count++] = c;
    s_defaultEncoding = Z_TEXT_ENCODING_8BIT;
    sortCharacterSet();
}

void ZTrueText::describeCharacterSet(char* out, size_t outSize)
{
    if (!out || outSize == 0)
        return;
    size_t used = 0;
    auto append = [&](const char* format, long value) {
        // snprintf answers the length it wanted to write, so used is clamped to outSize - 1. Once
        // the buffer is full, later appends do nothing and the text ends cut but terminated.
        if (used + 1 >= outSize)
            return;
        int n = std::snprintf(out + used, outSize - used, format, value);
        if (n > 0)
            used = std::min(outSize - 1, used + static_cast<size_t>(n));
    };
    out[0] = 0;
    append("%ld\n", static_cast<long>(s_count));
    for (int64_t i = 0; i < s_count; ++i)
        append("%lX\n", static_cast<long>(static_cast<uint32_t>(s_codes[i])));
}

int64_t ZTrueText::getCharacterCount() { return s_count; }
const int64_t* ZTrueText::getCharacterCodes() { return s_codes; }
int64_t ZTrueText::getCharacterLookupPages() { return s_lookupPages; }
