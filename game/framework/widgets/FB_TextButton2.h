// FB_TextButton2: the large captioned button of the level-select pop-up windows, drawn from a
// left cap, a repeated middle piece and a right cap with a TrueType caption. It clicks like the
// sprite button, but with two boxes instead of a held margin: a press must land in a tight box
// (the hit width by 102 pixels), while hover, hold and release use the box grown by 30 %.
#pragma once

#include <cstdint>
#include <string>

class FB_TextButton2 {
public:
    FB_TextButton2(int32_t x, int32_t y, int32_t width);

    // The point lies in a w x h box centred on the button.
    virtual bool hitTestBox(int32_t px, int32_t py, int32_t w, int32_t h);
    // The press box.
    virtual bool hitTest(int32_t px, int32_t py);
    // The hover, hold and release box.
    virtual bool hitTestGrown(int32_t px, int32_t py);
    virtual ~FB_TextButton2();
    // Once per frame; an inactive update forgets the mouse.
    virtual void update(bool inactive);
    virtual void draw(double alpha);

    void drawButton(double alpha);
    void drawTooltip();
    // The plain box look, without pictures.
    void drawBox();
    void reset();

    void setCaption(const std::string& text) { caption = text; }
    bool isClicked() const { return clicked; }
    bool isPressed() const { return pressedLook; }
    bool isArmed() const { return armed; }
    void setDisabled(bool value) { disabled = value; }
    bool isDisabled() const { return disabled; }
    void setTooltip(const std::string& text);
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

protected:
    FB_TextButton2(const FB_TextButton2&) = delete;
    FB_TextButton2& operator=(const FB_TextButton2&) = delete;

    void drawPieces(double brightness, double alpha, int32_t left, int32_t right, int32_t top);
    void drawCaption(double alpha, int32_t left, int32_t top);

    int32_t x, y;
    int32_t offsetX = 0, offsetY = 0;
    int32_t width, height = 140;
    bool pressedLook = false, armed = false, clicked = false, hover = false;
    bool disabled = false;
    int32_t hitWidth, hitHeight = 140;
    double hoverTime = 0.0;
    bool tooltipDue = false, hasTooltip = false;
    std::string tooltip;
    int32_t tooltipX = 0, tooltipY = 0;
    std::string caption;
};
