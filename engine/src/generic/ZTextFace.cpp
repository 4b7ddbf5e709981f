// Single-line drawing and measuring shared by both face classes. Each glyph is one blended blit;
// the face classes only say where their glyphs are (place) and how to get ready (prepare).
#include "ZTextFace.h"

#include <cmath>
#include <cstdio>

#include "ZGraphic.h"

// Process-wide factory for makePicture; until setPictureMaker stores one, makePicture answers
// null.
static ZTextFace::PictureMaker s_pictureMaker = nullptr;

// The trueTypeRules flag picks between the two sets of glyph rules used below. Colour starts as
// opaque white, blend at 1, blend mode 1, and no extra space width or line spacing.
ZTextFace::ZTextFace(bool trueTypeRules)
    : m_trueType(trueTypeRules), m_blend(1.0f), m_blendMode(1), m_extraSpaceWidth(0.0f), m_lineSpacing(0.0f)
{
    for (float& c : m_colour)
        c = 1.0f;
    // Page slots start empty. setColour and setBlendMode skip empty slots, and blit draws nothing
    // from one.
    for (ZGraphic*& p : m_pages)
        p = nullptr;
}

ZTextFace::~ZTextFace() {}

void ZTextFace::cleanup() {}

void ZTextFace::setPictureMaker(PictureMaker maker) { s_pictureMaker = maker; }

ZGraphic* ZTextFace::makePicture() { return s_pictureMaker ? s_pictureMaker() : nullptr; }

float ZTextFace::roundHalfUp(float v)
{
    float f = std::floor(v);
    return (v - f < 0.5f) ? f : f + 1.0f;
}

// Pass-throughs: each answers its argument unchanged, and the drawing and measuring entries send
// their coordinates and widths through them.
float ZTextFace::coordF(float v) { return v; }
int64_t ZTextFace::coordI(int64_t v) { return v; }
int64_t ZTextFace::extentBaseI(int64_t v) { return v; }
float ZTextFace::measure(float v) { return v; }

// -1 selects the face's default encoding. Any other value outside 0..Z_TEXT_ENCODING_64BIT becomes
// -1.
int32_t ZTextFace::encodingOf(int64_t enc)
{
    if (enc == -1)
        enc = getDefaultEncoding();
    // An encoding outside the known ones reads as an empty string (the decoder answers 0).
    return (enc >= 0 && enc <= Z_TEXT_ENCODING_64BIT) ? static_cast<int32_t>(enc) : -1;
}

// Brings one page in line with the colour and blend mode the face currently holds.
void ZTextFace::applyPageState(ZGraphic* page)
{
    page->setBlitColour(m_colour[0], m_colour[1], m_colour[2], m_colour[3]);
    page->setBlendMode(m_blendMode);
}

// The glyph's source rectangle is inclusive, so x2 + 1 and y2 + 1 make it end-exclusive: a glyph
// with x1 = 0 and x2 = 7 copies 8 columns. The face's blend alpha is read at each draw.
void ZTextFace::blit(const Placed& g, float x, float y)
{
    // An empty page slot draws nothing; the caller still moves the pen.
    if (g.page)
        g.page->blitAlphaRectFxF(g.x1, g.y1, g.x2 + 1.0f, g.y2 + 1.0f, x, y, 0.0f, 1.0f, m_blend, false, false,
                                 0.0f, 0.0f);
}

// The caller gives the source rectangle already end-exclusive. walkClipped uses this to draw only
// the part of a glyph inside the clip.
void ZTextFace::blitPart(const Placed& g, float sx1, float sy1, float sx2, float sy2, float x, float y)
{
    if (g.page)
        g.page->blitAlphaRectFxF(sx1, sy1, sx2, sy2, x, y, 0.0f, 1.0f, m_blend, false, false, 0.0f, 0.0f);
}

// ---- state -----------------------------------------------------------------------------

void ZTextFace::setColour(float r, float g, float b, float a)
{
    // The colour is kept for applyPageState and is also pushed at once to every filled page slot.
    m_colour[0] = r;
    m_colour[1] = g;
    m_colour[2] = b;
    m_colour[3] = a;
    for (ZGraphic* p : m_pages)
        if (p)
            p->setBlitColour(r, g, b, a);
}

void ZTextFace::setBlitColour(float r, float g, float b, float a) { setColour(r, g, b, a); }

// Only stored here: blit and blitPart read m_blend on every draw, whereas colour and blend mode
// are pushed onto the pages.
void ZTextFace::setBlend(float alpha) { m_blend = alpha; }

void ZTextFace::setBlendMode(int64_t mode)
{
    m_blendMode = mode;
    for (ZGraphic* p : m_pages)
        if (p)
            p->setBlendMode(mode);
}

