// TGA codec: every file type and origin against stb_image, the designed edge cases, the
// mended faults (unsigned sides and map length, bounded raw and run-length data, the gray ramp
// of a file without a map, the encoder's 16-bit sides), and round trips.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ZImage.h"
#include "ZLog.h"

namespace {

// Searches the whole in-memory log, so callers reset the log before the step whose line they
// expect.
bool logHas(const char* text)
{
    return std::strstr(ZLog::getMemoryText(), text) != nullptr;
}

// One generated file: size, bits per pixel, colour-mapped or not, run-length or raw, and the
// descriptor's origin bits (0x10 rows run right to left, 0x20 the top row comes first).
struct TgaShape {
    int width, height;
    int depth;        // 8, 16, 24 or 32
    bool mapped;      // type 1/9 with a 24-bit colour map, else true colour or gray
    bool rle;
    uint8_t descriptor;
};

// A TGA file with deterministic pixel values that repeat often enough for run packets.
std::vector<uint8_t> makeTga(const TgaShape& s, uint32_t seed = 1)
{
    // Bytes per stored pixel: 8 gives 1, 16 gives 2, 24 gives 3, 32 gives 4.
    const int bytes = s.depth == 8 ? 1 : s.depth == 16 ? 2 : s.depth / 8;
    // 200 entries, so every index the generator writes (first byte modulo 200) falls inside the
    // map.
    const int mapEntries = s.mapped ? 200 : 0;
    std::vector<uint8_t> out(18, 0);
    out[0] = 3;  // an image ID, skipped by readers
    out[1] = s.mapped ? 1 : 0;
    // Base type 1 colour-mapped, 3 gray, 2 true colour; adding 8 for run-length gives 9, 11 and
    // 10.
    const int type = s.mapped ? 1 : (s.depth == 8 ? 3 : 2);
    out[2] = uint8_t(type | (s.rle ? 8 : 0));
    // Map length is little-endian in bytes 5 and 6: 200 becomes 0xC8, 0x00; the map origin in
    // bytes 3 and 4 stays zero.
    out[5] = uint8_t(mapEntries & 0xFF);
    out[6] = uint8_t(mapEntries >> 8);
    out[7] = s.mapped ? 24 : 0;
    // Width and height are little-endian 16-bit fields in bytes 12 to 15, so 29 becomes 29, 0.
    out[12] = uint8_t(s.width & 0xFF);
    out[13] = uint8_t(s.width >> 8);
    out[14] = uint8_t(s.height & 0xFF);
    out[15] = uint8_t(s.height >> 8);
    out[16] = uint8_t(s.depth);
    // The descriptor's low bits give the alpha bit count, 8 only for 32-bit files, so the alpha of
    // those files is declared.
    out[17] = uint8_t(s.descriptor | (s.depth == 32 ? 8 : 0));
    // Three ID bytes, matching the length 3 in byte 0.
    out.insert(out.end(), {'i', 'd', '!'});
    for (int i = 0; i < mapEntries; ++i)
        out.insert(out.end(), {uint8_t(i * 3), uint8_t(255 - i), uint8_t(i * 11)});
    std::vector<std::vector<uint8_t>> values;
    std::vector<uint8_t> value(bytes);
    for (int i = 0; i < s.width * s.height; ++i) {
        seed = seed * 1103515245u + 12345u;
        // A fresh value is drawn when the top three seed bits are below 5 (5 in 8 of cases), else
        // the previous value repeats, which gives the encoder runs to pack.
        if (values.empty() || (seed >> 29) < 5) {
            for (int b = 0; b < bytes; ++b) {
                seed = seed * 1103515245u + 12345u;
                value[b] = uint8_t(seed >> 16);
            }
            if (s.mapped)
                value[0] = uint8_t(value[0] % mapEntries);
        }
        values.push_back(value);
    }
    // Packets are built per row and never cross a row end, matching the decoder's refusal of runs
    // past a scanline.
    for (int r = 0; r < s.height; ++r) {
        const int base = r * s.width;
        if (!s.rle) {
            for (int x = 0; x < s.width; ++x)
                out.insert(out.end(), values[base + x].begin(), values[base + x].end());
            continue;
        }
        int x = 0;
        while (x < s.width) {
            int run = 1;
            // A run grows while the next pixel equals the first, up to 128, the most a 7-bit count
            // minus one can hold.
            while (x + run < s.width && run < 128 && values[base + x + run] == values[base + x])
                ++run;
            if (run > 1) {
                // High bit marks a run; the count is stored minus one, so a run of 4 writes 0x83.
                out.push_back(uint8_t(0x80 | (run - 1)));
                out.insert(out.end(), values[base + x].begin(), values[base + x].end());
                x += run;
                continue;
            }
            int raw = 1;
            // A raw packet grows while each pixel differs from the one before it, also capped at
            // 128.
            while (x + raw < s.width && raw < 128 && values[base + x + raw] != values[base + x + raw - 1])
                ++raw;
            // Without the high bit the byte is the raw count minus one, followed by that many
            // pixels.
            out.push_back(uint8_t(raw - 1));
            for (int i = 0; i < raw; ++i)
                out.insert(out.end(), values[base + x + i].begin(), values[base + x + i].end());
            x += raw;
        }
    }
    return out;
}

// Copies the file into a heap block of exactly its size, so any read past the end lands outside
// the allocation; an empty file still gets a 1-byte block but is passed with size 0.
bool decodeExact(const std::vector<uint8_t>& file, ZImage* image)
{
    std::unique_ptr<uint8_t[]> copy(new uint8_t[file.size() ? file.size() : 1]);
    if (!file.empty())
        std::memcpy(copy.get(), file.data(), file.size());
    return image->decodeImage(ZImage::TYPE_TGA, copy.get(), file.size());
}

uint32_t px(const ZImage& image, int x, int y)
{
    // Pixels are row-major with the top row first; size_t keeps y times width from overflowing
    // int.
    return image.getPixels()[size_t(y) * image.getWidth() + x];
}

}  // namespace

