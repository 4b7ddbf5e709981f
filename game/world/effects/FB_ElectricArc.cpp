// FB_ElectricArc: the joints' random walk, the arc's nearest point and its lines.
#include "FB_ElectricArc.h"

#include "FB_FrameTimer.h"
#include "FB_GameScreen.h"
#include "FB_Utils.h"
#include "ZGraphic.h"

// The limits are member defaults, set before this body runs. Four draws, in order: offset x and y
// within plus or minus 10, then velocity x and y within plus or minus 400.
FB_ArcJoint::FB_ArcJoint()
{
    offsetX = randomRange(minX, maxX);
    offsetY = randomRange(minY, maxY);
    velocityX = randomRange(-speedLimit, speedLimit);
    velocityY = randomRange(-speedLimit, speedLimit);
}

void FB_ArcJoint::update()
{
    const double dt = FB_FrameTimer::frameDelta();
    // Acceleration goes into the velocity before the clamp, and the position then moves with the
    // clamped velocity.
    const double ax = randomRange(-accelerationLimit, accelerationLimit);
    const double ay = randomRange(-accelerationLimit, accelerationLimit);
    velocityX += dt * ax;
    velocityY += dt * ay;
    clampDouble(velocityX, -speedLimit, speedLimit);
    clampDouble(velocityY, -speedLimit, speedLimit);
    offsetX += velocityX * dt;
    offsetY += velocityY * dt;
    // A joint that crosses an edge is pinned on it and its velocity reversed; the x and y axes
    // bounce independently.
    if (offsetX <= minX) {
        offsetX = minX;
        velocityX = -velocityX;
    }
    if (offsetX >= maxX) {
        offsetX = maxX;
        velocityX = -velocityX;
    }
    if (offsetY <= minY) {
        offsetY = minY;
        velocityY = -velocityY;
    }
    if (offsetY >= maxY) {
        offsetY = maxY;
        velocityY = -velocityY;
    }
}

// The vector is sized once here and never grows.
FB_ElectricArc::FB_ElectricArc(int32_t jointCount) : joints(static_cast<size_t>(jointCount > 0 ? jointCount : 0)) {}

void FB_ElectricArc::update(double sx, double sy, double ex, double ey)
{
    startX = sx;
    startY = sy;
    endX = ex;
    endY = ey;
    // The ends are stored first; the joints' offsets do not depend on them.
    for (FB_ArcJoint& j : joints)
        j.update();
}

void FB_ElectricArc::getJointPoint(int32_t i, double& px, double& py) const
{
    // Joints are spaced evenly between the ends, which they exclude: with 3 joints, t is 1/4, 1/2
    // and 3/4. i must be 1 to the joint count, because the index is i - 1 and is not checked.
    const double t = static_cast<double>(i) / static_cast<double>(joints.size() + 1);
    const FB_ArcJoint& j = joints[static_cast<size_t>(i - 1)];
    px = startX + (endX - startX) * t + j.getX();
    py = startY + (endY - startY) * t + j.getY();
}

void FB_ElectricArc::findNearestPoint(double px, double py, double& bx, double& by, double& best) const
{
    // Start, then end, then joints: ties keep the earlier point.
    bx = startX;
    by = startY;
    best = distance(px, py, startX, startY);
    const double toEnd = distance(px, py, endX, endY);
    if (toEnd < best) {
        bx = endX;
        by = endY;
        best = toEnd;
    }
    for (int32_t i = 1; i <= getJointCount(); ++i) {
        double jx, jy;
        getJointPoint(i, jx, jy);
        const double d = distance(px, py, jx, jy);
        if (d < best) {
            bx = jx;
            by = jy;
            best = d;
        }
    }
}

void FB_ElectricArc::draw(double camX, double camY, float r, float g, float b) const
{
    ZGraphic* picture = getPrimitiveGraphic();
    if (!picture)
        return;
    double fromX = startX, fromY = startY;
    // Joint count plus one lines; with no joints this draws one straight line from start to end.
    for (int32_t i = 1; i <= getJointCount() + 1; ++i) {
        double toX = endX, toY = endY;
        if (i <= getJointCount())
            getJointPoint(i, toX, toY);
        picture->drawLine(static_cast<float>(fromX - camX), static_cast<float>(fromY - camY),
                          static_cast<float>(toX - camX), static_cast<float>(toY - camY), r, g, b, 1.0f);
        fromX = toX;
        fromY = toY;
    }
}
