// PNG codec: every colour type and depth against stb_image, the CgBI variant against its
// formula, malformed files, and encoder round trips.
#include <gtest/gtest.h>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb/stb_image.h>

#include <algorithm>
#include <string>

#include "ZImage.h"
#include "ZLog.h"
#include "engine/ImageFixtures.h"

namespace {

struct Decoded {
    bool ok;
    ZImage image;
};

// Searches the whole in-memory log, so callers run ZLog::reset() first to see only the lines of
// the decode under test.
bool logHas(const char* text)
{
    return std::strstr(ZLog::getMemoryText(), text) != nullptr;
}

}  // namespace

// Each colour type and depth, with and without tRNS, plain and interlaced, is decoded by both
// ZImage and stb_image, and the two must agree byte for byte.
TEST(ZImageHandlerPng, EveryColourTypeAndDepthMatchesTheReferenceDecoder)
{
    const struct {
        int colourType;
        int depths[5];
    } types[] = {
        {PNG_COLOR_TYPE_GRAY, {1, 2, 4, 8, 16}},
        {PNG_COLOR_TYPE_RGB, {8, 16}},
        {PNG_COLOR_TYPE_PALETTE, {1, 2, 4, 8}},
        {PNG_COLOR_TYPE_RGB_ALPHA, {8, 16}},
    };
    for (const auto& t : types) {
        for (int depth : t.depths) {
            // depths holds five entries, so the shorter lists are padded with zeros by aggregate
            // initialisation, and those zeros are skipped here.
            if (depth == 0)
                continue;
            for (bool trns : {false, true}) {
                // Colour type 6 already carries alpha, and PNG allows no tRNS chunk beside an
                // alpha channel, so that pairing is never built.
                if (trns && t.colourType == PNG_COLOR_TYPE_RGB_ALPHA)
                    continue;
                for (bool interlaced : {false, true}) {
                    fixtures::PngShape shape{13, 7, t.colourType, depth, interlaced, trns};
                    const std::string what = "type " + std::to_string(t.colourType) + " depth " +
                                             std::to_string(depth) + (trns ? " tRNS" : "") +
                                             (interlaced ? " interlaced" : "");
                    std::vector<uint8_t> file = fixtures::makePng(shape);
                    ASSERT_FALSE(file.empty()) << what;
                    int w = 0, h = 0, n = 0;
                    // Asking for 4 channels makes stb_image expand every source format to R, G, B,
                    // A bytes, so both buffers are w * h * 4 bytes and can be compared directly.
                    stbi_uc* ref = stbi_load_from_memory(file.data(), int(file.size()), &w, &h, &n, 4);
                    ASSERT_NE(ref, nullptr) << what;
                    ZImage image;
                    ASSERT_TRUE(image.decodeImage(ZImage::TYPE_PNG, file.data(), file.size())) << what;
                    EXPECT_EQ(image.getWidth(), w) << what;
                    EXPECT_EQ(image.getHeight(), h) << what;
                    // Only an alpha channel or a tRNS chunk may make hasAlpha() true; palette and
                    // gray without tRNS stay opaque.
                    const bool expectAlpha = t.colourType == PNG_COLOR_TYPE_RGB_ALPHA || trns;
                    EXPECT_EQ(image.hasAlpha(), expectAlpha) << what;
                    // A byte comparison holds only because ZImage pixels sit in memory as R, G, B,
                    // A, that is, red in the low byte of each uint32_t.
                    EXPECT_EQ(std::memcmp(image.getPixels(), ref, size_t(w) * h * 4), 0) << what;
                    stbi_image_free(ref);
                }
            }
        }
    }
}