// Four kinds times raw and run-length times four origins: 32 files of 29 by 11 pixels, each
// compared pixel by pixel with stb_image.
TEST(ZImageHandlerTga, EveryTypeAndOriginMatchesTheReferenceDecoder)
{
    const struct {
        int depth;
        bool mapped;
        const char* name;
    } kinds[] = {{24, false, "true colour 24"}, {32, false, "true colour 32"}, {8, true, "colour-mapped"}, {8, false, "gray"}};
    for (const auto& k : kinds) {
        for (bool rle : {false, true}) {
            for (uint8_t descriptor : {0x00, 0x20, 0x10, 0x30}) {
                const TgaShape shape{29, 11, k.depth, k.mapped, rle, descriptor};
                const std::string what = std::string(k.name) + (rle ? " RLE" : "") + " descriptor " +
                                         std::to_string(descriptor);
                const std::vector<uint8_t> file = makeTga(shape);
                int w = 0, h = 0, n = 0;
                // stb is asked for 4 channels, so every kind comes back as red, green, blue, alpha
                // bytes.
                stbi_uc* ref = stbi_load_from_memory(file.data(), int(file.size()), &w, &h, &n, 4);
                ASSERT_NE(ref, nullptr) << what;
                ZImage image;
                ASSERT_TRUE(decodeExact(file, &image)) << what;
                ASSERT_EQ(image.getWidth(), w) << what;
                ASSERT_EQ(image.getHeight(), h) << what;
                // Only the 32-bit files carry alpha; gray, mapped and 24-bit ones must report
                // none.
                EXPECT_EQ(image.hasAlpha(), k.depth == 32) << what;
                // The reference reads every row left to right; mirror it for right-to-left files.
                const bool mirror = (descriptor & 0x10) != 0;
                int mismatches = 0;
                for (int y = 0; y < h; ++y) {
                    for (int x = 0; x < w; ++x) {
                        // Each reference pixel is 4 bytes; for right-to-left files x is mirrored
                        // to w-1-x.
                        const stbi_uc* p = ref + (size_t(y) * w + (mirror ? w - 1 - x : x)) * 4;
                        // Packs red into the low byte and alpha into the high byte, the layout px
                        // reads from the decoder.
                        const uint32_t expected = p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24);
                        mismatches += px(image, x, y) != expected;
                    }
                }
                EXPECT_EQ(mismatches, 0) << what;
                stbi_image_free(ref);
            }
        }
    }
}

