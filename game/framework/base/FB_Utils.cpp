// The shared math and text helpers; see FB_Utils.h for the conventions they keep.
#include "FB_Utils.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "ZMiscTools.h"

namespace {

// The decimal text of n, padded on the left with zeros: 7 with width 3 gives "007", and text
// already that wide or wider is left whole.
std::string paddedNumber(int64_t n, size_t width)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(n));
    std::string text(buf);
    padWithZeros(text, width);
    return text;
}

} // namespace

// The limits are compared as doubles, and 9223372036854775807.0 rounds up to 2^63, so every x at
// or past either end saturates before the cast; the cast is undefined for values out of range.
int64_t truncateToInt64(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= 9223372036854775807.0)
        return INT64_MAX;
    if (x <= -9223372036854775808.0)
        return INT64_MIN;
    return static_cast<int64_t>(x);
}

// Both limits are exact doubles: 3e9 gives INT32_MAX and -2.7 gives -2.
int32_t truncateToInt32(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= 2147483647.0)
        return INT32_MAX;
    if (x <= -2147483648.0)
        return INT32_MIN;
    return static_cast<int32_t>(x);
}

bool boolXor(bool a, bool b) { return a != b; }

void toggleFlag(bool& flag) { flag = !flag; }

int32_t roundToInt(double x)
{
    // Adds half toward the sign, then truncates: 2.5 becomes 3.0 and gives 3, -2.5 becomes -3.0
    // and gives -3, and 2.4 gives 2.
    return x >= 0 ? truncateToInt32(x + 0.5) : truncateToInt32(x - 0.5);
}

int32_t nextIntAwayFromZero(double x)
{
    // 2.3 gives 3, 2.0 gives 3 rather than 2, and -0.5 becomes -1.5 and gives -1.
    return x >= 0 ? truncateToInt32(x + 1) : truncateToInt32(x - 1);
}

double absDouble(double x) { return std::fabs(x); }

int32_t absInt(int32_t n)
{
    // The most negative value has no positive partner; keep it rather than overflow.
    return n < 0 && n != INT32_MIN ? -n : n;
}

int32_t minInt(int32_t a, int32_t b) { return a < b ? a : b; }
int32_t maxInt(int32_t a, int32_t b) { return a > b ? a : b; }

void clampInt(int32_t& value, int32_t low, int32_t high)
{
    if (value < low)
        value = low;
    if (value > high)
        value = high;
}

void clampDouble(double& value, double low, double high)
{
    if (value < low)
        value = low;
    if (value > high)
        value = high;
}

void wrapAngle(double& a)
{
    if (a > 360)
        a -= 360;
    else if (a < 0)
        a += 360;
}

// Each correction is applied once: a=10, b=350 gives d=-340, and adding 360 gives 20, the short
// turn.
double angleDiff(double a, double b)
{
    double d = a - b;
    if (d > 180)
        d -= 360;
    if (d < -180)
        d += 360;
    return d;
}

bool isAngleWithin(double a, double b, double tolerance)
{
    // The comparison is strict, so a difference exactly equal to tolerance counts as outside. Only
    // the size of the turn is used, so swapping a and b gives the same answer.
    return std::fabs(angleDiff(b, a)) < tolerance;
}

double degToRad(double degrees) { return degrees / FB_DEGREES_PER_RADIAN; }
double radToDeg(double radians) { return radians * FB_DEGREES_PER_RADIAN; }
double sinDeg(double degrees) { return std::sin(degToRad(degrees)); }
double cosDeg(double degrees) { return std::cos(degToRad(degrees)); }
double tanDeg(double degrees) { return std::tan(degToRad(degrees)); }
double asinDeg(double value) { return radToDeg(std::asin(value)); }
double acosDeg(double value) { return radToDeg(std::acos(value)); }
double atanDeg(double value) { return radToDeg(std::atan(value)); }
double atan2Deg(double y, double x) { return radToDeg(std::atan2(y, x)); }

// Both new values are computed from the old x and y before either is stored. With y down, (1, 0)
// turned by 90 gives nx = 0 and ny = -1, which points up on the screen, as heading 90 does.
void rotatePoint(double& x, double& y, double degrees)
{
    double c = cosDeg(degrees);
    double s = sinDeg(degrees);
    double nx = x * c + y * s;
    double ny = y * c - x * s;
    x = nx;
    y = ny;
}

void scalePoint(double& x, double& y, double factor)
{
    x *= factor;
    y *= factor;
}

void rotateScalePoint(double& x, double& y, double degrees, double factor)
{
    rotatePoint(x, y, degrees);
    scalePoint(x, y, factor);
}

double distance(double x1, double y1, double x2, double y2)
{
    double dx = x2 - x1;
    double dy = y2 - y1;
    return std::sqrt(dx * dx + dy * dy);
}

double angleTo(double x1, double y1, double x2, double y2)
{
    // The y difference is negated so that upward on the screen is a positive angle: from (0, 0) to
    // (0, -5) gives atan2(5, 0), which is 90.
    return atan2Deg(-(y2 - y1), x2 - x1);
}