float ZTextFace::getLineSpacing() { return m_lineSpacing; }
void ZTextFace::setLineSpacing(float value) { m_lineSpacing = value; }
void ZTextFace::setExtraSpaceWidth(float value) { m_extraSpaceWidth = value; }

// ---- measuring -------------------------------------------------------------------------

float ZTextFace::sumWidth(const void* text, int64_t enc, float spacing, int64_t count, bool trimLast)
{
    // Sums the pen travel of the first count characters, or of all of them when count < 0. Lead is
    // added only from the second character on, as drawString does. Characters with no glyph are
    // skipped but still use up count. Example: two glyphs with advance 5, extra 0 and spacing 1
    // give 12; trimLast on a bitmap face gives 11.
    if (!text || !prepare())
        return 0.0f;
    int32_t e = encodingOf(enc);
    float width = 0.0f;
    float lastTrail = 0.0f;
    bool any = false;
    int64_t index = 0;
    for (int64_t i = 0; count < 0 || i < count; ++i) {
        int64_t c = decodeChar(e, text, &index, true);
        if (c == 0)
            break;
        Placed g;
        if (!place(c, &g))
            continue;
        width += (i > 0 ? g.lead : 0.0f) + g.advance + spacing + g.extra;
        lastTrail = spacing + g.extra;
        any = true;
    }
    // A bitmap face does not count the spacing after its last glyph.
    if (trimLast && any && !m_trueType)
        width -= lastTrail;
    return width;
}

float ZTextFace::getStringWidth(const void* text, int64_t enc, float spacing, float scale)
{
    return measure(sumWidth(text, enc, spacing, -1, true) * scale);
}

float ZTextFace::getNCharsWidth(const void* text, int64_t count, float spacing, float scale)
{
    // A count of 0 or less answers 0 before prepare is tried. The text is always read in the
    // default encoding.
    if (count <= 0)
        return 0.0f;
    return measure(sumWidth(text, -1, spacing, count, false) * scale);
}

float ZTextFace::getCharWidth(int64_t code, float spacing)
{
    // Code 0 is the terminator and has no width. Unlike sumWidth, a single character's width
    // includes its lead.
    if (code == 0 || !prepare())
        return 0.0f;
    Placed g;
    if (!place(code, &g))
        return 0.0f;
    return measure(g.advance + spacing + g.extra + g.lead);
}

float ZTextFace::getCharXOffset(int64_t) { return 0.0f; }

// ---- drawing ---------------------------------------------------------------------------

void ZTextFace::drawString(const void* text, int64_t x, int64_t y, int64_t enc, float spacing)
{
    // The pen is kept as a float so fractional advances add up exactly; only each glyph's drawn x
    // is rounded. With advances of 5.4 the pens are 0, 5.4 and 10.8, and the glyphs are drawn at
    // 0, 5 and 11.
    x = coordI(x);
    y = coordI(y);
    if (!text || !prepare())
        return;
    int32_t e = encodingOf(enc);
    float pen = static_cast<float>(x);
    float top = static_cast<float>(y);
    int64_t index = 0;
    for (int64_t i = 0;; ++i) {
        int64_t c = decodeChar(e, text, &index, true);
        if (c == 0)
            break;
        Placed g;
        if (!place(c, &g))
            continue;
        if (i > 0)
            pen += g.lead;
        blit(g, roundHalfUp(pen) + g.dx, top + g.dy);
        pen += g.advance + spacing + g.extra;
        // Code 32 is the space, which m_extraSpaceWidth widens (justified paragraphs set it per
        // line).
        if (c == 32)
            pen += m_extraSpaceWidth;
    }
}

void ZTextFace::drawStringF(const void* text, float x, float y, int64_t enc, float spacing, float scale)
{
    x = coordF(x);
    y = coordF(y);
    if (!text || !prepare())
        return;
    int32_t e = encodingOf(enc);
    float pen = x;
    int64_t index = 0;
    for (int64_t i = 0;; ++i) {
        int64_t c = decodeChar(e, text, &index, true);
        if (c == 0)
            break;
        Placed g;
        if (!place(c, &g))
            continue;
        if (m_trueType) {
            // The atlas is drawn at its own size; only the pen follows the scale.
            blit(g, pen + g.dx, y + g.dy);
            pen += (g.advance + spacing) * scale;
        } else {
            if (i > 0)
                pen += g.lead * scale;
            // The pivot puts the zoom's centre at the glyph's top-left corner.
            float w = g.x2 + 1.0f - g.x1;
            float h = g.y2 + 1.0f - g.y1;
            if (g.page)
                g.page->blitAlphaRectFxF(g.x1, g.y1, g.x2 + 1.0f, g.y2 + 1.0f, pen, y + g.dy * scale, 0.0f, scale,
                                         m_blend, false, false, -w / 2.0f, -h / 2.0f);
            pen += (g.advance + spacing + g.extra) * scale;
        }
        if (c == 32)
            pen += m_extraSpaceWidth * scale;
    }
}