TEST(ZImageHandlerTga, DesignedEdgeCases)
{
    // 2 x 2, 24-bit: descriptor 0 stores the bottom row first; 0x20 the top row; 0x30 also
    // runs each row right to left.
    std::vector<uint8_t> file(18, 0);
    // Type 2 is raw true colour; a 2 by 2 image at 24 bits, 12 pixel bytes.
    file[2] = 2;
    file[12] = 2;
    file[14] = 2;
    file[16] = 24;
    for (int i = 0; i < 4; ++i)
        file.insert(file.end(), {uint8_t(i), uint8_t(10 + i), uint8_t(20 + i)});
    const uint32_t firstValue = 0xFF000A14u;  // blue 0, green 10, red 20
    const struct {
        uint8_t descriptor;
        int x, y;
    } origins[] = {{0x00, 0, 1}, {0x20, 0, 0}, {0x30, 1, 0}, {0x10, 1, 1}};
    for (const auto& o : origins) {
        file[17] = o.descriptor;
        ZImage image;
        ASSERT_TRUE(decodeExact(file, &image));
        EXPECT_EQ(px(image, o.x, o.y), firstValue) << int(o.descriptor);
        EXPECT_FALSE(image.hasAlpha());
    }

    // 16-bit words: each 5-bit value times 8, alpha 255.
    std::vector<uint8_t> words(18, 0);
    words[2] = 2;
    words[12] = 2;
    words[14] = 1;
    words[16] = 16;
    words[17] = 0x20;
    // Little-endian words 0x7FFF and 0x001F; the first has every 5-bit field at 31, so each
    // channel is 31*8 = 248 = 0xF8, and the second has only blue (the low field) set.
    words.insert(words.end(), {0xFF, 0x7F, 0x1F, 0x00});
    ZImage image;
    ASSERT_TRUE(decodeExact(words, &image));
    // Alpha is 255 even though the top bit of both words is 0.
    EXPECT_EQ(px(image, 0, 0), 0xFFF8F8F8u);
    EXPECT_EQ(px(image, 1, 0), 0xFFF80000u);

    // A 32-bit run packet 0x83: four pixels of one colour, alpha as stored.
    std::vector<uint8_t> run(18, 0);
    // Type 10 is run-length true colour; 4 by 1 at 32 bits, descriptor 0.
    run[2] = 10;
    run[12] = 4;
    run[14] = 1;
    run[16] = 32;
    // 0x83 repeats the next pixel 4 times; it is stored blue 1, green 2, red 3, alpha 77 = 0x4D,
    // giving 0x4D010203.
    run.insert(run.end(), {0x83, 1, 2, 3, 77});
    ZImage runImage;
    ASSERT_TRUE(decodeExact(run, &runImage));
    // Alpha is reported from the 32-bit depth alone; this header declares no alpha bits in its
    // descriptor.
    EXPECT_TRUE(runImage.hasAlpha());
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(px(runImage, x, 0), 0x4D010203u);
}

