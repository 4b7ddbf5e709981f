// FB_TileTable: the tile codes and collision shapes as data, and their construction.
#include "FB_TileTable.h"

#include "FB_Animation.h"
#include "FB_CollisionShape.h"
#include "FB_Sprite.h"
#include "FB_SpriteBank.h"
#include "FB_TileDef.h"

namespace {

// Eight codes per frame: rotation 0, 90, 180, 270, then the same mirrored.
struct EightRun {
    // Codes firstCode to lastCode inclusive; each block of eight codes shows one frame, firstFrame
    // + offset / 8. For example, run 11-58 holds 48 codes, which covers frames 9 to 14, and the
    // next run starts at frame 15.
    int32_t firstCode, lastCode, sheet, firstFrame;
    bool opaque;
};

// With WATER_CODES, PAIR_RUNS and LIST_RUNS, these ranges cover each code 1-300 exactly once, so
// the order in which describe searches them never changes an answer.
const EightRun EIGHT_RUNS[] = {
    {3, 10, FB_SHEET_ISLANDSAND, 8, true},  {11, 58, FB_SHEET_ISLANDSAND, 9, false},
    {59, 66, FB_SHEET_ISLANDSAND, 15, true}, {81, 88, FB_SHEET_ROCK, 0, true},
    {89, 136, FB_SHEET_ROCK, 1, false},     {137, 144, FB_SHEET_ROCK, 7, true},
    {145, 152, FB_SHEET_ROCK, 8, true},     {153, 200, FB_SHEET_ROCK, 9, false},
    {201, 208, FB_SHEET_ROCK, 15, true},
};

// Two codes per frame: plain, then mirrored.
struct PairRun {
    // Codes firstCode to lastCode inclusive, two per frame: 14 codes cover seven frames,
    // firstFrame to firstFrame + 6.
    int32_t firstCode, lastCode, sheet, firstFrame;
    bool opaque;
};

// Code 67 is sky frame 0 and 68 its mirror, up to 80, which is frame 6 mirrored; 217-230 repeat
// that on the island-sand sheet.
const PairRun PAIR_RUNS[] = {
    {67, 80, FB_SHEET_SKY, 0, true},
    {217, 230, FB_SHEET_ISLANDSAND, 0, false},
};

// Codes listed one by one: frame and mirror of each code in turn.
struct ListRun {
    int32_t firstCode, sheet;
    bool opaque;
    int32_t count;
    // Read at offset 0 to count - 1 only, so count must stay within 8; unlisted trailing frames
    // are 0 and never read.
    int32_t frames[8];
    // An empty initialiser leaves every flip false, so such a run is never mirrored.
    bool flips[8];
};

// Code 214 is offset 1 of run 213: sky frame 12, mirrored; code 215 is frame 13, plain.
const ListRun LIST_RUNS[] = {
    {209, FB_SHEET_SKY, true, 4, {8, 9, 10, 11}, {}},
    {213, FB_SHEET_SKY, true, 4, {12, 12, 13, 13}, {false, true, false, true}},
    {231, FB_SHEET_ISLANDSAND, false, 3, {7, 7, 7}, {}},
    {234, FB_SHEET_ISLANDSAND, false, 3, {7, 7, 7}, {true, true, true}},
    {237, FB_SHEET_CORAL, false, 4, {18, 18, 18, 18}, {}},
    {241, FB_SHEET_CORAL, false, 4, {35, 35, 35, 35}, {}},
    {245, FB_SHEET_CORAL, false, 8, {19, 20, 21, 22, 23, 24, 25, 26}, {}},
    {253, FB_SHEET_CORAL, false, 4, {31, 32, 33, 34}, {}},
    {257, FB_SHEET_CORAL, false, 4, {34, 31, 32, 33}, {}},
    {261, FB_SHEET_CORAL, false, 4, {27, 28, 29, 30}, {}},
    {265, FB_SHEET_CORAL, false, 4, {30, 27, 28, 29}, {}},
    {269, FB_SHEET_CORAL, false, 4, {0, 0, 0, 0}, {}},
    {273, FB_SHEET_CORAL, false, 4, {17, 17, 17, 17}, {}},
    {277, FB_SHEET_CORAL, false, 4, {1, 2, 3, 4}, {}},
    // Frame 1 again, not 5: the brushes of this run were laid out against that picture.
    {281, FB_SHEET_CORAL, false, 4, {1, 6, 7, 8}, {}},
    {285, FB_SHEET_CORAL, false, 4, {13, 14, 15, 16}, {}},
    {289, FB_SHEET_CORAL, false, 4, {16, 13, 14, 15}, {}},
    {293, FB_SHEET_CORAL, false, 4, {9, 10, 11, 12}, {}},
    {297, FB_SHEET_CORAL, false, 4, {12, 9, 10, 11}, {}},
};

// The animation of one water code: one step per frame, equal shares of the cycle.
struct WaterCode {
    // Frames firstFrame to firstFrame + frameCount - 1 of the water sheet, played as one cycle of
    // `seconds`.
    int32_t code, firstFrame, frameCount;
    double seconds;
    bool flipX;
};

// Code 1 plays frames 0-7 over 1 s, mirrored; code 2 plays frames 8-11 over 2 s.
const WaterCode WATER_CODES[] = {
    {1, 0, 8, 1.0, true},
    {2, 8, 4, 2.0, false},
};

// Boxes are read as left, top, right and bottom inside a 64-pixel cell (the right half is 32, 0,
// 64, 64); only the first boxCount are added.
struct ShapeRow {
    const char* name;
    int32_t pushAngle;
    int32_t boxCount;
    double boxes[2][4];
};

// Indexed by shape index, so the rows must stay in the order of the FB_SHAPE_ enum.
const ShapeRow SHAPES[FB_SHAPE_COUNT] = {
    {"No Collision", -1, 0, {}},
    {"Full Collision", -1, 1, {{0, 0, 64, 64}}},
    {"Left Half", 0, 1, {{0, 0, 32, 64}}},
    {"Right Half", 180, 1, {{32, 0, 64, 64}}},
    {"Top Half", 270, 1, {{0, 0, 64, 32}}},
    {"Bottom Half", 90, 1, {{0, 32, 64, 64}}},
    {"Top Left", 315, 1, {{0, 0, 32, 32}}},
    {"Top Right", 225, 1, {{32, 0, 64, 32}}},
    {"Bottom Left", 45, 1, {{0, 32, 32, 64}}},
    {"Bottom Right", 135, 1, {{32, 32, 64, 64}}},
    {"No Top Left", 135, 2, {{32, 0, 64, 32}, {0, 32, 64, 64}}},
    {"No Top Right", 45, 2, {{0, 0, 32, 32}, {0, 32, 64, 64}}},
    {"No Bottom Left", 225, 2, {{0, 0, 64, 32}, {32, 32, 64, 64}}},
    {"No Bottom Right", 315, 2, {{0, 0, 64, 32}, {0, 32, 32, 64}}},
};

// frameCount 1 and 0 seconds send makeSprite down its single-frame branch.
FB_TileTraits stillTraits(int32_t sheet, int32_t frame, bool opaque, int32_t rotation, bool flipX)
{
    return FB_TileTraits{sheet, frame, 1, 0.0, opaque, rotation, flipX};
}

// A new sprite on the traits' sheet; buildTileDefs hands it to the tile definition it creates.
FB_Sprite* makeSprite(const FB_TileTraits& traits)
{
    FB_Sprite* sprite = new FB_Sprite();
    FB_SpriteSheet* sheet = FB_SpriteBank::get(traits.sheet);
    // Any non-positive duration counts as still; only the one named frame is added.
    if (traits.animationSeconds <= 0.0) {
        sprite->addFrame(sheet, traits.frame);
        return sprite;
    }
    for (int32_t i = 0; i < traits.frameCount; ++i)
        sprite->addFrame(sheet, traits.frame + i);
    sprite->addAnimation(traits.animationSeconds);
    FB_Animation* animation = sprite->getLastAnimation();
    // Step i shows the i-th frame added above; the equal 0.1 weights are rescaled by
    // normalizeWeights.
    for (int32_t i = 0; i < traits.frameCount; ++i)
        animation->addStep(i, false, false, 0.1);
    animation->normalizeWeights();
    // Animation 0 is the only one added, so it is the one that plays.
    sprite->setAnimation(0);
    return sprite;
}

} // namespace

