// The shared math and text helpers: the game's angle and rounding conventions, formatting,
// and that wild inputs (NaN, huge values) give defined results.
#include "FB_Utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TestFolder.h"
#include "game/framework/base/FB_TestFiles.h"

namespace {

// Quiet NaN and infinity stand for the wild inputs that the helpers below must turn into defined
// results instead of undefined ones.
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

TEST(FB_Utils, AnglesFollowTheGameConvention)
{
    // The difference a minus b is wrapped into -180 to 180, and both ends are kept as they are: 10
    // - 350 gives -340, which becomes 20, while 180 and -180 stay as they are.
    struct Case { double a, b, diff; } diffs[] = {
        {10, 350, 20}, {350, 10, -20}, {180, 0, 180}, {0, 180, -180}, {90, 90, 0},
    };
    for (const Case& c : diffs)
        EXPECT_DOUBLE_EQ(c.diff, angleDiff(c.a, c.b)) << c.a << " - " << c.b;

    // One step of 360 only.
    struct Wrap { double in, out; } wraps[] = {{725, 365}, {-10, 350}, {360, 360}, {0, 0}, {-400, -40}};
    // Above 360, one 360 is taken off; below 0, one 360 is added. So 725 gives 365 and -400 gives
    // -40, and 360 itself is left alone.
    for (const Wrap& w : wraps) {
        double a = w.in;
        wrapAngle(a);
        EXPECT_DOUBLE_EQ(w.out, a) << w.in;
    }

    // Up and right on the y-down screen; the conversion constant keeps it just short of 45.
    EXPECT_NEAR(45.0, angleTo(0, 0, 10, -10), 1e-11);
    // On the y-down screen, a target straight below gives -90.
    EXPECT_NEAR(-90.0, angleTo(0, 0, 0, 10), 1e-9);

    double x = 1, y = 0;
    rotatePoint(x, y, 90);
    EXPECT_NEAR(0, x, 1e-12);
    EXPECT_NEAR(-1, y, 1e-12); // a quarter turn counter-clockwise points up

    // 355 and 5 are 10 apart across zero. A limit of 10 does not count as within, but 11 does.
    EXPECT_TRUE(isAngleWithin(355, 5, 11));
    EXPECT_FALSE(isAngleWithin(355, 5, 10));
    // The midpoint is taken the short way round through zero, so it is 5 and not 185.
    EXPECT_NEAR(5.0, midAngle(350, 20), 1e-9);

    // Half way from the facing, further away from the velocity heading.
    EXPECT_NEAR(15.0, overshootAngle(10, 0), 1e-9);
    // The facing 0 is 10 short of the heading, so it moves 5 further away, to -5, which wraps to
    // 355.
    EXPECT_NEAR(355.0, overshootAngle(0, 10), 1e-9);
    // When the two headings are 100 apart, the facing comes back unchanged.
    EXPECT_DOUBLE_EQ(10.0, overshootAngle(10, 270));

    // A stationary target is aimed at directly; a moving one is led.
    EXPECT_NEAR(angleTo(0, 0, 100, 0), interceptAngle(100, 0, 0, 0, 0, 0, 50), 1e-12);
    // A target moving crosswise at the shot's own speed is led by 45 degrees.
    EXPECT_NEAR(45.0, interceptAngle(100, 0, 0, -100, 0, 0, 100), 1e-9);
}

TEST(FB_Utils, RoundingAndClamping)
{
    // Halves round away from zero. The away helper always steps off zero, so 0 gives 1 and -0.2
    // gives -1. Truncation cuts toward zero. Anything past the type's range saturates, and NaN
    // gives 0.
    struct Case { double x; int32_t round, away, trunc; int64_t trunc64; } cases[] = {
        {2.5, 3, 3, 2, 2}, {-2.5, -3, -3, -2, -2}, {-2.4, -2, -3, -2, -2}, {0.0, 0, 1, 0, 0},
        {2.2, 2, 3, 2, 2}, {-0.2, 0, -1, 0, 0}, {2147483647.9, INT32_MAX, INT32_MAX, INT32_MAX, 2147483647},
        {-2147483648.9, INT32_MIN, INT32_MIN, INT32_MIN, -2147483648LL},
        // Wild values saturate instead of being undefined.
        {NaN, 0, 0, 0, 0}, {1e20, INT32_MAX, INT32_MAX, INT32_MAX, INT64_MAX},
        {-1e20, INT32_MIN, INT32_MIN, INT32_MIN, INT64_MIN}, {Inf, INT32_MAX, INT32_MAX, INT32_MAX, INT64_MAX},
        {-Inf, INT32_MIN, INT32_MIN, INT32_MIN, INT64_MIN},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.round, roundToInt(c.x)) << c.x;
        EXPECT_EQ(c.away, nextIntAwayFromZero(c.x)) << c.x;
        EXPECT_EQ(c.trunc, truncateToInt32(c.x)) << c.x;
        EXPECT_EQ(c.trunc64, truncateToInt64(c.x)) << c.x;
    }

