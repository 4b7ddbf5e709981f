// The small helpers every part of the game shares: angle arithmetic in degrees, rounding and
// clamping, random numbers, distances and headings, number and time formatting, and a few
// text and file tests. They hold no state.
//
// The game's conventions live here and callers depend on them exactly: angles are degrees,
// 0 points right and 90 points up although screen y grows downward, so a heading a is the
// screen direction (cos a, -sin a). The wrapping helpers bring an angle back by one step of
// 360 only. Randomness comes from the C library's rand, seeded at start-up.
#pragma once

#include <cstdint>
#include <string>

// Degrees per radian, this value exactly (the game's headings are tuned to it).
constexpr double FB_DEGREES_PER_RADIAN = 57.29577951307855;

// Truncation toward zero that is defined for every double: NaN gives 0 and values beyond the
// range saturate. Every double that may come from a file or from physics becomes an integer
// only through these.
int32_t truncateToInt32(double x);
int64_t truncateToInt64(double x);
bool boolXor(bool a, bool b);
void toggleFlag(bool& flag);
// Halves away from zero.
int32_t roundToInt(double x);
// truncate(x + 1) from zero upward, truncate(x - 1) below.
int32_t nextIntAwayFromZero(double x);
double absDouble(double x);
int32_t absInt(int32_t n);
int32_t minInt(int32_t a, int32_t b);
int32_t maxInt(int32_t a, int32_t b);
// Raised to low first, then lowered to high: high wins when low > high.
void clampInt(int32_t& value, int32_t low, int32_t high);
void clampDouble(double& value, double low, double high);

// One step of 360 only: 725 becomes 365, and 360 itself stays.
void wrapAngle(double& a);
// The signed turn from b to a, in [-180, 180] for inputs in [0, 360].
double angleDiff(double a, double b);
bool isAngleWithin(double a, double b, double tolerance);
double sinDeg(double degrees);
double cosDeg(double degrees);
double tanDeg(double degrees);
double asinDeg(double value);
double acosDeg(double value);
double atanDeg(double value);
double atan2Deg(double y, double x);
double degToRad(double degrees);
double radToDeg(double radians);
// A counter-clockwise turn on the y-down screen.
void rotatePoint(double& x, double& y, double degrees);
void scalePoint(double& x, double& y, double factor);
void rotateScalePoint(double& x, double& y, double degrees, double factor);
double distance(double x1, double y1, double x2, double y2);
// Heading from point 1 to point 2, in (-180, 180].
double angleTo(double x1, double y1, double x2, double y2);
// Where a shot of the given speed should aim to meet a target moving at (vx, vy).
double interceptAngle(double targetX, double targetY, double targetVx, double targetVy,
                      double fromX, double fromY, double speed);
double midAngle(double a, double b);
// The player's thrust direction from facing a and velocity heading b: half way from a,
// further away from b, or a itself when they are 90 degrees or more apart.
double overshootAngle(double a, double b);
// rand() / 2147483647: [0, 1] with both ends possible.
double randomUnit();
double randomRange(double a, double b);
double randomAngle(double centre, double spread);
void swapPointers(void*& a, void*& b);

std::string intToString(int32_t n);
// strtol in base 10: leading blanks and a sign allowed, 0 when there is no digit.
int32_t parseInt(const char* text);
bool isDigit(char c);
void padWithZeros(std::string& text, size_t width);
// 1234567 gives "1,234,567"; negative numbers get no separators.
std::string formatThousands(int32_t n);
// "mm:ss:mmm"; "-" from 6000 seconds (100 minutes) on.
std::string formatTime(double seconds);
std::string formatTimeNoLimit(double seconds);
std::string formatTwoDecimals(double x);
// "12.Reef" gives "Reef"; names without a leading number and a '.' stay as they are.
std::string stripNumberPrefix(const std::string& name);
// True when text is longer than suffix and ends with it (case matters).
bool endsWith(const std::string& text, const std::string& suffix);
// The file can be opened for reading.
bool fileExists(const char* path);
// The operating system's name as the game's texts show it.
const char* getOsName();
