// FB_SpriteButton: hit boxes, the per-frame mouse rules, the hover fade and the three looks.
#include "FB_SpriteButton.h"
#include "FB_GameScreen.h"

#include "FB_FrameTimer.h"
#include "FB_Mouse.h"
#include "FB_Sprite.h"
#include "FB_Tooltip.h"
#include "FB_UtilsScreen.h"
#include "ZGraphic.h"

namespace {

// Seconds of continuous hover before the tooltip shows.
const double TOOLTIP_DELAY = 0.7;

} // namespace

// Without a sprite the size stays 0 by 0; the hit box starts at the sprite's size.
FB_SpriteButton::FB_SpriteButton(int32_t x_, int32_t y_, FB_Sprite* sprite_, int32_t angle_, bool flipX_,
                                 bool flipY_, int32_t style_)
    : sprite(sprite_), angle(angle_), flipX(flipX_), flipY(flipY_), x(x_), y(y_), style(style_)
{
    if (sprite) {
        width = sprite->getWidth();
        height = sprite->getHeight();
    }
    hitWidth = width;
    hitHeight = height;
}

FB_SpriteButton::~FB_SpriteButton() {}

void FB_SpriteButton::hitBox(int32_t& left, int32_t& top, int32_t& right, int32_t& bottom)
{
    // The centre comes from the drawn position plus half the size: x 100, offset 0 and width 40
    // give cx 120, so the default box runs from 100 to 140.
    const int32_t cx = x + offsetX + width / 2;
    const int32_t cy = y + offsetY + height / 2;
    // A custom rectangle is placed from the centre and ignores hitWidth and hitHeight.
    if (customHitRect) {
        left = cx + hitX1;
        top = cy + hitY1;
        right = cx + hitX2;
        bottom = cy + hitY2;
    } else {
        left = cx - hitWidth / 2;
        right = cx + hitWidth / 2;
        top = cy - hitHeight / 2;
        bottom = cy + hitHeight / 2;
    }
}

bool FB_SpriteButton::hitTest(int32_t px, int32_t py)
{
    int32_t left, top, right, bottom;
    hitBox(left, top, right, bottom);
    // Left and top edges are inside, right and bottom are not, so the box from 100 to 140 takes
    // columns 100..139.
    return px >= left && px < right && py >= top && py < bottom;
}

bool FB_SpriteButton::hitTestHeld(int32_t px, int32_t py)
{
    int32_t left, top, right, bottom;
    hitBox(left, top, right, bottom);
    const int32_t m = heldMargin;
    // With the default margin of 0 this matches hitTest.
    return px >= left - m && px < right + m && py >= top - m && py < bottom + m;
}

void FB_SpriteButton::setHitRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    hitX1 = x1;
    hitY1 = y1;
    hitX2 = x2;
    hitY2 = y2;
    // From here on the centred box and its hit width and height are no longer used.
    customHitRect = true;
}

void FB_SpriteButton::setTooltip(const std::string& text)
{
    tooltip = text;
    // Any text, even an empty one, turns the tooltip on.
    hasTooltip = true;
}

void FB_SpriteButton::clearMouseState()
{
    // Fade and normal alpha snap back at once, so the next draw shows the plain look with no
    // fade-out.
    pressedLook = false;
    clicked = false;
    hover = false;
    hoverFade = 0.0;
    normalAlpha = 1.0;
    hoverTime = 0.0;
}

void FB_SpriteButton::reset()
{
    clearMouseState();
    // Unlike clearMouseState, this also drops a held press, so a later release cannot click.
    armed = false;
}

void FB_SpriteButton::updateTooltipDelay()
{
    // Tested against the hover time of the previous update, so the point is the mouse
    // position of the first update after the delay.
    if (hoverTime > TOOLTIP_DELAY) {
        // The point is taken once per hover, so the tooltip stays put while the mouse moves over
        // the button.
        if (!tooltipDue) {
            tooltipDue = true;
            tooltipX = FB_Mouse::getX();
            tooltipY = FB_Mouse::getY();
        }
    } else {
        tooltipDue = false;
    }
}

void FB_SpriteButton::updateFade()
{
    // Box-style buttons do not fade; only drawSprite reads these values.
    if (style != FB_BUTTON_STYLE_SPRITE && style != FB_BUTTON_STYLE_TOGGLE)
        return;
    // frameDelta is the seconds added to hover time, so with fadeSpeed 10 a 0.016 s frame moves
    // the fade by 0.16 and a full fade takes about 0.1 s.
    const double d = FB_FrameTimer::frameDelta() * fadeSpeed;
    hoverFade += hover ? d : -d;
    // The normal look goes once the hover look is (nearly) opaque; tested before the clamp.
    normalAlpha = hoverFade < 0.99 ? 1.0 : 0.0;
    if (hoverFade < 0.0)
        hoverFade = 0.0;
    if (hoverFade > 1.0)
        hoverFade = 1.0;
}

