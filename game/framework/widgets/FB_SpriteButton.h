// FB_SpriteButton: the clickable sprite of the screens, and the mouse behaviour the whole
// widget kit follows. The screen polls it: update once per frame, then isClicked, then draw.
// A click needs the press and the release over the button; a held button stays armed when
// the mouse leaves and comes back; the tooltip is due after 0.7 s of hover.
//
// The level-select button derives from this class and reads its fields, so the fields, the
// order of the virtual operations and the meaning of each flag are fixed.
#pragma once

#include <cstdint>
#include <string>

class FB_Sprite;

enum {
    FB_BUTTON_STYLE_BOX = 0,
    FB_BUTTON_STYLE_SPRITE = 1,
    FB_BUTTON_STYLE_TOGGLE = 2
};

class FB_SpriteButton {
public:
    // Reads the size of the sprite's first frame once; the sprite stays the caller's.
    FB_SpriteButton(int32_t x, int32_t y, FB_Sprite* sprite, int32_t angle, bool flipX, bool flipY, int32_t style);

    // The point lies in the hit box (centred, or the custom rectangle).
    virtual bool hitTest(int32_t px, int32_t py);
    // The same box grown by the held margin on every side.
    virtual bool hitTestHeld(int32_t px, int32_t py);
    virtual ~FB_SpriteButton();
    // Once per frame; an inactive update forgets the mouse (screen covered or fading out).
    virtual void update(bool inactive);
    virtual void draw();

    void drawBox();
    void drawSprite();
    void drawTooltip();
    // The same clearing as an inactive update.
    void reset();

    int32_t getX() const { return x; }
    int32_t getY() const { return y; }
    void setX(int32_t value) { x = value; }
    void setY(int32_t value) { y = value; }
    void setOffsetX(int32_t value) { offsetX = value; }
    void setOffsetY(int32_t value) { offsetY = value; }
    int32_t getDrawX() const { return x + offsetX; }
    int32_t getDrawY() const { return y + offsetY; }
    int32_t getWidth() const { return width; }
    int32_t getHeight() const { return height; }
    void setHitWidth(int32_t value) { hitWidth = value; }
    void setHitHeight(int32_t value) { hitHeight = value; }
    // Relative to the button's centre; replaces the centred hit box.
    void setHitRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    void setHeldMargin(int32_t value) { heldMargin = value; }
    bool isPressed() const { return pressedLook; }
    bool isClicked() const { return clicked; }
    bool isHeld() const { return armed; }
    void setSelected(bool value) { selected = value; }
    void setDisabled(bool value) { disabled = value; }
    bool isDisabled() const { return disabled; }
    void setTooltip(const std::string& text);

protected:
    FB_SpriteButton(const FB_SpriteButton&) = delete;
    FB_SpriteButton& operator=(const FB_SpriteButton&) = delete;

    void hitBox(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom);
    void clearMouseState();
    void updateTooltipDelay();
    void updateFade();

    FB_Sprite* sprite;
    int32_t angle;
    bool flipX, flipY;
    int32_t x, y;
    int32_t offsetX = 0, offsetY = 0;
    int32_t width = 0, height = 0;
    int32_t style;
    bool pressedLook = false;
    bool armed = false;
    bool clicked = false;
    bool hover = false;
    bool disabled = false;
    int32_t hitWidth = 0, hitHeight = 0;
    bool customHitRect = false;
    int32_t hitX1 = 0, hitY1 = 0, hitX2 = 0, hitY2 = 0;
    int32_t heldMargin = 0;
    double hoverTime = 0;
    bool tooltipDue = false;
    bool hasTooltip = false;
    std::string tooltip;
    int32_t tooltipX = 0, tooltipY = 0;
    double fadeSpeed = 10.0;
    double hoverFade = 0.0;
    double normalAlpha = 1.0;
    bool selected = false;
};

// The mouse rule every button of the kit follows, given whether this frame's mouse point is
// inside the button (each button chooses its own box for that): hovering shows the hand and
// counts hover time, a press inside arms the button, a release while armed and inside is the
// click for this frame, and letting go anywhere disarms it.
void trackButtonMouse(bool inside, bool& armed, bool& hover, bool& pressedLook, bool& clicked,
                      double& hoverTime);