    int32_t v = 4;
    // With crossed bounds of low 5 and high 3, the high bound is applied last, so 4 ends at 3.
    clampInt(v, 5, 3); // high wins when the bounds cross
    EXPECT_EQ(3, v);
    double d = -1;
    clampDouble(d, 0, 1);
    EXPECT_EQ(0.0, d);
    // INT32_MIN has no positive counterpart, so it comes back unchanged.
    EXPECT_EQ(INT32_MIN, absInt(INT32_MIN));
    EXPECT_EQ(7, absInt(-7));
}

TEST(FB_Utils, RandomAngleWrapsOnce)
{
    // With no spread the result is the centre, brought back by one turn.
    EXPECT_DOUBLE_EQ(10.0, randomAngle(370, 0));
    std::srand(7);
    // Both draws are checked against closed ranges, with each end allowed.
    for (int i = 0; i < 200; ++i) {
        double u = randomUnit();
        EXPECT_GE(u, 0.0);
        EXPECT_LE(u, 1.0);
        double r = randomRange(-3, 5);
        EXPECT_GE(r, -3.0);
        EXPECT_LE(r, 5.0);
    }
}

TEST(FB_Utils, NumberFormatting)
{
    // Only non-negative numbers get commas; -5000 is printed bare.
    struct Thousands { int32_t n; const char* text; } thousands[] = {
        {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {1000000000, "1,000,000,000"},
        {INT32_MAX, "2,147,483,647"}, {-5000, "-5000"}, {0, "0"},
    };
    for (const Thousands& t : thousands)
        EXPECT_EQ(t.text, formatThousands(t.n));

    // The format is minutes:seconds:milliseconds, with fractions cut off rather than rounded. 6000
    // seconds, which is 100 minutes, and anything above, including infinity, show as "-". NaN
    // shows as zero.
    struct Time { double t; const char* text; } times[] = {
        {75.5, "01:15:500"}, {6000 - 1e-7, "99:59:999"}, {6000, "-"}, {0.0005, "00:00:000"},
        {0, "00:00:000"}, {NaN, "00:00:000"}, {Inf, "-"},
    };
    for (const Time& t : times)
        EXPECT_EQ(t.text, formatTime(t.t)) << t.t;
    // Without the limit, the minutes widen to three digits.
    EXPECT_EQ("100:00:000", formatTimeNoLimit(6000));

    // 1.15 is stored slightly below 1.15, and the digits are cut rather than rounded, so it prints
    // as 1.14. 1e12 is refused with "too much".
    struct Decimals { double x; const char* text; } decimals[] = {
        {-3.25, "-3.25"}, {3.07, "3.07"}, {1.15, "1.14"}, {1e12, "too much"},
        // Beyond 32 bits the whole part is still printed correctly.
        {5e9, "5000000000.00"},
    };
    for (const Decimals& c : decimals)
        EXPECT_EQ(c.text, formatTwoDecimals(c.x)) << c.x;

    EXPECT_EQ("-42", intToString(-42));
    // Leading spaces are skipped and a plus sign is accepted. Reading stops at the first
    // non-digit. No digits give 0, and overflow saturates.
    struct Parse { const char* text; int32_t value; } parses[] = {
        {" -12abc", -12}, {"+7", 7}, {"abc", 0}, {"", 0}, {"99999999999", INT32_MAX},
        {"-99999999999", INT32_MIN},
    };
    for (const Parse& p : parses)
        EXPECT_EQ(p.value, parseInt(p.text)) << p.text;

    std::string s = "7";
    // The text is padded to the width but never cut, so a smaller width leaves "007" as it is.
    padWithZeros(s, 3);
    EXPECT_EQ("007", s);
    padWithZeros(s, 2);
    EXPECT_EQ("007", s);
}

TEST(FB_Utils, TextTests)
{
    // Only a leading run of digits followed by a dot and more text is removed, and only the first
    // such prefix: "3.a.b" keeps "a.b".
    struct Strip { const char* in; const char* out; } strips[] = {
        {"12.Reef", "Reef"}, {"7.", "7."}, {".x", ".x"}, {"A7.x", "A7.x"}, {"3.a.b", "a.b"},
        {"", ""},
    };
    for (const Strip& s : strips)
        EXPECT_EQ(s.out, stripNumberPrefix(s.in)) << s.in;

    // The suffix must be strictly shorter than the text, and letters must match in case.
    struct Ends { const char* text; const char* suffix; bool result; } ends[] = {
        {"x.ogg", ".ogg", true}, {".ogg", ".ogg", false}, {"x.OGG", ".ogg", false},
        {"og", ".ogg", false},
    };
    for (const Ends& e : ends)
        EXPECT_EQ(e.result, endsWith(e.text, e.suffix)) << e.text;

    EXPECT_TRUE(boolXor(true, false));
    EXPECT_FALSE(boolXor(true, true));
    EXPECT_STREQ("Linux", getOsName());
}

TEST(FB_Utils, FileExists)
{
    TestFolder folder;
    ASSERT_TRUE(folder.valid());
    ASSERT_TRUE(fbtest::writeFile(folder.file("a"), {1}));
    EXPECT_TRUE(fileExists(folder.file("a").c_str()));
    EXPECT_FALSE(fileExists(folder.file("b").c_str()));
    // A null path counts as missing.
    EXPECT_FALSE(fileExists(nullptr));
}

} // namespace
