// Checks the baked pictures (decoded with the engine's PNG and JPEG readers) against the asset table the game's cuts are written from: every
// file exists and decodes, has its exact size, whole cells for every grid frame, painted
// frames, fully painted opaque tiles and one layout per tile-set slot. Also checks that the
// baker is deterministic and that its file helpers replace files safely.
#include "BakeAssets.h"
#include "Bake.h"
#include "ZImage.h"
#include "tools/bake/BakeTestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

std::string buildRoot()
{
    const char* b = getenv("FINBOLT_TEST_BUILD");
    return b ? b : ".";
}

std::string graphicsDir() { return buildRoot() + "/data/full/graphics/"; }

struct Decoded {
    bool ok = false;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    uint8_t alpha(int x, int y) const { return rgba[((size_t)y * (size_t)width + (size_t)x) * 4 + 3]; }
    const uint8_t* at(int x, int y) const { return &rgba[((size_t)y * (size_t)width + (size_t)x) * 4]; }
    // Mean of red, green and blue.
    double brightness(int x, int y) const { return (at(x, y)[0] + at(x, y)[1] + at(x, y)[2]) / 3.0; }
};

// Decodes with the engine's own PNG or JPEG reader (by the name's extension), as the game will.
Decoded decode(const std::string& path)
{
    Decoded d;
    std::vector<uint8_t> bytes = readAll(path);
    if (bytes.empty())
        return d;
    ZImage img;
    if (!img.decodeImage(ZImage::getImageType(path.c_str()), bytes.data(), bytes.size()) || !img.getPixels())
        return d;
    d.width = img.getWidth();
    d.height = img.getHeight();
    d.rgba.resize((size_t)d.width * (size_t)d.height * 4);
    const uint32_t* px = img.getPixels();
    for (size_t i = 0; i < (size_t)d.width * (size_t)d.height; ++i) {
        uint32_t v = px[i]; // 0xAABBGGRR
        d.rgba[i * 4 + 0] = (uint8_t)(v & 255);
        d.rgba[i * 4 + 1] = (uint8_t)((v >> 8) & 255);
        d.rgba[i * 4 + 2] = (uint8_t)((v >> 16) & 255);
        d.rgba[i * 4 + 3] = (uint8_t)(v >> 24);
    }
    d.ok = true;
    return d;
}

// Relative names of every regular file below `dir`, sorted.
void listFiles(const std::string& dir, const std::string& rel, std::vector<std::string>& out)
{
    DIR* d = opendir((dir + "/" + rel).c_str());
    if (!d)
        return;
    while (dirent* e = readdir(d)) {
        std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        std::string sub = rel.empty() ? name : rel + "/" + name;
        struct stat st;
        if (stat((dir + "/" + sub).c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode))
            listFiles(dir, sub, out);
        else
            out.push_back(sub);
    }
    closedir(d);
    std::sort(out.begin(), out.end());
}

bool framePainted(const Decoded& d, const BakeRect& r)
{
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (d.alpha(x, y) > 0)
                return true;
    return false;
}

bool frameOpaque(const Decoded& d, const BakeRect& r)
{
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (d.alpha(x, y) != 255)
                return false;
    return true;
}

} // namespace

TEST(BakeAssets, EveryPictureDecodesWithItsSizeAndFrames)
{
    size_t count = 0;
    const BakePicture* table = bakePictureTable(&count);
    ASSERT_GT(count, 0u);
    for (size_t i = 0; i < count; ++i) {
        const BakePicture& p = table[i];
        SCOPED_TRACE(p.file);
        Decoded d = decode(graphicsDir() + p.file);
        ASSERT_TRUE(d.ok) << "missing or undecodable";
        EXPECT_EQ(d.width, p.width);
        EXPECT_EQ(d.height, p.height);
        if (p.cellWidth > 0) {
            int cells = (d.width / p.cellWidth) * (d.height / p.cellHeight);
            EXPECT_EQ(cells, p.gridFrames) << "whole grid cells";
            if (p.cellCount >= 0) {
                EXPECT_GE(cells, p.cellCount);
            }
        }
        int frames = bakeFrameCount(p);
        EXPECT_GT(frames, 0);
        for (int f = 0; f < frames; ++f) {
            BakeRect r = bakeFrameRect(p, f);
            ASSERT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= d.width && r.bottom <= d.height && r.left < r.right &&
                        r.top < r.bottom)
                << "frame " << f << " outside the picture";
            EXPECT_TRUE(framePainted(d, r)) << "frame " << f << " is empty";
        }
        for (int h = 0; h < p.hotspotCount; ++h)
            EXPECT_LT(p.hotspots[h].frame, frames) << "hotspot on a frame the sheet lacks";
    }
}

