// FB_LevelSelectButton: hit areas, pulse, label, badges.
#include "FB_LevelSelectButton.h"

#include <cmath>

#include "FB_Fonts.h"
#include "FB_FrameTimer.h"
#include "FB_GameScreen.h"
#include "FB_Sprite.h"
#include "FB_SpriteSheet.h"
#include "FB_Utils.h"
#include "ZGraphic.h"
#include "ZText.h"

namespace {

// Animation indices of the shared sprite; draw shows the disabled look alone, or the hover look
// under the normal look, and the gold badge goes over either.
enum { LOOK_HOVER = 0, LOOK_NORMAL = 1, LOOK_DISABLED = 2, LOOK_GOLD_BADGE = 3 };

// Hit radius of round map buttons, measured from the centre of the button's box; a point 20 or
// more pixels away misses.
const double CIRCLE_RADIUS = 20.0;
// Square grid buttons ignore a 10-pixel border on every side, so for a box at dx of width w only x
// from dx+10 up to dx+w-11 hits.
const int32_t SQUARE_INSET = 10;
// Medal badge offset from the button's corner.
const int32_t MEDAL_OFFSET = 17;
// The label keeps this far from the screen's edges.
const int32_t LABEL_MARGIN = 5;
// The hover label's top, across the icon's top, and the plate's margin around the text.
const int32_t LABEL_TOP = 5;
const int32_t PLATE_MARGIN = 3;

// Medal sheet frames are gold, silver, bronze; medal values run bronze, silver, gold.
int32_t medalFrame(int32_t medal)
{
    // Example: medal 2 (gold) gives frame 0 and medal 0 (bronze) gives frame 2; any other value,
    // such as -1, gives -1, which draw takes as no badge.
    switch (medal) {
    case 0: return 2;
    case 1: return 1;
    case 2: return 0;
    default: return -1;
    }
}

} // namespace

FB_LevelSelectButton::FB_LevelSelectButton(int32_t x, int32_t y, FB_Sprite* sprite, bool goldBadge,
                                           const std::string& label, FB_SpriteSheet* medalSheet, int32_t angle,
                                           bool flipX, bool flipY)
    : FB_SpriteButton(x, y, sprite, angle, flipX, flipY, FB_BUTTON_STYLE_SPRITE), goldBadge(goldBadge),
      label(stripNumberPrefix(label)), medalSheet(medalSheet)
{
}

FB_LevelSelectButton::~FB_LevelSelectButton() {}

// Both hitTest and hitTestHeld use this area, measured from the draw position without the
// pressed-look offset.
bool FB_LevelSelectButton::inside(int32_t px, int32_t py) const
{
    const int32_t dx = getDrawX(), dy = getDrawY();
    if (circular) {
        // width / 2 is integer division, so an odd size rounds the centre down: a width of 41 puts
        // cx at dx + 20.
        const double cx = dx + width / 2, cy = dy + height / 2;
        return std::hypot(px - cx, py - cy) < CIRCLE_RADIUS;
    }
    return px >= dx + SQUARE_INSET && px < dx + width - SQUARE_INSET && py >= dy + SQUARE_INSET &&
           py < dy + height - SQUARE_INSET;
}

bool FB_LevelSelectButton::hitTest(int32_t px, int32_t py) { return inside(px, py); }
bool FB_LevelSelectButton::hitTestHeld(int32_t px, int32_t py) { return inside(px, py); }

// While hovered, the pulse just follows hoverFade. Otherwise it bounces between 0 and 1 at
// pulseSpeed per unit of frame delta and is copied into hoverFade, so the hover look throbs.
// Example: speed 4.0 and delta 0.05 give a step of 0.2, so a full rise takes five frames.
void FB_LevelSelectButton::updatePulse()
{
    const double dt = FB_FrameTimer::frameDelta();
    if (hover) {
        pulseValue = hoverFade;
    } else {
        if (pulseRising) {
            pulseValue += pulseSpeed * dt;
            if (pulseValue >= 1.0)
                pulseRising = false;
        } else {
            pulseValue -= pulseSpeed * dt;
            if (pulseValue <= 0.0)
                pulseRising = true;
        }
        // A step can overshoot past 1 or below 0; the direction has already flipped, and the clamp
        // keeps the value in range before it is copied.
        clampDouble(pulseValue, 0.0, 1.0);
        hoverFade = pulseValue;
    }
    // The name fades in at fadeSpeed while hovered and fades out otherwise, independently of the
    // pulse.
    labelAlpha += (hover ? fadeSpeed : -fadeSpeed) * dt;
    clampDouble(labelAlpha, 0.0, 1.0);
}

