// FB_ElectricArc: a crackling line of electricity: straight pieces from a start to an end
// through a fixed number of joints, each trembling around its place on the line. The eel moves
// the ends every frame and asks for the arc's point nearest a target. FB_ArcJoint is one
// trembling joint: a bounded random walk inside a 20 x 20 px box, with random accelerations,
// speeds up to 400 px/s and elastic bounces at the box's edges. Nothing here allocates after
// construction.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class FB_ArcJoint {
public:
    // Draws the offset and velocity at random (offset x, offset y, velocity x, velocity y).
    FB_ArcJoint();

    // One frame of the walk (frame delta of the frame timer).
    void update();
    double getX() const { return offsetX; }
    double getY() const { return offsetY; }
    double getVelocityX() const { return velocityX; }
    double getVelocityY() const { return velocityY; }

private:
    double offsetX, offsetY;
    double velocityX, velocityY;
    double minX = -10.0, maxX = 10.0, minY = -10.0, maxY = 10.0;
    double speedLimit = 400.0;
    double accelerationLimit = 400.0;
};

class FB_ElectricArc {
public:
    // jointCount below 0 counts as 0.
    explicit FB_ElectricArc(int32_t jointCount);

    // Stores the ends, then steps every joint once, in order.
    void update(double startX, double startY, double endX, double endY);
    // Of the start, the end and the joint points in this order, the one nearest (px, py); a
    // later one wins only when strictly nearer.
    void findNearestPoint(double px, double py, double& x, double& y, double& dist) const;
    // Lines from the start through every joint point to the end, in (r, g, b) with alpha 1.
    void draw(double camX, double camY, float r, float g, float b) const;

    int32_t getJointCount() const { return static_cast<int32_t>(joints.size()); }
    // Joint i (1 .. joint count): its place on the line plus its offset.
    void getJointPoint(int32_t i, double& x, double& y) const;
    const FB_ArcJoint& getJoint(int32_t i) const { return joints[static_cast<size_t>(i - 1)]; }
    double getStartX() const { return startX; }
    double getStartY() const { return startY; }
    double getEndX() const { return endX; }
    double getEndY() const { return endY; }

private:
    double startX = 0.0, startY = 0.0, endX = 0.0, endY = 0.0;
    std::vector<FB_ArcJoint> joints;
};
