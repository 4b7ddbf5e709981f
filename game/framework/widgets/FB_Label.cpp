// FB_Label: one drawString call.
#include "FB_Label.h"

#include "FB_Fonts.h"
#include "ZText.h"

FB_Label::FB_Label(int32_t x_, int32_t y_, const std::string& text_) : x(x_), y(y_), text(text_) {}

void FB_Label::draw()
{
    // Nothing is drawn when no widget font is returned; the stored text is read on each draw, so
    // setText shows on the next one.
    ZText* font = FB_Fonts::getFont(FB_FONT_WIDGET);
    if (font)
        font->drawString(text.c_str(), x, y, -1, 0.0f);
}
