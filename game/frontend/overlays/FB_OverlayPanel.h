// FB_OverlayPanel: the part every in-game menu window shares: the centred frame with its
// heading, the menu button sprites, and a column of sprite buttons the panel owns. Each menu
// keeps its own button names; the panel clears them when the window closes.
#pragma once

#include <cstdint>
#include <string>

#include "FB_OverlayWindow.h"

class FB_Sprite;
class FB_SpriteButton;
class FB_SpriteSheet;

class FB_OverlayPanel {
public:
    // The owning menu closes the panel in its leave(), which its destructor calls.
    FB_OverlayPanel() = default;

    // Loads the heading (one frame of the title picture), the button sprites and the window
    // frame, centres a window of the given size and stops the charge-up sound.
    void open(const char* titleFile, int32_t titleTop, int32_t titleBottom, int32_t width, int32_t height);
    // A button centred at y; `slot` holds it until close() deletes it and clears the slot.
    void addButton(FB_SpriteButton*& slot, FB_Sprite* sprite, int32_t y, const std::string& tooltip);
    void close();
    bool isOpen() const { return opened; }

    // Buttons are updated and drawn in the order they were added.
    void updateButtons();
    void drawFrame() const;
    void drawButtons();

    int32_t getX1() const { return rect.x1; }
    int32_t getY1() const { return rect.y1; }
    int32_t getWidth() const { return width; }
    int32_t getHeight() const { return height; }

private:
    FB_OverlayPanel(const FB_OverlayPanel&) = delete;
    FB_OverlayPanel& operator=(const FB_OverlayPanel&) = delete;

    static constexpr int32_t MAX_BUTTONS = 5;
    FB_SpriteSheet* titleSheet = nullptr;
    int32_t width = 0, height = 0;
    FB_OverlayRect rect;
    FB_SpriteButton** slots[MAX_BUTTONS] = {};
    int32_t buttonCount = 0;
    bool opened = false;
};