TEST(ZImageHandlerPng, OneBitGrayGivesBlackAndWhite)
{
    // Each 1-bit row is padded to a whole byte. Row 0 is 0x80, giving bits 1 and 0, and row 1 is
    // 0x40, giving bits 0 and 1. Gray 1 widens to 255, which makes 0xFFFFFFFF, and gray 0 becomes
    // opaque black 0xFF000000.
    std::vector<uint8_t> samples = {0x80, 0x40};  // 2 x 2: (1, 0) and (0, 1)
    std::vector<uint8_t> file = fixtures::makePng({2, 2, PNG_COLOR_TYPE_GRAY, 1, false, false}, &samples);
    ZImage image;
    ASSERT_TRUE(image.decodeImage(ZImage::TYPE_PNG, file.data(), file.size()));
    const uint32_t* px = image.getPixels();
    EXPECT_EQ(px[0], 0xFFFFFFFFu);
    EXPECT_EQ(px[1], 0xFF000000u);
    EXPECT_EQ(px[2], 0xFF000000u);
    EXPECT_EQ(px[3], 0xFFFFFFFFu);
    EXPECT_FALSE(image.hasAlpha());
}

TEST(ZImageHandlerPng, GrayWithAlphaIsRefused)
{
    // Two channels, gray and alpha, are rejected with a logged reason, and a fresh image keeps no
    // pixel buffer.
    ZLog::reset();
    std::vector<uint8_t> file = fixtures::makePng({4, 4, PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false});
    ZImage image;
    EXPECT_FALSE(image.decodeImage(ZImage::TYPE_PNG, file.data(), file.size()));
    EXPECT_TRUE(logHas("PNG: unsupported number of channels (2)"));
    EXPECT_EQ(image.getPixels(), nullptr);
}

TEST(ZImageHandlerPng, CgbiPixelsAreSwappedAndUnpremultiplied)
{
    // Stored bytes b0 b1 b2 a per pixel, and the RGBA the decoder must give.
    const struct {
        uint8_t stored[4];
        uint8_t expected[4];
    } cases[] = {
        {{64, 32, 16, 128}, {31, 63, 127, 128}},
        {{10, 20, 30, 0}, {30, 20, 10, 0}},
        {{200, 100, 50, 255}, {50, 100, 200, 255}},
        {{200, 0, 0, 100}, {0, 0, (200 * 255 / 100) & 0xFF, 100}},  // keeps the low 8 bits
    };
    // The four stored pixels are laid end to end as the single 16-byte row of a 4 x 1 image.
    std::vector<uint8_t> samples;
    for (const auto& c : cases)
        samples.insert(samples.end(), c.stored, c.stored + 4);
    std::vector<uint8_t> file =
        fixtures::toCgbi(fixtures::makePng({4, 1, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false}, &samples));
    ZImage image;
    ASSERT_TRUE(image.decodeImage(ZImage::TYPE_PNG, file.data(), file.size()));
    ASSERT_EQ(image.getWidth(), 4);
    EXPECT_TRUE(image.hasAlpha());
    // Reading the pixels as bytes gives R, G, B, A per pixel, matching the order of expected.
    const uint8_t* px = reinterpret_cast<const uint8_t*>(image.getPixels());
    for (int i = 0; i < 4; ++i) {
        for (int c = 0; c < 4; ++c)
            EXPECT_EQ(px[i * 4 + c], cases[i].expected[c]) << "pixel " << i << " channel " << c;
    }
}

TEST(ZImageHandlerPng, CgbiRgbAndInterlacedRowsAreRead)
{
    // For colour type 2 the CgBI conversion swaps the first and third sample of each pixel. The
    // stored 1, 2, 3 therefore reads as red 3 and blue 1, with alpha 255 since there is no alpha
    // channel.
    std::vector<uint8_t> samples = {1, 2, 3, 4, 5, 6};
    std::vector<uint8_t> rgb =
        fixtures::toCgbi(fixtures::makePng({2, 1, PNG_COLOR_TYPE_RGB, 8, false, false}, &samples));
    ZImage image;
    ASSERT_TRUE(image.decodeImage(ZImage::TYPE_PNG, rgb.data(), rgb.size()));
    EXPECT_FALSE(image.hasAlpha());
    EXPECT_EQ(image.getPixels()[0], 0xFF010203u);  // red 3, green 2, blue 1
    EXPECT_EQ(image.getPixels()[1], 0xFF040506u);

    // An interlaced opaque picture: CgBI of a = 255 is a plain channel swap.
    fixtures::PngShape shape{9, 9, PNG_COLOR_TYPE_RGB_ALPHA, 8, true, false};
    std::vector<png_bytep> rows;
    std::vector<uint8_t> block = fixtures::sampleRows(shape, 4, rows);
    // Every fourth byte is alpha. Forcing it to 255 makes unpremultiplying a no-op, so the only
    // difference left between the plain and CgBI decodes is the channel swap.
    for (size_t i = 3; i < block.size(); i += 4)
        block[i] = 255;
    std::vector<uint8_t> plain = fixtures::makePng(shape, &block);
    std::vector<uint8_t> cgbi = fixtures::toCgbi(plain);
    ZImage a, b;
    ASSERT_TRUE(a.decodeImage(ZImage::TYPE_PNG, plain.data(), plain.size()));
    ASSERT_TRUE(b.decodeImage(ZImage::TYPE_PNG, cgbi.data(), cgbi.size()));
    // 81 is the 9 x 9 pixel count.
    for (int i = 0; i < 81; ++i) {
        const uint32_t p = a.getPixels()[i];
        // Exchanges the low byte (red) and the third byte (blue) and keeps green and alpha. For
        // example, 0xFF112233 becomes 0xFF332211.
        const uint32_t swapped = (p & 0xFF00FF00u) | ((p & 0xFF) << 16) | ((p >> 16) & 0xFF);
        ASSERT_EQ(b.getPixels()[i], swapped) << i;
    }
}

