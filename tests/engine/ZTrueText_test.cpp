// TrueType faces with DejaVu Sans: the character set, the shelf packer, the atlas (every
// rectangle inside its page, no overlaps, pixels only inside glyphs), drawing and measuring
// through a recording picture, saving the atlas, and fonts that cannot be used. Pixel values
// are FreeType's business; these tests check behaviour only.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "TestFolder.h"
#include "TextFixtures.h"
#include "ZLog.h"
#include "ZResource.h"
#include "ZTrueText.h"

namespace {

// These tests need the DejaVu fonts installed at these paths.
const char* const SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const SANS_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// One folder for the whole program, removed at exit.
std::string tempFolder()
{
    static TestFolder folder;
    // The comma expression runs ZResourceManager::init once, the first time a folder is asked for.
    static bool ready = (ZResourceManager::init(), true);
    (void)ready;
    return folder.path();
}

// Only checks that stat succeeds, so a folder of that name also counts as existing.
bool fileExists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

// The default set again (32-255 and U+FFFD), for tests that change the class-wide set.
void restoreDefaultCharacterSet()
{
    // Bytes 128 to 255 with a closing zero. Added to the 97 base codes, this gives the 225 codes
    // the atlas tests expect.
    static unsigned char high[129];
    for (int i = 0; i < 128; ++i)
        high[i] = static_cast<unsigned char>(128 + i);
    high[128] = 0;
    const void* strings[] = {high};
    // The default is one 8-bit string.
    ZTrueText::setCharacterSet(1, strings, Z_TEXT_ENCODING_8BIT);
}

struct Rect {
    int64_t x1, y1, x2, y2; // exclusive ends, the extra drawn column and row included
};

// Drawing takes source x from x1 to x2 + 1, so one column and one row beyond x2 and y2 belong to
// the glyph's space.
Rect drawnRect(const ZTrueTextGlyph& g)
{
    return {static_cast<int64_t>(g.x1), static_cast<int64_t>(g.y1), static_cast<int64_t>(g.x2) + 1,
            static_cast<int64_t>(g.y2) + 1};
}

// Half-open test: rectangles that only touch at an edge do not overlap.
bool overlap(const Rect& a, const Rect& b) { return a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2; }

// Every rectangle inside its page, no two overlapping, and every covered pixel inside a glyph.
void checkAtlas(ZTrueText& face, const char* what)
{
    const ZTrueTextGlyph* glyphs = face.getGlyphs();
    const int64_t n = face.getGlyphCount();
    ASSERT_GT(n, 0) << what;
    for (int64_t p = 0; p < face.getPageCount(); ++p) {
        auto* page = static_cast<RecordingGraphic*>(face.getPage(p));
        ASSERT_NE(page, nullptr) << what;
        int64_t side = page->loadedWidth;
        ASSERT_EQ(side, page->loadedHeight) << what;
        // Each page must be square with a power-of-two side.
        ASSERT_EQ(side & (side - 1), 0) << what;
        std::vector<Rect> rects;
        for (int64_t i = 0; i < n; ++i) {
            if (glyphs[i].page != p)
                continue;
            Rect r = drawnRect(glyphs[i]);
            ASSERT_GE(r.x1, 0) << what;
            ASSERT_GE(r.y1, 0) << what;
            ASSERT_LE(r.x2, side) << what << " code " << glyphs[i].code;
            ASSERT_LE(r.y2, side) << what << " code " << glyphs[i].code;
            for (const Rect& o : rects)
                ASSERT_FALSE(overlap(r, o)) << what << " code " << glyphs[i].code;
            rects.push_back(r);
        }
        const uint32_t* pixels = page->loadedPixels;
        ASSERT_NE(pixels, nullptr);
        // Only x1..x2 by y1..y2 counts as covered, without the extra column and row, so any alpha
        // there fails the check.
        std::vector<bool> covered(static_cast<size_t>(side * side), false);
        for (int64_t i = 0; i < n; ++i) {
            if (glyphs[i].page != p)
                continue;
            for (int64_t y = static_cast<int64_t>(glyphs[i].y1); y < static_cast<int64_t>(glyphs[i].y2); ++y)
                for (int64_t x = static_cast<int64_t>(glyphs[i].x1); x < static_cast<int64_t>(glyphs[i].x2); ++x)
                    covered[static_cast<size_t>(y * side + x)] = true;
        }
        for (int64_t i = 0; i < side * side; ++i) {
            // The top byte is alpha; any pixel with nonzero alpha must lie inside some glyph.
            if ((pixels[i] >> 24) != 0) {
                ASSERT_TRUE(covered[static_cast<size_t>(i)]) << what << " pixel " << i % side << "," << i / side;
            }
        }
    }
}

} // namespace

