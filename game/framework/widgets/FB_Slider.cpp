// FB_Slider: value and knob position, dragging, and the three-piece track.
#include "FB_Slider.h"

#include "FB_Mouse.h"
#include "FB_Sprite.h"
#include "FB_SpriteButton.h"

FB_Slider::FB_Slider(int32_t x_, int32_t y_, int32_t width_, FB_Sprite* trackSprite_, FB_Sprite* knobSprite_)
    : trackSprite(trackSprite_), knobSprite(knobSprite_), x(x_), y(y_), width(width_)
{
    // The knob starts at x 0 only until setValue(1.0) places it at the right end: x 100 and width
    // 200 give a track of 105..292, so knobX 292 and a button x of 276.
    knob = new FB_SpriteButton(0, y, knobSprite, 0, false, false, FB_BUTTON_STYLE_SPRITE);
    setValue(1.0);
}

FB_Slider::~FB_Slider() { delete knob; }

void FB_Slider::setValue(double value)
{
    if (value < 0.0)
        value = 0.0;
    if (value > 1.0)
        value = 1.0;
    // The usable span is width minus both margins, truncated to whole pixels: value 0.5 on a
    // 187-pixel span gives 93, knobX 198, and getValue then reads about 0.497.
    setKnobX(getTrackLeft() + (int32_t)((width - marginLeft - marginRight) * value));
}

void FB_Slider::setKnobX(int32_t px)
{
    const int32_t low = getTrackLeft();
    int32_t high = getTrackRight();
    // A track shorter than the margins leaves the knob no room: it stays at the left end
    // instead of the bounds crossing over.
    if (high < low)
        high = low;
    if (px < low)
        px = low;
    if (px > high)
        px = high;
    knobX = px;
    // knobX is the centre; the button's x is its left edge, half the knob width to the left.
    knob->setX(knobX - knobWidth / 2);
}

double FB_Slider::getValue() const
{
    // Uses the same span as setValue, so the value runs from 0 at the left end to 1 at the right
    // end.
    const int32_t span = getTrackRight() - getTrackLeft();
    if (span <= 0)
        return 0.0;
    return (double)(knobX - getTrackLeft()) / (double)span;
}

void FB_Slider::update()
{
    const int32_t mx = FB_Mouse::getX();
    const int32_t my = FB_Mouse::getY();
    knob->update(false);
    // The knob is updated first so a press this frame already counts as held; x follows the mouse
    // directly and setKnobX keeps it on the track.
    if (knob->isHeld() && my >= y && my <= y + grabHeight)
        setKnobX(mx);
}

void FB_Slider::draw()
{
    if (trackSprite) {
        // With grabHeight 52 and trackHeight 7, trackY is y + 25; width 200 gives n = 28, so the
        // left cap sits at x, middle pieces at steps 1..27 and the right cap at x + 196.
        const int32_t trackY = y + grabHeight / 2 - trackHeight / 4;
        const int32_t n = width / pieceWidth;
        trackSprite->setAnimation(0);
        trackSprite->draw(x, trackY, false, false);
        trackSprite->setAnimation(1);
        for (int32_t k = 1; k <= n - 1; ++k)
            trackSprite->draw(x + pieceWidth * k, trackY, false, false);
        trackSprite->setAnimation(2);
        trackSprite->draw(x + pieceWidth * n, trackY, false, false);
    }
    // The knob is drawn after the track so it sits above it.
    knob->draw();
}