// Right to left, ending at x. The integer form floors every glyph's pen; the float form keeps
// a bitmap face's pen exact.
void ZTextFace::drawStringRight(const void* text, int64_t x, int64_t y, float spacing)
{
    // The integer form always floors the pen.
    drawRightToLeft(text, static_cast<float>(coordI(x)), static_cast<float>(coordI(y)), spacing, true);
}

void ZTextFace::drawStringRightF(const void* text, float x, float y, float spacing)
{
    // The float form floors only on TrueType faces.
    drawRightToLeft(text, coordF(x), coordF(y), spacing, m_trueType);
}

void ZTextFace::drawRightToLeft(const void* text, float x, float y, float spacing, bool floorPen)
{
    if (!text || !prepare())
        return;
    // Right-aligned text is always read in the default encoding.
    int32_t e = encodingOf(-1);
    // Find the terminator, then walk back over the characters from last to first.
    int64_t count = 0;
    int64_t index = 0;
    int64_t end = 0;
    // First pass: end finishes at the terminator's unit index, and count holds the number of
    // characters before it.
    for (;;) {
        end = index;
        if (decodeChar(e, text, &index, true) == 0)
            break;
        ++count;
    }
    float pen = x;
    index = end;
    for (int64_t n = 0; n < count; ++n) {
        // Started at the terminator, the false flag makes each read step index backward, so the
        // last character comes first.
        int64_t c = decodeChar(e, text, &index, false);
        Placed g;
        if (c == 0 || !place(c, &g))
            continue;
        // The pen first moves left by the glyph's whole cell, the glyph is drawn at that left
        // edge, and then rightLead opens the gap before the previous character. With x = 100,
        // advance 6 and spacing 1, the glyph lands at 93.
        pen -= g.advance + spacing + g.extra;
        blit(g, (floorPen ? std::floor(pen) : pen) + g.dx, y + g.dy);
        pen -= g.rightLead;
    }
}

void ZTextFace::drawStringCentered(const void* text, int64_t x1, int64_t x2, int64_t y, float spacing)
{
    // The width is truncated, and integer division halves the free space: x1 = 0, x2 = 100 and w =
    // 31 give x = 34.
    int64_t w = static_cast<int64_t>(getStringWidth(text, -1, spacing, 1.0f));
    int64_t x = x1 + (x2 - x1 - w) / 2;
    drawString(text, x, y, -1, spacing);
}

void ZTextFace::drawStringCenteredF(const void* text, float x1, float x2, float y, float spacing)
{
    float w = getStringWidth(text, -1, spacing, 1.0f);
    // The float form keeps the half pixel: the same numbers give 34.5.
    drawStringF(text, x1 + (x2 - x1 - w) * 0.5f, y, -1, spacing, 1.0f);
}

// Numbers are formatted into a zeroed buffer larger than the text they hold (at most 14
// characters), so that any default encoding reads a terminator inside it.
namespace {
struct NumberText {
    char text[32];
    explicit NumberText(int64_t value)
    {
        for (char& c : text)
            c = 0;
        // snprintf writes at most NUMBER_CHARS characters plus a terminator, so the rest of the 32
        // zeroed bytes stay 0.
        std::snprintf(text, ZTextFace::NUMBER_CHARS + 1, "%ld", static_cast<long>(value));
    }
};
} // namespace

void ZTextFace::drawNumber(int64_t value, int64_t x, int64_t y, float spacing)
{
    // Every number form formats into its own buffer and then delegates, always in the default
    // encoding.
    NumberText n(value);
    drawString(n.text, x, y, -1, spacing);
}

void ZTextFace::drawNumberRight(int64_t value, int64_t x, int64_t y, float spacing)
{
    NumberText n(value);
    drawStringRight(n.text, x, y, spacing);
}

void ZTextFace::drawNumberCentered(int64_t value, int64_t x1, int64_t x2, int64_t y, float spacing)
{
    NumberText n(value);
    drawStringCentered(n.text, x1, x2, y, spacing);
}

void ZTextFace::drawNumberF(int64_t value, float x, float y, float spacing, float scale)
{
    NumberText n(value);
    drawStringF(n.text, x, y, -1, spacing, scale);
}

void ZTextFace::drawNumberRightF(int64_t value, float x, float y, float spacing)
{
    NumberText n(value);
    drawStringRightF(n.text, x, y, spacing);
}

void ZTextFace::drawNumberCenteredF(int64_t value, float x1, float x2, float y, float spacing)
{
    NumberText n(value);
    drawStringCenteredF(n.text, x1, x2, y, spacing);
}