TEST(ZTrueTextCharset, BuildsSortedDistinctSets)
{
    // No strings gives the base set: 96 codes from 32 to 127, plus U+FFFD at the end.
    EXPECT_TRUE(ZTrueText::setCharacterSet(0, nullptr, Z_TEXT_ENCODING_8BIT));
    EXPECT_EQ(ZTrueText::getCharacterCount(), 97);
    // With the base set, the set reports 2 lookup pages.
    EXPECT_EQ(ZTrueText::getCharacterLookupPages(), 2);
    EXPECT_EQ(ZTrueText::getCharacterCodes()[0], 32);
    EXPECT_EQ(ZTrueText::getCharacterCodes()[96], 0xFFFD);

    struct Case {
        const char* what;
        const char* text;
        int64_t encoding;
        std::vector<int64_t> added;
    };
    const Case cases[] = {
        {"UTF-8 e-acute", "\xC3\xA9", Z_TEXT_ENCODING_UTF8, {0xE9}},
        {"the same bytes in 8-bit", "\xC3\xA9", Z_TEXT_ENCODING_8BIT, {0xA9, 0xC3}},
        {"repeats, tabs, line feeds and ASCII add nothing new", "\xE9\xE9\t\nab\xE9", Z_TEXT_ENCODING_8BIT, {0xE9}},
        {"byte-order mark and U+FFFD are not added", "\xEF\xBB\xBF\xEF\xBF\xBD\xE2\x82\xAC", Z_TEXT_ENCODING_UTF8,
         {0x20AC}},
    };
    for (const Case& c : cases) {
        const void* strings[] = {c.text, nullptr};
        // Each call builds from the base set again: the count is always 97 plus this case's codes,
        // never earlier cases' codes.
        EXPECT_TRUE(ZTrueText::setCharacterSet(2, strings, c.encoding)) << c.what;
        ASSERT_EQ(ZTrueText::getCharacterCount(), 97 + static_cast<int64_t>(c.added.size())) << c.what;
        std::vector<int64_t> codes(ZTrueText::getCharacterCodes(),
                                   ZTrueText::getCharacterCodes() + ZTrueText::getCharacterCount());
        for (int64_t a : c.added)
            EXPECT_NE(std::find(codes.begin(), codes.end(), a), codes.end()) << c.what;
        EXPECT_TRUE(std::is_sorted(codes.begin(), codes.end())) << c.what;
    }
    // 2000 new characters: the first 1951 fit beside the 97 of the base set.
    std::vector<int64_t> many;
    for (int64_t c = 0x4E00; c < 0x4E00 + 2000; ++c)
        many.push_back(c);
    // A zero ends the list in the 64-bit encoding.
    many.push_back(0);
    const void* strings[] = {many.data()};
    // 97 + 2000 exceeds 2048: the call fails but keeps the first 1951. In sorted order U+FFFD is
    // last at 2047, so index 2046 holds 0x4E00 + 1950.
    EXPECT_FALSE(ZTrueText::setCharacterSet(1, strings, Z_TEXT_ENCODING_64BIT));
    EXPECT_EQ(ZTrueText::getCharacterCount(), 2048);
    EXPECT_EQ(ZTrueText::getCharacterCodes()[2046], 0x4E00 + 1950);
    // An encoding that is not one of the six is refused and keeps the set.
    EXPECT_FALSE(ZTrueText::setCharacterSet(0, nullptr, -1));
    EXPECT_EQ(ZTrueText::getCharacterCount(), 2048);

    restoreDefaultCharacterSet();
    char text[4096];
    ZTrueText::describeCharacterSet(text, sizeof text);
    std::string described = text;
    // The description is the count in decimal, then each code in hex on its own line: 225, then 20
    // and 21 (codes 32 and 33).
    EXPECT_EQ(described.substr(0, 10), "225\n20\n21\n");
    EXPECT_EQ(described.substr(described.size() - 8), "FF\nFFFD\n");
    char small[8];
    // In 8 bytes only whole lines fit: "225\n20\n" is 7 characters plus the terminator.
    ZTrueText::describeCharacterSet(small, sizeof small);
    EXPECT_STREQ(small, "225\n20\n");
}

