// Frames of a sprite sheet and the points on them. A frame is one rectangle of its sheet's
// picture; a hotspot marks where a game object attaches something (a muzzle, an eye, the
// end of a tail), given from the frame's centre for the unflipped frame. Both are plain data
// owned by their sheet and never change after start-up.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

class FB_SpriteSheet;

class FB_Hotspot {
public:
    FB_Hotspot(bool visible, double x, double y, double angle);
    ~FB_Hotspot() {}

    double getX() const { return m_x; }
    double getY() const { return m_y; }
    double getAngle() const { return m_angle; }
    // False on a frame where the point does not exist; users skip it.
    bool isVisible() const { return m_visible; }

private:
    double m_x, m_y, m_angle;
    bool m_visible;
};

class FB_SpriteFrame {
public:
    FB_SpriteFrame(int32_t left, int32_t top, int32_t right, int32_t bottom, FB_SpriteSheet* sheet);
    ~FB_SpriteFrame();

    // Edges in picture pixels; right and bottom are exclusive.
    int32_t getLeft() const { return m_left; }
    int32_t getTop() const { return m_top; }
    int32_t getRight() const { return m_right; }
    int32_t getBottom() const { return m_bottom; }
    FB_SpriteSheet* getSheet() const { return m_sheet; }

    // The hotspot of that number, or null when the frame has no such hotspot (a sheet whose
    // picture failed to load keeps its explicit frames but may lack later ones).
    const FB_Hotspot* getHotspot(int32_t index) const;
    int32_t getHotspotCount() const { return static_cast<int32_t>(m_hotspots.size()); }
    void addHotspot(bool visible, double x, double y, double angle);

private:
    FB_SpriteFrame(const FB_SpriteFrame&) = delete;
    FB_SpriteFrame& operator=(const FB_SpriteFrame&) = delete;

    std::vector<FB_Hotspot*> m_hotspots;
    int32_t m_left, m_top, m_right, m_bottom;
    FB_SpriteSheet* m_sheet;
};
