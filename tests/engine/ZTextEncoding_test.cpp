/*
 * Checks the ZTextEncoding routines on strings built byte by byte: stepping through characters
 * forward and backward, encoding with a replacement for codes that do not fit, counting characters
 * and units, finding character offsets, inserting and deleting inside a fixed buffer, and reading
 * byte order marks. Most tests are tables of cases run in a loop under SCOPED_TRACE, so a failure
 * names its case. Strings live in Text blocks of exact size, and units16 and unitsOf build 16-,
 * 32- and 64-bit unit strings from plain numbers.
 */
#include "ZTextEncoding.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Strings are built in exact-size heap blocks, so AddressSanitizer catches any read outside
// the string and its terminator.
struct Text {
    explicit Text(const std::vector<uint8_t>& bytes) : size(bytes.size())
    {
        // malloc(0) may return null, so an empty byte list still gets a one-byte block; memcpy of
        // zero bytes then copies nothing.
        data = static_cast<uint8_t*>(std::malloc(size ? size : 1));
        std::memcpy(data, bytes.data(), size);
    }
    ~Text() { std::free(data); }
    uint8_t* data;
    size_t size;
};

std::vector<uint8_t> units16(std::initializer_list<uint16_t> units, bool bigEndian)
{
    std::vector<uint8_t> bytes;
    for (uint16_t u : units) {
        // Splits each 16-bit unit into bytes in the order asked for: 0xD83D becomes D8 3D
        // big-endian and 3D D8 little-endian.
        uint8_t lo = static_cast<uint8_t>(u), hi = static_cast<uint8_t>(u >> 8);
        bytes.push_back(bigEndian ? hi : lo);
        bytes.push_back(bigEndian ? lo : hi);
    }
    return bytes;
}

template <class T>
std::vector<uint8_t> unitsOf(std::initializer_list<T> units)
{
    std::vector<uint8_t> bytes(units.size() * sizeof(T));
    // Copies the values in host byte order, so the 32- and 64-bit strings read back as the same
    // numbers on any machine.
    std::memcpy(bytes.data(), units.begin(), bytes.size());
    return bytes;
}

// After each decodeChar call, records the code and the index it leaves. Forward walks end at a
// zero code without recording it, and backward walks end once the index is 0. The guard of 64
// calls stops a decoder that never moves from looping forever.
std::vector<int64_t> walk(int64_t enc, const void* text, int64_t start, bool forward, std::vector<int64_t>* indices)
{
    std::vector<int64_t> codes;
    int64_t index = start;
    for (int guard = 0; guard < 64; ++guard) {
        if (!forward && index == 0)
            break;
        int64_t c = ZTextEncoding::decodeChar(enc, text, &index, forward);
        if (forward && c == 0)
            break;
        codes.push_back(c);
        indices->push_back(index);
    }
    return codes;
}

struct WalkCase {
    const char* name;
    int64_t enc;
    std::vector<uint8_t> bytes;  // with terminator
    std::vector<int64_t> forward;
    std::vector<int64_t> forwardIndices;
    int64_t end;  // terminator index, start of the backward walk
    std::vector<int64_t> backward;
    std::vector<int64_t> backwardIndices;
};