TEST(ZTrueTextShelves, PackerTable)
{
    struct Case {
        const char* what;
        int64_t area;
        std::vector<ZTextShelfBox> boxes;
        std::vector<ZTextShelfPlace> places;
        int64_t pages;
        int64_t side;
    };
    const Case cases[] = {
        {"nothing", 256, {}, {}, 0, 4},
        {"three narrow glyphs in one row", 256, {{3, 5}, {3, 5}, {3, 5}}, {{0, 2, 2}, {0, 7, 2}, {0, 12, 2}}, 1, 32},
        {"tiny glyph still gets a 4-pixel texture", 256, {{0, 0}}, {{0, 2, 2}}, 1, 4},
        // Heights 15, 18, 21 give pitches 20, 20, 26.
        {"pitch rises but never falls", 100, {{60, 15}, {60, 18}, {60, 21}, {60, 1}},
         {{0, 2, 2}, {0, 2, 24}, {0, 2, 46}, {0, 2, 74}}, 1, 128},
        {"a full page starts the next at (2, 2)", 32, {{20, 20}, {20, 20}, {5, 5}},
         {{0, 2, 2}, {1, 2, 2}, {1, 24, 2}}, 2, 32},
    };
    for (const Case& c : cases) {
        // One spare record beyond the boxes.
        std::vector<ZTextShelfPlace> places(c.boxes.size() + 1);
        ZTextShelfResult r =
            packGlyphShelves(c.boxes.data(), static_cast<int64_t>(c.boxes.size()), c.area, places.data());
        EXPECT_EQ(r.placed, static_cast<int64_t>(c.boxes.size())) << c.what;
        EXPECT_EQ(r.pages, c.pages) << c.what;
        EXPECT_EQ(r.textureSide, c.side) << c.what;
        for (size_t i = 0; i < c.places.size(); ++i) {
            EXPECT_EQ(places[i].page, c.places[i].page) << c.what << " " << i;
            EXPECT_FLOAT_EQ(places[i].x, c.places[i].x) << c.what << " " << i;
            EXPECT_FLOAT_EQ(places[i].y, c.places[i].y) << c.what << " " << i;
        }
    }
    // Eight pages at most: the rest is not placed.
    std::vector<ZTextShelfBox> big(12, ZTextShelfBox{20, 20});
    std::vector<ZTextShelfPlace> places(big.size());
    // Each 20x20 box fills a 32 page, so the eight-page limit stops placing after box 8.
    ZTextShelfResult r = packGlyphShelves(big.data(), 12, 32, places.data());
    EXPECT_EQ(r.placed, 8);
    EXPECT_EQ(r.pages, 8);
}

TEST(ZTrueTextShelves, RandomBoxesNeverOverlap)
{
    // A fixed seed keeps the 50 rounds the same on each run; sizes include 0.
    std::mt19937 random(99);
    std::uniform_int_distribution<int> size(0, 40);
    for (int round = 0; round < 50; ++round) {
        std::vector<ZTextShelfBox> boxes(300);
        for (ZTextShelfBox& b : boxes)
            b = {size(random), size(random)};
        std::vector<ZTextShelfPlace> places(boxes.size());
        // Rounds alternate between areas 256 and 512.
        int64_t area = round % 2 ? 256 : 512;
        ZTextShelfResult r = packGlyphShelves(boxes.data(), 300, area, places.data());
        for (int64_t i = 0; i < r.placed; ++i) {
            // Each box is widened by the extra column and row, as drawnRect does for glyphs.
            Rect a = {static_cast<int64_t>(places[i].x), static_cast<int64_t>(places[i].y),
                      static_cast<int64_t>(places[i].x) + boxes[i].width + 1,
                      static_cast<int64_t>(places[i].y) + boxes[i].height + 1};
            ASSERT_LE(a.x2, r.textureSide);
            ASSERT_LE(a.y2, r.textureSide);
            for (int64_t j = 0; j < i; ++j) {
                if (places[j].page != places[i].page)
                    continue;
                Rect b = {static_cast<int64_t>(places[j].x), static_cast<int64_t>(places[j].y),
                          static_cast<int64_t>(places[j].x) + boxes[j].width + 1,
                          static_cast<int64_t>(places[j].y) + boxes[j].height + 1};
                ASSERT_FALSE(overlap(a, b)) << round << ": " << i << " " << j;
            }
        }
    }
}

