// FB_RadioList: rows, the one chosen row, and their labels.
#include "FB_RadioList.h"

#include "FB_Fonts.h"
#include "FB_SpriteButton.h"
#include "ZText.h"

FB_RadioList::FB_RadioList(int32_t x_, int32_t y_, FB_Sprite* sprite_) : sprite(sprite_), x(x_), y(y_) {}

FB_RadioList::~FB_RadioList()
{
    for (FB_SpriteButton* button : buttons)
        delete button;
}

void FB_RadioList::addRow(const std::string& label)
{
    // Rows stack down from y by rowHeight, using the count before this push: the third row sits at
    // y + 60.
    const int32_t rowY = y + rowHeight * (int32_t)labels.size();
    labels.push_back(label);
    buttons.push_back(new FB_SpriteButton(x, rowY, sprite, 0, false, false, FB_BUTTON_STYLE_TOGGLE));
}

// Every row is cleared first so at most one looks chosen; an index outside the rows leaves none
// lit.
void FB_RadioList::showSelected(int32_t index)
{
    for (FB_SpriteButton* button : buttons)
        button->setSelected(false);
    if (index >= 0 && (size_t)index < buttons.size())
        buttons[index]->setSelected(true);
}

void FB_RadioList::setSelected(int32_t index)
{
    // The index is stored as given, with no range check.
    selected = index;
    showSelected(index);
}

void FB_RadioList::update()
{
    // Every button updates each frame; if more than one reports a click, the later row wins.
    for (size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->update(false);
        if (buttons[i]->isClicked())
            setSelected((int32_t)i);
    }
}

void FB_RadioList::draw()
{
    for (FB_SpriteButton* button : buttons)
        button->draw();
    ZText* font = FB_Fonts::getFont(FB_FONT_MENU);
    if (!font)
        return;
    // Labels line up with their rows, 30 pixels right of x and 8 below each row's top.
    for (size_t i = 0; i < labels.size(); ++i)
        font->drawString(labels[i].c_str(), x + labelOffset, y + rowHeight * (int32_t)i + 8, -1, 0.0f);
}
