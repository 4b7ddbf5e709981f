// Frames and hotspots: plain records owned by their sheet.
#include "FB_SpriteFrame.h"

FB_Hotspot::FB_Hotspot(bool visible, double x, double y, double angle)
    : m_x(x), m_y(y), m_angle(angle), m_visible(visible)
{
}

FB_SpriteFrame::FB_SpriteFrame(int32_t left, int32_t top, int32_t right, int32_t bottom, FB_SpriteSheet* sheet)
    : m_left(left), m_top(top), m_right(right), m_bottom(bottom), m_sheet(sheet)
{
}

// The frame owns its hotspots, each made with new by addHotspot, so deleting the frame frees them
// all; copying is deleted so no two frames can free the same ones.
FB_SpriteFrame::~FB_SpriteFrame()
{
    for (FB_Hotspot* hotspot : m_hotspots)
        delete hotspot;
}

const FB_Hotspot* FB_SpriteFrame::getHotspot(int32_t index) const
{
    if (index < 0 || index >= getHotspotCount())
        return nullptr;
    return m_hotspots[static_cast<size_t>(index)];
}

void FB_SpriteFrame::addHotspot(bool visible, double x, double y, double angle)
{
    // Hotspots are numbered in the order they are added, starting at 0.
    m_hotspots.push_back(new FB_Hotspot(visible, x, y, angle));
}
