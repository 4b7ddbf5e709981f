// ZTextFace: the one interface through which the engine and the game measure and draw text.
// Two classes implement it: ZTrueText (a TrueType font rendered into a glyph atlas) and ZText
// (a bitmap font: page pictures plus a glyph table). Every glyph is one blended blit of its
// rectangle from one of up to eight page pictures; strings are raw pointers in one of the
// engine's text encodings, decoded one character at a time.
//
// The single-line, clipped, extent, hit-test and paragraph algorithms live here once; each
// face class answers a few questions about its glyphs (placement hooks below). No drawing or
// measuring operation allocates. Main thread only.
#pragma once

#include <cstdint>

#include "ZObjectBase.h"
#include "ZTextEncoding.h"

class ZGraphic;
class ZTextFace;

// Called by clipped drawing: phase 0 just before the glyph at the cursor is drawn, 1 just
// after it, 2 after the whole string; with the cursor rectangle.
typedef void (*ZTextCursorCallback)(ZTextFace* face, void* userData, int64_t phase, float left, float top,
                                    float right, float bottom);

enum {
    Z_TEXT_STYLE_LEFT = 0,
    Z_TEXT_STYLE_RIGHT = 1,
    Z_TEXT_STYLE_CENTERED = 2,
    Z_TEXT_STYLE_JUSTIFIED = 3,
    Z_TEXT_STYLE_JUSTIFIED_ANYWHERE = 4,
    Z_TEXT_STYLE_JUSTIFIED_RAW = 5
};

// What the paragraph engine does with the lines it lays out.
enum {
    Z_TEXT_LAYOUT_HEIGHT = 0,
    Z_TEXT_LAYOUT_DRAW = 1,
    Z_TEXT_LAYOUT_DRAW_CURSOR = 2,
    Z_TEXT_LAYOUT_CURSOR_RECT = 3,
    Z_TEXT_LAYOUT_INDEX_AT = 4,
    Z_TEXT_LAYOUT_WIDTH = 5
};

class ZTextFace : public ZObjectBase, public ZTextEncoding {
public:
    enum { MAX_PAGES = 8, NUMBER_CHARS = 14, PARAGRAPH_CHARS = 4094 };

    virtual ~ZTextFace();

    virtual int64_t getDefaultEncoding() = 0;
    virtual int64_t getLineHeight() = 0;

    // Measuring. enc -1 means the class default encoding; spacing is added after every glyph.
    virtual float getStringWidth(const void* text, int64_t enc, float spacing, float scale);
    virtual float getNCharsWidth(const void* text, int64_t count, float spacing, float scale);
    virtual float getCharWidth(int64_t code, float spacing);
    virtual float getCharXOffset(int64_t code);

    // Colour and blending go to every page picture that exists (and to pages made later).
    virtual void setColour(float r, float g, float b, float a);
    virtual void setBlitColour(float r, float g, float b, float a);
    virtual void setBlend(float alpha);
    virtual void setBlendMode(int64_t mode);

    // Drawing; y is the top of the line.
    virtual void drawString(const void* text, int64_t x, int64_t y, int64_t enc, float spacing);
    virtual void drawStringRight(const void* text, int64_t x, int64_t y, float spacing);
    virtual void drawStringCentered(const void* text, int64_t x1, int64_t x2, int64_t y, float spacing);
    virtual void drawNumber(int64_t value, int64_t x, int64_t y, float spacing);
    virtual void drawNumberRight(int64_t value, int64_t x, int64_t y, float spacing);
    virtual void drawNumberCentered(int64_t value, int64_t x1, int64_t x2, int64_t y, float spacing);

    // Text input: clipped drawing with a cursor, character extents and hit tests. x and y of
    // the clipped draw are relative to the clip rectangle's top-left; rightX is not consulted.
    virtual void drawStringClipped(const void* text, int64_t clipX1, int64_t clipY1, int64_t clipX2, int64_t clipY2,
                                   int64_t x, int64_t y, int64_t cursorIndex, ZTextCursorCallback callback,
                                   void* userData, int64_t enc, float spacing);
    virtual bool getCharExtent(const void* text, int64_t baseX, int64_t rightX, int64_t x, int64_t index,
                               int64_t* outX1, int64_t* outX2, int64_t enc, float spacing);
    virtual int64_t getCharIndexAtX(const void* text, int64_t baseX, int64_t rightX, int64_t x, int64_t pointX,
                                    bool clamp, int64_t enc, float spacing);

    virtual void drawStringF(const void* text, float x, float y, int64_t enc, float spacing, float scale);
    virtual void drawStringRightF(const void* text, float x, float y, float spacing);
    virtual void drawStringCenteredF(const void* text, float x1, float x2, float y, float spacing);
    virtual void drawNumberF(int64_t value, float x, float y, float spacing, float scale);
    virtual void drawNumberRightF(int64_t value, float x, float y, float spacing);
    virtual void drawNumberCenteredF(int64_t value, float x1, float x2, float y, float spacing);
    virtual void drawStringClippedF(const void* text, float clipX1, float clipY1, float clipX2, float clipY2, float x,
                                    float y, int64_t cursorIndex, ZTextCursorCallback callback, void* userData,
                                    int64_t enc, float spacing);
    virtual bool getCharExtentF(const void* text, float baseX, float rightX, float x, int64_t index, float* outX1,
                                float* outX2, int64_t enc, float spacing);
    virtual int64_t getCharIndexAtXF(const void* text, float baseX, float rightX, float x, float pointX, bool clamp,
                                     int64_t enc, float spacing);

