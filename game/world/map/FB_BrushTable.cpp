// FB_BrushTable: the brush list as data. Groups 2 and 3 repeat group 1's edge codes shifted by
// 78 and 142, group 5 repeats group 4 shifted by 32; the shift is what the tile sheets do.
#include "FB_BrushTable.h"

#include "FB_TileBrush.h"
#include "FB_TileTable.h"

namespace {

// Edge pieces of a group, in the order they follow the fill.
const int32_t EDGE_SHAPES[12] = {5, 3, 4, 2, 9, 7, 6, 8, 10, 12, 13, 11};

// Group 1's edge pieces: two main codes, then two rarer ones.
const int32_t SAND_EDGES[12][4] = {{11, 15, 19, 23}, {12, 16, 20, 24}, {13, 17, 21, 25}, {14, 18, 22, 26},
                                   {27, 32, 35, 40}, {28, 33, 36, 41}, {29, 34, 37, 42}, {30, 31, 38, 39},
                                   {43, 48, 51, 56}, {44, 49, 52, 57}, {45, 50, 53, 58}, {46, 47, 54, 55}};
// Group 4's edge pieces, two codes of equal weight.
const int32_t CORAL_EDGES[12][2] = {{245, 249}, {246, 250}, {247, 251}, {248, 252}, {253, 258}, {254, 259},
                                    {255, 260}, {256, 257}, {261, 266}, {262, 267}, {263, 268}, {264, 265}};

const double RARE_EDGE = 0.4;
const double RARE_SAND_FILL = 0.2;

FB_TileBrush* single(int32_t code)
{
    FB_TileBrush* b = new FB_TileBrush;
    b->add(code, 1.0);
    return b;
}

FB_TileBrush* range(int32_t first, int32_t last)
{
    FB_TileBrush* b = new FB_TileBrush;
    for (int32_t c = first; c <= last; ++c)
        b->add(c, 1.0);
    return b;
}

void finish(std::vector<FB_TileBrush*>& out, FB_TileBrush* b, int32_t shape, int32_t group)
{
    b->normalise();
    b->setShape(shape);
    b->setGroup(group);
    out.push_back(b);
}

// A rock or sand group: fill codes [base+3, base+10] and [base+59, base+66], then the edges.
void addSandLikeGroup(std::vector<FB_TileBrush*>& out, int32_t shift, int32_t group, double rareFill)
{
    FB_TileBrush* fill = new FB_TileBrush;
    for (int32_t c = 3; c <= 10; ++c)
        fill->add(c + shift, 1.0);
    for (int32_t c = 59; c <= 66; ++c)
        fill->add(c + shift, rareFill);
    finish(out, fill, FB_SHAPE_FULL, group);
    for (int32_t e = 0; e < 12; ++e) {
        FB_TileBrush* b = new FB_TileBrush;
        b->add(SAND_EDGES[e][0] + shift, 1.0);
        b->add(SAND_EDGES[e][1] + shift, 1.0);
        b->add(SAND_EDGES[e][2] + shift, RARE_EDGE);
        b->add(SAND_EDGES[e][3] + shift, RARE_EDGE);
        finish(out, b, EDGE_SHAPES[e], group);
    }
}

void addCoralGroup(std::vector<FB_TileBrush*>& out, int32_t shift, int32_t group)
{
    finish(out, range(237 + shift, 244 + shift), FB_SHAPE_FULL, group);
    for (int32_t e = 0; e < 12; ++e) {
        FB_TileBrush* b = new FB_TileBrush;
        b->add(CORAL_EDGES[e][0] + shift, 1.0);
        b->add(CORAL_EDGES[e][1] + shift, 1.0);
        finish(out, b, EDGE_SHAPES[e], group);
    }
}

void addPlain(std::vector<FB_TileBrush*>& out, FB_TileBrush* b) { finish(out, b, FB_SHAPE_NONE, 0); }

} // namespace

namespace FB_BrushTable {

void build(std::vector<FB_TileBrush*>& out)
{
    addPlain(out, single(0));                          // 0: the eraser
    addPlain(out, single(1));                          // 1, 2: water
    addPlain(out, single(2));
    addSandLikeGroup(out, 0, 1, RARE_SAND_FILL);       // 3-15: sand
    for (int32_t c = 67; c <= 79; c += 2)              // 16-22: water pairs
        addPlain(out, range(c, c + 1));
    addSandLikeGroup(out, 78, 2, 1.0);                 // 23-35: rock
    addSandLikeGroup(out, 142, 3, 1.0);                // 36-48: rock
    for (int32_t c = 209; c <= 212; ++c)               // 49-53: sky
        addPlain(out, single(c));
    addPlain(out, range(213, 216));
    for (int32_t c = 217; c <= 222; ++c)               // 54-62: island
        addPlain(out, single(c));
    FB_TileBrush* a = single(223);
    a->add(225, 1.0);
    addPlain(out, a);
    FB_TileBrush* b = single(224);
    b->add(226, 1.0);
    addPlain(out, b);
    addPlain(out, range(227, 230));
    for (int32_t c = 231; c <= 236; ++c)               // 63-68: not offered
        addPlain(out, single(c));
    addCoralGroup(out, 0, 4);                          // 69-81: coral
    addCoralGroup(out, 32, 5);                         // 82-94: coral
}

} // namespace FB_BrushTable
