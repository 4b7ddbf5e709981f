// FB_Box: an axis-aligned solid box held relative to an owner position. The tile collision
// shapes keep one or two; moving the owner and calling update gives the box in the world.
#pragma once

class FB_Box {
public:
    // The owner starts at (0, 0), so the world box equals the local one.
    FB_Box(double left, double top, double right, double bottom);

    void setOwnerX(double x) { m_ownerX = x; }
    void setOwnerY(double y) { m_ownerY = y; }
    // World edges := local edges + owner position.
    void update();

    double getLeft() const { return m_worldLeft; }
    double getTop() const { return m_worldTop; }
    double getRight() const { return m_worldRight; }
    double getBottom() const { return m_worldBottom; }
    double getLocalLeft() const { return m_localLeft; }
    double getLocalTop() const { return m_localTop; }
    double getLocalRight() const { return m_localRight; }
    double getLocalBottom() const { return m_localBottom; }

    // Strictly inside: a point on an edge is outside.
    bool contains(double x, double y) const;
    // The world box filled in the colour on the shared primitive picture.
    void draw(float r, float g, float b, float a) const;

private:
    double m_ownerX = 0.0, m_ownerY = 0.0;
    double m_localLeft, m_localTop, m_localRight, m_localBottom;
    double m_worldLeft, m_worldTop, m_worldRight, m_worldBottom;
};
