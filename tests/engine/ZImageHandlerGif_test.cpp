// GIF decoder: pixels compared index for index with giflib on files written by a small encoder
// in the test (interlaced, transparent, several frames, local tables, odd LZW streams), the
// designed edge cases, and malformed files that must neither read nor write out of bounds.
#include <gtest/gtest.h>

#include <gif_lib.h>

#include <cstring>
#include <string>

#include "ZImage.h"
#include "ZLog.h"
#include "engine/GifFixtures.h"

namespace {

bool logHas(const char* text)
{
    return std::strstr(ZLog::getMemoryText(), text) != nullptr;
}

struct MemoryReader {
    const std::vector<uint8_t>* data;
    size_t position;
};

int readMemory(GifFileType* gif, GifByteType* out, int length)
{
    auto* r = static_cast<MemoryReader*>(gif->UserData);
    const size_t left = r->data->size() - r->position;
    const size_t n = size_t(length) < left ? size_t(length) : left;
    std::memcpy(out, r->data->data() + r->position, n);
    r->position += n;
    return int(n);
}

uint32_t rgb(const uint8_t* t)
{
    return uint32_t(t[0]) | (uint32_t(t[1]) << 8) | (uint32_t(t[2]) << 16) | 0xFF000000u;
}

// The picture the decoder should give, built from giflib's first image: the canvas grown to
// hold the image, the background outside it, and the palette the decoder defines (a gray ramp,
// the global table over it, the local table over that).
std::vector<uint32_t> referencePixels(const std::vector<uint8_t>& file, int* width, int* height)
{
    MemoryReader reader{&file, 0};
    int error = 0;
    GifFileType* gif = DGifOpen(&reader, readMemory, &error);
    if (!gif)
        return {};
    std::vector<uint32_t> out;
    if (DGifSlurp(gif) == GIF_OK && gif->ImageCount > 0) {
        const SavedImage& image = gif->SavedImages[0];
        const GifImageDesc& d = image.ImageDesc;
        uint32_t palette[256];
        for (uint32_t i = 0; i < 256; ++i)
            palette[i] = i | (i << 8) | (i << 16) | 0xFF000000u;
        for (const ColorMapObject* map : {gif->SColorMap, d.ColorMap}) {
            if (!map)
                continue;
            for (int i = 0; i < map->ColorCount; ++i)
                palette[i] = rgb(&map->Colors[i].Red);
        }
        *width = std::max(int(gif->SWidth), d.Left + d.Width);
        *height = std::max(int(gif->SHeight), d.Top + d.Height);
        out.assign(size_t(*width) * *height, palette[gif->SBackGroundColor]);
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x)
                out[size_t(d.Top + y) * *width + d.Left + x] = palette[image.RasterBits[size_t(y) * d.Width + x]];
    }
    DGifCloseFile(gif, &error);
    return out;
}

giffix::Frame frame(int left, int top, int w, int h, int bits, uint32_t seed)
{
    giffix::Frame f;
    f.left = left;
    f.top = top;
    f.width = w;
    f.height = h;
    f.indices = giffix::pattern(w, h, bits, seed);
    f.lzw.minCodeSize = bits < 2 ? 2 : bits;
    return f;
}

// Decodes a copy of exactly the file's size, so that ASan sees any read past its end.
bool decodeExact(const std::vector<uint8_t>& file, ZImage* image)
{
    std::unique_ptr<uint8_t[]> copy(new uint8_t[file.size() ? file.size() : 1]);
    if (!file.empty())
        std::memcpy(copy.get(), file.data(), file.size());
    return image->decodeImage(ZImage::TYPE_GIF, copy.get(), file.size());
}

}  // namespace

