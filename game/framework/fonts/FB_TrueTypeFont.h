// FB_TrueTypeFont: one font of the level pop-up windows and the large text buttons: a TrueType
// face, or a bitmap face, with an extra spacing after each character and an optional clip
// rectangle inside which drawText draws a text whole or not at all. Every operation uses the
// TrueType face when there is one, else the bitmap face; without either it draws nothing and
// measures 1.
#pragma once

#include <cstdint>
#include <string>

struct ZTextGlyph;
class ZText;
class ZTrueText;

class FB_TrueTypeFont {
public:
    FB_TrueTypeFont();
    ~FB_TrueTypeFont();
    FB_TrueTypeFont(const FB_TrueTypeFont&) = delete;
    FB_TrueTypeFont& operator=(const FB_TrueTypeFont&) = delete;

    // spacing is rounded to whole pixels, halves away from zero.
    void loadTrueType(const std::string& path, float spacing);
    void loadBitmap(const std::string& picturePath, const ZTextGlyph* table, float spacing);
    void setSpacing(float spacing);
    float getSpacing() const { return (float)spacing; }
    std::string getFileName() const { return fileName; }
    ZTrueText* getTrueTypeFace() const { return trueTypeFace; }
    ZText* getBitmapFace() const { return bitmapFace; }

    // Points at 96 dpi; nothing for a bitmap face.
    void setHeightPt(int32_t points);
    // For a bitmap face this is the line height it reports.
    void setHeightPix(int32_t pixels);
    void setColour(double r, double g, double b, double a);
    int32_t getTextWidth(const std::string& text);
    int32_t getLineHeight();

    // From x at y, subject to the clip rectangle when clipping is on.
    void drawText(const std::string& text, int32_t x, int32_t y);
    // Ending at x; not clipped.
    void drawTextRight(const std::string& text, int32_t x, int32_t y);
    // Centred between x1 and x2; not clipped.
    void drawTextCentred(const std::string& text, int32_t x1, int32_t x2, int32_t y);
    void setClipRect(bool enabled, int32_t x1, int32_t y1, int32_t x2, int32_t y2);

private:
    class ZTextFace* face() const;
    void freeFaces();

    ZTrueText* trueTypeFace = nullptr;
    ZText* bitmapFace = nullptr;
    std::string fileName;
    int32_t spacing = 0;
    bool clipEnabled = false;
    int32_t clipX1 = 0, clipY1 = 0, clipX2 = 0, clipY2 = 0;
    int32_t bitmapLineHeight = 0;
};
