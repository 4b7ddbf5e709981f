// FB_HelpScreen: the six help pages, their layout and the highlight's pulse.
#include "FB_HelpScreen.h"

#include "FB_Fonts.h"
#include "FB_FrameTimer.h"
#include "FB_GameEngine.h"
#include "FB_GameScreen.h"
#include "FB_Medals.h"
#include "FB_OverlayWindow.h"
#include "FB_Program.h"
#include "FB_RaceGoals.h"
#include "FB_SpriteSheet.h"
#include "FB_TextBox.h"
#include "FB_UtilsScreen.h"
#include "FB_Utils.h"
#include "FB_WindowFrame.h"
#include "ZGraphic.h"
#include "ZLog.h"
#include "ZText.h"

namespace {

// One help page's fixed content and layout; enter copies it into the screen's fields.
struct HelpPage {
    const char* title;
    const char* text;
    const char* picture;  // null: the medal lines take the picture's room
    // Height of the picture's frame. For pages with no picture, it is the room kept for the medal
    // lines.
    int32_t pictureHeight;
    // Room for the text between the title and the picture; with 20-pixel lines, 60 holds three
    // lines.
    int32_t textAreaHeight;
    // Peak opacity of the pulsing highlight.
    double pulseMax;
};

// Indexed by the FB_HELP_ constants, so the entries must stay in the enum's order.
const HelpPage PAGES[FB_HELP_TYPE_COUNT] = {
    {"Swimming:", "Press the SPACE BAR to swim towards the cursor.", "spacebar.png", 115, 20, 0.5},
    {"Shooting:", "Press the LEFT MOUSE BUTTON to shoot your laser.", "mouse.png", 256, 40, 1.0},
    {"Super Laser:",
     "Press and hold the LEFT MOUSE BUTTON to charge up your Super Laser.  Release the mouse button to unleash "
     "the laser.",
     "mouse.png", 256, 60, 1.0},
    {"Directional Control:",
     "Use the W, A, S, and D keys for greater control.  Using these controls will help you maneuver during battle.",
     "wasd.png", 212, 60, 0.5},
    {"Racing:", "Go through all the hoops as fast as you can.\nEarn a medal by beating these times:", nullptr, 50, 60,
     0.5},
    {"Stunt Mode:", "Do as many tricks as you can in the given time.\nEarn a medal by beating these scores:", nullptr,
     50, 60, 0.5},
};

// The keys under the red boxes of the directional page: left, top of each 30 x 30 key cap
// of "wasd.png" (W, A, S, D).
const int32_t WASD_KEYS[4][2] = {{111, 55}, {82, 88}, {115, 88}, {148, 88}};

// x2 and y2 are the far corner, not a size. Nothing is drawn when there is no primitive graphic.
void fillRed(int32_t x1, int32_t y1, int32_t x2, int32_t y2, double alpha)
{
    if (ZGraphic* g = getPrimitiveGraphic())
        g->fillRect((float)x1, (float)y1, (float)x2, (float)y2, 1, 0, 0, (float)alpha);
}

} // namespace

FB_HelpScreen::FB_HelpScreen() {}

FB_HelpScreen::~FB_HelpScreen() { leave(); }

// An out-of-range type is logged but still stored, so isKnownType fails in enter and update closes
// the overlay.
void FB_HelpScreen::setType(int32_t value)
{
    if (value < 0 || value >= FB_HELP_TYPE_COUNT)
        ZLog::write("Help type %d does not exist; no help is shown", (int)value);
    type = value;
}

void FB_HelpScreen::enter()
{
    leave();
    // An unknown type leaves the window closed, with nothing loaded.
    if (!isKnownType())
        return;
    const HelpPage& page = PAGES[type];
    title = page.title;
    text = page.text;
    pictureHeight = page.pictureHeight;
    textAreaHeight = page.textAreaHeight;
    pulseMax = page.pulseMax;
    // Only the two mouse pages have a highlight picture; the other pages draw red boxes.
    if (type == FB_HELP_SHOOTING || type == FB_HELP_SUPER_LASER)
        highlight = makeTitleSheet("mousehighlight.png", 0, 0, 64, 64);
    pulseRate = 1.0;
    pulseRising = true;
    pulse = 0;
    lineSpacing = 20;
    topMargin = 20;
    windowWidth = 400;
    charSpacing = 1;
    // Example: swimming is 20 + 115 + 100 = 235 pixels high and shooting is 40 + 256 + 100 = 396;
    // the window is centred on the screen.
    windowHeight = textAreaHeight + pictureHeight + 100;
    windowX = (getScreenWidth() - windowWidth) / 2;
    windowY = (getScreenHeight() - windowHeight) / 2;
    textBox = new FB_TextBox(text, windowX + 25, windowY + 40, 350, lineSpacing, FB_Fonts::getFont(FB_FONT_MENU),
                             charSpacing);
    if (page.picture)
        picture = makeTitleSheet(page.picture, 0, 0, 256, pictureHeight);
    pictureX = (getScreenWidth() - 256) / 2;
    // The picture sits below the title line and the text area; for swimming that is windowY + 20 +
    // 20 + 20 = windowY + 60. On race and stunt pages the medal lines are drawn here instead, at
    // windowY + 100.
    pictureY = windowY + topMargin + lineSpacing + textAreaHeight;
    FB_WindowFrame::load();
    open = true;
}

