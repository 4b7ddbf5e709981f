// FB_TrueTypeFont: the wrapper over one text face.
#include "FB_TrueTypeFont.h"

#include "FB_Utils.h"
#include "ZText.h"
#include "ZTrueText.h"

FB_TrueTypeFont::FB_TrueTypeFont() {}

FB_TrueTypeFont::~FB_TrueTypeFont() { freeFaces(); }

// Each pointer is nulled after its delete, so face() sees no face and a later load starts clean.
// Deleting null does nothing, so this is fine when nothing was loaded.
void FB_TrueTypeFont::freeFaces()
{
    delete trueTypeFace;
    trueTypeFace = nullptr;
    delete bitmapFace;
    bitmapFace = nullptr;
}

// Each load frees both faces first, so after any load at most one of these pointers is set.
ZTextFace* FB_TrueTypeFont::face() const
{
    if (trueTypeFace)
        return trueTypeFace;
    return bitmapFace;
}

void FB_TrueTypeFont::loadTrueType(const std::string& path, float spacingValue)
{
    // A font holds one face: loading again replaces the old one instead of leaking it.
    freeFaces();
    fileName = path;
    trueTypeFace = new ZTrueText(path.c_str());
    setSpacing(spacingValue);
}

void FB_TrueTypeFont::loadBitmap(const std::string& picturePath, const ZTextGlyph* table, float spacingValue)
{
    freeFaces();
    fileName = picturePath;
    bitmapFace = new ZText(picturePath.c_str(), table);
    setSpacing(spacingValue);
}

// Stored as a whole number, so getSpacing answers the rounded value: 1.4 reads back as 1.
void FB_TrueTypeFont::setSpacing(float spacingValue) { spacing = roundToInt(spacingValue); }

void FB_TrueTypeFont::setHeightPt(int32_t points)
{
    if (trueTypeFace)
        trueTypeFace->setHeightPt(points);
}

void FB_TrueTypeFont::setHeightPix(int32_t pixels)
{
    if (trueTypeFace)
        trueTypeFace->setHeightPix(pixels);
    else if (bitmapFace)
        bitmapLineHeight = pixels;
}

void FB_TrueTypeFont::setColour(double r, double g, double b, double a)
{
    if (ZTextFace* f = face())
        f->setColour((float)r, (float)g, (float)b, (float)a);
}

int32_t FB_TrueTypeFont::getTextWidth(const std::string& text)
{
    ZTextFace* f = face();
    if (!f)
        return 1;
    // Without a face the width is 1, the same fallback getLineHeight uses.
    return (int32_t)f->getStringWidth(text.c_str(), -1, (float)spacing, 1.0f);
}

int32_t FB_TrueTypeFont::getLineHeight()
{
    if (trueTypeFace)
        return (int32_t)trueTypeFace->getLineHeight();
    if (bitmapFace)
        return bitmapLineHeight;
    return 1;
}

void FB_TrueTypeFont::drawText(const std::string& text, int32_t x, int32_t y)
{
    ZTextFace* f = face();
    if (!f)
        return;
    if (clipEnabled) {
        int32_t w = getTextWidth(text);
        int32_t h = getLineHeight();
        // Vertically the whole line must fit, but horizontally an overlap is enough. With a clip
        // of x 0-100 and y 0-50, text 40 wide and 18 high at (80, 10) passes because 10 >= 0, 28
        // <= 50, 120 > 0 and 80 < 100, so it is drawn even though it runs to x 120.
        bool inside = clipY1 <= y && y + h <= clipY2 && x + w > clipX1 && x < clipX2;
        if (!inside)
            return;
    }
    f->drawString(text.c_str(), x, y, -1, (float)spacing);
}

void FB_TrueTypeFont::drawTextRight(const std::string& text, int32_t x, int32_t y)
{
    if (ZTextFace* f = face())
        f->drawStringRight(text.c_str(), x, y, (float)spacing);
}

void FB_TrueTypeFont::drawTextCentred(const std::string& text, int32_t x1, int32_t x2, int32_t y)
{
    if (ZTextFace* f = face())
        f->drawStringCentered(text.c_str(), x1, x2, y, (float)spacing);
}

void FB_TrueTypeFont::setClipRect(bool enabled, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    clipEnabled = enabled;
    clipX1 = x1;
    clipY1 = y1;
    clipX2 = x2;
    clipY2 = y2;
}
