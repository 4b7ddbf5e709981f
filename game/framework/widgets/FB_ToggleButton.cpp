// FB_ToggleButton and FB_SpriteToggle: the shared switch-on-press rule and their two looks.
#include "FB_ToggleButton.h"

#include "FB_Mouse.h"
#include "FB_Sprite.h"
#include "FB_TextButton.h"

namespace {

// One frame of a toggle: remembers the old state, tracks hover and switches on a press over
// the button.
void updateToggle(bool inside, bool canTurnOff, bool& on, bool& wasOn, bool& hover)
{
    // The state is saved before any change, so turnedOn covers both a switch by this update and a
    // setOn since the previous one.
    wasOn = on;
    if (!inside) {
        hover = false;
        return;
    }
    FB_Mouse::setHandCursor();
    hover = true;
    // Only the frame of the press counts, not a held button. Off always turns on; on turns off
    // only when canTurnOff is set.
    if (FB_Mouse::leftPressed()) {
        if (!on)
            on = true;
        else if (canTurnOff)
            on = false;
    }
}

bool insideRect(int32_t x, int32_t y, int32_t width, int32_t height, int32_t px, int32_t py)
{
    // The box is half-open: x and y count, while x + width and y + height do not.
    return px >= x && px < x + width && py >= y && py < y + height;
}

} // namespace

bool implies(bool a, bool b) { return !a || b; }

FB_ToggleButton::FB_ToggleButton(int32_t x_, int32_t y_, int32_t width_, int32_t height_,
                                 const std::string& caption_, bool canTurnOff_)
    : x(x_), y(y_), width(width_), height(height_), caption(caption_), canTurnOff(canTurnOff_)
{
    if (width == -1)
        width = captionButtonWidth(caption);
    if (height == -1)
        height = 20;
}

bool FB_ToggleButton::isInside(int32_t px, int32_t py) const { return insideRect(x, y, width, height, px, py); }

void FB_ToggleButton::update()
{
    updateToggle(isInside(FB_Mouse::getX(), FB_Mouse::getY()), canTurnOff, on, wasOn, hover);
}

// The on state uses the lit fill of the shared look.
void FB_ToggleButton::draw() { drawCaptionButton(x, y, width, height, caption, on, hover); }

FB_SpriteToggle::FB_SpriteToggle(int32_t x_, int32_t y_, int32_t width_, int32_t height_, FB_Sprite* sprite_,
                                 bool canTurnOff_)
    : sprite(sprite_), x(x_), y(y_), width(width_), height(height_), canTurnOff(canTurnOff_)
{
    // The caption is always empty, so the default width is 10.
    if (width == -1)
        width = captionButtonWidth(caption);
    // The height default is 20, the same as the toggle button's.
    if (height == -1)
        height = 20;
}

bool FB_SpriteToggle::isInside(int32_t px, int32_t py) const { return insideRect(x, y, width, height, px, py); }

void FB_SpriteToggle::update()
{
    updateToggle(isInside(FB_Mouse::getX(), FB_Mouse::getY()), canTurnOff, on, wasOn, hover);
}

void FB_SpriteToggle::draw()
{
    // With no sprite nothing is drawn. Hover changes the cursor only and is not shown in the look.
    if (!sprite)
        return;
    // The animation is chosen again on every draw, so a change to on shows in the same frame.
    sprite->setAnimation(on ? 0 : 1);
    sprite->drawRotated(x, y, false, false, 0.0, 1.0, 1.0);
}
