// FB_Slider: a horizontal track with a knob that the mouse drags (the options screen's
// volumes). The knob's centre runs from x + 5 to x + width - 8 and the value 0..1 maps
// linearly onto that range. A held knob follows the mouse only while the mouse stays in the
// 52-pixel band below y.
#pragma once

#include <cstdint>

class FB_Sprite;
class FB_SpriteButton;

class FB_Slider {
public:
    // The track sprite carries the left cap, the middle piece and the right cap as animations
    // 0, 1 and 2. Both sprites stay the caller's. Starts at value 1.
    FB_Slider(int32_t x, int32_t y, int32_t width, FB_Sprite* trackSprite, FB_Sprite* knobSprite);
    ~FB_Slider();

    // Clamped to [0, 1].
    void setValue(double value);
    // 0 at the left end, 1 at the right end; always 0 for a track too short to move the knob.
    double getValue() const;
    // Puts the knob's centre at px, kept within the track.
    void setKnobX(int32_t px);
    void update();
    void draw();
    int32_t getTrackLeft() const { return x + marginLeft; }
    int32_t getTrackRight() const { return x + width - marginRight; }

private:
    FB_Slider(const FB_Slider&) = delete;
    FB_Slider& operator=(const FB_Slider&) = delete;

    FB_Sprite* trackSprite;
    FB_Sprite* knobSprite;
    FB_SpriteButton* knob;
    int32_t x, y, width;
    int32_t trackHeight = 7;
    int32_t pieceWidth = 7;
    int32_t grabHeight = 52;
    int32_t knobWidth = 32;
    int32_t marginLeft = 5;
    int32_t marginRight = 8;
    int32_t knobX = 0;
};
