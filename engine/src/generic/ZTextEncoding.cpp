// Character access for the engine's six text encodings. Units are loaded with memcpy, so a
// string may start at any address. Every walk stops at the string's terminator going forward
// and at unit 0 going backward: nothing outside the string and its terminator is read.
#include "ZTextEncoding.h"

#include <cstring>

namespace {

// These two ranges are the UTF-16 surrogate halves; decodeForward pairs them for 32-bit and both
// UTF-16 encodings, and encodeUnits splits code points above 0xFFFF into them.
const int64_t HIGH_FIRST = 0xD800, HIGH_LAST = 0xDBFF;
const int64_t LOW_FIRST = 0xDC00, LOW_LAST = 0xDFFF;
const int64_t REPLACEMENT = 0x3F;  // '?'

bool isHigh(int64_t v) { return v >= HIGH_FIRST && v <= HIGH_LAST; }
bool isLow(int64_t v) { return v >= LOW_FIRST && v <= LOW_LAST; }
bool isContinuation(uint8_t b) { return b >= 0x80 && b <= 0xBF; }

// The high half carries the top ten bits and the low half the bottom ten. For example, 0xD83D with
// 0xDE00 gives ((0x3D << 10) | 0x200) + 0x10000 = 0x1F600.
int64_t combinePair(int64_t high, int64_t low)
{
    return (((high - HIGH_FIRST) << 10) | (low - LOW_FIRST)) + 0x10000;
}

// A result of 0 marks an unknown encoding, and each public entry point treats that as a reason to
// do nothing or return 0 or -1.
int64_t unitSize(int64_t encoding)
{
    switch (encoding) {
    case Z_TEXT_ENCODING_8BIT:
    case Z_TEXT_ENCODING_UTF8:
        return 1;
    case Z_TEXT_ENCODING_32BIT:
        return 4;
    case Z_TEXT_ENCODING_UTF16LE:
    case Z_TEXT_ENCODING_UTF16BE:
        return 2;
    case Z_TEXT_ENCODING_64BIT:
        return 8;
    default:
        return 0;
    }
}

// One unit as a code-point value: bytes unsigned, 32-bit units sign-extended, UTF-16 units
// in the host's order whatever their order in memory.
int64_t loadUnit(int64_t encoding, const void* text, int64_t index)
{
    const uint8_t* bytes = static_cast<const uint8_t*>(text);
    switch (encoding) {
    case Z_TEXT_ENCODING_8BIT:
    case Z_TEXT_ENCODING_UTF8:
        // Index counts units, not bytes, for every encoding; the byte position is index times the
        // unit size.
        return bytes[index];
    case Z_TEXT_ENCODING_32BIT: {
        int32_t v;
        std::memcpy(&v, bytes + index * 4, 4);
        return v;
    }
    case Z_TEXT_ENCODING_UTF16LE:
        return bytes[index * 2] | (bytes[index * 2 + 1] << 8);
    case Z_TEXT_ENCODING_UTF16BE:
        return (bytes[index * 2] << 8) | bytes[index * 2 + 1];
    case Z_TEXT_ENCODING_64BIT: {
        int64_t v;
        std::memcpy(&v, bytes + index * 8, 8);
        return v;
    }
    default:
        return 0;
    }
}

void storeUnit(int64_t encoding, void* buffer, int64_t index, int64_t value)
{
    // 32-bit and 64-bit units go out in host order through memcpy, while the UTF-16 cases set each
    // byte explicitly.
    uint8_t* bytes = static_cast<uint8_t*>(buffer);
    switch (encoding) {
    case Z_TEXT_ENCODING_8BIT:
    case Z_TEXT_ENCODING_UTF8:
        bytes[index] = static_cast<uint8_t>(value);
        break;
    case Z_TEXT_ENCODING_32BIT: {
        uint32_t v = static_cast<uint32_t>(value);
        std::memcpy(bytes + index * 4, &v, 4);
        break;
    }
    case Z_TEXT_ENCODING_UTF16LE:
        bytes[index * 2] = static_cast<uint8_t>(value);
        bytes[index * 2 + 1] = static_cast<uint8_t>(value >> 8);
        break;
    case Z_TEXT_ENCODING_UTF16BE:
        bytes[index * 2] = static_cast<uint8_t>(value >> 8);
        bytes[index * 2 + 1] = static_cast<uint8_t>(value);
        break;
    case Z_TEXT_ENCODING_64BIT:
        std::memcpy(bytes + index * 8, &value, 8);
        break;
    default:
        break;
    }
}

// UTF-8 forward from i. The continuation bytes are taken as they come (no form check), but a
// 0 among them is the end of the string: the answer is 0 and the index stops on it.
int64_t decodeUtf8Forward(const uint8_t* bytes, int64_t* index)
{
    int64_t i = *index;
    uint8_t b = bytes[i];
    int extra;
    int64_t value;
    if (b < 0x80) {
        *index = i + 1;
        return b;
    }
    // The lead byte's high bits say how many continuation bytes follow, and its low bits start the
    // value: 0xC3 gives extra 1 and value 3.
    if ((b & 0xE0) == 0xC0) {
        extra = 1;
        value = b & 0x1F;
    } else if ((b & 0xF0) == 0xE0) {
        extra = 2;
        value = b & 0x0F;
    } else if ((b & 0xF8) == 0xF0) {
        extra = 3;
        value = b & 0x07;
    } else {
        *index = i + 1;
        return b;
    }
    // For 0xC3 0xA9 this gives (3 << 6) | 0x29 = 0xE9, with the index moved on by two.
    for (int k = 1; k <= extra; ++k) {
        uint8_t c = bytes[i + k];
        if (c == 0) {
            *index = i + k;
            return 0;
        }
        value = (value << 6) | (c & 0x3F);
    }
    *index = i + 1 + extra;
    return value;
}

// Only 32-bit and both UTF-16 encodings pair surrogates; 8-bit and 64-bit units come back as they
// are, one per call.
int64_t decodeForward(int64_t encoding, const void* text, int64_t* index)
{
    int64_t i = *index;
    if (encoding == Z_TEXT_ENCODING_UTF8)
        return decodeUtf8Forward(static_cast<const uint8_t*>(text), index);
    int64_t v = loadUnit(encoding, text, i);
    *index = i + 1;
    bool pairs = encoding == Z_TEXT_ENCODING_32BIT || encoding == Z_TEXT_ENCODING_UTF16LE ||
                 encoding == Z_TEXT_ENCODING_UTF16BE;
    // A high surrogate is not 0, so the next unit (at worst the terminator) is in the string.
    if (pairs && isHigh(v)) {
        int64_t next = loadUnit(encoding, text, i + 1);
        if (isLow(next)) {
            *index = i + 2;
            return combinePair(v, next);
        }
    }
    return v;
}

// At unit 0 nothing is read and 0 comes back with the index unchanged, so a backward walk ends
// there.
int64_t decodeBackward(int64_t encoding, const void* text, int64_t* index)
{
    int64_t i = *index;
    if (i <= 0)
        return 0;
    if (encoding == Z_TEXT_ENCODING_UTF8) {
        const uint8_t* bytes = static_cast<const uint8_t*>(text);
        // The walk steps back over continuation bytes to the lead byte, or to unit 0, and then
        // decodes forward from there. For 0xC3 0xA9 with index 2, p moves from 1 to 0 and the
        // result is 0xE9 with index 0.
        int64_t p = i - 1;
        while (p > 0 && isContinuation(bytes[p]))
            --p;
        int64_t at = p;
        int64_t value = decodeUtf8Forward(bytes, &at);
        *index = p;
        return value;
    }
    int64_t p = i - 1;
    int64_t v = loadUnit(encoding, text, p);
    bool utf16 = encoding == Z_TEXT_ENCODING_UTF16LE || encoding == Z_TEXT_ENCODING_UTF16BE;
    // Going backward, only the UTF-16 encodings rejoin a pair; the p > 0 check keeps the read of
    // the earlier unit inside the string.
    if (utf16 && isLow(v) && p > 0) {
        int64_t before = loadUnit(encoding, text, p - 1);
        if (isHigh(before)) {
            *index = p - 1;
            return combinePair(before, v);
        }
    }
    *index = p;
    return v;
}

// Units of character data encodeChar writes for one code point (at most two, 8 bytes).
int64_t encodeUnits(int64_t encoding, int64_t c, int64_t* units)
{
    // 8-bit output takes one byte, so anything outside 0-0xFF becomes the replacement character.
    switch (encoding) {
    case Z_TEXT_ENCODING_8BIT:
        units[0] = (c >= 0 && c <= 0xFF) ? c : REPLACEMENT;
        return 1;
    case Z_TEXT_ENCODING_32BIT:
    case Z_TEXT_ENCODING_UTF16LE:
    case Z_TEXT_ENCODING_UTF16BE:
        if (c >= 0 && c <= 0xFFFF) {
            units[0] = c;
            return 1;
        }
        // For 0x1F600: 0xF600 >> 10 = 0x3D gives 0xD83D, and 0x1F600 & 0x3FF = 0x200 gives 0xDE00.
        if (c > 0xFFFF && c <= 0x10FFFF) {
            units[0] = HIGH_FIRST | ((c - 0x10000) >> 10);
            units[1] = LOW_FIRST | (c & 0x3FF);
            return 2;
        }
        units[0] = REPLACEMENT;
        return 1;
    case Z_TEXT_ENCODING_64BIT:
        units[0] = c;
        return 1;
    default:
        return 0;
    }
}

// Code points are written in the shortest form for their range. For example, 0xE9 becomes 0xC3
// 0xA9, and negative or out-of-range values become a single replacement byte.
int64_t encodeUtf8(int64_t c, uint8_t* out)
{
    if (c < 0 || c > 0x10FFFF) {
        out[0] = static_cast<uint8_t>(REPLACEMENT);
        return 1;
    }
    if (c <= 0x7F) {
        out[0] = static_cast<uint8_t>(c);
        return 1;
    }
    if (c <= 0x7FF) {
        out[0] = static_cast<uint8_t>(0xC0 | (c >> 6));
        out[1] = static_cast<uint8_t>(0x80 | (c & 0x3F));
        return 2;
    }
    if (c <= 0xFFFF) {
        out[0] = static_cast<uint8_t>(0xE0 | (c >> 12));
        out[1] = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
        out[2] = static_cast<uint8_t>(0x80 | (c & 0x3F));
        return 3;
    }
    out[0] = static_cast<uint8_t>(0xF0 | (c >> 18));
    out[1] = static_cast<uint8_t>(0x80 | ((c >> 12) & 0x3F));
    out[2] = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
    out[3] = static_cast<uint8_t>(0x80 | (c & 0x3F));
    return 4;
}

}  // namespace