TEST(ZTextEncodingTest, WalksForwardAndBackward)
{
    // Forward and backward differ for 32-bit units: forward joins D83D DE00 into 0x1F600, while
    // backward returns each half alone; UTF-16 joins the pair both ways. A lone UTF-8 continuation
    // byte and lone surrogates come back as their own values, one unit each. 32-bit units read
    // signed, so -5 stays -5, and 64-bit units pass values above 0x10FFFF through.
    const WalkCase cases[] = {
        {"8-bit", Z_TEXT_ENCODING_8BIT, {0x61, 0xE9, 0x00}, {0x61, 0xE9}, {1, 2}, 2, {0xE9, 0x61}, {1, 0}},
        {"utf8 two-byte", Z_TEXT_ENCODING_UTF8, {0xC3, 0xA9, 0x00}, {0xE9}, {2}, 2, {0xE9}, {0}},
        {"utf8 four-byte", Z_TEXT_ENCODING_UTF8, {0x61, 0xF0, 0x9F, 0x98, 0x80, 0x00}, {0x61, 0x1F600}, {1, 5}, 5,
         {0x1F600, 0x61}, {1, 0}},
        {"utf8 lone continuation", Z_TEXT_ENCODING_UTF8, {0x80, 0x62, 0x00}, {0x80, 0x62}, {1, 2}, 2,
         {0x62, 0x80}, {1, 0}},
        // Only continuation bytes before the start: the walk stops at unit 0.
        {"utf8 continuations only", Z_TEXT_ENCODING_UTF8, {0xA9, 0xA9, 0x00}, {0xA9, 0xA9}, {1, 2}, 2, {0xA9},
         {0}},
        {"32-bit pair", Z_TEXT_ENCODING_32BIT, unitsOf<int32_t>({0xD83D, 0xDE00, 0}), {0x1F600}, {2}, 2,
         {0xDE00, 0xD83D}, {1, 0}},
        {"32-bit sign", Z_TEXT_ENCODING_32BIT, unitsOf<int32_t>({-5, 0}), {-5}, {1}, 1, {-5}, {0}},
        {"utf16le pair", Z_TEXT_ENCODING_UTF16LE, units16({0x41, 0xD83D, 0xDE00, 0}, false), {0x41, 0x1F600},
         {1, 3}, 3, {0x1F600, 0x41}, {1, 0}},
        {"utf16be pair", Z_TEXT_ENCODING_UTF16BE, units16({0xD83D, 0xDE00, 0x42, 0}, true), {0x1F600, 0x42},
         {2, 3}, 3, {0x42, 0x1F600}, {2, 0}},
        // A low surrogate at unit 0 has nothing before it to pair with.
        {"utf16le lone low first", Z_TEXT_ENCODING_UTF16LE, units16({0xDE00, 0x41, 0}, false), {0xDE00, 0x41},
         {1, 2}, 2, {0x41, 0xDE00}, {1, 0}},
        {"utf16le lone high", Z_TEXT_ENCODING_UTF16LE, units16({0xD83D, 0x41, 0}, false), {0xD83D, 0x41}, {1, 2},
         2, {0x41, 0xD83D}, {1, 0}},
        {"64-bit", Z_TEXT_ENCODING_64BIT, unitsOf<int64_t>({0x1F600, 0x7FFFFFFFFFFFll, 0}),
         {0x1F600, 0x7FFFFFFFFFFFll}, {1, 2}, 2, {0x7FFFFFFFFFFFll, 0x1F600}, {1, 0}},
    };
    for (const WalkCase& c : cases) {
        SCOPED_TRACE(c.name);
        Text text(c.bytes);
        std::vector<int64_t> indices;
        EXPECT_EQ(walk(c.enc, text.data, 0, true, &indices), c.forward);
        EXPECT_EQ(indices, c.forwardIndices);
        indices.clear();
        EXPECT_EQ(walk(c.enc, text.data, c.end, false, &indices), c.backward);
        EXPECT_EQ(indices, c.backwardIndices);
    }
}

TEST(ZTextEncodingTest, UtfEightZeroInsideASequenceEndsTheString)
{
    // A zero byte inside a started sequence stops the decode. It returns 0 and leaves the index on
    // the zero (1, and 2 for the four-byte start), so a forward walk ends without reading past the
    // terminator.
    Text text({0xC3, 0x00});
    int64_t index = 0;
    EXPECT_EQ(ZTextEncoding::decodeChar(Z_TEXT_ENCODING_UTF8, text.data, &index, true), 0);
    EXPECT_EQ(index, 1);
    Text four({0xF0, 0x9F, 0x00});
    index = 0;
    EXPECT_EQ(ZTextEncoding::decodeChar(Z_TEXT_ENCODING_UTF8, four.data, &index, true), 0);
    EXPECT_EQ(index, 2);
}

