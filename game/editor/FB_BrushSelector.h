// FB_BrushSelector: one pop-up brush palette of the editor: a toggle that opens a panel of
// tile pictures, one per brush. A pick closes it. The brushes stay the editor's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FB_ToggleButton;
class FB_ButtonPanel;
class FB_TileBrush;

class FB_BrushSelector {
public:
    FB_BrushSelector(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& caption);
    ~FB_BrushSelector();

    // Appends the brush and a panel button showing its first code's tile.
    void addBrush(FB_TileBrush* brush);
    void update();
    // The brush picked in the last update, or null.
    FB_TileBrush* getSelectedBrush() const;
    bool turnedOpen() const;
    bool isOpen() const;
    void close();
    bool hitTest(int32_t px, int32_t py) const;
    void draw();
    FB_ToggleButton* getToggle() const { return toggle; }

private:
    FB_BrushSelector(const FB_BrushSelector&) = delete;
    FB_BrushSelector& operator=(const FB_BrushSelector&) = delete;

    int32_t x, y;
    int32_t height, width;
    int32_t selectedIndex = -1;
    FB_ToggleButton* toggle;
    FB_ButtonPanel* panel;
    std::vector<FB_TileBrush*> brushes;
};