// With no matching byte-order mark the answer is 8-bit. The mark is only recognised, not skipped,
// and true comes back whenever the arguments are usable.
bool ZTextEncoding::detectEncoding(const void* data, int64_t length, int64_t* encoding)
{
    if (!data || length <= 0 || !encoding)
        return false;
    const uint8_t* b = static_cast<const uint8_t*>(data);
    *encoding = Z_TEXT_ENCODING_8BIT;
    if (length >= 3 && b[0] == 0xFF && b[1] == 0xFE)
        *encoding = Z_TEXT_ENCODING_UTF16LE;
    else if (length >= 3 && b[0] == 0xFE && b[1] == 0xFF)
        *encoding = Z_TEXT_ENCODING_UTF16BE;
    else if (length >= 4 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF)
        *encoding = Z_TEXT_ENCODING_UTF8;
    return true;
}

int64_t ZTextEncoding::decodeChar(int64_t encoding, const void* text, int64_t* index, bool forward)
{
    if (!text || !index || unitSize(encoding) == 0)
        return 0;
    return forward ? decodeForward(encoding, text, index) : decodeBackward(encoding, text, index);
}

// The character is appended at unit position *length, and *length grows by the units written. The
// caller's buffer must hold up to four more bytes for UTF-8, or two more units for the pairing
// encodings.
void ZTextEncoding::encodeChar(int64_t encoding, void* buffer, int64_t* length, int64_t codePoint)
{
    if (!buffer || !length)
        return;
    if (encoding == Z_TEXT_ENCODING_UTF8) {
        *length += encodeUtf8(codePoint, static_cast<uint8_t*>(buffer) + *length);
        return;
    }
    int64_t units[2];
    int64_t count = encodeUnits(encoding, codePoint, units);
    for (int64_t k = 0; k < count; ++k)
        storeUnit(encoding, buffer, *length + k, units[k]);
    *length += count;
}