TEST(ZTextEncodingTest, BackwardFromTheStartAndUnknownEncodingsStayPut)
{
    Text text({0x41, 0x00});
    // Loops over every value from Z_TEXT_ENCODING_8BIT to Z_TEXT_ENCODING_64BIT. Stepping back
    // from index 0 gives 0 and leaves the index at 0 in each.
    for (int64_t enc = Z_TEXT_ENCODING_8BIT; enc <= Z_TEXT_ENCODING_64BIT; ++enc) {
        int64_t index = 0;
        EXPECT_EQ(ZTextEncoding::decodeChar(enc, text.data, &index, false), 0) << enc;
        EXPECT_EQ(index, 0) << enc;
    }
    // Values outside that range get the empty answer from every routine: 0 decoded with no move,
    // offset -1, zero counts and nothing encoded.
    for (int64_t enc : {-1ll, 6ll, 1000ll}) {
        int64_t index = 0;
        EXPECT_EQ(ZTextEncoding::decodeChar(enc, text.data, &index, true), 0) << enc;
        EXPECT_EQ(index, 0) << enc;
        EXPECT_EQ(ZTextEncoding::getCharOffset(enc, text.data, 1), -1) << enc;
        EXPECT_EQ(ZTextEncoding::countChars(enc, text.data), 0) << enc;
        EXPECT_EQ(ZTextEncoding::getLength(enc, text.data), 0) << enc;
        int64_t length = 0;
        uint8_t out[8] = {};
        ZTextEncoding::encodeChar(enc, out, &length, 0x41);
        EXPECT_EQ(length, 0) << enc;
    }
}

struct EncodeCase {
    int64_t enc;
    int64_t code;
    std::vector<uint8_t> bytes;
};

TEST(ZTextEncodingTest, EncodesAndReplacesWhatDoesNotFit)
{
    // Codes that do not fit become '?': above 0xFF or negative for 8-bit, and above 0x10FFFF for
    // UTF-8 and UTF-16 (one unit 0x003F). 32-bit units take 0x1F600 as a surrogate pair in two
    // units, and 64-bit units store 0x110000 as it is.
    const EncodeCase cases[] = {
        {Z_TEXT_ENCODING_8BIT, 0xE9, {0xE9}},
        {Z_TEXT_ENCODING_8BIT, 0x100, {'?'}},
        {Z_TEXT_ENCODING_8BIT, -1, {'?'}},
        {Z_TEXT_ENCODING_UTF8, 0x7F, {0x7F}},
        {Z_TEXT_ENCODING_UTF8, 0x7FF, {0xDF, 0xBF}},
        {Z_TEXT_ENCODING_UTF8, 0xFFFF, {0xEF, 0xBF, 0xBF}},
        {Z_TEXT_ENCODING_UTF8, 0x10FFFF, {0xF4, 0x8F, 0xBF, 0xBF}},
        {Z_TEXT_ENCODING_UTF8, 0x110000, {'?'}},
        {Z_TEXT_ENCODING_UTF16LE, 0x1F600, {0x3D, 0xD8, 0x00, 0xDE}},
        {Z_TEXT_ENCODING_UTF16BE, 0x1F600, {0xD8, 0x3D, 0xDE, 0x00}},
        {Z_TEXT_ENCODING_UTF16BE, 0x110000, {0x00, 0x3F}},
        {Z_TEXT_ENCODING_32BIT, 0x1F600, unitsOf<uint32_t>({0xD83D, 0xDE00})},
        {Z_TEXT_ENCODING_32BIT, 0x110000, unitsOf<uint32_t>({0x3F})},
        {Z_TEXT_ENCODING_64BIT, 0x110000, unitsOf<int64_t>({0x110000})},
    };
    for (const EncodeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "encoding " << c.enc << " code " << c.code);
        uint8_t out[16];
        std::memset(out, 0xCC, sizeof out);
        // out[0] stands for a unit already in the string. The 8-bit and UTF-8 cases start their
        // length at 1 to append after it; the wider encodings start at 0 and write over it.
        out[0] = 0x11;  // one unit already there
        int64_t units = c.enc == Z_TEXT_ENCODING_8BIT || c.enc == Z_TEXT_ENCODING_UTF8 ? 1 : 0;
        int64_t start = units;
        ZTextEncoding::encodeChar(c.enc, out, &units, c.code);
        // The length counts units, not bytes, so the byte span is the unit count times this size.
        // For example, UTF-16LE 0x1F600 moves the length from 0 to 2, giving the four bytes 3D D8
        // 00 DE.
        int64_t unitSize = c.enc == Z_TEXT_ENCODING_32BIT ? 4 : c.enc == Z_TEXT_ENCODING_64BIT ? 8
                           : (c.enc == Z_TEXT_ENCODING_UTF16LE || c.enc == Z_TEXT_ENCODING_UTF16BE) ? 2 : 1;
        ASSERT_EQ((units - start) * unitSize, static_cast<int64_t>(c.bytes.size()));
        EXPECT_EQ(std::vector<uint8_t>(out + start * unitSize, out + units * unitSize), c.bytes);
        EXPECT_EQ(out[units * unitSize], 0xCC) << "no terminator is written";
    }
}

