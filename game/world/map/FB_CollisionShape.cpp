// FB_CollisionShape: one shared shape of the collision table.
#include "FB_CollisionShape.h"

#include <initializer_list>

#include "FB_Box.h"

FB_CollisionShape::FB_CollisionShape(int32_t pushAngle) : m_pushAngle(pushAngle) {}

// The shape owns both boxes; copying is deleted, so they are freed exactly once.
FB_CollisionShape::~FB_CollisionShape()
{
    delete m_first;
    delete m_second;
}

void FB_CollisionShape::addBox(double x1, double y1, double x2, double y2)
{
    // After two boxes exist, further calls change nothing.
    if (!m_first)
        m_first = new FB_Box(x1, y1, x2, y2);
    else if (!m_second)
        m_second = new FB_Box(x1, y1, x2, y2);
}

void FB_CollisionShape::placeAt(double x, double y)
{
    // Loops over the two pointer values, skipping an absent box.
    for (FB_Box* box : {m_first, m_second}) {
        if (!box)
            continue;
        box->setOwnerX(x);
        box->setOwnerY(y);
        box->update();
    }
}

bool FB_CollisionShape::containsPoint(double x, double y) const
{
    // Tests world edges from the last placeAt; before any placeAt, these are the local edges.
    return (m_first && m_first->contains(x, y)) || (m_second && m_second->contains(x, y));
}

void FB_CollisionShape::draw(int32_t x, int32_t y)
{
    // Drawing moves the shared boxes to the screen position, so a caller testing a cell afterwards
    // must call placeAt again.
    placeAt(x, y);
    for (FB_Box* box : {m_first, m_second}) {
        if (box)
            box->draw(1.0f, 1.0f, 1.0f, 0.5f);
    }
}
