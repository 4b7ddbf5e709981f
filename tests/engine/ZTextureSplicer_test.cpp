// Texture splicer: the fixed layouts, packing (with its edge copies, restarts and failure),
// node cuts, the piece walk that draws overlapping splices once, tiling and triangle clipping,
// and the bounds the picture module relies on.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "ZTextureSplicer.h"

namespace ZT = ZTextureSplicer;

namespace {

// Every field is compared exactly, floats included, so the expected coordinates must be the whole
// numbers the layout produces.
void expectSplice(const ZTextureSplice& s, float x1, float y1, float x2, float y2, int64_t t, float u, float v)
{
    EXPECT_EQ(s.x1, x1);
    EXPECT_EQ(s.y1, y1);
    EXPECT_EQ(s.x2, x2);
    EXPECT_EQ(s.y2, y2);
    EXPECT_EQ(s.texture, t);
    EXPECT_EQ(s.u, u);
    EXPECT_EQ(s.v, v);
}

// The caller fills the array with 0xFF bytes first, so an all-zero record can only be an end
// record that getSplices wrote itself.
bool isZero(const ZTextureSplice& s)
{
    return s.x1 == 0 && s.y1 == 0 && s.x2 == 0 && s.y2 == 0 && s.texture == 0 && s.u == 0 && s.v == 0;
}

// Counts how often the piece walk covers each picture pixel. hits is w*h in row-major order;
// perSplice is indexed by a splice's offset from first, the start of the array that was walked.
struct Coverage {
    int w, h;
    std::vector<int> hits;
    std::vector<int> perSplice;
    const ZTextureSplice* first;
};

// Callback for walkPieces. It finds the splice's index from the pointer difference with c->first,
// then marks each whole pixel in [x, x+w) by [y, y+h). Pixels outside the picture are skipped, so
// a stray piece shows up as missing or extra hits rather than as a write past the vector.
void countPiece(const ZT::Piece& p, void* context)
{
    Coverage* c = static_cast<Coverage*>(context);
    c->perSplice[size_t(p.splice - c->first)]++;
    // Bounds are truncated with int(), so a piece at x 511.0 with width 1.0 marks only column 511.
    for (int y = int(p.y); y < int(p.y + p.h); ++y)
        for (int x = int(p.x); x < int(p.x + p.w); ++x)
            if (x >= 0 && y >= 0 && x < c->w && y < c->h)
                c->hits[size_t(y) * c->w + x]++;
}

}  // namespace

TEST(ZTextureSplicer, FixedLayoutsAndThePackedSmallPicture)
{
    // One record more than MAX_SPLICES, so there is room for the end record after the largest
    // layout.
    ZTextureSplice out[ZT::MAX_SPLICES + 1];
    // 0xFF fill: any record that getSplices leaves alone stays nonzero, so the isZero checks prove
    // it writes the end record.
    std::memset(out, 0xFF, sizeof out);
    // 800x600 needs 7 splices. The later ones start a pixel before the earlier ones end (x 511,
    // 732), so neighbouring splices overlap.
    ASSERT_EQ(ZT::getSplices(800, 600, out, ZT::MAX_SPLICES + 1), 7);
    expectSplice(out[0], 0, 0, 512, 512, 0, 0, 0);
    expectSplice(out[3], 511, 421, 733, 600, 1, 290, 91);
    expectSplice(out[6], 732, 421, 800, 422, 1, 290, 271);
    EXPECT_TRUE(isZero(out[7]));
    // 1024x768 is four plain 512 tiles; the fourth is the only splice on texture 3, at its origin.
    ASSERT_EQ(ZT::getSplices(1024, 768, out, ZT::MAX_SPLICES + 1), 4);
    expectSplice(out[3], 512, 512, 1024, 768, 3, 0, 0);
    EXPECT_TRUE(isZero(out[4]));

    // One texture: the image at (0, 0), then copies of its bottom row and right column; the
    // top and left edges lie on the texture's own edge and get none.
    ASSERT_EQ(ZT::getSplices(300, 200, out, ZT::MAX_SPLICES + 1), 3);
    expectSplice(out[0], 0, 0, 300, 200, 0, 0, 0);
    // The bottom-row copy is one pixel high (y 199 to 200) and sits at v 200, straight below the
    // image in the same texture.
    expectSplice(out[1], 0, 199, 300, 200, 0, 0, 200);
    expectSplice(out[2], 299, 0, 300, 200, 0, 300, 0);
    EXPECT_TRUE(isZero(out[3]));
}