TEST(ZTextEncodingTest, EncodedCharactersDecodeBack)
{
    // The codes sit at the edges of the UTF-8 lengths (0x7FF/0x800, 0xFFFF region, 0x10000,
    // 0x10FFFF). Each must decode to itself, and the index after one decode must equal the units
    // encodeChar wrote. The loop starts at UTF-8, leaving out 8-bit.
    const int64_t codes[] = {0x41, 0xE9, 0x7FF, 0x800, 0xFFFD, 0x10000, 0x1F600, 0x10FFFF};
    for (int64_t enc = Z_TEXT_ENCODING_UTF8; enc <= Z_TEXT_ENCODING_64BIT; ++enc) {
        for (int64_t code : codes) {
            uint8_t buffer[32] = {};
            int64_t length = 0;
            ZTextEncoding::encodeChar(enc, buffer, &length, code);
            int64_t index = 0;
            EXPECT_EQ(ZTextEncoding::decodeChar(enc, buffer, &index, true), code) << enc << " " << code;
            EXPECT_EQ(index, length) << enc << " " << code;
        }
    }
}

struct CountCase {
    const char* name;
    int64_t enc;
    std::vector<uint8_t> bytes;
    int64_t chars;
    int64_t length;
};

TEST(ZTextEncodingTest, CountsCharactersAndUnits)
{
    // countChars counts characters and getLength counts units before the terminator. UTF-8 "a"
    // plus e-acute is 2 characters in 3 bytes, while 8-bit reads the same bytes as 3 characters. A
    // surrogate pair counts once as a character but twice as units.
    const CountCase cases[] = {
        {"8-bit", Z_TEXT_ENCODING_8BIT, {0x61, 0xC3, 0xA9, 0x00}, 3, 3},
        {"utf8", Z_TEXT_ENCODING_UTF8, {0x61, 0xC3, 0xA9, 0x00}, 2, 3},
        {"32-bit pair", Z_TEXT_ENCODING_32BIT, unitsOf<int32_t>({0x41, 0xD83D, 0xDE00, 0}), 2, 3},
        {"utf16le pair", Z_TEXT_ENCODING_UTF16LE, units16({0xD83D, 0xDE00, 0x41, 0}, false), 2, 3},
        {"utf16be pair", Z_TEXT_ENCODING_UTF16BE, units16({0xD83D, 0xDE00, 0x41, 0}, true), 2, 3},
        {"64-bit", Z_TEXT_ENCODING_64BIT, unitsOf<int64_t>({0x1F600, 0x41, 0}), 2, 2},
        {"empty utf8", Z_TEXT_ENCODING_UTF8, {0x00}, 0, 0},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        Text text(c.bytes);
        EXPECT_EQ(ZTextEncoding::countChars(c.enc, text.data), c.chars);
        EXPECT_EQ(ZTextEncoding::getLength(c.enc, text.data), c.length);
    }
}