double interceptAngle(double targetX, double targetY, double targetVx, double targetVy,
                      double fromX, double fromY, double speed)
{
    // The flight time is the current distance divided by the shot speed. The shot aims at the
    // target moved along its velocity for that time.
    double t = distance(fromX, fromY, targetX, targetY) / speed;
    return angleTo(fromX, fromY, targetX + targetVx * t, targetY + targetVy * t);
}

double midAngle(double a, double b)
{
    // Adds half the signed short turn from a to b, then wraps once: a=350, b=30 gives a turn of
    // 40, m=370, and the result 10.
    double m = a + angleDiff(b, a) / 2;
    wrapAngle(m);
    return m;
}

double overshootAngle(double a, double b)
{
    // c lies past a by the same turn that separates a from b, and the result is half way from a to
    // c. For a=90 and b=60: d=30, c=120, and the result is 120-15, which is 105.
    double d = angleDiff(a, b);
    if (std::fabs(d) >= 90)
        return a;
    double c = a + d;
    wrapAngle(c);
    double result = c + angleDiff(a, c) / 2;
    wrapAngle(result);
    return result;
}

double randomUnit() { return static_cast<double>(std::rand()) / 2147483647.0; }

double randomRange(double a, double b) { return a + randomUnit() * (b - a); }

// Uniform between centre - spread and centre + spread, then wrapped once: centre 10 with spread 30
// can give -20, which becomes 340.
double randomAngle(double centre, double spread)
{
    double lo = centre - spread;
    double a = lo + (centre + spread - lo) * randomUnit();
    wrapAngle(a);
    return a;
}

void swapPointers(void*& a, void*& b)
{
    void* t = a;
    a = b;
    b = t;
}

std::string intToString(int32_t n)
{
    // 16 bytes hold the longest int32 text, "-2147483648", together with its terminator.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%i", n);
    return buf;
}

int32_t parseInt(const char* text)
{
    // A null pointer gives 0, the same as text with no digits.
    if (!text)
        return 0;
    long v = std::strtol(text, nullptr, 10);
    // strtol saturates at long's range; narrow the same way rather than wrap.
    if (v > INT32_MAX)
        return INT32_MAX;
    if (v < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(v);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

void padWithZeros(std::string& text, size_t width)
{
    if (text.size() < width)
        text.insert(0, width - text.size(), '0');
}

std::string formatThousands(int32_t n)
{
    // Each separator goes in before the last 9, 6 and 3 digits; the ones already placed sit
    // further left, so counting from the end stays right.
    std::string text = intToString(n);
    // For 1234567, the 6-digit cut gives "1,234567", and the 3-digit cut at length 8 - 3 then
    // gives "1,234,567".
    if (n > 999999999)
        text.insert(text.size() - 9, ",");
    if (n >= 1000000)
        text.insert(text.size() - 6, ",");
    if (n >= 1000)
        text.insert(text.size() - 3, ",");
    return text;
}

std::string formatTimeNoLimit(double seconds)
{
    // Whole seconds are split into minutes and seconds, and the fraction into truncated
    // milliseconds: 75.25 gives s=75 and ms=250, so "01:15:250". Padding never shortens text, so
    // 100 minutes or more shows three minute digits.
    int32_t s = truncateToInt32(seconds);
    int64_t ms = truncateToInt64((seconds - s) * 1000);
    return paddedNumber(s / 60, 2) + ":" + paddedNumber(s % 60, 2) + ":" + paddedNumber(ms, 3);
}

std::string formatTime(double seconds)
{
    if (seconds >= 6000)
        return "-";
    return formatTimeNoLimit(seconds);
}

std::string formatTwoDecimals(double x)
{
    if (x >= 1e12)
        return "too much";
    char buf[64];
    // The whole part and the hundredths are truncated separately, and hundredths below 10 get a
    // leading zero: 2.5 gives "2.50" and 1.0625 gives 106 % 100 = 6, so "1.06".
    int64_t hundredths = truncateToInt64(std::fabs(x) * 100) % 100;
    std::snprintf(buf, sizeof buf, "%lld.%s%lld", static_cast<long long>(truncateToInt64(x)),
                  hundredths < 10 ? "0" : "", static_cast<long long>(hundredths));
    return buf;
}

std::string stripNumberPrefix(const std::string& name)
{
    size_t i = 0;
    while (i < name.size() && isDigit(name[i]))
        ++i;
    // At least one digit, then a '.', then at least one character are needed: "12." and "Reef"
    // come back unchanged.
    if (i > 0 && i < name.size() && name[i] == '.' && i + 1 < name.size())
        return name.substr(i + 1);
    return name;
}

bool endsWith(const std::string& text, const std::string& suffix)
{
    return text.size() > suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool fileExists(const char* path)
{
    if (!path)
        return false;
    FILE* f = ZMiscTools::openForReading(path);
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

const char* getOsName() { return "Linux"; }
