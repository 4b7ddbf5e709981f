// FB_Vec2: headings in the game's convention and the length operations the player and the
// entities rely on.
#include "FB_Vec2.h"

#include <gtest/gtest.h>

namespace {

TEST(FB_Vec2, HeadingAndLength)
{
    // The game's conversion constant leaves headings a few 1e-12 off the round values.
    EXPECT_NEAR(90.0, FB_Vec2(0, -1).getAngle(), 1e-10);
    EXPECT_NEAR(-45.0, FB_Vec2(1, 1).getAngle(), 1e-10);
    EXPECT_DOUBLE_EQ(5.0, FB_Vec2(3, 4).length());

    FB_Vec2 zero(0, 0);
    zero.setLength(5); // a zero vector takes heading 0
    EXPECT_DOUBLE_EQ(5.0, zero.x);
    EXPECT_DOUBLE_EQ(0.0, zero.y);

    FB_Vec2 v(3, 4);
    v.clampLength(1, 2);
    EXPECT_NEAR(1.2, v.x, 1e-12);
    EXPECT_NEAR(1.6, v.y, 1e-12);
    FB_Vec2 w(0.3, 0.4);
    w.clampLength(1, 2);
    EXPECT_NEAR(1.0, w.length(), 1e-12);
    EXPECT_NEAR(0.6, w.x, 1e-12);

    FB_Vec2 p;
    p.setPolar(2, 90);
    EXPECT_NEAR(0.0, p.x, 1e-12);
    EXPECT_NEAR(-2.0, p.y, 1e-12);

    FB_Vec2 r(1, 0);
    r.rotate(90);
    EXPECT_NEAR(0.0, r.x, 1e-12);
    EXPECT_NEAR(-1.0, r.y, 1e-12);
}

TEST(FB_Vec2, NormaliseTreatsTinyVectorsAsZero)
{
    FB_Vec2 tiny(0.00005, 0.00005);
    tiny.normalise();
    EXPECT_EQ(FB_Vec2(0, 0), tiny);
    FB_Vec2 v(0, -3);
    v.normalise();
    EXPECT_EQ(FB_Vec2(0, -1), v);
}

TEST(FB_Vec2, Arithmetic)
{
    FB_Vec2 a(1, 2), b(3, -4);
    EXPECT_EQ(FB_Vec2(4, -2), a + b);
    EXPECT_EQ(FB_Vec2(-2, 6), a - b);
    EXPECT_EQ(FB_Vec2(2, 4), a * 2);
    EXPECT_EQ(FB_Vec2(0.5, 1), a / 2);
    a += b;
    EXPECT_EQ(FB_Vec2(4, -2), a);
    a *= 0.5;
    EXPECT_EQ(FB_Vec2(2, -1), a);
    EXPECT_TRUE(a != b);
    EXPECT_TRUE(a.isNear(FB_Vec2(2.05, -0.95), 0.1));
    EXPECT_FALSE(a.isNear(FB_Vec2(2.2, -1), 0.1));
}

} // namespace