TEST(ZImageHandlerPng, CgbiChunkOfWrongLengthWarnsAndThenFailsOnRawData)
{
    ZLog::reset();
    std::vector<uint8_t> file =
        fixtures::toCgbi(fixtures::makePng({3, 3, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false}), 8);
    ZImage image;
    EXPECT_FALSE(image.decodeImage(ZImage::TYPE_PNG, file.data(), file.size()));
    EXPECT_TRUE(logHas("PNG: library warning: Incorrect CgBI chunk length"));
    EXPECT_TRUE(logHas("PNG: library error: "));
    EXPECT_EQ(image.getPixels(), nullptr);
}

// Each malformed input must fail, leave the 1 x 1 image set beforehand untouched, and log exactly
// one line.
TEST(ZImageHandlerPng, MalformedFilesFailWithOneLineAndLeaveTheImage)
{
    std::vector<uint8_t> good = fixtures::makePng({16, 16, PNG_COLOR_TYPE_RGB, 8, false, false});
    std::vector<uint8_t> cgbi =
        fixtures::toCgbi(fixtures::makePng({16, 16, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false}));
    std::vector<uint8_t> badCrc = good;
    badCrc[good.size() - 20] ^= 0x55;  // inside the image data
    std::vector<uint8_t> huge = good;
    // Width is the big-endian word at bytes 16 to 19, after the 8-byte signature and IHDR's length
    // and type.
    huge[16] = 0x00;
    huge[17] = 0x01;  // width 65536 + 16: beyond the side limit
    // The IHDR CRC covers the type and the 13 data bytes, 17 bytes from offset 12, and is stored
    // big-endian at bytes 29 to 32. Recomputing it means only the size limit can reject this file.
    const uint32_t ihdrCrc = uint32_t(crc32(0, &huge[12], 17));
    for (int i = 0; i < 4; ++i)
        huge[29 + i] = uint8_t(ihdrCrc >> (24 - 8 * i));
    std::vector<uint8_t> cgbiBadData = cgbi;
    cgbiBadData[cgbi.size() - 30] ^= 0xFF;
    const struct {
        const char* name;
        std::vector<uint8_t> data;
    } cases[] = {
        {"empty", {}},
        {"not a png", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd'}},
        {"truncated", std::vector<uint8_t>(good.begin(), good.begin() + long(good.size() / 2))},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 33)},
        {"crc error", badCrc},
        {"too large", huge},
        {"cgbi truncated", std::vector<uint8_t>(cgbi.begin(), cgbi.begin() + long(cgbi.size() - 20))},
        {"cgbi corrupt", cgbiBadData},
    };
    for (const auto& c : cases) {
        ZLog::reset();
        ZImage image;
        // A recognisable one-pixel buffer lets the checks below show that a failed decode left the
        // earlier image in place.
        uint32_t* keep = new uint32_t[1]{0x12345678u};
        image.setImage(1, 1, true, keep);
        // An empty case passes nullptr with size 0 rather than data() of an empty vector.
        EXPECT_FALSE(image.decodeImage(ZImage::TYPE_PNG, c.data.empty() ? nullptr : c.data.data(), c.data.size()))
            << c.name;
        EXPECT_EQ(image.getPixels(), keep) << c.name;
        EXPECT_EQ(image.getWidth(), 1) << c.name;
        EXPECT_TRUE(logHas("PNG: ")) << c.name;
        const std::string log = ZLog::getMemoryText();
        // Counting newlines asserts a single log line per failure, not just that a line exists.
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << c.name << ": " << log;
    }
}