TEST(BakeAssets, CutsTheFrameCountsTheGameNeeds)
{
    struct Case {
        const char* file;
        int frames, width, height;
    };
    // Player sheets, frame-counted grids and pictures the HUD and cursors take whole.
    const Case cases[] = {
        {"finbolt1.png", 8, 128, 64},     {"finbolt2.png", 8, 128, 64},  {"finbolt3.png", 5, 128, 64},
        {"laserfish.png", 16, 64, 64},    {"bird.png", 8, 128, 64},      {"eel.png", 16, 128, 32},
        {"turtle.png", 16, 64, 64},       {"shark.png", 8, 128, 64},     {"golddolphin.png", 16, 32, 32},
        {"mines.png", 4, 64, 64},         {"particles.png", 6, 19, 19},  {"powerupicons.png", 4, 64, 64},
        {"powerupoverlays.png", 4, 32, 32}, {"windowframe.png", 8, 16, 16}, {"arrowcursor.png", 1, 32, 32},
        {"crosshaircursor.png", 1, 32, 32}, {"hand.png", 1, 32, 32},     {"evileye.png", 1, 16, 16},
        // Front end: level markers and tiles (four looks), medals, two-frame headings.
        {"mapbutton.png", 4, 39, 39},     {"levelbuttons.png", 4, 64, 64}, {"medals.png", 3, 32, 32},
        {"selectgameheading.png", 2, 256, 128}, {"selectlevelheading.png", 2, 256, 128},
        {"scenebuttons.png", 4, 71, 38},  {"title8.jpg", 1, 256, 256},  {"scene1frame11.jpg", 1, 256, 256},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const BakePicture* p = bakeFindPicture(c.file);
        ASSERT_NE(p, nullptr);
        Decoded d = decode(graphicsDir() + c.file);
        ASSERT_TRUE(d.ok);
        int cells = p->cellWidth > 0 ? (d.width / p->cellWidth) * (d.height / p->cellHeight) : 0;
        int frames = p->rectCount + (p->cellCount < 0 ? cells : std::min(cells, p->cellCount));
        EXPECT_EQ(frames, c.frames);
        for (int f = 0; f < frames; ++f) {
            BakeRect r = bakeFrameRect(*p, f);
            EXPECT_EQ(r.right - r.left, c.width);
            EXPECT_EQ(r.bottom - r.top, c.height);
        }
    }
}