TEST(ZImageHandlerGif, MatchesGiflibIndexForIndex)
{
    struct Case {
        const char* what;
        giffix::File file;
    };
    std::vector<Case> cases;
    auto add = [&](const char* what, giffix::File f) { cases.push_back({what, std::move(f)}); };
    for (int bits : {1, 2, 4, 8}) {
        giffix::File f;
        f.width = 37;
        f.height = 23;
        f.globalTable = giffix::table(bits, 3);
        f.background = 1;
        f.frames.push_back(frame(0, 0, 37, 23, bits, 99u + bits));
        add(("global table, depth " + std::to_string(bits)).c_str(), f);
    }
    {
        giffix::File f;
        f.width = 64;
        f.height = 61;
        f.globalTable = giffix::table(8, 1);
        f.frames.push_back(frame(0, 0, 64, 61, 8, 7));
        f.frames[0].interlaced = true;
        add("interlaced", f);
        f.frames[0] = frame(0, 0, 5, 3, 8, 9);
        f.frames[0].interlaced = true;
        f.width = 5;
        f.height = 3;
        add("interlaced, fewer rows than the first pass step", f);
    }
    {
        giffix::File f;
        f.width = 50;
        f.height = 40;
        f.globalTable = giffix::table(8, 2);
        f.background = 200;
        f.comment = true;
        f.frames.push_back(frame(10, 7, 30, 20, 4, 5));
        f.frames[0].localTable = giffix::table(4, 77);
        f.frames[0].transparent = true;
        f.frames.push_back(frame(0, 0, 50, 40, 8, 6));
        add("local table over the global one, transparency, comment and a second frame", f);
    }
    {
        giffix::File f;
        f.width = 10;
        f.height = 10;
        f.globalTable = giffix::table(4, 4);
        f.background = 3;
        f.frames.push_back(frame(8, 2, 4, 4, 4, 11));
        add("image beyond the screen on the right", f);
        f.frames[0] = frame(0, 2, 4, 12, 4, 12);
        add("image beyond the screen below", f);
    }
    // Odd but valid LZW streams.
    auto big = [&](const char* what, giffix::LzwOptions o, int bits) {
        giffix::File f;
        f.width = 200;
        f.height = 150;
        f.globalTable = giffix::table(bits, 5);
        f.frames.push_back(frame(0, 0, 200, 150, bits, 1234));
        o.minCodeSize = bits < 2 ? 2 : bits;
        f.frames[0].lzw = o;
        add(what, f);
    };
    giffix::LzwOptions o;
    big("plain stream, table refilled after each clear", o, 8);
    o.leadingClear = false;
    big("no clear code at the start", o, 8);
    o = {};
    o.clearEvery = 7;
    big("a clear code every seven codes", o, 5);
    o = {};
    o.clearWhenFull = false;
    big("full table kept without a clear code", o, 3);
    o = {};
    o.endCode = false;
    big("no end code", o, 8);
    o = {};
    o.subBlockSize = 1;
    big("one-byte sub-blocks", o, 6);

    for (const Case& c : cases) {
        const std::vector<uint8_t> file = giffix::build(c.file);
        int w = 0, h = 0;
        const std::vector<uint32_t> expected = referencePixels(file, &w, &h);
        ASSERT_FALSE(expected.empty()) << c.what;
        ZImage image;
        ASSERT_TRUE(decodeExact(file, &image)) << c.what;
        ASSERT_EQ(image.getWidth(), w) << c.what;
        ASSERT_EQ(image.getHeight(), h) << c.what;
        EXPECT_FALSE(image.hasAlpha()) << c.what;
        size_t mismatches = 0, first = 0;
        for (size_t i = 0; i < expected.size(); ++i) {
            if (image.getPixels()[i] != expected[i] && mismatches++ == 0)
                first = i;
        }
        EXPECT_EQ(mismatches, 0u) << c.what << ": first at (" << first % w << ", " << first / w << ")";
    }
}

