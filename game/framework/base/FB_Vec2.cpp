// FB_Vec2's operations that go through the game's degree helpers.
#include "FB_Vec2.h"

#include <cmath>

#include "FB_Utils.h"

double FB_Vec2::length() const { return std::sqrt(x * x + y * y); }

double FB_Vec2::lengthSquared() const { return x * x + y * y; }

double FB_Vec2::getAngle() const { return atan2Deg(-y, x); }

void FB_Vec2::getPolar(double& outLength, double& outAngle) const
{
    outLength = length();
    outAngle = getAngle();
}

// This is the inverse of getAngle: the sine term is negated so that heading 90 gives (0, -len),
// which points up on the screen.
void FB_Vec2::setPolar(double len, double angle)
{
    x = cosDeg(angle) * len;
    y = -(sinDeg(angle) * len);
}

void FB_Vec2::setLength(double len) { setPolar(len, getAngle()); }

void FB_Vec2::setAngle(double angle) { setPolar(length(), angle); }

void FB_Vec2::rotate(double degrees) { rotatePoint(x, y, degrees); }

// The length is changed through setLength, so the heading is kept; a zero vector raised to a
// positive minimum points along heading 0.
void FB_Vec2::clampLength(double minimum, double maximum)
{
    double len = length();
    if (len < minimum)
        setLength(minimum);
    else if (len > maximum)
        setLength(maximum);
}

void FB_Vec2::normalise()
{
    double len = length();
    // Any length above 0.0001 is divided out, leaving length 1 and the same heading.
    if (len <= 0.0001) {
        x = 0;
        y = 0;
        return;
    }
    x /= len;
    y /= len;
}

bool FB_Vec2::isNear(const FB_Vec2& other, double tolerance) const
{
    // Each axis is tested on its own, so the near region is a square rather than a circle, and a
    // difference equal to tolerance counts as far.
    return std::fabs(other.x - x) < tolerance && std::fabs(other.y - y) < tolerance;
}
