// FB_ButtonPanel: a drop-down palette of box-style sprite buttons (the editor's brushes).
// Buttons are laid out in rows that wrap at the panel's maximum width, with a 10-pixel
// margin round them; a panel that would reach the bottom of the screen moves up so that it
// ends 15 pixels above it.
#pragma once

#include <cstdint>
#include <vector>

class FB_Sprite;
class FB_SpriteButton;

class FB_ButtonPanel {
public:
    FB_ButtonPanel(int32_t maxWidth, int32_t x, int32_t y);
    ~FB_ButtonPanel();

    // Appends a box-style button showing the sprite's first frame; the sprite stays the caller's.
    void addButton(FB_Sprite* sprite, int32_t angle, bool flipX, bool flipY);
    // Updates every button; the last one clicked in this update wins.
    void update();
    // The button clicked in the last update, -1 when none.
    int32_t getPressedIndex() const { return pressedIndex; }
    // Strictly inside the panel's area.
    bool contains(int32_t px, int32_t py) const;
    void draw();

private:
    FB_ButtonPanel(const FB_ButtonPanel&) = delete;
    FB_ButtonPanel& operator=(const FB_ButtonPanel&) = delete;

    int32_t x;
    int32_t top;
    int32_t maxWidth;
    int32_t width = 0, height = 0;
    int32_t spacing = 10;
    int32_t cursorX, cursorY;
    int32_t rowBottom;
    int32_t pressedIndex = -1;
    std::vector<FB_SpriteButton*> buttons;
};
