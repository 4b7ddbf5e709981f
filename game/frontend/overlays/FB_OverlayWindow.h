// What the in-game overlays share: a window centred on the screen, its heading cut from a
// title picture, and result lines centred on the screen in the menu font.
#pragma once

#include <cstdint>
#include <string>

class FB_Sprite;
class FB_SpriteButton;
class FB_SpriteSheet;

struct FB_OverlayRect {
    int32_t x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// A window of the given size centred on the screen (integer division).
FB_OverlayRect centredWindow(int32_t width, int32_t height);
// The heading sheet: one frame (left, top, right, bottom) of the picture.
FB_SpriteSheet* makeTitleSheet(const char* file, int32_t left, int32_t top, int32_t right, int32_t bottom);
// The heading at ((screenWidth - 256) / 2, y), alpha-blended.
void drawTitle(FB_SpriteSheet* title, int32_t y);
// A line of the menu font, white, centred on the screen's middle.
void drawCentredLine(const std::string& text, int32_t y, float spacing);
// x that centres a sprite button of this width on the screen.
int32_t centredButtonX(int32_t width);
// A sprite button centred on the screen at y with its tooltip (angle 0, no flips, sprite style).
FB_SpriteButton* makeOverlayButton(FB_Sprite* sprite, int32_t y, const std::string& tooltip);
// Deletes the button and clears the pointer.
void deleteOverlayButton(FB_SpriteButton*& button);