TEST(ZTrueText, AtlasInvariantsAtSeveralSizes)
{
    textfixtures::RecordingPictures pictures;
    for (const char* path : {SANS, SANS_BOLD}) {
        ZTrueText face(path);
        for (int64_t points : {7, 12, 19, 36, 72}) {
            face.setHeightPt(points);
            // Measuring builds the atlas before checkAtlas inspects it.
            EXPECT_GT(face.getStringWidth("A", -1, 0.0f, 1.0f), 0.0f);
            std::string what = std::string(path) + " at " + std::to_string(points);
            checkAtlas(face, what.c_str());
            // One glyph per code of the default set, 225.
            EXPECT_EQ(face.getGlyphCount(), 225) << what;
            EXPECT_LE(face.getPageCount(), 8) << what;
            // Codes outside the set draw as U+FFFD.
            EXPECT_GE(face.findGlyph(0xFFFD), 0);
            // U+20AC is not in the default set, so it gets U+FFFD's glyph; U+FEFF finds none.
            EXPECT_EQ(face.findGlyph(0x20AC), face.findGlyph(0xFFFD));
            EXPECT_EQ(face.findGlyph(0xFEFF), -1);
        }
    }
}

TEST(ZTrueText, DrawsAndMeasuresThroughTheAtlas)
{
    textfixtures::RecordingPictures pictures;
    ZTrueText face(SANS);
    face.setHeightPt(16);
    face.drawString("AB", 100, 50, -1, 0.0f);
    auto* page = static_cast<RecordingGraphic*>(face.getPage(0));
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(page->blits.size(), 2u);
    const ZTrueTextGlyph& a = face.getGlyphs()[face.findGlyph('A')];
    const ZTrueTextGlyph& b = face.getGlyphs()[face.findGlyph('B')];
    // A glyph is drawn at the pen position plus its offset.
    EXPECT_FLOAT_EQ(page->blits[0].x, 100 + a.xOffset);
    EXPECT_FLOAT_EQ(page->blits[0].y, 50 + a.yOffset);
    EXPECT_FLOAT_EQ(page->blits[0].sx1, a.x1);
    EXPECT_FLOAT_EQ(page->blits[0].sx2, a.x2 + 1);
    // The second glyph starts after the first's advance.
    EXPECT_FLOAT_EQ(page->blits[1].x, 100 + a.advance + b.xOffset);
    // A TrueType face keeps the spacing after the last glyph in its widths.
    float w = face.getStringWidth("AB", -1, 0.0f, 1.0f);
    EXPECT_FLOAT_EQ(w, a.advance + b.advance);
    // Extra spacing of 2.0 per character adds 4 for two characters.
    EXPECT_FLOAT_EQ(face.getStringWidth("AB", -1, 2.0f, 1.0f), w + 4);
    // U+FEFF draws nothing and has no width; a code outside the set draws U+FFFD.
    page->blits.clear();
    // A UTF-8 byte-order mark alone draws nothing.
    face.drawString("\xEF\xBB\xBF", 0, 0, Z_TEXT_ENCODING_UTF8, 0.0f);
    EXPECT_TRUE(page->blits.empty());
    EXPECT_FLOAT_EQ(face.getStringWidth("\xEF\xBB\xBF", Z_TEXT_ENCODING_UTF8, 0.0f, 1.0f), 0);
    EXPECT_FLOAT_EQ(face.getCharWidth(0xFEFF, 0.0f), 0);
    face.drawString("\xE2\x82\xAC", 0, 0, Z_TEXT_ENCODING_UTF8, 0.0f);
    const ZTrueTextGlyph& fallback = face.getGlyphs()[face.findGlyph(0xFFFD)];
    ASSERT_EQ(face.getPage(fallback.page), page);
    ASSERT_EQ(page->blits.size(), 1u);
    EXPECT_FLOAT_EQ(page->blits[0].sx1, fallback.x1);
    EXPECT_FLOAT_EQ(page->blits[0].sy1, fallback.y1);
    // hasGlyph is false for U+FEFF but true for U+20AC, although U+20AC draws the fallback.
    EXPECT_FALSE(face.hasGlyph(0xFEFF));
    EXPECT_TRUE(face.hasGlyph(0x20AC));

    // The same size again keeps the atlas; a new size builds a new one.
    ZGraphic* first = face.getPage(0);
    face.setHeightPt(16);
    // The same point size keeps the same page object, so nothing is rebuilt.
    EXPECT_EQ(face.getPage(0), first);
    int64_t lineHeight = face.getLineHeight();
    face.setHeightPt(30);
    EXPECT_GT(face.getLineHeight(), lineHeight);
    // Ascender above the baseline is positive, descender below it negative.
    EXPECT_GT(face.getAscender(), 0);
    EXPECT_LT(face.getDescender(), 0);
}