namespace {

// The file with a chunk header claiming `claimed` bytes put after its IHDR chunk, behind an
// unknown 48-byte chunk: the shape of a 206-byte file that once made libpng ask for 1.9 GB.
std::vector<uint8_t> withClaimAfterHeader(const std::vector<uint8_t>& file, const char* type, uint32_t claimed)
{
    // Starting at 8 skips the signature. Each chunk spans 12 bytes (length, type, CRC) plus its
    // data, so the walk steps over any chunk ahead of IHDR, as in the CgBI streams below.
    size_t pos = 8;
    while (std::memcmp(&file[pos + 4], "IHDR", 4) != 0)
        pos += 12 + fixtures::be32(&file[pos]);
    // Steps past IHDR itself, so the insertion point lies just after it.
    pos += 12 + fixtures::be32(&file[pos]);
    std::vector<uint8_t> out(file.begin(), file.begin() + long(pos));
    const std::vector<uint8_t> filler(48, 's');
    fixtures::putChunk(out, "ssss", filler.data(), uint32_t(filler.size()));
    // Only a big-endian length and a type are written, with no data or CRC. The rest of the
    // original file follows, and its bytes are what a reader would take as this chunk's data.
    const uint8_t header[8] = {uint8_t(claimed >> 24), uint8_t(claimed >> 16), uint8_t(claimed >> 8),
                               uint8_t(claimed), uint8_t(type[0]), uint8_t(type[1]), uint8_t(type[2]),
                               uint8_t(type[3])};
    out.insert(out.end(), header, header + 8);
    out.insert(out.end(), file.begin() + long(pos), file.end());
    return out;
}

}  // namespace

// libpng sizes a chunk's buffer from its header: a chunk claiming more than the file holds is
// refused before libpng reads it, with one line. Also run under AddressSanitizer with an 8 MB
// allocation cap (zerva_png_allocation_cap_test), where any larger allocation fails the run.
TEST(ZImageHandlerPng, ChunksClaimingMoreThanTheFileHoldsAreRefused)
{
    const std::vector<uint8_t> good = fixtures::makePng({6, 5, PNG_COLOR_TYPE_PALETTE, 4, false, false});
    const std::vector<uint8_t> cgbi =
        fixtures::toCgbi(fixtures::makePng({6, 5, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false}));
    const std::vector<uint8_t> cgbiBadLength =
        fixtures::toCgbi(fixtures::makePng({6, 5, PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false}), 8);
    std::vector<uint8_t> iendClaims = good;
    // IEND occupies the last 12 bytes, and its big-endian length ends at size - 9, so only the low
    // byte changes from 0 to 1.
    iendClaims[good.size() - 9] = 1;  // IEND's length: one byte, none left
    const struct {
        const char* name;
        std::vector<uint8_t> data;
        const char* line;
        int lines;
    } cases[] = {
        {"sPLT claiming 1.9 GB", withClaimAfterHeader(good, "sPLT", 0x73737373u), "claims 1936946035 bytes", 1},
        {"length past 2 GB", withClaimAfterHeader(good, "zTXt", 0xFFFFFFFFu), "claims 4294967295 bytes", 1},
        {"IEND claiming a byte", iendClaims, "claims 1 bytes, 0 are left", 1},
        {"chunk header cut short", std::vector<uint8_t>(good.begin(), good.begin() + 33 + 7), "cut short", 1},
        // CgBI streams: the converter reads the chunks itself; a stream it hands on as it stands
        // is walked like any other.
        {"CgBI", withClaimAfterHeader(cgbi, "sPLT", 0x73737373u), "CgBI: truncated chunk", 1},
        {"CgBI of wrong length", withClaimAfterHeader(cgbiBadLength, "sPLT", 0x73737373u),
         "claims 1936946035 bytes", 2},
    };
    for (const auto& c : cases) {
        ZLog::reset();
        ZImage image;
        EXPECT_FALSE(image.decodeImage(ZImage::TYPE_PNG, c.data.data(), c.data.size())) << c.name;
        EXPECT_EQ(image.getPixels(), nullptr) << c.name;
        const std::string log = ZLog::getMemoryText();
        EXPECT_TRUE(logHas(c.line)) << c.name << ": " << log;
        EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), c.lines) << c.name << ": " << log;
    }

    // Only the chunks up to IEND are walked, as libpng reads no further.
    std::vector<uint8_t> trailing = good;
    // A chunk header after IEND claiming 0xFFFFFFFF bytes must not stop an otherwise good file
    // from decoding.
    const uint8_t claim[8] = {0xFF, 0xFF, 0xFF, 0xFF, 's', 'P', 'L', 'T'};
    trailing.insert(trailing.end(), claim, claim + 8);
    ZLog::reset();
    ZImage image;
    EXPECT_TRUE(image.decodeImage(ZImage::TYPE_PNG, trailing.data(), trailing.size())) << ZLog::getMemoryText();
    EXPECT_EQ(image.getWidth(), 6);
}