TEST(ZImageHandlerGif, DesignedEdgeCases)
{
    // Without any colour table the indices are gray levels.
    giffix::File f;
    f.width = 4;
    f.height = 1;
    f.frames.push_back(frame(0, 0, 4, 1, 8, 0));
    f.frames[0].indices = {200, 0, 17, 255};
    ZImage image;
    ASSERT_TRUE(decodeExact(giffix::build(f), &image));
    const uint32_t expected[] = {0xFFC8C8C8u, 0xFF000000u, 0xFF111111u, 0xFFFFFFFFu};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(image.getPixels()[i], expected[i]) << i;

    // An interlaced 4-row image: decoded rows 0, 1, 2, 3 land on rows 0, 2, 1, 3.
    giffix::File g;
    g.width = 1;
    g.height = 4;
    g.frames.push_back(frame(0, 0, 1, 4, 8, 0));
    g.frames[0].indices = {10, 20, 30, 40};  // image rows top to bottom
    g.frames[0].interlaced = true;
    ZImage interlaced;
    ASSERT_TRUE(decodeExact(giffix::build(g), &interlaced));
    for (int y = 0; y < 4; ++y)
        EXPECT_EQ(interlaced.getPixels()[y] & 0xFF, uint32_t(10 + 10 * y)) << y;

    // Files without an image.
    const std::vector<uint8_t> header = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0x80, 0, 0, 1, 2, 3, 4, 5, 6};
    std::vector<uint8_t> trailerOnly = header;
    trailerOnly.insert(trailerOnly.end(), 13, 0x3B);
    std::vector<uint8_t> zeroBlock = header;
    zeroBlock.insert(zeroBlock.end(), 13, 0x00);
    ZImage none;
    EXPECT_FALSE(decodeExact(trailerOnly, &none));
    EXPECT_FALSE(decodeExact(zeroBlock, &none));
    EXPECT_FALSE(decodeExact({'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0}, &none));  // 12 bytes
    EXPECT_FALSE(decodeExact({'P', 'N', 'G', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0x2C}, &none));
    EXPECT_EQ(none.getPixels(), nullptr);

    ZLog::reset();
    uint8_t* out = nullptr;
    uint64_t outSize = 0;
    EXPECT_FALSE(image.encodeImage(ZImage::TYPE_GIF, &out, &outSize, 94));
    EXPECT_EQ(out, nullptr);
    EXPECT_TRUE(logHas("GIF: encoding isn't supported"));
}

// A stream with a code beyond the table keeps what was decoded before it.
TEST(ZImageHandlerGif, InvalidCodeKeepsThePixelsBeforeIt)
{
    // Minimum code size 3: clear 8, end 9, first free 10. Codes: clear, 1, 2, 13 (next free is 11).
    giffix::BitWriter w;
    for (uint32_t c : {8u, 1u, 2u, 13u, 1u})
        w.put(c, 4);
    w.flush();
    std::vector<uint8_t> file = {'G', 'I', 'F', '8', '9', 'a', 4, 0, 1, 0, 0, 0, 0};
    const uint8_t descriptor[] = {0x2C, 0, 0, 0, 0, 4, 0, 1, 0, 0, 3};
    file.insert(file.end(), descriptor, descriptor + sizeof descriptor);
    giffix::appendSubBlocks(file, w.bytes, 255);
    file.insert(file.end(), 13, 0x3B);  // room enough for every length check
    ZLog::reset();
    ZImage image;
    ASSERT_TRUE(decodeExact(file, &image));
    EXPECT_TRUE(logHas("GIF: invalid LZW code"));
    const uint32_t* p = image.getPixels();
    EXPECT_EQ(p[0], 0xFF010101u);
    EXPECT_EQ(p[1], 0xFF020202u);
    EXPECT_EQ(p[2], 0xFF000000u);  // background (index 0)
    EXPECT_EQ(p[3], 0xFF000000u);
}

// Mended faults: each case once crashed, read out of bounds or decoded wrongly.
TEST(ZImageHandlerGif, MalformedFilesAreBounded)
{
    giffix::File base;
    base.width = 20;
    base.height = 10;
    base.globalTable = giffix::table(4, 1);
    base.frames.push_back(frame(0, 0, 20, 10, 4, 3));
    const std::vector<uint8_t> good = giffix::build(base);

    // Every prefix of a valid file decodes or fails without reading past its end.
    for (size_t n = 0; n < good.size(); ++n) {
        ZImage image;
        decodeExact(std::vector<uint8_t>(good.begin(), good.begin() + long(n)), &image);
    }
    // An extension or descriptor at the very end of the data.
    for (std::vector<uint8_t> tail : {std::vector<uint8_t>{0x21}, {0x21, 0xF9}, {0x21, 0x01}, {0x2C, 0, 0}}) {
        std::vector<uint8_t> file = {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0};
        file.insert(file.end(), tail.begin(), tail.end());
        ZImage image;
        EXPECT_FALSE(decodeExact(file, &image));
    }

    // An image of width or height 0 is skipped: the canvas is the background.
    for (auto size : {std::pair<int, int>{0, 5}, {5, 0}}) {
        giffix::File f = base;
        f.frames[0].width = size.first;
        f.frames[0].height = size.second;
        f.frames[0].indices = {1, 2, 3};
        ZImage image;
        ASSERT_TRUE(decodeExact(giffix::build(f), &image));
        EXPECT_EQ(image.getWidth(), 20);
        EXPECT_EQ(image.getPixels()[0], image.getPixels()[199]);
    }

    // A canvas past the caps is refused before anything is allocated.
    {
        giffix::File f = base;
        f.width = 65535;
        f.height = 65535;
        ZLog::reset();
        ZImage image;
        EXPECT_FALSE(decodeExact(giffix::build(f), &image));
        EXPECT_TRUE(logHas("GIF: image too large (65535 x 65535)"));
        f.width = 20;
        f.frames[0].left = 65000;
        f.height = 10;
        EXPECT_FALSE(decodeExact(giffix::build(f), &image));
    }

    // A minimum code size above 11 is refused; 11 decodes (its clear code is 2048).
    {
        std::vector<uint8_t> file = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 1, 0, 0, 0, 0};
        const uint8_t descriptor[] = {0x2C, 0, 0, 0, 0, 2, 0, 1, 0, 0};
        file.insert(file.end(), descriptor, descriptor + sizeof descriptor);
        std::vector<uint8_t> refused = file;
        refused.push_back(12);
        giffix::BitWriter w;
        for (uint32_t c : {2048u, 300u, 2050u, 2049u})
            w.put(c, 12);
        w.flush();
        giffix::appendSubBlocks(refused, w.bytes, 255);
        refused.insert(refused.end(), 13, 0x3B);
        ZLog::reset();
        ZImage image;
        EXPECT_FALSE(decodeExact(refused, &image));
        EXPECT_TRUE(logHas("GIF: unsupported LZW code size of 12"));
        std::vector<uint8_t> eleven = file;
        eleven.push_back(11);
        giffix::appendSubBlocks(eleven, w.bytes, 255);
        eleven.insert(eleven.end(), 13, 0x3B);
        ASSERT_TRUE(decodeExact(eleven, &image));
        // 300 keeps its low byte; code 2050 is 300 twice, of which one fits.
        EXPECT_EQ(image.getPixels()[0], 0xFF2C2C2Cu);
        EXPECT_EQ(image.getPixels()[1], 0xFF2C2C2Cu);
    }

    // Clear codes in a row, and a zero-length sub-block that ends the data (it is not 256).
    {
        giffix::BitWriter w;
        for (uint32_t c : {4u, 4u, 4u, 1u, 4u, 2u, 5u})
            w.put(c, 3);
        w.flush();
        std::vector<uint8_t> file = {'G', 'I', 'F', '8', '9', 'a', 3, 0, 1, 0, 0, 0, 0};
        const uint8_t descriptor[] = {0x2C, 0, 0, 0, 0, 3, 0, 1, 0, 0, 2};
        file.insert(file.end(), descriptor, descriptor + sizeof descriptor);
        giffix::appendSubBlocks(file, w.bytes, 255);
        file.insert(file.end(), 13, 0x3B);
        ZImage image;
        ASSERT_TRUE(decodeExact(file, &image));
        EXPECT_EQ(image.getPixels()[0], 0xFF010101u);
        EXPECT_EQ(image.getPixels()[1], 0xFF020202u);

        // The same codes split by an empty sub-block: only what came before it is decoded.
        std::vector<uint8_t> split = {'G', 'I', 'F', '8', '9', 'a', 3, 0, 1, 0, 0, 0, 0};
        split.insert(split.end(), descriptor, descriptor + sizeof descriptor);
        giffix::BitWriter a;
        for (uint32_t c : {4u, 1u})
            a.put(c, 3);
        a.flush();
        split.push_back(uint8_t(a.bytes.size()));
        split.insert(split.end(), a.bytes.begin(), a.bytes.end());
        split.push_back(0);
        split.insert(split.end(), 40, 0x49);  // would decode as more pixels if read on
        ZImage cut;
        ASSERT_TRUE(decodeExact(split, &cut));
        EXPECT_EQ(cut.getPixels()[0], 0xFF010101u);
        EXPECT_EQ(cut.getPixels()[1], 0xFF000000u);
        EXPECT_EQ(cut.getPixels()[2], 0xFF000000u);
    }
}
