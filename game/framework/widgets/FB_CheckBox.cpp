// FB_CheckBox: the ticked flag, shown through the button's selected look.
#include "FB_CheckBox.h"

#include "FB_Fonts.h"
#include "FB_SpriteButton.h"
#include "ZText.h"

FB_CheckBox::FB_CheckBox(int32_t x_, int32_t y_, FB_Sprite* sprite_, const std::string& label_, bool labelOnRight_)
    : sprite(sprite_), label(label_), x(x_), y(y_), labelOnRight(labelOnRight_)
{
    // The checkbox owns this button and deletes it in its destructor; copying is deleted so there
    // is one owner.
    button = new FB_SpriteButton(x, y, sprite, 0, false, false, FB_BUTTON_STYLE_TOGGLE);
}

FB_CheckBox::~FB_CheckBox() { delete button; }

void FB_CheckBox::setChecked(bool value)
{
    ticked = value;
    // The flag and the button's selected look are set together, so they always agree.
    button->setSelected(value);
}

void FB_CheckBox::update()
{
    button->update(false);
    // Toggling goes through setChecked so the look follows the flag.
    if (button->isClicked())
        setChecked(!ticked);
}

void FB_CheckBox::draw()
{
    button->draw();
    ZText* font = FB_Fonts::getFont(FB_FONT_MENU);
    if (!font)
        return;
    // A right-hand label starts boxWidth + labelGap = 30 pixels right of x; a left-hand one ends 2
    // pixels left of x; both sit 8 pixels below y.
    if (labelOnRight)
        font->drawString(label.c_str(), x + boxWidth + labelGap, y + 8, -1, 0.0f);
    else
        font->drawStringRight(label.c_str(), x - labelGap, y + 8, 0.0f);
}
