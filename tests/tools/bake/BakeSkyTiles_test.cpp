// The sky sheets of the five tile sets as the levels stack them: every frame continues the one
// above it without a step in colour, and the frames that repeat side by side wrap without a
// seam, so the back layers show one continuous sky and sea instead of bands and stripes.
#include "ZImage.h"
#include "tools/bake/BakeTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

const int T = 64, COLUMNS = 7;

struct Sheet {
    ZImage image;
    bool ok = false;
    uint32_t at(int frame, int x, int y) const
    {
        const int left = (frame % COLUMNS) * T, top = (frame / COLUMNS) * T;
        return image.getPixels()[size_t(top + y) * image.getWidth() + left + x];
    }
};

bool load(const std::string& path, Sheet& s)
{
    const std::vector<uint8_t> bytes = readAll(path);
    s.ok = !bytes.empty() && s.image.decodeImage(ZImage::getImageType(path.c_str()), bytes.data(), bytes.size()) &&
           s.image.getPixels() && s.image.getWidth() == 7 * T && s.image.getHeight() == 2 * T;
    return s.ok;
}

int channelStep(uint32_t a, uint32_t b)
{
    int most = 0;
    for (int k = 0; k < 3; ++k)
        most = std::max(most, std::abs(int((a >> (8 * k)) & 255) - int((b >> (8 * k)) & 255)));
    return most;
}

// How far the colour step across the join of frame a's last row and frame b's first row
// exceeds the steps just inside the two frames: a picture's own edges (a ray, a cloud) step
// inside as much as across, a seam only across.
int verticalSeam(const Sheet& s, int a, int b)
{
    int most = 0;
    for (int x = 0; x < T; ++x) {
        const int across = channelStep(s.at(a, x, T - 1), s.at(b, x, 0));
        const int inside = std::max(channelStep(s.at(a, x, T - 2), s.at(a, x, T - 1)), channelStep(s.at(b, x, 0), s.at(b, x, 1)));
        most = std::max(most, across - inside);
    }
    return most;
}

// The same where frame a's right column meets frame b's left column.
int horizontalSeam(const Sheet& s, int a, int b)
{
    int most = 0;
    for (int y = 0; y < T; ++y) {
        const int across = channelStep(s.at(a, T - 1, y), s.at(b, 0, y));
        const int inside = std::max(channelStep(s.at(a, T - 2, y), s.at(a, T - 1, y)), channelStep(s.at(b, 0, y), s.at(b, 1, y)));
        most = std::max(most, across - inside);
    }
    return most;
}

// A faint ray's side may happen to fall on the join (about 9 steps); the bands that stacked
// wrongly or tiles that do not wrap step by 20 and more.
const int SMOOTH = 10;

} // namespace

TEST(BakeSkyTiles, BackWaterAndSkyJoinAcrossEveryTileEdge)
{
    const char* root = std::getenv("FINBOLT_TEST_BUILD");
    const std::string folder = std::string(root ? root : ".") + "/data/full/graphics/";
    const char* const files[5] = {"watersky.png", "sunsetwatersky.png", "snowwatersky.png", "volcanowatersky.png",
                                  "alienwatersky.png"};
    // Frames stacked from the top down: back water 0-2 (light to deep), 3 (deep), 4 and 5 (the
    // far floor's shapes), 6 (its shadow); sky 8 (high), 9-11 (down to the horizon), 12 (clouds),
    // 13 (the horizon).
    const int below[][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 3}, {3, 4}, {3, 5}, {4, 6}, {5, 6}, {6, 6},
                            {8, 8}, {8, 9}, {9, 10}, {10, 11}, {11, 12}, {12, 13}};
    // Frames side by side in a row: each with itself, and the far shapes with one another.
    const int beside[][2] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {6, 6}, {8, 8}, {9, 9}, {10, 10}, {11, 11},
                             {4, 5}, {5, 4}, {4, 4}, {5, 5}};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        Sheet s;
        ASSERT_TRUE(load(folder + file, s));
        for (const auto& j : below)
            EXPECT_LE(verticalSeam(s, j[0], j[1]), SMOOTH) << "frame " << j[1] << " below frame " << j[0];
        for (const auto& j : beside)
            EXPECT_LE(horizontalSeam(s, j[0], j[1]), SMOOTH) << "frame " << j[1] << " right of frame " << j[0];
    }
}