TEST(BakeAssets, ThePlayersSheetsCarryTheFramesAndHotspotsItUses)
{
    // The frames the player's dolphin, its shots, the sword and the HUD cut, and the frames
    // whose hotspot 0 they read (the sword grip and muzzle, the exhaust and trail points).
    struct Case {
        const char* file;
        int frames;
        int firstHotspotFrame, lastHotspotFrame; // -1: none read
    };
    const Case cases[] = {
        {"finbolt1.png", 8, 0, 7},   {"finbolt2.png", 8, 0, 7},   {"finbolt3.png", 5, 0, 4},
        {"laser.png", 6, 4, 4},      {"missile1.png", 1, 0, 0},   {"torpedo1.png", 1, 0, 0},
        {"bomb.png", 1, 0, 0},       {"bullet.png", 1, -1, -1},   {"healthhead.png", 1, -1, -1},
        {"goldenfishhud.png", 7, -1, -1}, {"powerupoverlays.png", 4, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const BakePicture* p = bakeFindPicture(c.file);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(c.frames, bakeFrameCount(*p));
        for (int f = c.firstHotspotFrame; f >= 0 && f <= c.lastHotspotFrame; ++f) {
            bool found = false;
            for (int h = 0; h < p->hotspotCount && !found; ++h)
                found = p->hotspots[h].frame == f;
            EXPECT_TRUE(found) << "frame " << f << " has no hotspot 0";
        }
    }
    // The shots' frames of the laser sheet: plain, charged, enemy, weak charged, blade, power.
    const int sizes[6][2] = {{50, 31}, {66, 43}, {50, 31}, {66, 43}, {128, 30}, {39, 29}};
    const BakePicture* laser = bakeFindPicture("laser.png");
    ASSERT_NE(laser, nullptr);
    for (int f = 0; f < 6; ++f) {
        const BakeRect r = bakeFrameRect(*laser, f);
        EXPECT_EQ(sizes[f][0], r.right - r.left) << f;
        EXPECT_EQ(sizes[f][1], r.bottom - r.top) << f;
    }
    // The blade's grip sits at its left end.
    EXPECT_EQ(4, laser->hotspots[0].frame);
    EXPECT_EQ(-63, laser->hotspots[0].x);
}

TEST(BakeAssets, TileSetsShareEachSlotsLayoutAndPaintOpaqueTiles)
{
    // Opaque tile frames per slot (the tile table draws them without blending).
    const std::vector<int> opaque[BAKE_SLOT_COUNT] = {
        {}, {8, 15}, {0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13}, {0, 7, 8, 15}, {}, {}, {},
    };
    for (int slot = 0; slot < BAKE_SLOT_COUNT; ++slot) {
        const char* reference = bakeThemeFile(BAKE_THEME_ALIEN, slot);
        Decoded ref = decode(graphicsDir() + reference);
        ASSERT_TRUE(ref.ok) << reference;
        for (int theme = 0; theme < BAKE_THEME_COUNT; ++theme) {
            const char* file = bakeThemeFile(theme, slot);
            SCOPED_TRACE(file);
            const BakePicture* p = bakeFindPicture(file);
            ASSERT_NE(p, nullptr) << "theme file missing from the table";
            EXPECT_EQ(p->slot, slot);
            Decoded d = decode(graphicsDir() + file);
            ASSERT_TRUE(d.ok);
            EXPECT_EQ(d.width, ref.width);
            EXPECT_EQ(d.height, ref.height);
            for (int f : opaque[slot])
                EXPECT_TRUE(frameOpaque(d, bakeFrameRect(*p, f))) << "opaque tile " << f << " has holes";
        }
    }
}

namespace {

// The pixel of a 64 px tile frame shown in turn `turn` (rotations 0, 90, 180 and 270, then the
// same mirrored), as the tile table draws its eight codes per frame.
const uint8_t* turnedPixel(const Decoded& d, const BakeRect& r, int turn, int x, int y)
{
    if (turn >= 4)
        x = 63 - x;
    for (int k = 0; k < turn % 4; ++k) {
        const int t = x;
        x = y;
        y = 63 - t;
    }
    return d.at(r.left + x, r.top + y);
}

double rgbDiff(const uint8_t* a, const uint8_t* b)
{
    return (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2])) / 3.0;
}

} // namespace