void FB_LevelSelectButton::update(bool inactive)
{
    // The base update runs first so hover and hoverFade are current. When inactive, the pulse and
    // label freeze.
    FB_SpriteButton::update(inactive);
    if (inactive)
        return;
    // Buttons that are not next to play show their label at hoverFade, so the name fades together
    // with the hover look.
    if (!nextToPlay) {
        labelAlpha = hoverFade;
        return;
    }
    updatePulse();
}

void FB_LevelSelectButton::drawLabel()
{
    // Round map buttons and disabled buttons never draw a name.
    if (disabled || circular || !sprite || labelAlpha <= 0.0)
        return;
    ZText* font = FB_Fonts::getFont(FB_FONT_MENU);
    if (!font || label.empty())
        return;
    int32_t x = 0, y = 0;
    lookPosition(x, y);
    const int32_t top = y + LABEL_TOP;
    const int32_t lw = truncateToInt32(font->getStringWidth(label.c_str(), -1, 1.0f, 1.0f));
    const int32_t cx = x + width / 2;
    // The name is centred over the button, pushed left if its right edge passes the screen width
    // minus 5, then kept at least 5 from the left. Example: screen 800, cx 780, lw 100 gives a
    // right edge of 830, past 795, so lx becomes 695.
    int32_t lx = cx - lw / 2;
    const int32_t limit = getScreenWidth() - LABEL_MARGIN;
    if (cx + lw / 2 > limit)
        lx = limit - lw;
    lx = maxInt(lx, LABEL_MARGIN);
    // The dark plate reaches 3 pixels past the text on each side, is one menu line tall and has
    // 0.8 of the label's alpha.
    if (ZGraphic* g = getPrimitiveGraphic())
        g->fillRect((float)(lx - PLATE_MARGIN), (float)top, (float)(lx + lw + PLATE_MARGIN),
                    (float)(top + FB_Fonts::getLineHeight(FB_FONT_MENU)), 0.0f, 0.0f, 0.1f, (float)(0.8 * labelAlpha));
    font->setColour(1, 1, 1, (float)labelAlpha);
    font->drawString(label.c_str(), lx, top, -1, 1.0f);
    // The font is shared, so its colour is reset to opaque white for later text.
    font->setColour(1, 1, 1, 1);
}

void FB_LevelSelectButton::lookPosition(int32_t& x, int32_t& y) const
{
    x = getDrawX();
    y = getDrawY();
    // The pressed look shifts the art 1 right and 2 down only while the button is also hovered.
    if (pressedLook && hover) {
        x += 1;
        y += 2;
    }
}

void FB_LevelSelectButton::draw()
{
    int32_t x = 0, y = 0;
    lookPosition(x, y);
    if (!sprite)
        return;
    // Disabled buttons draw at the plain draw position, without the pressed offset or flips.
    if (disabled) {
        sprite->setAnimation(LOOK_DISABLED);
        sprite->draw(getDrawX(), getDrawY(), false, false);
    } else {
        // The hover look is drawn under the normal look at alpha hoverFade, so the pulse shows
        // through as a blend of the two.
        sprite->setAnimation(LOOK_HOVER);
        sprite->drawRotated(x, y, flipX, flipY, 0.0, 1.0, hoverFade);
        sprite->setAnimation(LOOK_NORMAL);
        sprite->drawRotated(x, y, flipX, flipY, 0.0, 1.0, normalAlpha);
    }
    if (goldBadge) {
        sprite->setAnimation(LOOK_GOLD_BADGE);
        sprite->draw(x, y, false, false);
    }
    const int32_t frame = medalFrame(medal);
    if (frame >= 0 && medalSheet)
        medalSheet->drawFrame(frame, x + MEDAL_OFFSET, y + MEDAL_OFFSET, false, false);
}