TEST(ZTrueText, UnsizedFaceBuildsAtTwelvePointsOnFirstUse)
{
    textfixtures::RecordingPictures pictures;
    ZTrueText sized(SANS);
    sized.setHeightPt(12);
    ZTrueText lazy(SANS);
    // hasGlyph works before any size is set and builds nothing: the glyph count stays 0.
    EXPECT_TRUE(lazy.hasGlyph('A'));
    EXPECT_EQ(lazy.getGlyphCount(), 0);
    // Measuring builds the unsized face at 12 points, so it matches the sized one.
    EXPECT_FLOAT_EQ(lazy.getStringWidth("Hello", -1, 0.0f, 1.0f), sized.getStringWidth("Hello", -1, 0.0f, 1.0f));
    EXPECT_EQ(lazy.getLineHeight(), sized.getLineHeight());
}

TEST(ZTrueText, HalfSizeHalvesCoordinatesAndDoublesMeasures)
{
    textfixtures::RecordingPictures pictures;
    ZTrueText normal(SANS);
    normal.setHeightPix(12);
    ZTrueText half(SANS);
    half.setHalfSize(true);
    half.setHeightPix(24);
    // At half size a 24-pixel face measures twice as wide as a normal 12-pixel one.
    EXPECT_FLOAT_EQ(half.getStringWidth("Hello", -1, 0.0f, 1.0f), 2 * normal.getStringWidth("Hello", -1, 0.0f, 1.0f));
    EXPECT_EQ(half.getLineHeight(), 2 * half.getUnscaledLineHeight());
    half.drawString("H", 100, 50, -1, 0.0f);
    auto* page = static_cast<RecordingGraphic*>(half.getPage(0));
    const ZTrueTextGlyph& h = half.getGlyphs()[half.findGlyph('H')];
    ASSERT_EQ(page->blits.size(), 1u);
    // Drawing halves the coordinates: (100, 50) becomes (50, 25) before the glyph offsets.
    EXPECT_FLOAT_EQ(page->blits[0].x, 50 + h.xOffset);
    EXPECT_FLOAT_EQ(page->blits[0].y, 25 + h.yOffset);
}

TEST(ZTrueText, SizesAndOversamplingAreHeldToWhatAPageTakes)
{
    textfixtures::RecordingPictures pictures;
    ZTrueText face(SANS);
    // A negative height still gives a line height of at least 0.
    face.setHeightPix(-5);
    EXPECT_GE(face.getLineHeight(), 0);
    // A height of 2^40 is held so the unscaled line height is at most twice MAX_PIXEL_SIZE, and
    // the atlas still fits its pages.
    face.setHeightPix(int64_t(1) << 40);
    EXPECT_LE(face.getUnscaledLineHeight(), 2 * ZTrueText::MAX_PIXEL_SIZE);
    checkAtlas(face, "huge");
    // With a shift of 255 the face still works: the line height ends up as half the unscaled one.
    face.setOversampleShift(255);
    face.setHeightPt(int64_t(1) << 50);
    EXPECT_LE(face.getUnscaledLineHeight(), 2 * ZTrueText::MAX_PIXEL_SIZE);
    EXPECT_EQ(face.getLineHeight(), face.getUnscaledLineHeight() / 2);
}

