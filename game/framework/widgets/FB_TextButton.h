// FB_TextButton: a clickable captioned rectangle of the editor's dialogs. It clicks like the
// sprite button (press and release over it) but shows no hover while the mouse button is
// held and has no held margin and no tooltip.
#pragma once

#include <cstdint>
#include <string>

class FB_TextButton {
public:
    // width -1: the caption's width in the widget font + 10; height -1: 20.
    FB_TextButton(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& caption);
    ~FB_TextButton();

    bool isInside(int32_t px, int32_t py) const;
    void update();
    void draw();
    bool isClicked() const { return clicked; }
    bool isPressed() const { return pressedLook; }
    int32_t getX() const { return x; }
    int32_t getY() const { return y; }
    void setX(int32_t value) { x = value; }
    void setY(int32_t value) { y = value; }
    int32_t getWidth() const { return width; }
    int32_t getHeight() const { return height; }

private:
    int32_t x, y, width, height;
    std::string caption;
    bool pressedLook = false;
    bool armed = false;
    bool clicked = false;
    bool hover = false;
};

// The widget font's width of a caption + 10, the default width of the rectangle buttons.
int32_t captionButtonWidth(const std::string& caption);
// Draws a rectangle button: filled pink when lit, else pale blue; a blue outline under the
// mouse, else black; the caption centred with its top at y.
void drawCaptionButton(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& caption, bool lit,
                       bool hover);
