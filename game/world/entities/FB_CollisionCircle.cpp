// FB_CollisionCircle: placing a body circle in the world and testing it against circles and boxes.
#include "FB_CollisionCircle.h"

#include "FB_Box.h"
#include "FB_Utils.h"

// The world values start as the local ones, so the getters return the local circle until the first
// update.
FB_CollisionCircle::FB_CollisionCircle(double radius, double localX, double localY)
    : m_localX(localX), m_localY(localY), m_radius(radius), m_worldX(localX), m_worldY(localY),
      m_worldRadius(radius)
{
}

// Only stores the pose; nothing moves until update.
void FB_CollisionCircle::setOwner(double x, double y, double angle, double scale)
{
    m_ownerX = x;
    m_ownerY = y;
    m_ownerAngle = angle;
    m_ownerScale = scale;
}

// The steps run in this order: mirror, scale, rotate, then translate. Example: local (10, 5),
// mirrored, scale 2 gives (10, -5), then (20, -10), before the rotation.
void FB_CollisionCircle::update()
{
    m_worldRadius = m_radius * m_ownerScale;
    double px = m_localX;
    double py = m_mirrored ? -m_localY : m_localY;
    scalePoint(px, py, m_ownerScale);
    rotatePoint(px, py, m_ownerAngle);
    m_worldX = m_ownerX + px;
    m_worldY = m_ownerY + py;
}

bool FB_CollisionCircle::overlaps(const FB_CollisionCircle& other) const
{
    const double r = m_worldRadius + other.m_worldRadius;
    const double dx = m_worldX - other.m_worldX;
    const double dy = m_worldY - other.m_worldY;
    // Comparing squares avoids a square root. The strict > makes circles that merely touch miss.
    return r * r > dx * dx + dy * dy;
}

bool FB_CollisionCircle::touchesBox(const FB_Box& box) const
{
    const double cx = m_worldX, cy = m_worldY, r = m_worldRadius;
    const double l = box.getLeft(), t = box.getTop(), rt = box.getRight(), b = box.getBottom();
    // A centre strictly inside the box's vertical span needs only the horizontal test, and
    // likewise for the other axis. A centre lying exactly on an edge line falls through to the
    // corner test.
    if (t < cy && cy < b)
        return !(l > cx + r || rt < cx - r);
    if (l < cx && cx < rt)
        return !(t > cy + r || b < cy - r);
    // Picks the nearest corner. Example: a box from 0 to 10 on both axes and a circle at (13, 14)
    // with r 5 gives corner (10, 10) and 9 + 16 = 25, which is not > 25, so there is no contact.
    const double gx = cx > rt ? rt : l;
    const double gy = cy < t ? t : b;
    return r * r > (gy - cy) * (gy - cy) + (gx - cx) * (gx - cx);
}
