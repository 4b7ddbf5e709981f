// The tile table and the collision shapes: the code numbering that level files store, the
// construction rule of mirrored tiles, which draw path each code takes and which frame it
// shows (through a recording picture), the water animations, and the shared shape objects.
#include <cstdint>
#include <set>
#include <string>

#include "FB_Animation.h"
#include "FB_Box.h"
#include "FB_CollisionShape.h"
#include "FB_MapFixture.h"
#include "FB_Sprite.h"
#include "FB_SpriteBank.h"
#include "FB_TileDef.h"
#include "FB_TileTable.h"
#include "FB_World.h"

namespace {

// Checks the tile table, which maps each stored level code to a sheet, frame, opacity, rotation
// and mirror, and the collision table, which maps each shape index to a push angle and up to two
// boxes. Lookups go through FB_TileTable directly. Drawing, animation and shared shapes go through
// FB_World under FB_MapFixture, whose per-sheet recording pictures log each blit's operation,
// source rectangle, angle and mirror. The water test needs its test clock made before
// FB_World::init, and the shape test relies on FB_World handing out one shape object per index
// that keeps its last placement.
struct CodeCase {
    int32_t code;
    int32_t sheet, frame;
    bool opaque;
    int32_t rotation;
    bool flipX;
};

TEST(TileTable, CodesNameTheirFrameAndOrientation)
{
    // Around codes 209 to 234 each frame takes two neighbouring codes, the second mirrored: 233
    // and 234 both show sand frame 7, and 213 and 214 both show sky frame 12.
    const CodeCase cases[] = {
        {1, FB_SHEET_WATER, 0, false, 0, true},
        {2, FB_SHEET_WATER, 8, false, 0, false},
        {3, FB_SHEET_ISLANDSAND, 8, true, 0, false},
        {10, FB_SHEET_ISLANDSAND, 8, true, 270, true},
        {18, FB_SHEET_ISLANDSAND, 9, false, 270, true},   // sand frame 9 mirrored at 270
        {59, FB_SHEET_ISLANDSAND, 15, true, 0, false},
        {67, FB_SHEET_SKY, 0, true, 0, false},
        {80, FB_SHEET_SKY, 6, true, 0, true},
        {81, FB_SHEET_ROCK, 0, true, 0, false},
        {200, FB_SHEET_ROCK, 14, false, 270, true},       // rock frame 14 mirrored at 270
        {208, FB_SHEET_ROCK, 15, true, 270, true},
        {209, FB_SHEET_SKY, 8, true, 0, false},
        {213, FB_SHEET_SKY, 12, true, 0, false},
        {214, FB_SHEET_SKY, 12, true, 0, true},           // the back rows' pair
        {215, FB_SHEET_SKY, 13, true, 0, false},
        {216, FB_SHEET_SKY, 13, true, 0, true},
        {217, FB_SHEET_ISLANDSAND, 0, false, 0, false},
        {230, FB_SHEET_ISLANDSAND, 6, false, 0, true},
        {233, FB_SHEET_ISLANDSAND, 7, false, 0, false},
        {234, FB_SHEET_ISLANDSAND, 7, false, 0, true},
        {237, FB_SHEET_CORAL, 18, false, 0, false},
        {244, FB_SHEET_CORAL, 35, false, 0, false},
        {252, FB_SHEET_CORAL, 26, false, 0, false},
        {257, FB_SHEET_CORAL, 34, false, 0, false},
        {277, FB_SHEET_CORAL, 1, false, 0, false},
        {281, FB_SHEET_CORAL, 1, false, 0, false},        // frame 1 again, not 5
        {282, FB_SHEET_CORAL, 6, false, 0, false},
        {300, FB_SHEET_CORAL, 11, false, 0, false},
    };
    for (const CodeCase& c : cases) {
        FB_TileTraits traits;
        // ASSERT stops at the first code describe rejects, because the field checks below would
        // only compare leftover traits.
        ASSERT_TRUE(FB_TileTable::describe(c.code, traits)) << c.code;
        EXPECT_EQ(c.sheet, traits.sheet) << c.code;
        EXPECT_EQ(c.frame, traits.frame) << c.code;
        EXPECT_EQ(c.opaque, traits.opaque) << c.code;
        EXPECT_EQ(c.rotation, traits.rotation) << c.code;
        EXPECT_EQ(c.flipX, traits.flipX) << c.code;
    }
    // Given frame 9 or 14, a mirror and 270 degrees, it yields 18 and 200, the same codes whose
    // rows above describe those frames mirrored at 270.
    EXPECT_EQ(18, FB_TileTable::eightOrientationCode(11, 9, 9, true, 270));
    EXPECT_EQ(200, FB_TileTable::eightOrientationCode(153, 9, 14, true, 270));
}

TEST(TileTable, EveryCodeIsDescribedAndNoneBeyond)
{
    const std::set<int32_t> themeSheets = {FB_SHEET_WATER, FB_SHEET_ISLANDSAND, FB_SHEET_SKY, FB_SHEET_ROCK,
                                           FB_SHEET_CORAL};
    FB_TileTraits traits;
    // Code 0 is an accepted empty tile: describe succeeds but names no sheet, unlike out-of-range
    // codes, which fail.
    ASSERT_TRUE(FB_TileTable::describe(0, traits));
    EXPECT_EQ(-1, traits.sheet);
    for (int32_t code = 1; code < FB_TILE_COUNT; ++code) {
        ASSERT_TRUE(FB_TileTable::describe(code, traits)) << code;
        // Each non-empty code lands on exactly one theme sheet, with a turn that is a multiple of
        // 90 below 360 and a frame inside its sheet: coral holds 36 frames, the others 16.
        EXPECT_EQ(1u, themeSheets.count(traits.sheet)) << code;
        EXPECT_TRUE(traits.rotation % 90 == 0 && traits.rotation < 360) << code;
        EXPECT_GE(traits.frame, 0) << code;
        EXPECT_LT(traits.frame, traits.sheet == FB_SHEET_CORAL ? 36 : 16) << code;
    }
    // 300 is accepted and 301 refused, and describe resets sheet to -1 even on failure, so traits
    // left over from the loop cannot pass for an answer.
    for (int32_t code : {-1, 301, 32767, INT32_MIN}) {
        EXPECT_FALSE(FB_TileTable::describe(code, traits)) << code;
        EXPECT_EQ(-1, traits.sheet);
    }
}

// The requested rotation and mirrors, then the rotation and horizontal mirror FB_TileDef keeps
// once the vertical mirror is folded away.
struct FlipCase {
    int32_t rotation;
    bool flipX, flipY;
    int32_t storedRotation;
    bool storedFlipX;
};

TEST(TileDef, VerticalMirrorIsStoredAsHorizontalMirrorAndHalfTurn)
{
    // {270, false, true} becomes 90 mirrored: the half turn gives 270 + 180 = 450, wrapped to 90,
    // and the horizontal mirror toggles, so {90, true, true} ends at 270 unmirrored.
    const FlipCase cases[] = {
        {0, false, false, 0, false}, {270, false, true, 90, true}, {90, true, true, 270, false},
        {0, false, true, 180, true}, {180, false, true, 0, true},
    };
    for (const FlipCase& c : cases) {
        FB_TileDef def(nullptr, true, c.rotation, c.flipX, c.flipY);
        EXPECT_EQ(c.storedRotation, def.getRotation()) << c.rotation;
        EXPECT_EQ(c.storedFlipX, def.getFlipX()) << c.rotation;
        EXPECT_FALSE(def.getFlipY());
        // The draw kind follows the stored rotation, not the requested one: {180, false, true} is
        // stored at 0 and takes the plain opaque path.
        EXPECT_EQ(c.storedRotation != 0 ? FB_TILE_DRAW_OPAQUE_ROTATED : FB_TILE_DRAW_OPAQUE, def.getDrawKind());
    }
    // A blended def with a null sprite still picks the rotated alpha path from its 90-degree turn.
    FB_TileDef blended(nullptr, false, 90, false, false);
    EXPECT_EQ(FB_TILE_DRAW_BLENDED_ROTATED, blended.getDrawKind());
    // Nothing to draw or animate, and no crash.
    blended.draw(0, 0);
    blended.updateAnimation();
}

// Indexed by shape code, so entry i must equal what getShapeName(i) answers for every code below
// FB_SHAPE_COUNT.
const char* const SHAPE_NAMES[FB_SHAPE_COUNT] = {
    "No Collision", "Full Collision", "Left Half", "Right Half", "Top Half", "Bottom Half", "Top Left",
    "Top Right", "Bottom Left", "Bottom Right", "No Top Left", "No Top Right", "No Bottom Left",
    "No Bottom Right"};

TEST(CollisionShapes, TableNamesPushAnglesAndBoxes)
{
    // -1 appears only for no collision and full collision; every other shape has a multiple of 45.
    const int32_t push[FB_SHAPE_COUNT] = {-1, -1, 0, 180, 270, 90, 315, 225, 45, 135, 135, 45, 225, 315};
    // Solid cell pixels sampled at the centre of each quarter: top-left, top-right,
    // bottom-left, bottom-right.
    const char* const solid[FB_SHAPE_COUNT] = {"....", "####", "#.#.", ".#.#", "##..", "..##", "#...",
                                               ".#..", "..#.", "...#", ".###", "#.##", "##.#", "###."};
    std::vector<FB_CollisionShape*> shapes;
    FB_TileTable::buildShapes(shapes);
    ASSERT_EQ(static_cast<size_t>(FB_SHAPE_COUNT), shapes.size());
    for (int32_t i = 0; i < FB_SHAPE_COUNT; ++i) {
        EXPECT_STREQ(SHAPE_NAMES[i], FB_TileTable::getShapeName(i));
        EXPECT_EQ(push[i], shapes[i]->getPushAngle()) << i;
        // With the cell placed at (128, 64), the sample points 144/176 and 80/112 lie 16 and 48
        // pixels into it, the centres of its four quarters.
        shapes[i]->placeAt(128, 64);
        const double px[4] = {144, 176, 144, 176}, py[4] = {80, 80, 112, 112};
        for (int q = 0; q < 4; ++q)
            EXPECT_EQ(solid[i][q] == '#', shapes[i]->containsPoint(px[q], py[q])) << i << " quarter " << q;
        // buildShapes leaves each new shape to the caller, which deletes it.
        delete shapes[i];
    }
    // Indices past either end of the table answer an empty name.
    EXPECT_STREQ("", FB_TileTable::getShapeName(14));
    EXPECT_STREQ("", FB_TileTable::getShapeName(-1));
}

TEST(CollisionShapes, EdgesAreOutsideAndNoTopLeftLacksItsCorner)
{
    // A hand-built copy of No Top Left: the top-right quarter plus the whole bottom half, with the
    // table's push angle of 135.
    FB_CollisionShape shape(135);
    shape.addBox(32, 0, 64, 32);
    shape.addBox(0, 32, 64, 64);
    shape.addBox(0, 0, 64, 64);   // a third box is ignored
    shape.placeAt(0, 0);
    EXPECT_FALSE(shape.containsPoint(32, 16));    // the first box's left edge
    EXPECT_FALSE(shape.containsPoint(16, 16));    // the missing corner
    EXPECT_FALSE(shape.containsPoint(16, 32));    // the second box's top edge
    // One pixel past an edge is inside, so containment leaves out each box's left and top edges.
    EXPECT_TRUE(shape.containsPoint(33, 16));
    EXPECT_TRUE(shape.containsPoint(16, 33));
    ASSERT_NE(nullptr, shape.getSecondBox());
    // The second box is kept with its placed coordinates: placing at (0, 0) leaves it at left 0
    // and bottom 64.
    EXPECT_EQ(0, shape.getSecondBox()->getLeft());
    EXPECT_EQ(64, shape.getSecondBox()->getBottom());
}

class TileDrawTest : public FB_MapFixture {
protected:
    // Draws the code at (100, 200) and answers the one draw it made on its sheet's picture.
    static FB_RecordedDraw drawOnce(int32_t code, int32_t sheet)
    {
        // Resetting the counter makes draws[0] this call's draw and lets the count check catch a
        // code that draws twice or not at all.
        FB_RecordingPicture* p = sheetPicture(sheet);
        p->drawCount = 0;
        FB_World::getTileDef(code)->draw(100, 200);
        EXPECT_EQ(1, p->drawCount) << code;
        // Without a draw, a default record is answered instead of an unfilled slot, so the field
        // checks fail on default values.
        return p->drawCount > 0 ? p->draws[0] : FB_RecordedDraw();
    }
};

struct DrawCase {
    int32_t code, sheet;
    FB_RecordedOp op;
    float sourceLeft, sourceTop;
    float angle;
    bool flipX;
};

TEST_F(TileDrawTest, EachCodeTakesItsDrawPathAndFrame)
{
    // Source corners agree with 64-pixel frames laid eight to a row: rock frame 14 gives left 6 *
    // 64 = 384 and top 1 * 64 = 64.
    const DrawCase cases[] = {
        {3, FB_SHEET_ISLANDSAND, FB_OP_BLIT_RECT, 0, 64, 0, false},          // opaque, unrotated
        {4, FB_SHEET_ISLANDSAND, FB_OP_BLIT_RECT_FX, 0, 64, 90, false},      // opaque, rotated
        {18, FB_SHEET_ISLANDSAND, FB_OP_BLIT_ALPHA_RECT_FX, 64, 64, 270, true},
        {11, FB_SHEET_ISLANDSAND, FB_OP_BLIT_ALPHA_RECT, 64, 64, 0, false},  // blended, unrotated
        {214, FB_SHEET_SKY, FB_OP_BLIT_RECT, 256, 64, 0, true},
        {215, FB_SHEET_SKY, FB_OP_BLIT_RECT, 320, 64, 0, false},
        {277, FB_SHEET_CORAL, FB_OP_BLIT_ALPHA_RECT, 64, 0, 0, false},
        {281, FB_SHEET_CORAL, FB_OP_BLIT_ALPHA_RECT, 64, 0, 0, false},
        {200, FB_SHEET_ROCK, FB_OP_BLIT_ALPHA_RECT_FX, 384, 64, 270, true},
    };
    for (const DrawCase& c : cases) {
        const FB_RecordedDraw d = drawOnce(c.code, c.sheet);
        EXPECT_EQ(c.op, d.op) << c.code;
        EXPECT_EQ(c.sourceLeft, d.source[0]) << c.code;
        EXPECT_EQ(c.sourceTop, d.source[1]) << c.code;
        // Frames are 64 pixels wide, so the right edge sits 64 past the left.
        EXPECT_EQ(c.sourceLeft + 64, d.source[2]) << c.code;
        EXPECT_EQ(c.angle, d.angle) << c.code;
        EXPECT_EQ(c.flipX, d.flipX) << c.code;
        EXPECT_EQ(100, d.dest[0]) << c.code;
        EXPECT_EQ(200, d.dest[1]) << c.code;
    }
}

TEST_F(TileDrawTest, EmptyAndOutOfTableCodesDrawNothing)
{
    for (int32_t code : {0, -1, 301, 32767}) {
        // Empty and out-of-table codes still resolve to a def, so callers need no null check; its
        // sprite is null, and drawing or animating it does nothing.
        FB_TileDef* def = FB_World::getTileDef(code);
        ASSERT_NE(nullptr, def) << code;
        EXPECT_EQ(nullptr, def->getSprite()) << code;
        def->draw(0, 0);
        def->updateAnimation();
    }
    // The empty code and an out-of-table code share one def object.
    EXPECT_EQ(FB_World::getTileDef(0), FB_World::getTileDef(301));
}

TEST_F(TileDrawTest, ClipDrawsAlwaysBlend)
{
    FB_RecordingPicture* p = sheetPicture(FB_SHEET_ISLANDSAND);
    p->drawCount = 0;
    // Drawing against a line clips the tile, and both halves take the alpha, rotated path even for
    // an opaque code; the lower half starts on the line, at y 10.
    FB_World::getTileDef(3)->drawBelowLine(0, 0, 10);   // an opaque code
    FB_World::getTileDef(3)->drawAboveLine(0, 0, 10);
    ASSERT_EQ(2, p->drawCount);
    EXPECT_EQ(FB_OP_BLIT_ALPHA_RECT_FX, p->draws[0].op);
    EXPECT_EQ(10, p->draws[0].dest[1]);
    EXPECT_EQ(FB_OP_BLIT_ALPHA_RECT_FX, p->draws[1].op);
}

TEST_F(TileDrawTest, WaterAnimationsStepInEqualShares)
{
    // Code 1: eight steps of 0.125 s; code 2: four steps of 0.5 s; both start on step 0. The
    // checks fall between step boundaries (25-ms frames).
    struct Case {
        // The step each animation shows after a running total of 25-ms frames; frames keeps
        // counting across rows, so each row continues from the one before.
        int32_t frames, step1, step2;
    } const cases[] = {{0, 0, 0},  {4, 0, 0},  {6, 1, 0},  {19, 3, 0},
                       {23, 4, 1}, {39, 7, 1}, {43, 0, 2}, {81, 0, 0}};
    // The clock has to exist before FB_World::init, so that the restarted animations time
    // themselves against it.
    FB_TestFrameClock clock;
    FB_World::init();   // restart both animations on the test's clock
    FB_Sprite* water1 = FB_World::getTileDef(1)->getSprite();
    FB_Sprite* water2 = FB_World::getTileDef(2)->getSprite();
    ASSERT_EQ(8, water1->getFrameCount());
    ASSERT_EQ(4, water2->getFrameCount());
    ASSERT_EQ(8, water1->getLastAnimation()->getStepCount());
    ASSERT_EQ(4, water2->getLastAnimation()->getStepCount());
    int32_t frames = 0;
    for (const Case& c : cases) {
        // Row {23, 4, 1}: 23 * 25 = 575 ms is step 4 of code 1 (500 to 625 ms) and step 1 of code
        // 2 (500 to 1000 ms); at 1075 ms code 1 has wrapped its one-second cycle back to step 0.
        for (; frames < c.frames; ++frames) {
            clock.frame(25);
            FB_World::updateTileAnimations();
        }
        EXPECT_EQ(c.step1, water1->getLastAnimation()->getCurrentStepIndex()) << frames * 25 << " ms";
        EXPECT_EQ(c.step2, water2->getLastAnimation()->getCurrentStepIndex()) << frames * 25 << " ms";
    }
    // Every other code holds one frame and no animation.
    EXPECT_EQ(0, FB_World::getTileDef(3)->getSprite()->getAnimationCount());
    EXPECT_EQ(1, FB_World::getTileDef(3)->getSprite()->getFrameCount());
}

TEST_F(TileDrawTest, ShapesAreSharedAndStayWhereLastPlaced)
{
    // FB_World keeps one shape object per index, so placing it for one cell moves it for every
    // other caller.
    FB_CollisionShape* shape = FB_World::getShape(FB_SHAPE_BOTTOM_HALF);
    EXPECT_EQ(shape, FB_World::getShape(5));
    shape->placeAt(0, 0);
    // Only the last placement counts: cell (3, 2) puts the bottom-half box at left 192 and top 128
    // + 32 = 160, and nothing is left at (0, 0).
    shape->placeAt(3 * 64, 2 * 64);
    ASSERT_NE(nullptr, shape->getFirstBox());
    EXPECT_EQ(192, shape->getFirstBox()->getLeft());
    EXPECT_EQ(160, shape->getFirstBox()->getTop());
    EXPECT_EQ(nullptr, shape->getSecondBox());
    EXPECT_FALSE(shape->containsPoint(10, 40));
    EXPECT_TRUE(shape->containsPoint(200, 170));
    // Indices beyond the table resolve to "No Collision".
    for (int32_t index : {-1, 14, 255})
        EXPECT_EQ(FB_World::getShape(0), FB_World::getShape(index)) << index;
}

} // namespace
