// FB_HelpScreen: the instruction window the in-game state opens over a level before play
// begins: a title, a short text and either a picture of the keys or mouse with a pulsing red
// highlight over the part that matters, or (race and stunt) the level's three medal
// thresholds. Any key or click closes it.
#pragma once

#include <cstdint>
#include <string>

#include "FB_HelpOverlay.h"

class FB_SpriteSheet;
class FB_TextBox;

enum {
    FB_HELP_SWIMMING = 0,
    FB_HELP_SHOOTING = 1,
    FB_HELP_SUPER_LASER = 2,
    FB_HELP_DIRECTIONAL = 3,
    FB_HELP_RACING = 4,
    FB_HELP_STUNT = 5,
    FB_HELP_TYPE_COUNT = 6
};

class FB_HelpScreen : public FB_HelpOverlay {
public:
    FB_HelpScreen();
    ~FB_HelpScreen() override;

    // The page for the next enter. A type outside 0-5 opens no window: the overlay shows
    // nothing and closes on its first update, so play is never held by an invisible window.
    void setType(int32_t type) override;
    int32_t getType() const { return type; }

    void enter() override;
    void leave() override;
    void update() override;
    void draw() override;

    // The layout enter worked out (tests and the screen shots read it).
    int32_t getWindowX() const { return windowX; }
    int32_t getWindowY() const { return windowY; }
    int32_t getWindowHeight() const { return windowHeight; }
    int32_t getPictureY() const { return pictureY; }
    double getPulse() const { return pulse; }
    const std::string& getTitle() const { return title; }
    const std::string& getText() const { return text; }

private:
    FB_HelpScreen(const FB_HelpScreen&) = delete;
    FB_HelpScreen& operator=(const FB_HelpScreen&) = delete;

    bool isKnownType() const { return type >= 0 && type < FB_HELP_TYPE_COUNT; }
    void advancePulse();
    void drawMedalLines();
    void drawHighlight();

    std::string title;
    std::string text;
    FB_TextBox* textBox = nullptr;
    FB_SpriteSheet* picture = nullptr;
    FB_SpriteSheet* highlight = nullptr;
    int32_t type = 0;
    int32_t windowWidth = 400;
    int32_t windowHeight = 0;
    int32_t textAreaHeight = 0;
    int32_t charSpacing = 1;
    int32_t lineSpacing = 20;
    int32_t windowX = 0, windowY = 0;
    int32_t topMargin = 20;
    int32_t pictureHeight = 0;
    int32_t pictureX = 0, pictureY = 0;
    double pulseMax = 0.5;
    double pulseRate = 1.0;
    bool pulseRising = true;
    double pulse = 0;
    bool open = false;
};
