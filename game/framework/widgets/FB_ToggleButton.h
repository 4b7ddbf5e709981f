// FB_ToggleButton: the on/off companion of the text button (the editor's layer, substance and
// shape lists and its mode switches). It switches on the press, not on the release. One that
// cannot turn itself off behaves like a button of a radio group: its owner turns it off when
// another one turns on. FB_SpriteToggle is the same widget drawn with a sprite.
#pragma once

#include <cstdint>
#include <string>

class FB_Sprite;

class FB_ToggleButton {
public:
    // width -1: the caption's width in the widget font + 10; height -1: 20.
    FB_ToggleButton(int32_t x, int32_t y, int32_t width, int32_t height, const std::string& caption,
                    bool canTurnOff);

    bool isInside(int32_t px, int32_t py) const;
    void update();
    void draw();
    bool isOn() const { return on; }
    // Turned on since the start of the last update (by the mouse or by setOn).
    bool turnedOn() const { return on && !wasOn; }
    void setOn() { on = true; }
    void setOff() { on = false; }
    void toggle() { on = !on; }

private:
    int32_t x, y, width, height;
    std::string caption;
    bool on = false;
    bool wasOn = false;
    bool hover = false;
    bool canTurnOff;
};

class FB_SpriteToggle {
public:
    // The sprite's animation 0 is the on look, 1 the off look; it stays the caller's.
    FB_SpriteToggle(int32_t x, int32_t y, int32_t width, int32_t height, FB_Sprite* sprite, bool canTurnOff);

    bool isInside(int32_t px, int32_t py) const;
    void update();
    void draw();
    bool isOn() const { return on; }
    bool turnedOn() const { return on && !wasOn; }
    void setOn() { on = true; }
    void setOff() { on = false; }
    void toggle() { on = !on; }

private:
    FB_Sprite* sprite;
    int32_t x, y, width, height;
    std::string caption;
    bool on = false;
    bool wasOn = false;
    bool hover = false;
    bool canTurnOff;
};

// Logical implication: false only when a holds and b does not.
bool implies(bool a, bool b);