int64_t ZTextEncoding::countChars(int64_t encoding, const void* text)
{
    if (!text || unitSize(encoding) == 0)
        return 0;
    int64_t count = 0;
    for (int64_t i = 0;; ++i) {
        int64_t v = loadUnit(encoding, text, i);
        if (v == 0)
            return count;
        // A UTF-8 character is counted at its first byte; continuation bytes add nothing.
        if (encoding == Z_TEXT_ENCODING_UTF8) {
            if (!isContinuation(static_cast<uint8_t>(v)))
                ++count;
        } else if (encoding == Z_TEXT_ENCODING_32BIT || encoding == Z_TEXT_ENCODING_UTF16LE ||
                   encoding == Z_TEXT_ENCODING_UTF16BE) {
            // A surrogate pair counts once, on its low half, because the high half is passed over.
            if (!isHigh(v))
                ++count;
        } else {
            ++count;
        }
    }
}

// The result is in units, not characters, and the terminator is not counted.
int64_t ZTextEncoding::getLength(int64_t encoding, const void* text)
{
    if (!text || unitSize(encoding) == 0)
        return 0;
    int64_t length = 0;
    while (loadUnit(encoding, text, length) != 0)
        ++length;
    return length;
}

// The result is the unit index of the n-th character. Reaching the terminator early gives -1, but
// n equal to the character count is allowed and lands on the terminator. For UTF-8 "é!", n = 1
// gives 2, n = 2 gives 3, and n = 3 gives -1.
int64_t ZTextEncoding::getCharOffset(int64_t encoding, const void* text, int64_t n)
{
    if (!text || n < 0 || unitSize(encoding) == 0)
        return -1;
    int64_t index = 0;
    for (int64_t k = 0; k < n; ++k) {
        if (decodeForward(encoding, text, &index) == 0)
            return -1;
    }
    return index;
}