    virtual bool hasGlyph(int64_t code) = 0;
    virtual float getLineSpacing();
    virtual void setLineSpacing(float value);
    virtual void setExtraSpaceWidth(float value);

    // Paragraphs: wrapped at x2 - x1, in the class default encoding. A negative lineHeight
    // means the face's line height.
    virtual void drawParagraph(const void* text, int64_t x1, int64_t x2, int64_t y, int64_t style, float spacing,
                               float lineHeight);
    virtual int64_t getParagraphWidth(const void* text, int64_t x1, int64_t x2, int64_t y, int64_t style,
                                      float spacing, float lineHeight);
    virtual int64_t getParagraphHeight(const void* text, int64_t x1, int64_t x2, int64_t y, int64_t style,
                                       float spacing, float lineHeight);
    virtual void drawParagraphWithCursor(const void* text, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                                         int64_t style, int64_t scrollX, int64_t scrollY, int64_t cursorIndex,
                                         ZTextCursorCallback callback, void* userData, float spacing,
                                         float lineHeight);
    virtual bool getParagraphCursorRect(const void* text, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                                        int64_t style, int64_t scrollX, int64_t scrollY, int64_t cursorIndex,
                                        int64_t* outLeft, int64_t* outTop, int64_t* outRight, int64_t* outBottom,
                                        float spacing, float lineHeight);
    virtual int64_t getParagraphIndexAt(const void* text, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                                        int64_t style, int64_t scrollX, int64_t scrollY, int64_t pointX,
                                        int64_t pointY, float spacing, float lineHeight);

    // The text module's shutdown hook; the window's destructor calls it. Nothing to free.
    static void cleanup();

    // The one paragraph engine behind the six paragraph operations. Lines reach the face in
    // the 64-bit encoding. index: the cursor (modes 2, 3) or the answer (mode 4); rect: out in
    // mode 3, in mode 4 left and top carry the point. Not re-entrant: a cursor callback must not
    // lay out another paragraph.
    static float layoutParagraph(ZTextFace* face, int64_t enc, const void* text, int64_t style, int64_t scrollX,
                                 int64_t scrollY, float x1, float y1, float x2, float y2, float spacing,
                                 float lineHeight, float lineSpacing, int64_t mode, int64_t* index,
                                 ZTextCursorCallback callback, void* userData, float* rect, bool* found);

    // Page pictures come from the maker the engine factory installs when it makes the window;
    // tests and tools may hand in another. Without one, no page picture is made.
    typedef ZGraphic* (*PictureMaker)();
    static void setPictureMaker(PictureMaker maker);
    static ZGraphic* makePicture();

    // Rounding used for glyph positions: floor(v), or floor(v) + 1 from a fraction of 0.5 up.
    static float roundHalfUp(float v);

protected:
    // One glyph as the shared algorithms see it. The blit takes x1..x2 + 1 and y1..y2 + 1.
    struct Placed {
        float x1, y1, x2, y2;
        float advance;
        float lead;      // added to the pen before every glyph but the first of a string
        float rightLead; // taken off the pen after a glyph drawn right to left
        float dx;        // pen to blit x
        float dy;        // line top to blit y
        float extra;     // added to the advance
        ZGraphic* page;  // may be null: nothing is blitted, the pen still moves
    };

    ZTextFace(bool trueTypeRules);

    // Makes the face ready to draw (a TrueType face rebuilds an out-of-date atlas); false when
    // it has nothing to draw with.
    virtual bool prepare() = 0;
    // The glyph for a code, following the class's rules for missing glyphs; false when the
    // character is skipped.
    virtual bool place(int64_t code, Placed* out) = 0;

    // Coordinate and measure factors (identity unless a TrueType face is scaled).
    virtual float coordF(float v);
    virtual int64_t coordI(int64_t v);
    virtual int64_t extentBaseI(int64_t v);
    virtual float measure(float v);

    int32_t encodingOf(int64_t enc);
    void blit(const Placed& g, float x, float y);
    void blitPart(const Placed& g, float sx1, float sy1, float sx2, float sy2, float x, float y);
    void applyPageState(ZGraphic* page);
    void drawRightToLeft(const void* text, float x, float y, float spacing, bool floorPen);
    float sumWidth(const void* text, int64_t enc, float spacing, int64_t count, bool trimLast);
    void walkClipped(const void* text, float clipX1, float clipY1, float clipX2, float clipY2, float x, float y,
                     int64_t cursorIndex, ZTextCursorCallback callback, void* userData, int64_t enc, float spacing,
                     bool round);
    bool extent(const void* text, float baseX, float x, int64_t index, float* outX1, float* outX2, int64_t enc,
                float spacing, bool integer);
    int64_t indexAtX(const void* text, float baseX, float x, float pointX, bool clamp, int64_t enc, float spacing);

    const bool m_trueType;
    float m_blend;
    int64_t m_blendMode;
    float m_colour[4];
    float m_extraSpaceWidth;
    float m_lineSpacing;
    ZGraphic* m_pages[MAX_PAGES];
};
