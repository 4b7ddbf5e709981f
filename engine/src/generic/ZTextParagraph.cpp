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

// The box, the mode and the outputs of one layout, shared by all its lines.
struct Layout {
    ZTextFace* face;
    int64_t style;
    int64_t mode;
    int64_t scrollX;
    int64_t scrollY;
    float x1, y1, x2, y2;
    float width; // x2 - x1, where lines wrap
    float spacing;
    float lineHeight;
    float lineSpacing;
    bool trimBlanks; // blanks at a break belong to neither line
    int64_t* index;
    ZTextCursorCallback callback;
    void* userData;
    float* rect;
    bool* found;
    float lineY;  // top of the line being laid out
    float widest; // widest line so far, where it is measured
};

// One line of the buffered paragraph: s_line[start, end) is laid out; the next line starts at
// next. extraSpace widens every blank, extraChar follows every character.
struct Line {
    int64_t start;
    int64_t end;
    int64_t next;
    float extraSpace;
    float extraChar;
};

// Scans from s until the line overflows the box; answers the last place before that where it
// may end, or n when it fits or has no such place. From a wide character on, *anywhere holds
// for the rest of the paragraph.
int64_t scanForBreak(const Layout& L, int64_t s, int64_t n, bool* anywhere)
{
    if (s >= n)
        return n;
    float acc = -L.face->getCharXOffset(s_line[s]);
    if (acc > L.width)
        return n;
    int64_t M = -1;
    for (int64_t j = s; j < n; ++j) {
        int64_t c = s_line[j];
        if (isBlank(c) || *anywhere)
            M = j;
        if (isWideChar(c))
            *anywhere = true;
        acc += L.face->getCharWidth(c, L.spacing);
        if (acc > L.width)
            return M >= 0 ? M : n;
    }
    return n;
}

Line breakLine(const Layout& L, int64_t s, int64_t n, bool* anywhere)
{
    int64_t k = scanForBreak(L, s, n, anywhere);
    if (L.trimBlanks)
        while (k > s && isBlank(s_line[k - 1]))
            --k;
    int64_t l = k;
    if (L.trimBlanks)
        while (isBlank(s_line[l]))
            ++l;
    if (l == s && s < n) {
        // A line always holds at least one character.
        k = l = s + 1;
        if (L.trimBlanks)
            while (isBlank(s_line[l]))
                ++l;
    }
    return Line{s, k, l, 0.0f, 0.0f};
}

// Justified lines short of the paragraph's end share the slack of the box: among the blanks,
// or among all characters once breaks may fall anywhere. The line must be cut off at its end.
void justify(const Layout& L, Line* line, int64_t n, bool anywhere)
{
    if (L.style < Z_TEXT_STYLE_JUSTIFIED || L.style > Z_TEXT_STYLE_JUSTIFIED_RAW || line->end + 1 >= n)
        return;
    const int64_t s = line->start;
    const int64_t k = line->end;
    float slack = L.width - L.face->getStringWidth(&s_line[s], Z_TEXT_ENCODING_64BIT, L.spacing, 1.0f);
    if (anywhere) {
        int64_t chars = k - s;
        if (chars >= 2)
            line->extraChar = slack / static_cast<float>(chars - 1);
    } else {
        int64_t S = 0;
        for (int64_t j = s; j < k; ++j)
            S += isBlank(s_line[j]) ? 1 : 0;
        if (S >= 1)
            line->extraSpace = slack / static_cast<float>(S);
    }
}

// The line's left edge for the style; records the widest line where the layout measures.
float alignLine(Layout& L, const int64_t* text, float sp)
{
    if (L.style == Z_TEXT_STYLE_CENTERED || L.style == Z_TEXT_STYLE_RIGHT) {
        float lw = L.face->getStringWidth(text, Z_TEXT_ENCODING_64BIT, sp, 1.0f);
        L.widest = std::max(L.widest, lw);
        return L.style == Z_TEXT_STYLE_CENTERED ? ZTextFace::roundHalfUp((L.width - lw) * 0.5f + L.x1)
                                                : ZTextFace::roundHalfUp(L.x2 - lw);
    }
    if (L.mode == Z_TEXT_LAYOUT_WIDTH)
        L.widest = std::max(L.widest, L.face->getStringWidth(text, Z_TEXT_ENCODING_64BIT, sp, 1.0f));
    return ZTextFace::roundHalfUp(L.x1);
}

// The cursor's place within the line, or -1 when it lies elsewhere. C is the index of the
// paragraph's first character. The paragraph's last line also owns the position after its
// last character.
int64_t cursorOnLine(const Layout& L, const Line& line, int64_t n, int64_t C)
{
    if ((L.mode != Z_TEXT_LAYOUT_DRAW_CURSOR && L.mode != Z_TEXT_LAYOUT_CURSOR_RECT) || !L.index)
        return -1;
    int64_t endIndex = C + line.end + (line.next >= n ? 1 : 0);
    if (C + line.start <= *L.index && *L.index < endIndex)
        return *L.index - (C + line.start);
    return -1;
}

