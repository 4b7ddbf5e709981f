// The brush table: every tile code in exactly one of the 95 brushes, normalised weights with the
// designed odds of fills and edge pieces, each group's shapes in order, and the weighted pick.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "FB_BrushTable.h"
#include "FB_TileBrush.h"

namespace {

// Every test builds a fresh table. The fixture owns the brushes that build() puts in the vector
// and deletes each one in TearDown.
class BrushTableTest : public ::testing::Test {
protected:
    void SetUp() override { FB_BrushTable::build(brushes); }
    void TearDown() override
    {
        for (FB_TileBrush* b : brushes)
            delete b;
    }
    std::vector<FB_TileBrush*> brushes;
};

TEST_F(BrushTableTest, EveryCodeInExactlyOneBrushAndWeightsSumToOne)
{
    ASSERT_EQ(brushes.size(), 95u);
    // One counter for each tile code 0 to 300. A code held by two brushes, or by none, ends with a
    // count other than 1.
    std::vector<int> owners(301, 0);
    for (const FB_TileBrush* b : brushes) {
        ASSERT_GT(b->getCount(), 0);
        double sum = 0;
        for (int32_t i = 0; i < b->getCount(); ++i) {
            ASSERT_GE(b->getCode(i), 0);
            ASSERT_LE(b->getCode(i), 300);
            ++owners[static_cast<size_t>(b->getCode(i))];
            sum += b->getWeight(i);
        }
        // Each brush's weights are normalised to sum to 1, within rounding.
        EXPECT_NEAR(sum, 1.0, 1e-12);
    }
    for (int32_t code = 0; code <= 300; ++code)
        EXPECT_EQ(owners[static_cast<size_t>(code)], 1) << "code " << code;
}

TEST_F(BrushTableTest, GroupsHoldAFillThenTwelvePiecesInShapeOrder)
{
    // Each of the five groups is thirteen consecutive brushes starting at these indices: a fill,
    // then twelve pieces whose shapes follow this order.
    const int32_t firsts[5] = {3, 23, 36, 69, 82};
    const int32_t shapes[13] = {1, 5, 3, 4, 2, 9, 7, 6, 8, 10, 12, 13, 11};
    for (int32_t g = 0; g < 5; ++g)
        for (int32_t k = 0; k < 13; ++k) {
            const FB_TileBrush* b = brushes[static_cast<size_t>(firsts[g] + k)];
            EXPECT_EQ(b->getGroup(), g + 1);
            EXPECT_EQ(b->getShape(), shapes[k]);
        }
    // 5 × 13 = 65 brushes carry a nonzero group, and every other brush has group 0.
    int32_t grouped = 0;
    for (const FB_TileBrush* b : brushes)
        grouped += b->getGroup() != 0;
    EXPECT_EQ(grouped, 65);
    // Group 2 repeats group 1's pieces shifted by 78, group 5 group 4's by 32.
    EXPECT_EQ(brushes[24]->getCode(3), brushes[4]->getCode(3) + 78);
    EXPECT_EQ(brushes[94]->getCode(1), brushes[81]->getCode(1) + 32);
}

TEST_F(BrushTableTest, FillAndEdgeOdds)
{
    // Sand fill: eight fills 3–10 with raw weight 1 and eight edges 59–66 with raw weight 0.2. The
    // raw sum is 8 + 1.6 = 9.6, so they normalise to 1/9.6 and 0.2/9.6.
    const FB_TileBrush* sand = brushes[3];
    ASSERT_EQ(sand->getCount(), 16);
    for (int32_t i = 0; i < 8; ++i) {
        EXPECT_EQ(sand->getCode(i), 3 + i);
        EXPECT_NEAR(sand->getWeight(i), 1 / 9.6, 1e-12);
        EXPECT_EQ(sand->getCode(8 + i), 59 + i);
        EXPECT_NEAR(sand->getWeight(8 + i), 0.2 / 9.6, 1e-12);
    }
    // Group 2's fill has sixteen equal weights.
    const FB_TileBrush* rock = brushes[23];
    for (int32_t i = 0; i < 16; ++i)
        EXPECT_NEAR(rock->getWeight(i), 1 / 16.0, 1e-12);
    const FB_TileBrush* piece = brushes[4];   // 11, 15; 19, 23
    // Raw weights 1, 1, 0.4, 0.4 sum to 2.8.
    const double expected[4] = {1 / 2.8, 1 / 2.8, 0.4 / 2.8, 0.4 / 2.8};
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_NEAR(piece->getWeight(i), expected[i], 1e-12);
    EXPECT_EQ(piece->getCode(2), 19);
}

TEST_F(BrushTableTest, PickWalksTheRunningWeights)
{
    // The running sums are 0.25, 0.5, 0.75 and 1.0. A draw picks the first code whose running sum
    // reaches it, so 0.25 still gives 213 and 0.26 gives 214.
    const FB_TileBrush* sky = brushes[53];   // 213-216, a quarter each
    struct Case {
        double r;
        int32_t code;
    } cases[] = {{0.0, 213}, {0.25, 213}, {0.26, 214}, {0.5, 214}, {0.74, 215}, {0.99, 216}, {1.0, 216}};
    for (const Case& c : cases)
        EXPECT_EQ(sky->pickAt(c.r), c.code) << c.r;
    // A sum that rounding leaves short of the draw gives the first code.
    FB_TileBrush thirds;
    for (int32_t c : {7, 8, 9})
        thirds.add(c, 0.1);
    thirds.normalise();
    EXPECT_EQ(thirds.pickAt(1.0 + 1e-9), 7);
    // pick() draws its own number, and brush 0 is expected to give code 0 whatever that draw is.
    EXPECT_EQ(brushes[0]->pick(), 0);
}

} // namespace
