// The paragraph engine behind every face's paragraph operations: splits text at line feeds,
// breaks each paragraph into lines that fit the box, aligns or justifies them, and then
// measures, draws, draws clipped with a cursor, finds the cursor or finds the character at a
// point. It works only through the face's own operations, handing each line over as 64-bit
// code points. One static line buffer: no allocation, not re-entrant.
#include <algorithm>
#include <cmath>

#include "ZTextFace.h"

namespace {

int64_t s_line[ZTextFace::PARAGRAPH_CHARS + 1];

// Float to integer, truncating toward zero; out-of-range values are held at a safe bound.
int64_t truncI(float v)
{
    if (!(v == v))
        return 0;
    const float limit = 4.0e18f;
    if (v > limit)
        return static_cast<int64_t>(limit);
    if (v < -limit)
        return -static_cast<int64_t>(limit);
    return static_cast<int64_t>(v);
}

float truncF(float v) { return static_cast<float>(truncI(v)); }

bool isBlank(int64_t c) { return c == 32; }

bool isWideChar(int64_t c) { return c >= 0x1000 && c <= 0xFFFF && c != 0xFEFF; }

// Reads one paragraph into the line buffer; answers the number buffered. *read counts every
// character taken from the text, the line feed included.
int64_t readParagraph(int32_t enc, const void* text, int64_t* unit, int64_t* read, bool* endedByLineFeed)
{
    int64_t n = 0;
    *read = 0;
    *endedByLineFeed = false;
    for (;;) {
        int64_t c = ZTextEncoding::decodeChar(enc, text, unit, true);
        if (c == 0)
            break;
        ++*read;
        if (c == 10) {
            *endedByLineFeed = true;
            break;
        }
        if (c >= 32 && c != 0xFEFF && n < ZTextFace::PARAGRAPH_CHARS)
            s_line[n++] = c;
    }
    s_line[n] = 0;
    return n;
}

} // namespace

