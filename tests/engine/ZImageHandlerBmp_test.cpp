// BMP writer: the documented small files byte for byte, larger files read back by stb_image,
// the refusal of sizes its 32-bit fields cannot hold, and a decoder that refuses everything.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include <cstring>
#include <vector>

#include "ZImage.h"
#include "ZLog.h"

namespace {

// Hands the image a heap buffer of the right size and copies the test's pixels into it, then
// encodes as BMP and returns the file's bytes; any refusal comes back as an empty vector, which
// the callers treat as failure.
std::vector<uint8_t> encode(int width, int height, bool alpha, const std::vector<uint32_t>& pixels)
{
    ZImage image;
    image.setImage(width, height, alpha, new uint32_t[pixels.size()]);
    std::memcpy(image.getPixels(), pixels.data(), pixels.size() * 4);
    uint8_t* out = nullptr;
    uint64_t size = 0;
    // On success the encoder allocates the file with new[] and reports its length through size;
    // the copy below is freed with delete[].
    if (!image.encodeImage(ZImage::TYPE_BMP, &out, &size, 94))
        return {};
    std::vector<uint8_t> file(out, out + size);
    delete[] out;
    return file;
}

// Reads a little-endian 32-bit field. The top byte is widened to uint32_t before the shift by 24
// so that a byte of 0x80 or more does not overflow a signed int.
uint32_t le32(const std::vector<uint8_t>& f, size_t at)
{
    return f[at] | (f[at + 1] << 8) | (f[at + 2] << 16) | (uint32_t(f[at + 3]) << 24);
}

// Builds the 54-byte header the writer must produce: a 14-byte file header (magic, total size,
// reserved, pixel offset 54) and a 40-byte info header.
std::vector<uint8_t> headers(uint32_t fileSize, int width, int height, int bits)
{
    std::vector<uint8_t> h = {'B', 'M'};
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            h.push_back(uint8_t(v >> (8 * i)));
    };
    put32(fileSize);
    put32(0);
    put32(54);
    put32(40);
    // Width and height are written as given; a positive height means the rows are stored
    // bottom-up.
    put32(uint32_t(width));
    put32(uint32_t(height));
    // One colour plane, then the bit depth, each as a 16-bit little-endian field.
    h.insert(h.end(), {1, 0, uint8_t(bits), 0});
    // Compression 0, then an image size of 0.
    put32(0);
    put32(0);
    // 2835 pixels per metre on both axes, about 72 dpi.
    put32(2835);
    put32(2835);
    put32(0);
    put32(0);
    return h;
}

}  // namespace

TEST(ZImageHandlerBmp, DocumentedSmallFilesByteForByte)
{
    // Pixels are packed with alpha in the top byte and red in the low byte, so the file stores
    // them as blue, green, red. For example, a gives 33 22 11, followed by 80 when alpha is kept.
    const uint32_t a = 0x80332211u, b = 0x90665544u, c = 0xA0998877u, d = 0xB0CCBBAAu;
    const struct {
        const char* what;
        int width, height;
        bool alpha;
        std::vector<uint32_t> pixels;
        std::vector<uint8_t> data;  // the bytes after the headers
    } cases[] = {
        {"1 x 1 without alpha: stride 4", 1, 1, false, {a}, {0x33, 0x22, 0x11, 0}},
        {"2 x 2 with alpha: bottom row first", 2, 2, true, {a, b, c, d},
         {0x99, 0x88, 0x77, 0xA0, 0xCC, 0xBB, 0xAA, 0xB0, 0x33, 0x22, 0x11, 0x80, 0x66, 0x55, 0x44, 0x90}},
        {"3 x 1 without alpha: stride 12", 3, 1, false, {a, b, c},
         {0x33, 0x22, 0x11, 0x66, 0x55, 0x44, 0x99, 0x88, 0x77, 0, 0, 0}},
        {"4 x 1 without alpha: no padding", 4, 1, false, {a, b, c, d},
         {0x33, 0x22, 0x11, 0x66, 0x55, 0x44, 0x99, 0x88, 0x77, 0xCC, 0xBB, 0xAA}},
    };
    for (const auto& k : cases) {
        // The file size is the 54 header bytes plus the pixel data. Pixels are 32 bits with alpha
        // and 24 without; 24-bit rows are padded to a multiple of four bytes (3 to 4, 9 to 12).
        std::vector<uint8_t> expected = headers(uint32_t(54 + k.data.size()), k.width, k.height, k.alpha ? 32 : 24);
        expected.insert(expected.end(), k.data.begin(), k.data.end());
        EXPECT_EQ(encode(k.width, k.height, k.alpha, k.pixels), expected) << k.what;
    }
    // 1 x 1 without alpha: 54 + 4 = 58 in the size field at offset 2.
    EXPECT_EQ(le32(encode(1, 1, false, {a}), 2), 58u);
}

TEST(ZImageHandlerBmp, ReadBackByTheReferenceDecoder)
{
    for (bool alpha : {false, true}) {
        for (int width : {1, 2, 3, 13}) {
            const int height = 7;
            std::vector<uint32_t> pixels(size_t(width) * height);
            for (size_t i = 0; i < pixels.size(); ++i)
                pixels[i] = uint32_t((i + 1) * 2654435761u) | (alpha ? 0 : 0xFF000000u);
            const std::vector<uint8_t> file = encode(width, height, alpha, pixels);
            ASSERT_FALSE(file.empty());
            int w = 0, h = 0, n = 0;
            // Asking for four channels gives RGBA bytes, which match the pixel words byte for byte
            // on a little-endian host.
            stbi_uc* ref = stbi_load_from_memory(file.data(), int(file.size()), &w, &h, &n, 4);
            ASSERT_NE(ref, nullptr) << width << (alpha ? " alpha" : "");
            ASSERT_EQ(w, width);
            ASSERT_EQ(h, height);
            EXPECT_EQ(std::memcmp(ref, pixels.data(), pixels.size() * 4), 0) << width << (alpha ? " alpha" : "");
            stbi_image_free(ref);
        }
    }
}

TEST(ZImageHandlerBmp, SizesBeyondTheFieldsAreRefusedAndDecodingAlwaysFails)
{
    // 2^30 x 1 with alpha needs 4 GiB of pixel data: the 32-bit file size cannot say so.
    uint32_t dummy[1] = {0};
    for (auto shape : {std::pair<int, int>{1 << 30, 1}, {1, 1 << 30}}) {
        ZImage big;
        // A one-element buffer is enough, because the size check refuses the image before any
        // pixel is read. Both a width of 2^30 and a height of 2^30 overflow the file-size field.
        big.setImage(shape.first, shape.second, true, dummy);
        uint8_t* out = nullptr;
        uint64_t size = 0;
        ZLog::reset();
        EXPECT_FALSE(big.encodeImage(ZImage::TYPE_BMP, &out, &size, 0));
        EXPECT_EQ(out, nullptr);
        EXPECT_NE(std::strstr(ZLog::getMemoryText(), "BMP: cannot encode an image of"), nullptr);
        // Leaves the image empty before the stack buffer goes out of scope.
        big.setImage(0, 0, false, nullptr);
    }

    const std::vector<uint8_t> valid = encode(2, 2, false, {1, 2, 3, 4});
    ZLog::reset();
    ZImage image;
    // Decoding a BMP fails even on the writer's own output, and writes nothing to the log.
    EXPECT_FALSE(image.decodeImage(ZImage::TYPE_BMP, valid.data(), valid.size()));
    EXPECT_EQ(image.getPixels(), nullptr);
    EXPECT_EQ(ZLog::getMemoryLength(), 0u);
}