TEST(ZTrueText, FontsThatCannotBeUsed)
{
    textfixtures::RecordingPictures pictures;
    std::string junk = tempFolder() + "/junk.ttf";
    FILE* f = std::fopen(junk.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // Text of the right kind of file name, but not a font.
    std::fputs("this is not a font file at all, just text", f);
    std::fclose(f);
    for (const char* path : {"/nonexistent/font.ttf", junk.c_str()}) {
        ZTrueText face(path);
        face.setHeightPt(20);
        face.drawString("AB", 0, 0, -1, 0.0f);
        EXPECT_FLOAT_EQ(face.getStringWidth("AB", -1, 0.0f, 1.0f), 0) << path;
        EXPECT_EQ(face.getLineHeight(), 0) << path;
        // With no usable font, rendering without a file name reports success and makes no pages.
        EXPECT_TRUE(face.renderGlyphs(nullptr, -1)) << path;
        EXPECT_EQ(face.getPageCount(), 0) << path;
        EXPECT_EQ(face.getParagraphHeight("AB", 0, 100, 0, 0, 0.0f, -1.0f), 0) << path;
    }
    // Reopening closes the stream of the old face (FreeType closes it too): harmless.
    ZTrueText face(SANS);
    EXPECT_TRUE(face.openFont(SANS));
    EXPECT_TRUE(face.openFont(SANS_BOLD));
    // A failed open leaves the face with no font: widths fall to 0 until a good font is opened.
    EXPECT_FALSE(face.openFont(junk.c_str()));
    EXPECT_FLOAT_EQ(face.getStringWidth("AB", -1, 0.0f, 1.0f), 0);
    EXPECT_TRUE(face.openFont(SANS));
    EXPECT_GT(face.getStringWidth("AB", -1, 0.0f, 1.0f), 0);
}

TEST(ZTrueText, AtlasFollowsACharacterSetThatGrewAfterTheFace)
{
    textfixtures::RecordingPictures pictures;
    // Start from the default set in case an earlier test changed it.
    restoreDefaultCharacterSet();
    ZTrueText face(SANS);
    face.setHeightPt(10);
    std::vector<int64_t> cyrillic;
    for (int64_t c = 0x400; c < 0x500; ++c)
        cyrillic.push_back(c);
    for (int64_t c = 0x2000; c < 0x2100; ++c)
        cyrillic.push_back(c);
    cyrillic.push_back(0);
    const void* strings[] = {cyrillic.data()};
    // The set changes after the face was built at 10 points. The new size makes the atlas follow
    // it, with one glyph per code.
    ASSERT_TRUE(ZTrueText::setCharacterSet(1, strings, Z_TEXT_ENCODING_64BIT));
    face.setHeightPt(14);
    EXPECT_EQ(face.getGlyphCount(), ZTrueText::getCharacterCount());
    checkAtlas(face, "grown set");
    // U+0416 now has its own glyph instead of the fallback.
    EXPECT_NE(face.findGlyph(0x416), face.findGlyph(0xFFFD));
    // Restoring keeps the grown set out of later tests.
    restoreDefaultCharacterSet();
}

TEST(ZTrueText, SavedAtlasReadsBackAsABitmapFont)
{
    textfixtures::RecordingPictures pictures;
    std::string folder = tempFolder();
    ZTrueText face(SANS);
    face.setHeightPt(60);
    std::string desc = folder + "/sans.txt";
    ASSERT_TRUE(face.saveFontDescription(desc.c_str(), (folder + "/sans.png").c_str(), 3));
    // At 60 points the atlas needs more than one page. Pages after the first are saved as
    // sans2.png, sans3.png and so on, and no file is written past the last page.
    ASSERT_GT(face.getPageCount(), 1);
    EXPECT_TRUE(fileExists(folder + "/sans.png"));
    for (int64_t p = 2; p <= face.getPageCount(); ++p)
        EXPECT_TRUE(fileExists(folder + "/sans" + std::to_string(p) + ".png")) << p;
    EXPECT_FALSE(fileExists(folder + "/sans" + std::to_string(face.getPageCount() + 1) + ".png"));

    ZText bitmap;
    int64_t pages = 0, glyphs = 0;
    // Loading reports the page and glyph counts, and each code keeps the same index in both faces.
    ASSERT_TRUE(bitmap.loadFontDescription(desc.c_str(), &pages, &glyphs));
    EXPECT_EQ(pages, face.getPageCount());
    EXPECT_EQ(glyphs, face.getGlyphCount());
    for (int64_t i = 0; i < face.getGlyphCount(); ++i) {
        const ZTrueTextGlyph& g = face.getGlyphs()[i];
        ASSERT_EQ(bitmap.findGlyph(g.code), i);
    }
    // Without extended glyph mode every glyph comes from page 0, but the advances agree.
    EXPECT_FLOAT_EQ(bitmap.getStringWidth("Hello", -1, 0.0f, 1.0f), face.getStringWidth("Hello", -1, 0.0f, 1.0f));

    // A page name that cannot be numbered fails the save instead of overwriting page 0.
    std::string last = folder + "/font99999999.png";
    // The first page is written under the given name; the next would need a nine-digit number, so
    // the save stops there.
    EXPECT_FALSE(face.renderGlyphs(last.c_str(), 3));
    EXPECT_TRUE(fileExists(last));
    EXPECT_FALSE(fileExists(folder + "/font100000000.png"));
    EXPECT_GT(face.getGlyphCount(), 0);
    // A folder that does not exist fails the save; the atlas is still complete.
    EXPECT_FALSE(face.saveFontDescription((folder + "/none/x.txt").c_str(), (folder + "/none/x.png").c_str(), 3));
    EXPECT_GT(face.getGlyphCount(), 0);
}

TEST(ZTrueText, HalfSizeParagraphsWrapAsTheyMeasure)
{
    textfixtures::RecordingPictures pictures;
    ZTrueText half(SANS);
    half.setHalfSize(true);
    half.setHeightPix(24);
    // A box just wide enough for "three four" holds the text in two lines.
    const char* text = "three four three four";
    // Two pixels of slack over the width of "three four".
    int64_t width = static_cast<int64_t>(half.getStringWidth("three four", -1, 0.0f, 1.0f)) + 2;
    int64_t lineHeight = half.getLineHeight();
    EXPECT_EQ(half.getParagraphHeight(text, 0, width, 0, 0, 0.0f, -1.0f), 2 * lineHeight);
    // The operations with a box wrap the same way.
    int64_t left = 0, top = 0, right = 0, bottom = 0;
    // Index 21 is the end of the text, on the second line, so the cursor's top is one line height
    // down.
    ASSERT_TRUE(half.getParagraphCursorRect(text, 0, 0, width, 100000, 0, 0, 0, 21, &left, &top, &right, &bottom,
                                            0.0f, -1.0f));
    EXPECT_EQ(top, lineHeight);
    // A point just inside the second line's left edge gives index 11: "three four " is 11
    // characters.
    EXPECT_EQ(half.getParagraphIndexAt(text, 0, 0, width, 100000, 0, 0, 0, 0, lineHeight + 1, 0.0f, -1.0f), 11);
}

// When the eight pages overflow, U+FFFD is still in the atlas (it is packed first), and every
// character left out draws as it instead of vanishing.
TEST(ZTrueText, OverflowingAtlasKeepsTheFallbackGlyph)
{
    textfixtures::RecordingPictures pictures;
    ZTrueText face(SANS);
    // Clearing the log means the check below sees only this build's messages.
    ZLog::reset();
    // At 180 pixels the default set does not fit in eight pages.
    face.setHeightPix(180);
    face.getStringWidth("A", -1, 0.0f, 1.0f);
    ASSERT_NE(std::strstr(ZLog::getMemoryText(), "maximum graphics per font reached"), nullptr);
    ASSERT_LT(face.getGlyphCount(), 225);
    const int64_t fallback = face.findGlyph(0xFFFD);
    ASSERT_GE(fallback, 0);
    EXPECT_EQ(face.getGlyphs()[fallback].code, 0xFFFD);
    // The highest code in the set, 0xFF, is left out; it maps to the fallback and still has a
    // width.
    EXPECT_EQ(face.findGlyph(0xFF), fallback);  // the last code of the set is left out
    EXPECT_GT(face.getCharWidth(0xFF, 0.0f), 0.0f);
    // A rebuild at another size keeps a fallback.
    face.setHeightPix(20);
    face.getStringWidth("A", -1, 0.0f, 1.0f);
    EXPECT_EQ(face.getGlyphs()[face.findGlyph(0x20AC)].code, 0xFFFD);
    checkAtlas(face, "after overflow");
}