// A brush fills its cells with the fill frames of its kind in any of the eight turns at random,
// so two turns set side by side must run on across their seam as smoothly as the picture runs
// one pixel further in (stones cut at a side or a change of texture show as a hard step).
TEST(BakeAssets, TerrainFillsJoinInEveryTurn)
{
    struct Kind {
        int slot;
        std::vector<int> frames;
    } kinds[] = {{1, {8, 15}}, {3, {0, 7}}, {3, {8, 15}}};
    for (int theme = 0; theme < BAKE_THEME_COUNT; ++theme)
        for (const Kind& k : kinds) {
            const char* file = bakeThemeFile(theme, k.slot);
            SCOPED_TRACE(std::string(file) + " frame " + std::to_string(k.frames[0]));
            const BakePicture* p = bakeFindPicture(file);
            ASSERT_NE(p, nullptr);
            Decoded d = decode(graphicsDir() + file);
            ASSERT_TRUE(d.ok);
            double across = 0, inside = 0, worst = 0;
            int seams = 0;
            for (int f1 : k.frames)
                for (int f2 : k.frames)
                    for (int a = 0; a < 8; ++a)
                        for (int b = 0; b < 8; ++b) {
                            const BakeRect r1 = bakeFrameRect(*p, f1), r2 = bakeFrameRect(*p, f2);
                            double seam = 0;
                            for (int y = 0; y < 64; ++y) {
                                seam += rgbDiff(turnedPixel(d, r1, a, 63, y), turnedPixel(d, r2, b, 0, y));
                                inside += rgbDiff(turnedPixel(d, r1, a, 62, y), turnedPixel(d, r1, a, 63, y));
                            }
                            across += seam;
                            worst = std::max(worst, seam / 64);
                            seams += 64;
                        }
            EXPECT_LT(across / seams, inside / seams * 1.3 + 1.0)
                << "mean step across seams " << across / seams << ", beside them " << inside / seams;
            EXPECT_LT(worst, 4.0) << "the worst pair of turns";
        }
}

TEST(BakeAssets, TwoRunsWriteIdenticalFiles)
{
    const char* exe = getenv("FINBOLT_BAKE_EXE");
    ASSERT_NE(exe, nullptr) << "FINBOLT_BAKE_EXE is not set";
    std::string again = "bake-rerun"; // in the test's own build folder
    std::string cmd = std::string("\"") + exe + "\" \"" + again + "\" > /dev/null 2>&1";
    ASSERT_EQ(system(cmd.c_str()), 0);
    std::vector<std::string> first, second;
    listFiles(buildRoot() + "/data/full", "", first);
    listFiles(again, "", second);
    ASSERT_EQ(first, second);
    for (const std::string& f : first) {
        SCOPED_TRACE(f);
        EXPECT_TRUE(readAll(buildRoot() + "/data/full/" + f) == readAll(again + "/" + f)) << "differs between runs";
    }
}