// Clipped to the box and scrolled; lines wholly outside the box are not drawn.
void drawLineWithCursor(const Layout& L, const int64_t* text, float x, int64_t local, float sp)
{
    int64_t lineTop = truncI(L.lineY) + L.scrollY;
    if (static_cast<float>(lineTop) < L.y2 && static_cast<float>(lineTop + truncI(L.lineHeight)) >= L.y1)
        L.face->drawStringClipped(text, truncI(L.x1), truncI(L.y1), truncI(L.x2), truncI(L.y2),
                                  truncI(x + static_cast<float>(L.scrollX) - truncF(L.x1)), lineTop - truncI(L.y1),
                                  local, L.callback, L.userData, Z_TEXT_ENCODING_64BIT, sp);
}

// The cursor's rectangle, relative to the box, when the cursor lies on this line.
void findCursorRect(const Layout& L, const int64_t* text, float x, int64_t local, float sp)
{
    float left = 0.0f;
    float right = 0.0f;
    if (local == -1 || !L.rect ||
        !L.face->getCharExtentF(text, std::floor(L.x1), std::floor(L.x2),
                                x + static_cast<float>(L.scrollX) - truncF(L.x1), local, &left, &right,
                                Z_TEXT_ENCODING_64BIT, sp))
        return;
    float top = static_cast<float>(truncI(L.lineY) + L.scrollY) - truncF(L.y1);
    L.rect[0] = left;
    L.rect[1] = top;
    L.rect[2] = right;
    L.rect[3] = top + L.lineHeight;
    if (L.found)
        *L.found = true;
}

// When the point (rect[0], rect[1]) falls on this line, sets *index to the character at it
// (first is the line's first index) and answers true.
bool findIndexAt(const Layout& L, const int64_t* text, float x, int64_t first, float sp)
{
    if (!L.rect || !L.index)
        return false;
    float lineTop = static_cast<float>(truncI(L.lineY) + L.scrollY) - truncF(L.y1);
    float pointY = L.rect[1];
    if (!(lineTop <= pointY && pointY < lineTop + L.lineHeight + L.lineSpacing))
        return false;
    int64_t i = L.face->getCharIndexAtXF(text, std::floor(L.x1), std::floor(L.x2),
                                         x + static_cast<float>(L.scrollX) - truncF(L.x1), L.rect[0], true,
                                         Z_TEXT_ENCODING_64BIT, sp);
    *L.index = (i == -1) ? -1 : first + i;
    return true;
}

// Does the layout's work on one line, cut off at its end; true when an index-at search has
// found its answer on it.
bool placeLine(Layout& L, const Line& line, int64_t n, int64_t C)
{
    const int64_t* text = &s_line[line.start];
    L.face->setExtraSpaceWidth(line.extraSpace);
    const float sp = L.spacing + line.extraChar;
    const float x = alignLine(L, text, sp);
    const int64_t local = cursorOnLine(L, line, n, C);
    switch (L.mode) {
    case Z_TEXT_LAYOUT_DRAW:
        L.face->drawString(text, static_cast<int64_t>(x), truncI(L.lineY), Z_TEXT_ENCODING_64BIT, sp);
        return false;
    case Z_TEXT_LAYOUT_DRAW_CURSOR:
        drawLineWithCursor(L, text, x, local, sp);
        return false;
    case Z_TEXT_LAYOUT_CURSOR_RECT:
        findCursorRect(L, text, x, local, sp);
        return false;
    case Z_TEXT_LAYOUT_INDEX_AT:
        return findIndexAt(L, text, x, C + line.start, sp);
    default:
        return false;
    }
}

} // namespace

float ZTextFace::layoutParagraph(ZTextFace* face, int64_t enc, const void* text, int64_t style, int64_t scrollX,
                                 int64_t scrollY, float x1, float y1, float x2, float y2, float spacing,
                                 float lineHeight, float lineSpacing, int64_t mode, int64_t* index,
                                 ZTextCursorCallback callback, void* userData, float* rect, bool* found)
{
    Layout L;
    L.face = face;
    L.style = style;
    L.mode = mode;
    L.scrollX = scrollX;
    L.scrollY = scrollY;
    L.x1 = x1;
    L.y1 = y1;
    L.x2 = x2;
    L.y2 = y2;
    L.width = x2 - x1;
    L.spacing = spacing;
    L.lineHeight = lineHeight;
    L.lineSpacing = lineSpacing;
    L.trimBlanks = style != Z_TEXT_STYLE_JUSTIFIED_RAW;
    L.index = index;
    L.callback = callback;
    L.userData = userData;
    L.rect = rect;
    L.found = found;
    L.lineY = y1;
    L.widest = 0.0f;
    const float pitch = lineHeight + lineSpacing;
    const int32_t e = face->encodingOf(enc);
    int64_t C = 0; // index of the paragraph's first character in the whole text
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
            Line line = breakLine(L, s, n, &anywhere);
            // The line is handed to the face cut off at its end.
            const int64_t saved = s_line[line.end];
            s_line[line.end] = 0;
            justify(L, &line, n, anywhere);
            const bool hit = mode != Z_TEXT_LAYOUT_HEIGHT && placeLine(L, line, n, C);
            s_line[line.end] = saved;
            if (hit) {
                face->setExtraSpaceWidth(0.0f);
                return 0.0f;
            }
            L.lineY += pitch;
            s = line.next;
        } while (s < n);
        if (!endedByLineFeed)
            break;
        C += read;
    }
    face->setExtraSpaceWidth(0.0f);
    return mode == Z_TEXT_LAYOUT_WIDTH ? L.widest : L.lineY - lineSpacing;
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