TEST(ZImageHandlerPng, EncoderRoundTrips)
{
    for (bool alpha : {false, true}) {
        const int w = 37, h = 11;
        uint32_t* px = new uint32_t[w * h];
        for (int i = 0; i < w * h; ++i)
            px[i] = uint32_t(i * 2654435761u) | (alpha ? 0 : 0xFF000000u);
        ZImage image;
        image.setImage(w, h, alpha, px);
        uint8_t* out = nullptr;
        uint64_t outSize = 0;
        ASSERT_TRUE(image.encodeImage(ZImage::TYPE_PNG, &out, &outSize, 0));
        ASSERT_GT(outSize, 8u);
        // Byte 25 is IHDR's colour type: 8 signature, 4 length, 4 type, 4 width, 4 height and 1
        // depth bytes come before it. Type 2 is RGB and 6 is RGBA.
        EXPECT_EQ(out[25], alpha ? 6 : 2);  // colour type in the header
        ZImage back;
        ASSERT_TRUE(back.decodeImage(ZImage::TYPE_PNG, out, outSize));
        EXPECT_EQ(back.hasAlpha(), alpha);
        EXPECT_EQ(std::memcmp(back.getPixels(), px, sizeof(uint32_t) * w * h), 0);
        // The encoded buffer is released with delete[], as encodeImage hands it to the caller.
        delete[] out;
    }
}

TEST(ZImageHandlerPng, EncodingTwoOpaquePixelsGivesRgbWithAlpha255)
{
    // The top bytes are 0 while the image is marked opaque. The decoded pixels come back with
    // alpha 255, showing that the alpha byte is dropped when RGB is written.
    uint32_t* px = new uint32_t[2]{0x00030201u, 0x00060504u};
    ZImage image;
    image.setImage(2, 1, false, px);
    uint8_t* out = nullptr;
    uint64_t outSize = 0;
    ASSERT_TRUE(image.encodeImage(ZImage::TYPE_PNG, &out, &outSize, 0));
    EXPECT_LT(outSize, 4108u);
    EXPECT_EQ(out[25], 2);
    ZImage back;
    ASSERT_TRUE(back.decodeImage(ZImage::TYPE_PNG, out, outSize));
    EXPECT_EQ(back.getPixels()[0], 0xFF030201u);
    EXPECT_EQ(back.getPixels()[1], 0xFF060504u);
    delete[] out;
}

TEST(ZImageHandlerPng, EncodingAnEmptyImageFails)
{
    // A default-constructed image has no pixels, so encoding must fail and leave out as nullptr.
    ZImage image;
    uint8_t* out = nullptr;
    uint64_t outSize = 0;
    EXPECT_FALSE(image.encodeImage(ZImage::TYPE_PNG, &out, &outSize, 0));
    EXPECT_EQ(out, nullptr);
}