TEST(ZImageHandlerTga, RefusedFilesLogTheirReason)
{
    // A header with no ID, no colour map and descriptor 0, little-endian sides.
    auto header = [](uint8_t type, int width, int height, int depth) {
        std::vector<uint8_t> h(18, 0);
        h[2] = type;
        h[12] = uint8_t(width);
        h[13] = uint8_t(width >> 8);
        h[14] = uint8_t(height);
        h[15] = uint8_t(height >> 8);
        h[16] = uint8_t(depth);
        return h;
    };
    std::vector<uint8_t> pastScanline = header(10, 4, 1, 24);
    // A raw packet of 2 pixels fills x 0 and 1; the run 0x84 of 5 then starts at x 2 of a 4-pixel
    // row.
    pastScanline.insert(pastScanline.end(), {0x01, 1, 2, 3, 4, 5, 6, 0x84, 1, 2, 3});
    // Two 16-bit map entries (4 bytes) and one index byte: all present, so only the entry size can
    // be refused.
    std::vector<uint8_t> mapped16 = header(1, 1, 1, 8);
    mapped16[1] = 1;
    mapped16[5] = 2;
    mapped16[7] = 16;
    mapped16.insert(mapped16.end(), {0, 0, 0, 0, 0});
    // Four 24-bit entries need 12 bytes; 11 are present.
    std::vector<uint8_t> shortMap = header(1, 1, 1, 8);
    shortMap[1] = 1;
    shortMap[5] = 4;
    shortMap[7] = 24;
    shortMap.insert(shortMap.end(), 11, 0);
    // An ID length of 10 with only 9 bytes after the header.
    std::vector<uint8_t> shortId = header(2, 1, 1, 24);
    shortId[0] = 10;
    shortId.insert(shortId.end(), 9, 0);
    // 3 by 3 at 24 bits needs 27 bytes; 26 are present.
    std::vector<uint8_t> shortRaw = header(2, 3, 3, 24);
    shortRaw.insert(shortRaw.end(), 26, 0);
    std::vector<uint8_t> shortRun = header(10, 3, 1, 32);
    // A run of 3 at 32 bits needs a 4-byte value; only 3 follow.
    shortRun.insert(shortRun.end(), {0x82, 1, 2, 3});
    std::vector<uint8_t> shortRaw2 = header(10, 3, 1, 24);
    // A raw packet of 3 at 24 bits needs 9 bytes; 8 follow.
    shortRaw2.insert(shortRaw2.end(), {0x02, 1, 2, 3, 4, 5, 6, 7, 8});
    std::vector<uint8_t> noPacket = header(10, 3, 2, 24);
    // One run of 3 fills the first row; the second row finds no packet byte.
    noPacket.insert(noPacket.end(), {0x82, 1, 2, 3});
    std::vector<uint8_t> depth20 = header(2, 1, 1, 20);
    // Three bytes follow, so the refusal comes from the depth, not from the length.
    depth20.insert(depth20.end(), 3, 0);
    // Sides were signed 16-bit: 40000 read as negative. Unsigned, it is above the cap.
    std::vector<uint8_t> wide = header(2, 40000, 1, 24);
    // No pixel bytes follow, so the test passes only if the too-large line is logged.
    std::vector<uint8_t> huge = header(2, 65535, 65535, 24);
    const struct {
        const char* what;
        std::vector<uint8_t> file;
        const char* line;
    } cases[] = {
        {"17 bytes", std::vector<uint8_t>(17, 0), "TGA: file is too short"},
        {"ID past the end", shortId, "TGA: file is too short"},
        {"map past the end", shortMap, "TGA: file is too short"},
        {"raw data short by one byte", shortRaw, "TGA: file is too short"},
        {"16-bit map entries", mapped16, "TGA: unsupported color map entry size of 16 bits"},
        {"depth 20", depth20, "TGA: unsupported pixel depth of 20"},
        {"run past the row", pastScanline, "TGA: decompressing past the end of the current scanline at 2,0; length was 5"},
        {"run value cut", shortRun, "TGA: end of file met while decompressing"},
        {"raw packet cut", shortRaw2, "TGA: end of file met while decompressing"},
        {"no packet header left", noPacket, "TGA: end of file met while decompressing"},
        {"width 40000", wide, "TGA: image too large (40000 x 1)"},
        {"65535 x 65535", huge, "TGA: image too large (65535 x 65535)"},
    };
    for (const auto& c : cases) {
        // Cleared per case so the expected line must come from this decode.
        ZLog::reset();
        ZImage image;
        EXPECT_FALSE(decodeExact(c.file, &image)) << c.what;
        EXPECT_TRUE(logHas(c.line)) << c.what << ": " << ZLog::getMemoryText();
        // A refused decode leaves no pixels and a width of 0.
        EXPECT_EQ(image.getPixels(), nullptr) << c.what;
        EXPECT_EQ(image.getWidth(), 0) << c.what;
    }
    // Every prefix of valid files is refused or read without going past its end.
    for (const TgaShape& s : {TgaShape{9, 4, 32, false, true, 0}, TgaShape{9, 4, 8, true, false, 0x20}}) {
        const std::vector<uint8_t> file = makeTga(s);
        // n stops one short of the full size, so every length tried lacks some needed byte.
        for (size_t n = 0; n < file.size(); ++n) {
            ZImage image;
            EXPECT_FALSE(decodeExact(std::vector<uint8_t>(file.begin(), file.begin() + long(n)), &image));
        }
    }
}