TEST(BakeFiles, ReplacesFilesAtomicallyAndKeepsTheOldOneOnFailure)
{
    std::string dir = "bakefiles-test";
    ASSERT_TRUE(bakeMakeDirs((dir + "/a/b").c_str()));
    std::string path = dir + "/a/b/x.bin";
    ASSERT_TRUE(bakeWriteFile(path.c_str(), "first", 5));
    ASSERT_TRUE(bakeWriteFile(path.c_str(), "second!", 7));
    std::vector<uint8_t> got = readAll(path);
    EXPECT_EQ(std::string(got.begin(), got.end()), "second!");
    EXPECT_NE(access((path + ".tmp").c_str(), F_OK), 0) << "temp file left behind";

    // A folder that does not exist: failure, and nothing appears.
    std::string bad = dir + "/missing/x.bin";
    EXPECT_FALSE(bakeWriteFile(bad.c_str(), "x", 1));
    EXPECT_NE(access(bad.c_str(), F_OK), 0);
    // A path that is a folder cannot be replaced by a file; the folder stays.
    EXPECT_FALSE(bakeWriteFile((dir + "/a").c_str(), "x", 1));
    struct stat st;
    ASSERT_EQ(stat((dir + "/a").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    // A file in the way of a folder.
    EXPECT_FALSE(bakeMakeDirs((path + "/sub").c_str()));

    char joined[16];
    EXPECT_TRUE(bakeJoinPath(joined, sizeof(joined), "ab/", "cd"));
    EXPECT_STREQ(joined, "ab/cd");
    EXPECT_FALSE(bakeJoinPath(joined, sizeof(joined), "a-long-folder", "name")) << "must refuse, not cut";
}

TEST(BakeFiles, PngRoundTripKeepsStraightAlphaPixels)
{
    // Three pixels per row with a padded stride: opaque red, half-transparent green, clear.
    const uint8_t rows[2][16] = {
        {255, 0, 0, 255, 0, 200, 0, 128, 0, 0, 0, 0, 9, 9, 9, 9},
        {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120, 9, 9, 9, 9},
    };
    std::string path = "bakefiles-roundtrip.png";
    ASSERT_TRUE(bakeWritePNG(path.c_str(), 3, 2, &rows[0][0], 16));
    Decoded d = decode(path);
    ASSERT_TRUE(d.ok);
    ASSERT_EQ(d.width, 3);
    ASSERT_EQ(d.height, 2);
    for (int y = 0; y < 2; ++y)
        EXPECT_EQ(memcmp(&d.rgba[(size_t)y * 12], rows[y], 12), 0) << "row " << y;
    EXPECT_FALSE(bakeWritePNG(path.c_str(), 3, 2, &rows[0][0], 8)) << "stride shorter than a row";
}

namespace {

// The backdrop the tiled background shows: the thirteen blits of the eight pieces.
std::vector<uint8_t> assembleBackdrop(const std::string& prefix, std::vector<int>* owner)
{
    std::vector<uint8_t> screen(800 * 600 * 3, 0);
    owner->assign(800 * 600, -1);
    size_t count = 0;
    const BakeTiledBlit* blits = bakeTiledBlits(&count);
    for (size_t i = 0; i < count; ++i) {
        const BakeTiledBlit& b = blits[i];
        Decoded d = decode(graphicsDir() + prefix + std::to_string(b.piece) + ".jpg");
        if (!d.ok)
            continue;
        for (int y = b.source.top; y < b.source.bottom; ++y)
            for (int x = b.source.left; x < b.source.right; ++x) {
                int sx = b.x + x - b.source.left, sy = b.y + y - b.source.top;
                if (sx < 0 || sy < 0 || sx >= 800 || sy >= 600)
                    continue;
                size_t o = (size_t)sy * 800 + (size_t)sx;
                (*owner)[o] = (*owner)[o] == -1 ? (int)i : -2; // -2: covered twice
                memcpy(&screen[o * 3], d.at(x, y), 3);
            }
    }
    return screen;
}

double pixelDiff(const std::vector<uint8_t>& s, size_t a, size_t b)
{
    return (std::abs(s[a * 3] - s[b * 3]) + std::abs(s[a * 3 + 1] - s[b * 3 + 1]) +
            std::abs(s[a * 3 + 2] - s[b * 3 + 2])) / 3.0;
}

} // namespace

// The two backdrops are drawn as one 800 x 600 scene and packed into pieces the way the tiled
// background unpacks them: every screen pixel comes from exactly one blit, and where two blits
// meet the picture runs on as smoothly as it does one pixel further inside either of them (a
// wrong packing shows as a hard step along the seam).
TEST(BakeAssets, TiledBackdropsJoinWithoutSeams)
{
    for (const char* prefix : {"title", "map"}) {
        SCOPED_TRACE(prefix);
        std::vector<int> owner;
        std::vector<uint8_t> screen = assembleBackdrop(prefix, &owner);
        ASSERT_EQ(std::count(owner.begin(), owner.end(), -1), 0) << "pixels no blit covers";
        ASSERT_EQ(std::count(owner.begin(), owner.end(), -2), 0) << "pixels two blits cover";
        double across = 0, inside = 0;
        int seams = 0;
        for (int y = 1; y < 599; ++y)
            for (int x = 1; x < 799; ++x) {
                size_t o = (size_t)y * 800 + (size_t)x;
                // a vertical seam between x - 1 and x, and the step just beside it
                if (owner[o] != owner[o - 1] && x + 1 < 800 && owner[o + 1] == owner[o]) {
                    across += pixelDiff(screen, o, o - 1);
                    inside += pixelDiff(screen, o + 1, o);
                    ++seams;
                }
                if (owner[o] != owner[o - 800] && y + 1 < 600 && owner[o + 800] == owner[o]) {
                    across += pixelDiff(screen, o, o - 800);
                    inside += pixelDiff(screen, o + 800, o);
                    ++seams;
                }
            }
        ASSERT_GT(seams, 2000);
        EXPECT_LT(across / seams, inside / seams * 1.6 + 1.5) << "mean step across seams " << across / seams
                                                              << ", beside them " << inside / seams;
    }
}

// The help window pulses red boxes over fixed places of its pictures: the keys and the mouse
// button must be there (a light key cap under each box's middle, dark case in the gaps).
TEST(BakeAssets, HelpPicturesPutKeysUnderTheHighlights)
{
    struct Box {
        const char* file;
        int x0, y0, x1, y1;
    };
    const Box boxes[] = {
        {"spacebar.png", 29, 67, 224, 97}, {"wasd.png", 111, 55, 141, 85}, {"wasd.png", 82, 88, 112, 118},
        {"wasd.png", 115, 88, 145, 118},   {"wasd.png", 148, 88, 178, 118}, {"mouse.png", 65, 58, 129, 122},
    };
    for (const Box& b : boxes) {
        SCOPED_TRACE(std::string(b.file) + " box at " + std::to_string(b.x0) + "," + std::to_string(b.y0));
        Decoded d = decode(graphicsDir() + b.file);
        ASSERT_TRUE(d.ok);
        int cx = (b.x0 + b.x1) / 2, cy = (b.y0 + b.y1) / 2 + 6; // below the legend
        EXPECT_EQ(d.alpha(cx, cy), 255);
        EXPECT_GT(d.brightness(cx, cy), 170) << "no light key or button under the box";
    }
    Decoded wasd = decode(graphicsDir() + "wasd.png");
    ASSERT_TRUE(wasd.ok);
    // Gaps between A and S, S and D, and the case below W.
    EXPECT_LT(wasd.brightness(113, 110), 120);
    EXPECT_LT(wasd.brightness(146, 110), 120);
    EXPECT_LT(wasd.brightness(126, 86), 140);
    Decoded highlight = decode(graphicsDir() + "mousehighlight.png");
    ASSERT_TRUE(highlight.ok);
    EXPECT_GT(highlight.alpha(32, 40), 128) << "the highlight covers the button";
    EXPECT_GT(highlight.at(32, 40)[0], 200);
}

TEST(BakeFiles, JpegRoundTripIsCloseAndDeterministic)
{
    // A smooth gradient with a sharp red bar: no chroma subsampling keeps the bar red.
    const int w = 40, h = 24;
    std::vector<uint8_t> rgba((size_t)w * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[((size_t)y * w + x) * 4];
            bool bar = x >= 16 && x < 18;
            p[0] = bar ? 230 : (uint8_t)(x * 6);
            p[1] = bar ? 20 : (uint8_t)(y * 10);
            p[2] = bar ? 20 : 128;
            p[3] = 0; // alpha is ignored
        }
    std::string a = "bakefiles-a.jpg", b = "bakefiles-b.jpg";
    ASSERT_TRUE(bakeWriteJPEG(a.c_str(), w, h, rgba.data(), (size_t)w * 4, 92));
    ASSERT_TRUE(bakeWriteJPEG(b.c_str(), w, h, rgba.data(), (size_t)w * 4, 92));
    EXPECT_TRUE(readAll(a) == readAll(b));
    Decoded d = decode(a);
    ASSERT_TRUE(d.ok);
    ASSERT_EQ(d.width, w);
    ASSERT_EQ(d.height, h);
    double err = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                err += std::abs(d.at(x, y)[c] - rgba[((size_t)y * w + x) * 4 + c]);
    EXPECT_LT(err / (w * h * 3), 4.0);
    EXPECT_GT(d.at(16, 12)[0], 180);
    EXPECT_LT(d.at(16, 12)[1], 70);
    EXPECT_FALSE(bakeWriteJPEG(a.c_str(), w, h, rgba.data(), (size_t)w * 4, 0)) << "quality out of range";
    EXPECT_FALSE(bakeWriteJPEG(a.c_str(), w, h, rgba.data(), 8, 92)) << "stride shorter than a row";
}

// The game scales the screen with linear filtering, and a scaled draw of a frame reads one
// texel around it. On the sheets whose frames are drawn apart (level buttons and markers, the
// options' widgets) every texel of that ring is clear or carries what the frame's own edge
// holds there, so no frame shows a sliver of its neighbour at any scale (the slider's track
// pieces join on the sheet as they do on screen).
TEST(BakeAssets, FramesDrawnApartDoNotBleedIntoEachOther)
{
    for (const char* file : {"levelbuttons.png", "mapbutton.png", "radiobuttons.png"}) {
        SCOPED_TRACE(file);
        const BakePicture* p = bakeFindPicture(file);
        ASSERT_NE(p, nullptr);
        Decoded d = decode(graphicsDir() + file);
        ASSERT_TRUE(d.ok);
        for (int f = 0; f < bakeFrameCount(*p); ++f) {
            const BakeRect r = bakeFrameRect(*p, f);
            int bleeding = 0;
            for (int y = r.top - 1; y <= r.bottom; ++y)
                for (int x = r.left - 1; x <= r.right; ++x) {
                    const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                    if (inside || x < 0 || y < 0 || x >= d.width || y >= d.height || d.alpha(x, y) == 0)
                        continue;
                    const int ex = std::min(std::max(x, r.left), r.right - 1);
                    const int ey = std::min(std::max(y, r.top), r.bottom - 1);
                    const uint8_t* ring = d.at(x, y);
                    const uint8_t* edge = d.at(ex, ey);
                    int diff = std::abs(ring[3] - edge[3]);
                    for (int c = 0; c < 3; ++c)
                        diff = std::max(diff, std::abs(ring[c] * ring[3] - edge[c] * edge[3]) / 255);
                    bleeding += diff > 4;
                }
            EXPECT_EQ(bleeding, 0) << "frame " << f;
        }
    }
}

// Each chapter's name on the action map stands by its own islands: the level marker nearest the
// name is one of its chapter's, the name's tag covers no marker and shows between the level
// select's bars (rows 75 to 511), and the chapters take the levels in order, each once.
TEST(BakeAssets, MapNamesEachChapterByItsOwnIslands)
{
    size_t placeCount = 0, labelCount = 0;
    const BakeRect* places = bakeMapPlaces(&placeCount);
    const BakeMapLabel* labels = bakeMapLabels(&labelCount);
    ASSERT_EQ(50u, placeCount);
    ASSERT_GT(labelCount, 0u);
    int nextLevel = 0;
    for (size_t i = 0; i < labelCount; ++i) {
        const BakeMapLabel& l = labels[i];
        SCOPED_TRACE(l.text);
        EXPECT_EQ(nextLevel, l.firstLevel);
        nextLevel = l.lastLevel + 1;
        // The tag is the text's width and 8 px a side; DejaVu Sans Bold at 12 px stays under
        // 8 px a character.
        const double halfWidth = (std::strlen(l.text) * 8.0 + 16) / 2;
        const double left = l.x - halfWidth, right = l.x + halfWidth, top = l.y - 10, bottom = l.y + 10;
        EXPECT_GE(left, 0);
        EXPECT_LE(right, 800);
        EXPECT_GE(top, 75);
        EXPECT_LE(bottom, 511);
        size_t nearest = 0;
        double nearestDistance = 1e9;
        for (size_t k = 0; k < placeCount; ++k) {
            const BakeRect& p = places[k];
            const double d = std::hypot(p.left + 19.5 - l.x, p.top + 19.5 - l.y);
            if (d < nearestDistance) {
                nearestDistance = d;
                nearest = k;
            }
            EXPECT_FALSE(left < p.left + 39 && p.left < right && top < p.top + 39 && p.top < bottom)
                << "the tag covers the marker of level " << k;
        }
        EXPECT_GE(static_cast<int>(nearest), l.firstLevel) << "the nearest marker is level " << nearest;
        EXPECT_LE(static_cast<int>(nearest), l.lastLevel) << "the nearest marker is level " << nearest;
    }
    EXPECT_EQ(50, nextLevel);
}