float ZTextFace::layoutParagraph(ZTextFace* face, int64_t enc, const void* text, int64_t style, int64_t scrollX,
                                 int64_t scrollY, float x1, float y1, float x2, float y2, float spacing,
                                 float lineHeight, float lineSpacing, int64_t mode, int64_t* index,
                                 ZTextCursorCallback callback, void* userData, float* rect, bool* found)
{
    const float W = x2 - x1;
    const float pitch = lineHeight + lineSpacing;
    const bool trimBlanks = style != Z_TEXT_STYLE_JUSTIFIED_RAW;
    const int32_t e = face->encodingOf(enc);
    float lineY = y1;
    float widest = 0.0f;
    int64_t C = 0;
    int64_t unit = 0;
    if (found)
        *found = false;
    if (!text)
        text = "";

    for (;;) {
        int64_t read = 0;
        bool endedByLineFeed = false;
        const int64_t n = readParagraph(e, text, &unit, &read, &endedByLineFeed);
        bool anywhere = style == Z_TEXT_STYLE_JUSTIFIED_ANYWHERE || style == Z_TEXT_STYLE_JUSTIFIED_RAW;
        int64_t s = 0;
        do {
            // Break: scan until the line overflows; M is the last place it may end.
            float acc = s < n ? -face->getCharXOffset(s_line[s]) : 0.0f;
            int64_t M = -1;
            bool overflow = false;
            if (s < n) {
                if (acc > W) {
                    overflow = true;
                } else {
                    for (int64_t j = s; j < n; ++j) {
                        int64_t c = s_line[j];
                        if (isBlank(c) || anywhere)
                            M = j;
                        if (isWideChar(c))
                            anywhere = true;
                        acc += face->getCharWidth(c, spacing);
                        if (acc > W) {
                            overflow = true;
                            break;
                        }
                    }
                }
            }
            int64_t k = (overflow && M >= 0) ? M : n;
            if (trimBlanks)
                while (k > s && isBlank(s_line[k - 1]))
                    --k;
            int64_t l = k;
            if (trimBlanks)
                while (isBlank(s_line[l]))
                    ++l;
            if (l == s && s < n) {
                // A line always holds at least one character.
                k = l = s + 1;
                if (trimBlanks)
                    while (isBlank(s_line[l]))
                        ++l;
            }
            int64_t saved = s_line[k];
            s_line[k] = 0;
            const int64_t* line = &s_line[s];

            float extraSpace = 0.0f;
            float extraChar = 0.0f;
            if (style >= Z_TEXT_STYLE_JUSTIFIED && style <= Z_TEXT_STYLE_JUSTIFIED_RAW && k + 1 < n) {
                float slack = W - face->getStringWidth(line, Z_TEXT_ENCODING_64BIT, spacing, 1.0f);
                if (anywhere) {
                    int64_t L = k - s;
                    if (L >= 2)
                        extraChar = slack / static_cast<float>(L - 1);
                } else {
                    int64_t S = 0;
                    for (int64_t j = s; j < k; ++j)
                        S += isBlank(s_line[j]) ? 1 : 0;
                    if (S >= 1)
                        extraSpace = slack / static_cast<float>(S);
                }
            }

            if (mode != Z_TEXT_LAYOUT_HEIGHT) {
                face->setExtraSpaceWidth(extraSpace);
                const float sp = spacing + extraChar;
                float x;
                if (style == Z_TEXT_STYLE_CENTERED || style == Z_TEXT_STYLE_RIGHT) {
                    float lw = face->getStringWidth(line, Z_TEXT_ENCODING_64BIT, sp, 1.0f);
                    x = style == Z_TEXT_STYLE_CENTERED ? roundHalfUp((W - lw) * 0.5f + x1) : roundHalfUp(x2 - lw);
                    widest = std::max(widest, lw);
                } else {
                    x = roundHalfUp(x1);
                    if (mode == Z_TEXT_LAYOUT_WIDTH)
                        widest = std::max(widest, face->getStringWidth(line, Z_TEXT_ENCODING_64BIT, sp, 1.0f));
                }

                // The paragraph's last line also owns the position after its last character.
                int64_t local = -1;
                if ((mode == Z_TEXT_LAYOUT_DRAW_CURSOR || mode == Z_TEXT_LAYOUT_CURSOR_RECT) && index) {
                    int64_t endIndex = C + k + (l >= n ? 1 : 0);
                    if (C + s <= *index && *index < endIndex)
                        local = *index - (C + s);
                }
                const float boxLeft = truncF(x1);
                const float boxTop = truncF(y1);
                if (mode == Z_TEXT_LAYOUT_DRAW) {
                    face->drawString(line, static_cast<int64_t>(x), truncI(lineY), Z_TEXT_ENCODING_64BIT, sp);
                } else if (mode == Z_TEXT_LAYOUT_DRAW_CURSOR) {
                    int64_t lineTop = truncI(lineY) + scrollY;
                    if (static_cast<float>(lineTop) < y2 && static_cast<float>(lineTop + truncI(lineHeight)) >= y1)
                        face->drawStringClipped(line, truncI(x1), truncI(y1), truncI(x2), truncI(y2),
                                                truncI(x + static_cast<float>(scrollX) - boxLeft),
                                                lineTop - truncI(y1), local, callback, userData,
                                                Z_TEXT_ENCODING_64BIT, sp);
                } else if (mode == Z_TEXT_LAYOUT_CURSOR_RECT) {
                    float left = 0.0f;
                    float right = 0.0f;
                    if (local != -1 && rect &&
                        face->getCharExtentF(line, std::floor(x1), std::floor(x2),
                                             x + static_cast<float>(scrollX) - boxLeft, local, &left, &right,
                                             Z_TEXT_ENCODING_64BIT, sp)) {
                        float top = static_cast<float>(truncI(lineY) + scrollY) - boxTop;
                        rect[0] = left;
                        rect[1] = top;
                        rect[2] = right;
                        rect[3] = top + lineHeight;
                        if (found)
                            *found = true;
                    }
                } else if (mode == Z_TEXT_LAYOUT_INDEX_AT && rect && index) {
                    float lineTop = static_cast<float>(truncI(lineY) + scrollY) - boxTop;
                    float pointY = rect[1];
                    if (lineTop <= pointY && pointY < lineTop + lineHeight + lineSpacing) {
                        int64_t i = face->getCharIndexAtXF(line, std::floor(x1), std::floor(x2),
                                                           x + static_cast<float>(scrollX) - boxLeft, rect[0], true,
                                                           Z_TEXT_ENCODING_64BIT, sp);
                        *index = (i == -1) ? -1 : C + s + i;
                        s_line[k] = saved;
                        face->setExtraSpaceWidth(0.0f);
                        return 0.0f;
                    }
                }
            }
            s_line[k] = saved;
            lineY += pitch;
            s = l;
        } while (s < n);
        if (!endedByLineFeed)
            break;
        C += read;
    }
    face->setExtraSpaceWidth(0.0f);
    return mode == Z_TEXT_LAYOUT_WIDTH ? widest : lineY - lineSpacing;
}

// ---- the face operations ---------------------------------------------------------------
// The box stays in the caller's coordinates: the face's own operations, which the engine
// calls for every line, apply a scaled TrueType face's factors once.