void FB_HelpScreen::leave()
{
    // The frame is unloaded only when enter loaded it, so an enter with an unknown type and its
    // leave stay balanced.
    if (open)
        FB_WindowFrame::unload();
    open = false;
    delete picture;
    picture = nullptr;
    delete textBox;
    textBox = nullptr;
    delete highlight;
    highlight = nullptr;
}

void FB_HelpScreen::update()
{
    // A key already held when the window opens counts too: it closes on the first update.
    if ((!isKnownType() || isAnyKeyOrClick()) && getGameEngine())
        getGameEngine()->requestCloseOverlay();
}

void FB_HelpScreen::advancePulse()
{
    const double step = FB_FrameTimer::frameDelta() * pulseRate;
    if (pulseRising) {
        pulse += step;
        if (pulse >= pulseMax)
            pulseRising = false;
    } else {
        pulse -= step;
        if (pulse <= 0)
            pulseRising = true;
    }
    clampDouble(pulse, 0, pulseMax);
}

void FB_HelpScreen::drawMedalLines()
{
    std::string lines[3];
    if (type == FB_HELP_RACING) {
        lines[0] = "Bronze: " + formatTime(FB_RaceGoals::getBronzeTime());
        lines[1] = "Silver: " + formatTime(FB_RaceGoals::getSilverTime());
        lines[2] = "Gold: " + formatTime(FB_RaceGoals::getGoldTime());
    } else {
        lines[0] = "Bronze: " + formatThousands(FB_Medals::getBronzeScore());
        lines[1] = "Silver: " + formatThousands(FB_Medals::getSilverScore());
        lines[2] = "Gold: " + formatThousands(FB_Medals::getGoldScore());
    }
    for (int32_t i = 0; i < 3; ++i)
        drawCentredLine(lines[i], pictureY + 16 * i, (float)charSpacing);
}

// The pulse is the highlight's alpha, so the red boxes peak at 0.5 opacity and the mouse highlight
// at 1.0. The offsets are measured from the picture's top-left corner.
void FB_HelpScreen::drawHighlight()
{
    const int32_t px = pictureX, py = pictureY;
    switch (type) {
    case FB_HELP_SWIMMING: fillRed(px + 29, py + 67, px + 224, py + 97, pulse); break;
    case FB_HELP_SHOOTING:
    case FB_HELP_SUPER_LASER:
        if (highlight)
            highlight->drawFrameRotated(0, px + 65, py + 58, false, false, 0, 1, pulse);
        break;
    case FB_HELP_DIRECTIONAL:
        for (const auto& key : WASD_KEYS)
            fillRed(px + key[0], py + key[1], px + key[0] + 30, py + key[1] + 30, pulse);
        break;
    default: break;
    }
}

// The order matters: the frame comes first, and the picture before the highlight so the highlight
// lies over it. The pulse advances here once per drawn frame, not in update.
void FB_HelpScreen::draw()
{
    if (!open)
        return;
    FB_WindowFrame::draw(windowX, windowY, windowWidth, windowHeight);
    if (ZText* font = FB_Fonts::getFont(FB_FONT_MENU))
        font->setColour(1, 1, 1, 1);
    if (textBox)
        textBox->draw();
    drawCentredLine(title, windowY + topMargin, (float)charSpacing);
    if (type == FB_HELP_RACING || type == FB_HELP_STUNT)
        drawMedalLines();
    else if (picture)
        picture->drawFrame(0, pictureX, pictureY, false, false);
    // The prompt sits one line above the bottom margin.
    drawCentredLine("Press any key to continue", windowY + windowHeight - topMargin - lineSpacing, 0.0f);
    advancePulse();
    drawHighlight();
}