TEST(ZTextureSplicer, PackedLayoutsFitTheirTexturesAndCoverThePicture)
{
    // Sizes just over one texture (513), exactly one (512), degenerate (1x1), and long and thin
    // (1300x90).
    const int sizes[][2] = {{513, 513}, {700, 300}, {1000, 1000}, {2000, 1000}, {1, 1}, {512, 512}, {1300, 90}};
    for (const auto& size : sizes) {
        const int w = size[0], h = size[1];
        ZTextureSplice out[ZT::MAX_SPLICES + 1];
        const int64_t n = ZT::getSplices(w, h, out, ZT::MAX_SPLICES + 1);
        ASSERT_GT(n, 0) << w << "x" << h;
        ASSERT_TRUE(ZT::state().textureCount <= ZT::MAX_TEXTURES);
        for (int64_t i = 0; i < n; ++i) {
            const ZTextureSplice& s = out[i];
            EXPECT_TRUE(s.texture >= 0 && s.texture < ZT::MAX_TEXTURES) << w << "x" << h << " splice " << i;
            EXPECT_TRUE(s.x1 >= 0 && s.y1 >= 0 && s.x2 <= w && s.y2 <= h) << w << "x" << h << " splice " << i;
            // Each splice's texture rectangle, from (u, v) with the splice's width and height,
            // must fit a 512 texture.
            EXPECT_TRUE(s.u >= 0 && s.v >= 0 && s.u + (s.x2 - s.x1) <= 512 && s.v + (s.y2 - s.y1) <= 512)
                << w << "x" << h << " splice " << i;
        }
        Coverage c{w, h, std::vector<int>(size_t(w) * h), std::vector<int>(size_t(n)), out};
        // Walking the whole picture must cover every pixel exactly once, even though splices
        // overlap by their edge copies.
        ZT::walkPieces(n, out, 0, 0, float(w), float(h), true, countPiece, &c);
        for (size_t i = 0; i < c.hits.size(); ++i)
            ASSERT_EQ(c.hits[i], 1) << w << "x" << h << " pixel " << i;
        // A splice may be skipped but never visited twice.
        for (int times : c.perSplice)
            EXPECT_LE(times, 1);
    }
}

TEST(ZTextureSplicer, PackFailureFallsBackToOneSpliceAndEmptyPicturesHaveNone)
{
    ZTextureSplice out[ZT::MAX_SPLICES + 1];
    // 4000x4000 cannot be packed, so one splice at texture 0 covers the whole picture and
    // lastError is set.
    ASSERT_EQ(ZT::getSplices(4000, 4000, out, ZT::MAX_SPLICES + 1), 1);
    expectSplice(out[0], 0, 0, 4000, 4000, 0, 0, 0);
    EXPECT_TRUE(ZT::state().lastError != nullptr);
    // A zero or negative dimension gives no splices.
    EXPECT_EQ(ZT::getSplices(0, 100, out, ZT::MAX_SPLICES + 1), 0);
    EXPECT_EQ(ZT::getSplices(100, -1, out, ZT::MAX_SPLICES + 1), 0);

    // The end record is written only when there is room: a picture's array of 16 records
    // receives 16 splices and nothing after them.
    std::unique_ptr<ZTextureSplice[]> exact(new ZTextureSplice[4]);
    // The return value is capped at the capacity: 1024x768 needs exactly 4, and 800x600 (7
    // splices) also returns 4.
    EXPECT_EQ(ZT::getSplices(1024, 768, exact.get(), 4), 4);
    EXPECT_EQ(ZT::getSplices(800, 600, exact.get(), 4), 4);
}

TEST(ZTextureSplicer, NodeCuts)
{
    // Resetting the shared state means the node indices below start from root 0.
    ZT::reset();
    ASSERT_TRUE(ZT::beginImage(600, 200));
    // Splitting the 600-wide root at 512: the left child keeps the right flag, and the right child
    // starts at 511, a pixel inside the left one, with no left flag.
    ASSERT_TRUE(ZT::splitImageNode(0, 512, 512));
    const ZT::State& s = ZT::state();
    EXPECT_EQ(s.imageNodes[1].x1, 0);
    EXPECT_EQ(s.imageNodes[1].x2, 512);
    EXPECT_TRUE(s.imageNodes[1].right);
    EXPECT_EQ(s.imageNodes[2].x1, 511);
    EXPECT_EQ(s.imageNodes[2].x2, 600);
    EXPECT_FALSE(s.imageNodes[2].left);

    ASSERT_TRUE(ZT::beginImage(1100, 200));
    ASSERT_TRUE(ZT::splitImageNode(0, 512, 512));
    EXPECT_EQ(s.imageNodes[2].x1, 512);  // the overlapping child would be 589 wide
    // Node 0 already has children, so a second split fails and leaves this message in lastError.
    EXPECT_FALSE(ZT::splitImageNode(0, 10, 10));  // already split
    EXPECT_STREQ(s.lastError, "NULL Node Pointer");
    EXPECT_FALSE(ZT::splitImageNode(-1, 10, 10));

    // The results traced here: equal sizes give 0; (4, 9) against (5, 5) gives 1 although its area
    // is larger; (6, 5) gives -1.
    EXPECT_EQ(ZT::compareSize(5, 5, 5, 5), 0);
    EXPECT_EQ(ZT::compareSize(4, 9, 5, 5), 1);
    EXPECT_EQ(ZT::compareSize(6, 5, 5, 5), -1);
    // A null node counts as area 0.
    EXPECT_EQ(ZT::nodeArea(static_cast<const ZT::ImageNode*>(nullptr)), 0);
}