void ZTextFace::drawParagraph(const void* text, int64_t x1, int64_t x2, int64_t y, int64_t style, float spacing,
                              float lineHeight)
{
    if (!prepare())
        return;
    float lh = lineHeight < 0.0f ? static_cast<float>(getLineHeight()) : lineHeight;
    layoutParagraph(this, -1, text, style, 0, 0, static_cast<float>(x1), static_cast<float>(y),
                    static_cast<float>(x2), 0.0f, spacing, lh, m_lineSpacing, Z_TEXT_LAYOUT_DRAW, nullptr,
                    nullptr, nullptr, nullptr, nullptr);
}

int64_t ZTextFace::getParagraphWidth(const void* text, int64_t x1, int64_t x2, int64_t y, int64_t style,
                                     float spacing, float lineHeight)
{
    if (!prepare())
        return 0;
    float lh = lineHeight < 0.0f ? static_cast<float>(getLineHeight()) : lineHeight;
    return truncI(layoutParagraph(this, -1, text, style, 0, 0, static_cast<float>(x1),
                                  static_cast<float>(y), static_cast<float>(x2), 0.0f, spacing, lh,
                                  m_lineSpacing, Z_TEXT_LAYOUT_WIDTH, nullptr, nullptr, nullptr, nullptr, nullptr));
}

int64_t ZTextFace::getParagraphHeight(const void* text, int64_t x1, int64_t x2, int64_t y, int64_t style,
                                      float spacing, float lineHeight)
{
    if (!prepare())
        return 0;
    float lh = lineHeight < 0.0f ? static_cast<float>(getLineHeight()) : lineHeight;
    float bottom = layoutParagraph(this, -1, text, style, 0, 0, static_cast<float>(x1), static_cast<float>(y),
                                   static_cast<float>(x2), 0.0f, spacing, lh, m_lineSpacing,
                                   Z_TEXT_LAYOUT_HEIGHT, nullptr, nullptr, nullptr, nullptr, nullptr);
    return truncI(bottom) - y;
}

void ZTextFace::drawParagraphWithCursor(const void* text, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                                        int64_t style, int64_t scrollX, int64_t scrollY, int64_t cursorIndex,
                                        ZTextCursorCallback callback, void* userData, float spacing, float lineHeight)
{
    if (!prepare())
        return;
    float lh = lineHeight < 0.0f ? static_cast<float>(getLineHeight()) : lineHeight;
    layoutParagraph(this, -1, text, style, scrollX, scrollY, static_cast<float>(x1),
                    static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2),
                    spacing, lh, m_lineSpacing, Z_TEXT_LAYOUT_DRAW_CURSOR, &cursorIndex, callback, userData, nullptr,
                    nullptr);
}

bool ZTextFace::getParagraphCursorRect(const void* text, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                                       int64_t style, int64_t scrollX, int64_t scrollY, int64_t cursorIndex,
                                       int64_t* outLeft, int64_t* outTop, int64_t* outRight, int64_t* outBottom,
                                       float spacing, float lineHeight)
{
    if (!prepare())
        return false;
    float lh = lineHeight < 0.0f ? static_cast<float>(getLineHeight()) : lineHeight;
    float rect[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    bool found = false;
    layoutParagraph(this, -1, text, style, scrollX, scrollY, static_cast<float>(x1),
                    static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2),
                    spacing, lh, m_lineSpacing, Z_TEXT_LAYOUT_CURSOR_RECT, &cursorIndex, nullptr, nullptr, rect,
                    &found);
    if (!found)
        return false;
    if (outLeft)
        *outLeft = truncI(rect[0]);
    if (outTop)
        *outTop = truncI(rect[1]);
    if (outRight)
        *outRight = truncI(rect[2]);
    if (outBottom)
        *outBottom = truncI(rect[3]);
    return true;
}

int64_t ZTextFace::getParagraphIndexAt(const void* text, int64_t x1, int64_t y1, int64_t x2, int64_t y2,
                                       int64_t style, int64_t scrollX, int64_t scrollY, int64_t pointX, int64_t pointY,
                                       float spacing, float lineHeight)
{
    if (!prepare())
        return -1;
    float lh = lineHeight < 0.0f ? static_cast<float>(getLineHeight()) : lineHeight;
    float rect[4] = {static_cast<float>(pointX), static_cast<float>(pointY), 0.0f, 0.0f};
    int64_t index = -1;
    layoutParagraph(this, -1, text, style, scrollX, scrollY, static_cast<float>(x1),
                    static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2),
                    spacing, lh, m_lineSpacing, Z_TEXT_LAYOUT_INDEX_AT, &index, nullptr, nullptr, rect, nullptr);
    return index;
}
