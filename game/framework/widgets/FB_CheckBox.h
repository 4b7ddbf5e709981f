// FB_CheckBox: a toggle-style sprite button with a label (the options screen's switches).
// It flips on the update in which its button reports a click, never on the press.
#pragma once

#include <cstdint>
#include <string>

class FB_Sprite;
class FB_SpriteButton;

class FB_CheckBox {
public:
    // The label is drawn right of the box, or ending just left of it.
    FB_CheckBox(int32_t x, int32_t y, FB_Sprite* sprite, const std::string& label, bool labelOnRight);
    ~FB_CheckBox();

    void setChecked(bool value);
    bool isChecked() const { return ticked; }
    void update();
    void draw();

private:
    FB_CheckBox(const FB_CheckBox&) = delete;
    FB_CheckBox& operator=(const FB_CheckBox&) = delete;

    FB_Sprite* sprite;
    std::string label;
    FB_SpriteButton* button;
    bool ticked = false;
    int32_t x, y;
    int32_t boxWidth = 28;
    int32_t labelGap = 2;
    bool labelOnRight;
};