TEST(ZTextEncodingTest, CharOffsets)
{
    Text abc({'a', 'b', 'c', 0});
    // getCharOffset gives the unit offset where character n starts. n equal to the count gives the
    // terminator's offset, 3; anything past it, or negative, gives -1. Two-unit characters move
    // later offsets: e-acute puts character 1 at 2, and so does a UTF-16 pair.
    EXPECT_EQ(ZTextEncoding::getCharOffset(Z_TEXT_ENCODING_8BIT, abc.data, 0), 0);
    EXPECT_EQ(ZTextEncoding::getCharOffset(Z_TEXT_ENCODING_8BIT, abc.data, 3), 3);
    EXPECT_EQ(ZTextEncoding::getCharOffset(Z_TEXT_ENCODING_8BIT, abc.data, 4), -1);
    EXPECT_EQ(ZTextEncoding::getCharOffset(Z_TEXT_ENCODING_8BIT, abc.data, -1), -1);
    Text utf8({0xC3, 0xA9, 'x', 0});
    EXPECT_EQ(ZTextEncoding::getCharOffset(Z_TEXT_ENCODING_UTF8, utf8.data, 1), 2);
    Text pair(units16({0xD83D, 0xDE00, 0x41, 0}, false));
    EXPECT_EQ(ZTextEncoding::getCharOffset(Z_TEXT_ENCODING_UTF16LE, pair.data, 1), 2);
}

TEST(ZTextEncodingTest, InsertsOnlyWhenTheResultFitsTheBuffer)
{
    uint8_t five[5] = {'a', 'b', 'c', 0, 0x77};
    // The size is in bytes. "abc" with its terminator fills 4 bytes; one more character makes 5,
    // which must be below the buffer size. A size of 5 is refused with the buffer untouched
    // (five[4] keeps 0x77); a size of 6 accepts it.
    ZTextEncoding::insertChar(Z_TEXT_ENCODING_8BIT, five, 1, sizeof five, 'x');
    EXPECT_STREQ(reinterpret_cast<char*>(five), "abc");
    EXPECT_EQ(five[4], 0x77);

    uint8_t six[6] = {'a', 'b', 'c', 0};
    ZTextEncoding::insertChar(Z_TEXT_ENCODING_8BIT, six, 1, sizeof six, 'x');
    EXPECT_STREQ(reinterpret_cast<char*>(six), "axbc");
    // An n past the character count changes nothing.
    ZTextEncoding::insertChar(Z_TEXT_ENCODING_8BIT, six, 9, sizeof six, 'y');
    EXPECT_STREQ(reinterpret_cast<char*>(six), "axbc");

    // Appending at the end: n equal to the number of characters.
    char utf8[16] = "a";
    ZTextEncoding::insertChar(Z_TEXT_ENCODING_UTF8, utf8, 1, sizeof utf8, 0xE9);
    EXPECT_STREQ(utf8, "a\xC3\xA9");

    uint16_t utf16[8] = {0x41, 0x42, 0};
    // The new code needs a surrogate pair, so two units go in at unit 1, and B and the terminator
    // move back by two.
    ZTextEncoding::insertChar(Z_TEXT_ENCODING_UTF16LE, utf16, 1, sizeof utf16, 0x1F600);
    const uint16_t expected16[] = {0x41, 0xD83D, 0xDE00, 0x42, 0};
    EXPECT_EQ(0, std::memcmp(utf16, expected16, sizeof expected16));
}