TEST(ZTextureSplicer, WalkDrawsOverlappingSplicesOnceAndClipRectTiles)
{
    ZTextureSplice layout[ZT::MAX_SPLICES + 1];
    const int64_t n = ZT::getSplices(800, 600, layout, ZT::MAX_SPLICES + 1);
    Coverage c{800, 600, std::vector<int>(800 * 600), std::vector<int>(size_t(n)), layout};
    ZT::walkPieces(n, layout, 0, 0, 800, 600, true, countPiece, &c);
    for (size_t i = 0; i < c.hits.size(); ++i)
        ASSERT_EQ(c.hits[i], 1) << "pixel " << i % 800 << ", " << i / 800;
    for (int times : c.perSplice)
        EXPECT_LE(times, 1);

    // A source rectangle inside the picture: each pixel once, nothing outside it.
    Coverage part{800, 600, std::vector<int>(800 * 600), std::vector<int>(size_t(n)), layout};
    // Source rectangle from (400, 300) to (700, 560), ends exclusive.
    ZT::walkPieces(n, layout, 400, 300, 700, 560, true, countPiece, &part);
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x)
            ASSERT_EQ(part.hits[size_t(y) * 800 + x], (x >= 400 && x < 700 && y >= 300 && y < 560) ? 1 : 0);

    ZTextureSplice tiles[ZT::MAX_SPLICES];
    // Tiles clipped to 800x600; their areas must add up to 800*600 = 480000.
    const int64_t t = ZT::clipRect(n, layout, tiles, 800, 600);
    ASSERT_GT(t, 0);
    int64_t area = 0;
    for (int64_t i = 0; i < t; ++i)
        area += int64_t(tiles[i].x2 - tiles[i].x1) * int64_t(tiles[i].y2 - tiles[i].y1);
    EXPECT_EQ(area, 800 * 600);
    // A zero height, a zero width or an empty layout each give no tiles.
    EXPECT_EQ(ZT::clipRect(n, layout, tiles, 800, 0), 0);
    EXPECT_EQ(ZT::clipRect(n, layout, tiles, 0, 600), 0);
    EXPECT_EQ(ZT::clipRect(0, layout, tiles, 800, 600), 0);
}

TEST(ZTextureSplicer, TriangleClippingAndMapping)
{
    // Room for up to 16 clipped triangles of three (x, y) vertices.
    float out[16][3][2];
    // Triangle (1,1), (5,1), (1,5) lies inside the box (0,0)-(10,10), so it comes back as one
    // unchanged triangle.
    ASSERT_EQ(ZT::clipTriangle(out, 1, 1, 5, 1, 1, 5, 0, 0, 10, 10), 1);
    EXPECT_EQ(out[0][0][0], 1);
    EXPECT_EQ(out[0][1][0], 5);
    EXPECT_EQ(out[0][2][1], 5);
    // A triangle wholly outside the box gives no pieces.
    EXPECT_EQ(ZT::clipTriangle(out, 20, 20, 25, 20, 20, 25, 0, 0, 10, 10), 0);

    // A triangle across every edge: the pieces lie inside and keep the clipped area.
    const int64_t n = ZT::clipTriangle(out, -10, -10, 30, 0, 0, 30, 0, 0, 10, 10);
    ASSERT_GT(n, 0);
    // The piece count must stay within the 16 the buffer holds.
    ASSERT_LE(n, 16);
    double area = 0;
    for (int64_t i = 0; i < n; ++i) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_GE(out[i][k][0], -1e-4f);
            EXPECT_LE(out[i][k][0], 10 + 1e-4f);
            EXPECT_GE(out[i][k][1], -1e-4f);
            EXPECT_LE(out[i][k][1], 10 + 1e-4f);
        }
        // Half the absolute cross product of two edge vectors is each piece's area.
        area += std::abs((out[i][1][0] - out[i][0][0]) * (out[i][2][1] - out[i][0][1]) -
                         (out[i][1][1] - out[i][0][1]) * (out[i][2][0] - out[i][0][0])) / 2.0;
    }
    EXPECT_NEAR(area, 100.0, 1e-3);  // the triangle covers the whole square

    const float a[2] = {0, 0}, b[2] = {10, 0}, c[2] = {0, 10};
    const float A[2] = {100, 100}, B[2] = {300, 100}, C[2] = {100, 500};
    // Twice the signed area of a, b, c: 10*10 - 0*0 = 100.
    const float area2 = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
    float x = 0, y = 0;
    // Mapping corner b of abc gives corner B of ABC, (300, 100).
    ZT::interpolateUV(&x, &y, area2, a, b, c, b, A, B, C);
    EXPECT_FLOAT_EQ(x, 300);
    EXPECT_FLOAT_EQ(y, 100);
    const float p[2] = {5, 5};
    // Point (5, 5) has weights 0, 0.5, 0.5 on a, b, c: x = 0.5*300 + 0.5*100 = 200, y = 0.5*100 +
    // 0.5*500 = 300.
    ZT::interpolateUV(&x, &y, area2, a, b, c, p, A, B, C);
    EXPECT_FLOAT_EQ(x, 200);
    EXPECT_FLOAT_EQ(y, 300);
}
