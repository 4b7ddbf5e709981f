// FB_Box: local and world edges of one solid box.
#include "FB_Box.h"

#include "FB_GameScreen.h"
#include "ZGraphic.h"

// World edges start as the local ones, matching the owner's initial (0, 0).
FB_Box::FB_Box(double left, double top, double right, double bottom)
    : m_localLeft(left), m_localTop(top), m_localRight(right), m_localBottom(bottom), m_worldLeft(left),
      m_worldTop(top), m_worldRight(right), m_worldBottom(bottom)
{
}

void FB_Box::update()
{
    // The setters alone leave these stale, so update must follow them. Local left 8 with owner x
    // 128 gives world left 136.
    m_worldLeft = m_localLeft + m_ownerX;
    m_worldTop = m_localTop + m_ownerY;
    m_worldRight = m_localRight + m_ownerX;
    m_worldBottom = m_localBottom + m_ownerY;
}

bool FB_Box::contains(double x, double y) const
{
    // Strict comparisons, so a point exactly on an edge or corner is outside.
    return m_worldLeft < x && x < m_worldRight && m_worldTop < y && y < m_worldBottom;
}

void FB_Box::draw(float r, float g, float b, float a) const
{
    // Draws nothing when no primitive picture is available.
    ZGraphic* picture = getPrimitiveGraphic();
    if (!picture)
        return;
    picture->fillRect(static_cast<float>(m_worldLeft), static_cast<float>(m_worldTop),
                      static_cast<float>(m_worldRight), static_cast<float>(m_worldBottom), r, g, b, a);
}