namespace FB_TileTable {

// Inverse of describe's eight-run split. Frame 10 of run 11 with frame 9, mirrored and rotated by
// 180, is 11 + 8 + 4 + 2 = 25.
int32_t eightOrientationCode(int32_t firstCode, int32_t firstFrame, int32_t frame, bool flipX, int32_t rotation)
{
    return firstCode + 8 * (frame - firstFrame) + (flipX ? 4 : 0) + rotation / 90;
}

bool describe(int32_t code, FB_TileTraits& traits)
{
    // Reset first, so every false return, and code 0, leave the empty traits with sheet -1.
    traits = FB_TileTraits{-1, 0, 0, 0.0, false, 0, false};
    // Code 0 is valid and empty (true); negative codes and codes of 301 or more give false.
    if (code <= 0 || code >= FB_TILE_COUNT)
        return code == 0;
    for (const WaterCode& w : WATER_CODES) {
        if (code == w.code) {
            traits = FB_TileTraits{FB_SHEET_WATER, w.firstFrame, w.frameCount, w.seconds, false, 0, w.flipX};
            return true;
        }
    }
    for (const EightRun& run : EIGHT_RUNS) {
        if (code >= run.firstCode && code <= run.lastCode) {
            const int32_t offset = code - run.firstCode;
            // Code 20 in run 11: offset 9 gives frame 10, rotation (9 % 4) * 90 = 90, not
            // mirrored.
            traits = stillTraits(run.sheet, run.firstFrame + offset / 8, run.opaque, (offset % 4) * 90, offset % 8 >= 4);
            return true;
        }
    }
    for (const PairRun& run : PAIR_RUNS) {
        if (code >= run.firstCode && code <= run.lastCode) {
            const int32_t offset = code - run.firstCode;
            // Code 70: offset 3 gives sky frame 0 + 1, mirrored.
            traits = stillTraits(run.sheet, run.firstFrame + offset / 2, run.opaque, 0, offset % 2 == 1);
            return true;
        }
    }
    for (const ListRun& run : LIST_RUNS) {
        // A half-open range: run 209 with count 4 holds codes 209-212.
        if (code >= run.firstCode && code < run.firstCode + run.count) {
            const int32_t offset = code - run.firstCode;
            traits = stillTraits(run.sheet, run.frames[offset], run.opaque, 0, run.flips[offset]);
            return true;
        }
    }
    // No code 1-300 reaches this, since each lies in one of the tables above.
    return false;
}

void buildTileDefs(std::vector<FB_TileDef*>& defs)
{
    defs.reserve(defs.size() + FB_TILE_COUNT);
    for (int32_t code = 0; code < FB_TILE_COUNT; ++code) {
        FB_TileTraits traits;
        // The result is ignored: every code here is in range, and code 0's sheet of -1 gives a
        // null sprite.
        describe(code, traits);
        FB_Sprite* sprite = traits.sheet >= 0 ? makeSprite(traits) : nullptr;
        // A definition's index equals its code only when defs starts empty.
        defs.push_back(new FB_TileDef(sprite, traits.opaque, traits.rotation, traits.flipX, false));
    }
}

void buildShapes(std::vector<FB_CollisionShape*>& shapes)
{
    shapes.reserve(shapes.size() + FB_SHAPE_COUNT);
    for (const ShapeRow& row : SHAPES) {
        FB_CollisionShape* shape = new FB_CollisionShape(row.pushAngle);
        // Only the first boxCount boxes are read, so the zero-filled second box of one-box rows is
        // skipped.
        for (int32_t i = 0; i < row.boxCount; ++i)
            shape->addBox(row.boxes[i][0], row.boxes[i][1], row.boxes[i][2], row.boxes[i][3]);
        shapes.push_back(shape);
    }
}

const char* getShapeName(int32_t index)
{
    // The bounds check keeps out-of-range indices away from SHAPES.
    return index >= 0 && index < FB_SHAPE_COUNT ? SHAPES[index].name : "";
}

} // namespace FB_TileTable