// bufferSize is in bytes. The character is encoded into a scratch array first, so its size is
// known before anything moves.
void ZTextEncoding::insertChar(int64_t encoding, void* text, int64_t n, int64_t bufferSize,
                               int64_t codePoint)
{
    int64_t u = unitSize(encoding);
    if (!text || u == 0)
        return;
    int64_t offset = getCharOffset(encoding, text, n);
    if (offset < 0)
        return;
    uint8_t encoded[8];
    int64_t units = 0;
    encodeChar(encoding, encoded, &units, codePoint);
    // Total is the string's bytes plus its terminator. For UTF-16LE "ab", total is 6, and
    // inserting one character at n = 1 moves 4 bytes up by 2. That needs bufferSize of at least 9.
    int64_t total = (getLength(encoding, text) + 1) * u;
    int64_t at = offset * u;
    int64_t added = units * u;
    // The lengthened string and its terminator must be shorter than the buffer.
    if (total + added >= bufferSize)
        return;
    uint8_t* bytes = static_cast<uint8_t*>(text);
    std::memmove(bytes + at + added, bytes + at, static_cast<size_t>(total - at));
    std::memcpy(bytes + at, encoded, static_cast<size_t>(added));
}

void ZTextEncoding::deleteChar(int64_t encoding, void* text, int64_t n)
{
    int64_t u = unitSize(encoding);
    if (!text || u == 0)
        return;
    int64_t offset = getCharOffset(encoding, text, n);
    if (offset < 0)
        return;
    // End is found by decoding one character, so a surrogate pair or a multi-byte UTF-8 sequence
    // is removed whole. An n that lands on the terminator deletes nothing.
    int64_t end = offset;
    if (decodeForward(encoding, text, &end) == 0)
        return;
    int64_t total = (getLength(encoding, text) + 1) * u;
    uint8_t* bytes = static_cast<uint8_t*>(text);
    // The tail, terminator included, moves down over the deleted units.
    std::memmove(bytes + offset * u, bytes + end * u, static_cast<size_t>(total - end * u));
}
