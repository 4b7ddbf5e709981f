// FB_Vec2: a 2-D vector of doubles, the game's value type for positions, velocities and
// offsets. Headings follow the game's convention (degrees, 0 right, 90 up on the y-down
// screen), so getAngle of (0, -1) is 90.
#pragma once

class FB_Vec2 {
public:
    FB_Vec2() : x(0), y(0) {}
    FB_Vec2(double x, double y) : x(x), y(y) {}

    void set(double nx, double ny)
    {
        x = nx;
        y = ny;
    }
    void setX(double v) { x = v; }
    void setY(double v) { y = v; }
    double getX() const { return x; }
    double getY() const { return y; }
    void getXY(double& outX, double& outY) const
    {
        outX = x;
        outY = y;
    }

    double length() const;
    double lengthSquared() const;
    // The heading in degrees, y up.
    double getAngle() const;
    void getPolar(double& outLength, double& outAngle) const;
    void setPolar(double len, double angle);
    // Keeps the heading; a zero vector takes heading 0 and becomes (len, 0).
    void setLength(double len);
    void setAngle(double angle);
    // Turns counter-clockwise on the y-down screen, like rotatePoint.
    void rotate(double degrees);
    void clampLength(double minimum, double maximum);
    // A vector of length 0.0001 or less becomes (0, 0).
    void normalise();
    bool isNear(const FB_Vec2& other, double tolerance) const;

    FB_Vec2 operator+(const FB_Vec2& o) const { return FB_Vec2(x + o.x, y + o.y); }
    FB_Vec2 operator-(const FB_Vec2& o) const { return FB_Vec2(x - o.x, y - o.y); }
    FB_Vec2& operator+=(const FB_Vec2& o)
    {
        x += o.x;
        y += o.y;
        return *this;
    }
    FB_Vec2& operator-=(const FB_Vec2& o)
    {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    FB_Vec2 operator*(double f) const { return FB_Vec2(x * f, y * f); }
    FB_Vec2& operator*=(double f)
    {
        x *= f;
        y *= f;
        return *this;
    }
    FB_Vec2 operator/(double d) const { return FB_Vec2(x / d, y / d); }
    FB_Vec2& operator/=(double d)
    {
        x /= d;
        y /= d;
        return *this;
    }
    bool operator==(const FB_Vec2& o) const { return x == o.x && y == o.y; }
    bool operator!=(const FB_Vec2& o) const { return !(*this == o); }

    double x;
    double y;
};
