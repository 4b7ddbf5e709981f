// FB_LevelSelectButton: the button of one level on the level select screen. A sprite-style
// button with its own hit area (a circle of radius 20 for the small map buttons, the box inset
// by 10 pixels for the square grid buttons), a pulsing highlight for the next level to play,
// the disabled look for locked levels and fillers, a gold badge, a medal badge, and on square
// buttons the level's name while the mouse is over it, across the icon's top on a dark plate so
// it reads over the art. The name is left out of draw: the screen draws every button first and
// then the names, so no neighbouring icon covers one. The sprite (animations 0 hover look,
// 1 normal look, 2 disabled look, 3 gold badge) and the medal sheet are the screen's.
#pragma once

#include <cstdint>
#include <string>

#include "FB_SpriteButton.h"

class FB_SpriteSheet;

class FB_LevelSelectButton : public FB_SpriteButton {
public:
    // The label is shown without its number prefix.
    FB_LevelSelectButton(int32_t x, int32_t y, FB_Sprite* sprite, bool goldBadge, const std::string& label,
                         FB_SpriteSheet* medalSheet, int32_t angle, bool flipX, bool flipY);

    bool hitTest(int32_t px, int32_t py) override;
    // The same area as hitTest: a held button gets no margin.
    bool hitTestHeld(int32_t px, int32_t py) override;
    ~FB_LevelSelectButton() override;
    void update(bool inactive) override;
    void draw() override;

    void setGoldBadge(bool value) { goldBadge = value; }
    void setNextToPlay(bool value) { nextToPlay = value; }
    // -1 none, 0 bronze, 1 silver, 2 gold.
    void setMedal(int32_t value) { medal = value; }
    void setCircular(bool value) { circular = value; }
    // The hovered name of a square button, whole; the screen calls it after drawing every button.
    void drawLabel();
    bool isHovered() const { return hover; }
    const std::string& getLabel() const { return label; }
    double getLabelAlpha() const { return labelAlpha; }

    // What tests read.
    bool hasGoldBadge() const { return goldBadge; }
    bool isNextToPlay() const { return nextToPlay; }
    int32_t getMedal() const { return medal; }
    bool isCircular() const { return circular; }
    double getPulse() const { return pulseValue; }
    double getHoverFade() const { return hoverFade; }

private:
    bool inside(int32_t px, int32_t py) const;
    void updatePulse();
    // Where the art is drawn: the draw position, pressed in by the pressed look.
    void lookPosition(int32_t& x, int32_t& y) const;

    bool goldBadge;
    bool nextToPlay = false;
    std::string label;
    bool circular = false;
    double labelAlpha = 0.0;
    double pulseSpeed = 4.0;
    bool pulseRising = true;
    double pulseValue = 0.0;
    FB_SpriteSheet* medalSheet;
    int32_t medal = -1;
};