TEST(ZTextEncodingTest, SixtyFourBitEditingStaysInsideTheBuffer)
{
    // Exact-size block: three units and the terminator, room for one more.
    int64_t* text = static_cast<int64_t*>(std::malloc(5 * sizeof(int64_t)));
    const int64_t initial[] = {0x41, 0x1F600, 0x43, 0};
    std::memcpy(text, initial, sizeof initial);
    EXPECT_EQ(ZTextEncoding::getLength(Z_TEXT_ENCODING_64BIT, text), 3);
    // 4 units + 1 new unit = 40 bytes is not below 40: refused.
    ZTextEncoding::insertChar(Z_TEXT_ENCODING_64BIT, text, 1, 5 * sizeof(int64_t), 0x42);
    EXPECT_EQ(0, std::memcmp(text, initial, sizeof initial));
    ZTextEncoding::insertChar(Z_TEXT_ENCODING_64BIT, text, 1, 5 * sizeof(int64_t) + 1, 0x42);
    const int64_t inserted[] = {0x41, 0x42, 0x1F600, 0x43, 0};
    EXPECT_EQ(0, std::memcmp(text, inserted, sizeof inserted));
    // After the insert, 0x1F600 is character 2; deleting it moves 0x43 and the terminator down one
    // unit.
    ZTextEncoding::deleteChar(Z_TEXT_ENCODING_64BIT, text, 2);
    const int64_t deleted[] = {0x41, 0x42, 0x43, 0};
    EXPECT_EQ(0, std::memcmp(text, deleted, sizeof deleted));
    std::free(text);
}

TEST(ZTextEncodingTest, DeletesWholeCharacters)
{
    char utf8[] = "a\xC3\xA9" "b";
    // A whole character is removed: both bytes of e-acute go, and "b" with the terminator moves
    // down two bytes.
    ZTextEncoding::deleteChar(Z_TEXT_ENCODING_UTF8, utf8, 1);
    EXPECT_STREQ(utf8, "ab");
    ZTextEncoding::deleteChar(Z_TEXT_ENCODING_UTF8, utf8, 2);  // the terminator: nothing
    ZTextEncoding::deleteChar(Z_TEXT_ENCODING_UTF8, utf8, 7);
    ZTextEncoding::deleteChar(Z_TEXT_ENCODING_UTF8, utf8, -1);
    EXPECT_STREQ(utf8, "ab");

    uint8_t be[] = {0xD8, 0x3D, 0xDE, 0x00, 0x00, 0x41, 0x00, 0x00};
    // The pair is character 0, four bytes long; A and the two-byte terminator move to the front.
    ZTextEncoding::deleteChar(Z_TEXT_ENCODING_UTF16BE, be, 0);
    const uint8_t expected[] = {0x00, 0x41, 0x00, 0x00};
    EXPECT_EQ(0, std::memcmp(be, expected, sizeof expected));
}

struct DetectCase {
    std::vector<uint8_t> bytes;
    bool found;
    int64_t enc;
};

TEST(ZTextEncodingTest, DetectsByteOrderMarks)
{
    // A mark counts only with bytes after it: the UTF-8 mark alone, or FF FE alone, reports 8-bit.
    // Data with no mark also gives 8-bit, and the call still returns true.
    const DetectCase cases[] = {
        {{0xFF, 0xFE, 0x41, 0x00}, true, Z_TEXT_ENCODING_UTF16LE},
        {{0xFE, 0xFF, 0x00, 0x41}, true, Z_TEXT_ENCODING_UTF16BE},
        {{0xEF, 0xBB, 0xBF, 0x41}, true, Z_TEXT_ENCODING_UTF8},
        {{0xEF, 0xBB, 0xBF}, true, Z_TEXT_ENCODING_8BIT},
        {{0xFF, 0xFE}, true, Z_TEXT_ENCODING_8BIT},
        {{0x41}, true, Z_TEXT_ENCODING_8BIT},
    };
    for (const DetectCase& c : cases) {
        Text data(c.bytes);
        int64_t enc = 99;
        EXPECT_EQ(ZTextEncoding::detectEncoding(data.data, static_cast<int64_t>(data.size), &enc), c.found);
        EXPECT_EQ(enc, c.enc) << c.bytes.size();
    }
    int64_t enc = 99;
    // Null data or a size of 0 returns false and leaves enc as it was.
    EXPECT_FALSE(ZTextEncoding::detectEncoding(nullptr, 4, &enc));
    EXPECT_FALSE(ZTextEncoding::detectEncoding("x", 0, &enc));
    EXPECT_EQ(enc, 99);
}

}  // namespace
