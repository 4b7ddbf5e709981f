// FB_CollisionCircle: a circle fixed to an entity, given in the entity's unmirrored, unscaled
// and unrotated picture. The entity copies its pose into its circles every time it moves
// (FB_Entity::syncCircles); the circle then knows where it lies in the world. Every collision
// between entities, and every tile contact, is a test of such circles.
#pragma once

class FB_Box;

class FB_CollisionCircle {
public:
    // radius and the offset of the centre from the owner's centre, in picture pixels.
    FB_CollisionCircle(double radius, double localX, double localY);

    // The owner's pose; update applies it.
    void setOwner(double x, double y, double angle, double scale);
    void setMirrored(bool mirrored) { m_mirrored = mirrored; }
    // World centre and radius from the local circle and the owner's pose: mirrored flips the
    // local y, then scale, then the owner's rotation.
    void update();

    // Strict: circles that only touch do not overlap.
    bool overlaps(const FB_CollisionCircle& other) const;
    // Against the box's world edges; a circle beside a corner is decided by the corner.
    bool touchesBox(const FB_Box& box) const;

    double getX() const { return m_worldX; }
    double getY() const { return m_worldY; }
    double getWorldRadius() const { return m_worldRadius; }
    double getRadius() const { return m_radius; }
    double getLocalX() const { return m_localX; }
    double getLocalY() const { return m_localY; }

private:
    double m_ownerX = 0.0, m_ownerY = 0.0;
    double m_ownerAngle = 0.0;
    double m_ownerScale = 1.0;
    bool m_mirrored = false;
    double m_localX, m_localY;
    double m_radius;
    double m_worldX, m_worldY;
    double m_worldRadius;
};
