// ZImage: extension map, handler dispatch and the two integer resizers.
#include <gtest/gtest.h>

#include <cstring>

#include "ZImage.h"

namespace {

uint32_t rgba(uint32_t r, uint32_t g, uint32_t b, uint32_t a)
{
    // Red in the low byte, alpha in the high byte.
    return r | (g << 8) | (b << 16) | (a << 24);
}

uint8_t channel(uint32_t p, int i)
{
    // Channel 0 is red, 1 green, 2 blue, 3 alpha.
    return uint8_t(p >> (8 * i));
}

void fill(ZImage& image, int w, int h, const uint32_t* values)
{
    // The copy comes from new[] and is handed to setImage, always marked as having alpha.
    uint32_t* px = new uint32_t[size_t(w) * h];
    std::memcpy(px, values, sizeof(uint32_t) * w * h);
    image.setImage(w, h, true, px);
}

}  // namespace

// By the cases: bmp 0, jpg 1, tga 2, png 3, gif 4, case-insensitive; jpeg is unknown, a dot before
// the last slash is not an extension, and only the text after the last dot counts.
TEST(ZImage, ImageTypeComesFromTheLastExtension)
{
    const struct {
        const char* name;
        int type;
    } cases[] = {
        {"a/b/ship.png", 3}, {"SHIP.PNG", 3}, {"photo.JPG", 1}, {"photo.jpeg", -1}, {"noext", -1},
        {"dir.png/file", -1}, {"x.bmp", 0}, {"x.tga", 2}, {"x.gif", 4}, {"x.png.bak", -1}, {"", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZImage::getImageType(c.name), c.type) << c.name;
}

TEST(ZImage, ImageTypeOfAnOverlongNameUsesTheFirst259Characters)
{
    std::string name(255, 'a');
    // 255 + 4 = 259 characters, so ".png" survives.
    name += ".png";  // 259 characters: kept whole
    EXPECT_EQ(ZImage::getImageType(name.c_str()), 3);
    // 260 characters: cutting to 259 leaves ".pn", which is unknown.
    name = std::string(256, 'a') + ".png";  // the last character is cut
    EXPECT_EQ(ZImage::getImageType(name.c_str()), -1);
}

TEST(ZImage, UnknownTypeFailsAndLeavesTheImageEmpty)
{
    ZImage image;
    const uint8_t data[4] = {1, 2, 3, 4};
    uint8_t* out = nullptr;
    uint64_t outSize = 0;
    // 5 is one past gif's 4; 7 and -1 are also outside the known types.
    for (int type : {7, -1, 5}) {
        EXPECT_FALSE(image.decodeImage(type, data, sizeof data)) << type;
    }
    EXPECT_FALSE(image.encodeImage(7, &out, &outSize, 94));
    EXPECT_EQ(image.getPixels(), nullptr);
    EXPECT_EQ(image.getWidth(), 0);
    EXPECT_EQ(out, nullptr);
}

TEST(ZImage, HalveAveragesEachBlockTruncated)
{
    // Green of pixel i is i, so each 2 by 2 block's green average can be worked out from the
    // indices.
    uint32_t px[16];
    for (int i = 0; i < 16; ++i)
        px[i] = rgba(2, uint32_t(i), 200, 255);
    px[0] = rgba(1, 0, 200, 255);  // block (0,0) red 1,2,2,2 -> 1
    ZImage image;
    fill(image, 4, 4, px);
    image.halve(2, 2);
    ASSERT_EQ(image.getWidth(), 2);
    ASSERT_EQ(image.getHeight(), 2);
    EXPECT_EQ(channel(image.getPixels()[0], 0), 1);
    // Block (0,0) covers indices 0, 1, 4 and 5: 10 / 4 truncates to 2.
    EXPECT_EQ(channel(image.getPixels()[0], 1), (0 + 1 + 4 + 5) / 4);
    // Pixel 3 is block (1,1), indices 10, 11, 14 and 15: 50 / 4 = 12.
    EXPECT_EQ(channel(image.getPixels()[3], 1), (10 + 11 + 14 + 15) / 4);
    EXPECT_TRUE(image.hasAlpha());
}

TEST(ZImage, HalveOfThreeByThreeUsesTheTopLeftBlockOnly)
{
    uint32_t px[9] = {rgba(4, 0, 0, 0), rgba(8, 0, 0, 0), rgba(255, 0, 0, 0), rgba(12, 0, 0, 0), rgba(16, 0, 0, 0),
                      rgba(255, 0, 0, 0), rgba(255, 0, 0, 0), rgba(255, 0, 0, 0), rgba(255, 0, 0, 0)};
    ZImage image;
    fill(image, 3, 3, px);
    image.halve(1, 1);
    // (4 + 8 + 12 + 16) / 4 = 10; the 255s in the third column and row are never read.
    EXPECT_EQ(channel(image.getPixels()[0], 0), 10);
}

TEST(ZImage, HalveRoundedUpRepeatsTheLastColumnAndRow)
{
    // A 3 by 1 image halved to 2 by 1: the row and the third column have no partner.
    uint32_t px[3] = {rgba(0, 0, 0, 0), rgba(100, 0, 0, 0), rgba(40, 0, 0, 0)};
    ZImage image;
    fill(image, 3, 1, px);
    image.halve(2, 1);
    EXPECT_EQ(channel(image.getPixels()[0], 0), 25);  // d falls back to a, not to b
    // Column 2 has no right neighbour and no lower row, so all four samples are 40.
    EXPECT_EQ(channel(image.getPixels()[1], 0), 40);
}

TEST(ZImage, HalveRefusesATargetLargerThanHalfRoundedUp)
{
    uint32_t px[4] = {1, 2, 3, 4};
    ZImage image;
    fill(image, 2, 2, px);
    // Half of 2 rounded up is 1, so a width of 2 is refused and the image is left as it was.
    image.halve(2, 1);  // would read row 2 of a 2-row image
    EXPECT_EQ(image.getWidth(), 2);
    EXPECT_EQ(image.getHeight(), 2);
    EXPECT_EQ(image.getPixels()[3], 4u);
}

TEST(ZImage, ResampleCases)
{
    // Channels differ per pixel, alpha included, so each is checked on its own.
    const uint32_t p0 = rgba(0, 40, 200, 255), p1 = rgba(100, 80, 0, 1);
    {
        uint32_t one[1] = {p0};
        ZImage image;
        fill(image, 1, 1, one);
        // One pixel enlarged repeats it in every output pixel.
        image.resample(2, 2);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(image.getPixels()[i], p0);
    }
    {
        uint32_t two[2] = {p0, p1};
        ZImage image;
        fill(image, 2, 1, two);
        image.resample(4, 1);
        const uint32_t* out = image.getPixels();
        for (int c = 0; c < 4; ++c) {
            const int a = channel(p0, c), b = channel(p1, c);
            EXPECT_EQ(channel(out[0], c), a);
            // Inner pixels weigh the two sources 3:1 and 1:3 and truncate; red 0 and 100 give 25
            // and 75.
            EXPECT_EQ(channel(out[1], c), (3 * a + b) / 4);
            EXPECT_EQ(channel(out[2], c), (a + 3 * b) / 4);
            EXPECT_EQ(channel(out[3], c), b);
        }
    }
    {
        uint32_t four[4] = {p0, p1, p1, p1};
        ZImage image;
        fill(image, 2, 2, four);
        // Shrinking to 1 by 1 takes the top-left pixel, not an average of the four.
        image.resample(1, 1);
        EXPECT_EQ(image.getPixels()[0], p0);
    }
}

TEST(ZImage, ResampleToTheSameSizeOrZeroChangesNothing)
{
    uint32_t px[2] = {5, 6};
    ZImage image;
    fill(image, 2, 1, px);
    uint32_t* before = image.getPixels();
    image.resample(2, 1);
    image.resample(0, 4);
    // The same pixel block is kept: neither the same size nor a zero width replaces it.
    EXPECT_EQ(image.getPixels(), before);
    EXPECT_EQ(image.getWidth(), 2);
}

TEST(ZImage, FreePixelsKeepsTheSize)
{
    uint32_t px[6] = {};
    ZImage image;
    fill(image, 3, 2, px);
    image.freePixels();
    EXPECT_EQ(image.getPixels(), nullptr);
    EXPECT_EQ(image.getWidth(), 3);
    EXPECT_EQ(image.getHeight(), 2);
}
