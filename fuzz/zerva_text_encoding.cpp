// Decoder walks over one text encoding, chosen at build time (FUZZ_ENCODING). The input is
// cut to whole units and copied into a block of exactly its size plus one terminator unit,
// so AddressSanitizer flags any read outside the string. Both walks must make progress and
// stay inside the string; the editing operations must stay inside their buffer.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ZTextEncoding.h"

namespace {

const int64_t ENCODING = FUZZ_ENCODING;

size_t unitSize()
{
    switch (ENCODING) {
    case Z_TEXT_ENCODING_32BIT:
        return 4;
    case Z_TEXT_ENCODING_UTF16LE:
    case Z_TEXT_ENCODING_UTF16BE:
        return 2;
    case Z_TEXT_ENCODING_64BIT:
        return 8;
    default:
        return 1;
    }
}

void check(bool condition)
{
    if (!condition)
        __builtin_trap();
}

void walks(const uint8_t* text, int64_t length)
{
    int64_t index = 0;
    int64_t characters = 0;
    for (;;) {
        int64_t before = index;
        int64_t c = ZTextEncoding::decodeChar(ENCODING, text, &index, true);
        if (c == 0)
            break;
        check(index > before && index <= length);
        ++characters;
    }
    index = length;
    while (index > 0) {
        int64_t before = index;
        ZTextEncoding::decodeChar(ENCODING, text, &index, false);
        check(index < before && index >= 0);
    }
    check(ZTextEncoding::getCharOffset(ENCODING, text, characters) >= 0);
    check(ZTextEncoding::getCharOffset(ENCODING, text, characters + 1) == -1);
    ZTextEncoding::countChars(ENCODING, text);
}

void edits(const uint8_t* text, int64_t length, const uint8_t* data, size_t size)
{
    size_t u = unitSize();
    size_t used = static_cast<size_t>(length + 1) * u;
    // Room for exactly one more character of up to 8 bytes.
    size_t bufferSize = used + 9;
    uint8_t* buffer = static_cast<uint8_t*>(std::malloc(bufferSize));
    std::memcpy(buffer, text, used);
    int64_t code = 0;
    std::memcpy(&code, data, size < sizeof code ? size : sizeof code);
    int64_t n = size > 0 ? data[size - 1] % 8 : 0;
    ZTextEncoding::insertChar(ENCODING, buffer, n, static_cast<int64_t>(bufferSize), code);
    ZTextEncoding::deleteChar(ENCODING, buffer, n);
    ZTextEncoding::deleteChar(ENCODING, buffer, 0);
    std::free(buffer);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t u = unitSize();
    size_t units = size / u;
    uint8_t* text = static_cast<uint8_t*>(std::malloc((units + 1) * u));
    std::memcpy(text, data, units * u);
    std::memset(text + units * u, 0, u);
    int64_t length = ZTextEncoding::getLength(ENCODING, text);
    check(length >= 0 && static_cast<size_t>(length) <= units);
    walks(text, length);
    edits(text, length, data, size);
    std::free(text);
    return 0;
}