void FB_SpriteButton::update(bool inactive)
{
    // An inactive update skips the sprite animation, the tooltip delay and the fade.
    if (inactive) {
        reset();
        return;
    }
    if (sprite)
        sprite->update();
    updateTooltipDelay();
    if (disabled) {
        // armed survives, so enabling the button again while the mouse is held lets the
        // release click.
        clearMouseState();
        return;
    }
    // Cleared on every active update, so a click lasts exactly one frame.
    clicked = false;

    const bool pressed = FB_Mouse::leftPressed();
    const bool released = FB_Mouse::leftReleased();
    const bool down = FB_Mouse::isLeftDown();
    const int32_t mx = FB_Mouse::getX();
    const int32_t my = FB_Mouse::getY();
    // A press must start in the plain box; holding and releasing may use the margin.
    const bool plainTest = pressed || (!down && !released);
    // The press frame uses the plain box; held frames and the release frame use the box grown by
    // heldMargin.
    const bool inside = plainTest ? hitTest(mx, my) : hitTestHeld(mx, my);
    trackButtonMouse(inside, armed, hover, pressedLook, clicked, hoverTime);
    updateFade();
}

void trackButtonMouse(bool inside, bool& armed, bool& hover, bool& pressedLook, bool& clicked,
                      double& hoverTime)
{
    const bool pressed = FB_Mouse::leftPressed();
    const bool released = FB_Mouse::leftReleased();
    const bool down = FB_Mouse::isLeftDown();
    if (inside) {
        FB_Mouse::setHandCursor();
        hoverTime += FB_FrameTimer::frameDelta();
        // Only a press that starts inside arms the button, so a press begun elsewhere and released
        // here does not click.
        if (pressed)
            armed = true;
        // While the button is down, hover shows only on the button that was armed, so a drag from
        // elsewhere across it does not light it.
        hover = down ? armed : true;
        if (armed)
            pressedLook = true;
        // This test comes before the disarm step below, so an armed release inside still counts.
        if (released && armed)
            clicked = true;
    } else {
        // armed is kept on leaving, so coming back while still held restores the pressed look;
        // hover time restarts from 0, which restarts the tooltip delay.
        hover = false;
        pressedLook = false;
        hoverTime = 0.0;
    }
    // Releasing anywhere, or never pressing, leaves the button unarmed.
    if (!down) {
        pressedLook = false;
        armed = false;
    }
}

// Any other style draws only the tooltip.
void FB_SpriteButton::draw()
{
    if (style == FB_BUTTON_STYLE_BOX)
        drawBox();
    else if (style == FB_BUTTON_STYLE_SPRITE || style == FB_BUTTON_STYLE_TOGGLE)
        drawSprite();
    drawTooltip();
}

void FB_SpriteButton::drawBox()
{
    // Layer order: translucent blue back, the sprite's first frame, a dark overlay when pressed or
    // else a light one on hover, and the outline last.
    const int32_t dx = getDrawX();
    const int32_t dy = getDrawY();
    const float x1 = (float)dx, y1 = (float)dy, x2 = (float)(dx + width), y2 = (float)(dy + height);
    if (getPrimitiveGraphic())
        getPrimitiveGraphic()->fillRect(x1, y1, x2, y2, 0.0f, 0.0f, 1.0f, 0.5f);
    if (sprite)
        sprite->drawFirstFrame(dx, dy, angle, flipX, flipY, 1.0);
    if (getPrimitiveGraphic()) {
        if (pressedLook)
            getPrimitiveGraphic()->fillRect(x1, y1, x2, y2, 0.0f, 0.0f, 0.0f, 0.2f);
        else if (hover)
            getPrimitiveGraphic()->fillRect(x1, y1, x2, y2, 1.0f, 1.0f, 1.0f, 0.2f);
    }
    drawRectOutline(x1, y1, x2, y2, 0.0, 0.0, 0.0, 1.0);
}

void FB_SpriteButton::drawSprite()
{
    if (!sprite)
        return;
    int32_t px = getDrawX();
    int32_t py = getDrawY();
    // The 1-right, 2-down nudge shows only while the button is pressed with the mouse over it.
    if (pressedLook && hover) {
        px += 1;
        py += 2;
    }
    // Selecting restarts the animation, so both passes show the first step.
    sprite->setAnimation(selected ? 3 : 1);
    // The normal look comes from animation 1, or 3 when selected, and the hover look, drawn over
    // it at hoverFade opacity, from 0, or 2 when selected.
    if (normalAlpha > 0.0)
        sprite->drawRotated(px, py, flipX, flipY, 0.0, 1.0, normalAlpha);
    sprite->setAnimation(selected ? 2 : 0);
    if (hoverFade > 0.0)
        sprite->drawRotated(px, py, flipX, flipY, 0.0, 1.0, hoverFade);
}

void FB_SpriteButton::drawTooltip()
{
    // Shown only for a button with a tooltip once its hover delay has passed.
    if (hasTooltip && tooltipDue)
        FB_Tooltip::show(tooltip, tooltipX, tooltipY);
}