TEST(ZImageHandlerTga, ColourMapsLongerThanAByteOrMissingAreSafe)
{
    // 300 map entries (the count was read as signed 16 bits and stored past 256 entries): the
    // first 256 are used and the rest is stepped over, so the pixels after it are found.
    std::vector<uint8_t> file(18, 0);
    // Map type 1, image type 1, 300 entries (300 & 0xFF is 44, 300 >> 8 is 1) of 24 bits, a 2 by 1
    // image of 8-bit indices with the top row first.
    file[1] = 1;
    file[2] = 1;
    file[5] = 300 & 0xFF;
    file[6] = 300 >> 8;
    file[7] = 24;
    file[12] = 2;
    file[14] = 1;
    file[16] = 8;
    file[17] = 0x20;
    for (int i = 0; i < 300; ++i)
        file.insert(file.end(), {uint8_t(i), uint8_t(i >> 8), 9});
    // Indices 255 and 7, read after all 900 map bytes.
    file.insert(file.end(), {255, 7});
    ZImage image;
    ASSERT_TRUE(decodeExact(file, &image));
    // Index 7 gives blue 7, green 0, red 9.
    EXPECT_EQ(px(image, 0, 0), 0xFFFF0009u);  // entry 255: blue 255, green 0, red 9
    EXPECT_EQ(px(image, 1, 0), 0xFF070009u);

    // A colour-mapped file without a map looks its indices up in a gray ramp.
    std::vector<uint8_t> noMap(18, 0);
    // Type 1 with map type 0 and length 0.
    noMap[2] = 1;
    noMap[12] = 2;
    noMap[14] = 1;
    noMap[16] = 8;
    noMap.insert(noMap.end(), {0, 200});
    ZImage gray;
    ASSERT_TRUE(decodeExact(noMap, &gray));
    EXPECT_EQ(px(gray, 0, 0), 0xFF000000u);
    // Index 200 is 0xC8 in all three channels.
    EXPECT_EQ(px(gray, 1, 0), 0xFFC8C8C8u);
}

TEST(ZImageHandlerTga, EncoderWritesTheDocumentedFileAndRoundTrips)
{
    // Red 0x11, green 0x22, blue 0x33, alpha 0x44.
    uint32_t one = 0x44332211u;
    ZImage single;
    single.setImage(1, 1, true, new uint32_t[1]{one});
    uint8_t* out = nullptr;
    uint64_t size = 0;
    ASSERT_TRUE(single.encodeImage(ZImage::TYPE_TGA, &out, &size, 94));
    // An 18-byte header and one 4-byte pixel.
    ASSERT_EQ(size, 22u);
    // Type 2, 1 by 1, 32 bits, descriptor 0; the pixel is written blue, green, red, alpha.
    const uint8_t expected[22] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 32, 0, 0x33, 0x22, 0x11, 0x44};
    EXPECT_EQ(std::memcmp(out, expected, 22), 0);
    // The encoder's buffer is released with delete[].
    delete[] out;

    for (bool alpha : {false, true}) {
        const int w = 17, h = 5;
        uint32_t* pixels = new uint32_t[w * h];
        for (int i = 0; i < w * h; ++i)
            pixels[i] = uint32_t(i * 2654435761u);
        ZImage source;
        source.setImage(w, h, alpha, pixels);
        ASSERT_TRUE(source.encodeImage(ZImage::TYPE_TGA, &out, &size, 0));
        // Raw output with no packing: 3 bytes per pixel without alpha, 4 with it, for 85 pixels.
        EXPECT_EQ(size, 18u + uint64_t(w) * h * (alpha ? 4 : 3));
        ZImage back;
        ASSERT_TRUE(back.decodeImage(ZImage::TYPE_TGA, out, size));
        EXPECT_EQ(back.hasAlpha(), alpha);
        for (int i = 0; i < w * h; ++i)
            ASSERT_EQ(back.getPixels()[i], alpha ? pixels[i] : (pixels[i] | 0xFF000000u)) << i;
        int sw = 0, sh = 0, n = 0;
        stbi_uc* ref = stbi_load_from_memory(out, int(size), &sw, &sh, &n, 4);
        ASSERT_NE(ref, nullptr);
        // Compares bytes with pixel words, which holds when red, the low byte, comes first in
        // memory, as on little-endian machines.
        EXPECT_EQ(std::memcmp(ref, back.getPixels(), size_t(w) * h * 4), 0);
        stbi_image_free(ref);
        delete[] out;
    }

    // A side of 65536 does not fit the 16-bit header field: refused, not cut to 0.
    for (auto side : {std::pair<int, int>{65536, 1}, {1, 65536}}) {
        ZImage big;
        // The sides far exceed this one-element array, so the encoder has to refuse before it
        // reads pixels.
        uint32_t dummy[1] = {0};
        big.setImage(side.first, side.second, false, dummy);
        ZLog::reset();
        out = nullptr;
        EXPECT_FALSE(big.encodeImage(ZImage::TYPE_TGA, &out, &size, 0));
        EXPECT_EQ(out, nullptr);
        EXPECT_TRUE(logHas("TGA: cannot encode an image of"));
        // Replaces the stack array with no pixels before the image goes out of scope; the other
        // tests hand setImage arrays from new[].
        big.setImage(0, 0, false, nullptr);
    }
}
