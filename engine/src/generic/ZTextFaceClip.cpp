// What a text input field needs beyond plain drawing: text drawn inside a clip rectangle with
// the glyphs at its edges cut, the typing cursor's place, and the character under a point.
// The position after the last character is walked as one more cell with the space glyph.
#include <algorithm>
#include <cmath>

#include "ZTextFace.h"

// The clip corners pass through coordI but the offsets x and y do not. Glyph x positions are
// rounded half up.
void ZTextFace::drawStringClipped(const void* text, int64_t clipX1, int64_t clipY1, int64_t clipX2, int64_t clipY2,
                                  int64_t x, int64_t y, int64_t cursorIndex, ZTextCursorCallback callback,
                                  void* userData, int64_t enc, float spacing)
{
    walkClipped(text, static_cast<float>(coordI(clipX1)), static_cast<float>(coordI(clipY1)),
                static_cast<float>(coordI(clipX2)), static_cast<float>(coordI(clipY2)), static_cast<float>(x),
                static_cast<float>(y), cursorIndex, callback, userData, enc, spacing, true);
}

// The float form leaves glyph positions unrounded.
void ZTextFace::drawStringClippedF(const void* text, float clipX1, float clipY1, float clipX2, float clipY2, float x,
                                   float y, int64_t cursorIndex, ZTextCursorCallback callback, void* userData,
                                   int64_t enc, float spacing)
{
    walkClipped(text, coordF(clipX1), coordF(clipY1), coordF(clipX2), coordF(clipY2), x, y, cursorIndex, callback,
                userData, enc, spacing, false);
}

// x and y are offsets from the clip's top-left corner. The callback gets phase 0 before the cursor
// glyph is drawn, phase 1 after it, and phase 2 once at the end, but only if the cursor cell was
// visible.
void ZTextFace::walkClipped(const void* text, float clipX1, float clipY1, float clipX2, float clipY2, float x, float y,
                            int64_t cursorIndex, ZTextCursorCallback callback, void* userData, int64_t enc,
                            float spacing, bool round)
{
    if (!text || !prepare())
        return;
    // An inverted clip collapses to zero width or height, so the min/max arithmetic below stays
    // consistent.
    clipX2 = std::max(clipX2, clipX1);
    clipY2 = std::max(clipY2, clipY1);
    float pen = clipX1 + x;
    float top = clipY1 + y;
    float cursor[4];
    // The cursor's top is the line's top, held at or below clipY1.
    cursor[1] = std::max(clipY1, top);
    cursor[0] = cursor[2] = cursor[3] = cursor[1];
    bool seen = false;
    int32_t e = encodingOf(enc);
    int64_t index = 0;
    for (int64_t i = 0;; ++i) {
        int64_t c = decodeChar(e, text, &index, true);
        bool terminator = (c == 0);
        Placed g;
        // The terminator is placed as a space, giving the cursor a cell after the last character.
        if (place(terminator ? 32 : c, &g)) {
            if (i > 0)
                pen += g.lead;
            float gx = pen + g.dx;
            float px = round ? roundHalfUp(gx) : gx;
            // Once a glyph starts at or past the right edge, nothing more is drawn, though phase 2
            // can still follow.
            if (px >= clipX2)
                break;
            float gy = top + g.dy;
            float w = g.x2 + 1.0f - g.x1;
            float h = g.y2 + 1.0f - g.y1;
            // Vertically, the visible test needs overlap with the clip. Horizontally, a TrueType
            // face tests the advance and a bitmap face tests the glyph's width.
            bool visible = gy < clipY2 && gy + std::min(h, clipY2 - gy) >= clipY1 &&
                           (m_trueType ? px + g.advance : px + w) > clipX1;
            if (visible) {
                // Example with a clip from x = 10 to 50 and an 8-wide glyph: at px = 46 the
                // visible width is 4, so source columns x1..x1+4 are drawn. At px = 6, cutLeft is
                // 4, so columns x1+4..x1+8 are drawn at x = 10.
                float visibleW = std::min(w, clipX2 - px);
                float cutLeft = px < clipX1 ? clipX1 - px : 0.0f;
                float drawX = std::max(clipX1, px);
                float visibleH = std::min(h, clipY2 - gy);
                float cutTop = gy < clipY1 ? clipY1 - gy : 0.0f;
                float drawY = std::max(clipY1, gy);
                bool atCursor = callback && i == cursorIndex;
                if (atCursor) {
                    // The cursor's right edge is measured from the glyph's uncut left edge. On
                    // TrueType faces it uses the advance cut at clipX2, but never less than the
                    // visible width. The cursor's bottom is the line height, cut at clipY2.
                    float r = m_trueType ? std::max(std::min(g.advance, clipX2 - px), visibleW) : visibleW;
                    cursor[0] = drawX;
                    cursor[2] = drawX - cutLeft + r;
                    cursor[3] = std::min(clipY2, top + static_cast<float>(getLineHeight()));
                    callback(this, userData, 0, cursor[0], cursor[1], cursor[2], cursor[3]);
                    seen = true;
                }
                // A glyph whose visible part is empty (cut away entirely at an edge) is not
                // blitted: its source rectangle would be empty or inverted.
                if (!terminator && cutLeft < visibleW && cutTop < visibleH)
                    blitPart(g, g.x1 + cutLeft, g.y1 + cutTop, g.x1 + visibleW, g.y1 + visibleH, drawX, drawY);
                if (atCursor)
                    callback(this, userData, 1, cursor[0], cursor[1], cursor[2], cursor[3]);
            }
            pen += g.advance + spacing + g.extra;
            if (c == 32)
                pen += m_extraSpaceWidth;
        }
        if (terminator)
            break;
    }
    if (callback && seen)
        callback(this, userData, 2, cursor[0], cursor[1], cursor[2], cursor[3]);
}

bool ZTextFace::getCharExtent(const void* text, int64_t baseX, int64_t, int64_t x, int64_t index, int64_t* outX1,
                              int64_t* outX2, int64_t enc, float spacing)
{
    baseX = extentBaseI(baseX);
    float x1 = 0.0f;
    float x2 = 0.0f;
    // Results are truncated to integers. When nothing is found, both outputs fall back to baseX.
    bool found = extent(text, static_cast<float>(baseX), static_cast<float>(x), index, &x1, &x2, enc, spacing, true);
    if (outX1)
        *outX1 = found ? static_cast<int64_t>(x1) : baseX;
    if (outX2)
        *outX2 = found ? static_cast<int64_t>(x2) : baseX;
    return found;
}

bool ZTextFace::getCharExtentF(const void* text, float baseX, float, float x, int64_t index, float* outX1,
                               float* outX2, int64_t enc, float spacing)
{
    float x1 = 0.0f;
    float x2 = 0.0f;
    baseX = coordF(baseX);
    bool found = extent(text, baseX, x, index, &x1, &x2, enc, spacing, false);
    if (outX1)
        *outX1 = x1;
    if (outX2)
        *outX2 = x2;
    return found;
}

// Both outputs start at baseX, so a miss leaves them there. Passing index equal to the character
// count finds the space cell after the last character. The integer form rounds the left edge half
// up and truncates the right: pen 10.5 with advance 6.7 gives 11 and 17.
bool ZTextFace::extent(const void* text, float baseX, float x, int64_t index, float* outX1, float* outX2,
                       int64_t enc, float spacing, bool integer)
{
    *outX1 = *outX2 = baseX;
    if (!text || index < 0 || !prepare())
        return false;
    float pen = baseX + x;
    int32_t e = encodingOf(enc);
    int64_t at = 0;
    for (int64_t i = 0;; ++i) {
        int64_t c = decodeChar(e, text, &at, true);
        bool terminator = (c == 0);
        Placed g;
        if (place(terminator ? 32 : c, &g)) {
            if (i > 0)
                pen += g.lead;
            if (i == index) {
                if (integer) {
                    float left = roundHalfUp(pen);
                    *outX1 = left;
                    *outX2 = std::trunc(left + g.advance);
                } else {
                    *outX1 = pen;
                    *outX2 = pen + g.advance;
                }
                return true;
            }
            pen += g.advance + spacing + g.extra;
            if (c == 32)
                pen += m_extraSpaceWidth;
        }
        // If the character at index has no glyph, i >= index ends the search with false.
        if (terminator || i >= index)
            return false;
    }
}

int64_t ZTextFace::getCharIndexAtX(const void* text, int64_t baseX, int64_t, int64_t x, int64_t pointX, bool clamp,
                                   int64_t enc, float spacing)
{
    return indexAtX(text, static_cast<float>(extentBaseI(baseX)), static_cast<float>(x), static_cast<float>(pointX),
                    clamp, enc, spacing);
}

int64_t ZTextFace::getCharIndexAtXF(const void* text, float baseX, float, float x, float pointX, bool clamp,
                                    int64_t enc, float spacing)
{
    return indexAtX(text, coordF(baseX), x, pointX, clamp, enc, spacing);
}

int64_t ZTextFace::indexAtX(const void* text, float baseX, float x, float pointX, bool clamp, int64_t enc,
                            float spacing)
{
    float pen = baseX + x;
    // A point left of the start answers 0 when clamping. With null text, the answer is 0 when
    // clamping and -1 otherwise.
    if (pen > pointX && clamp)
        return 0;
    if (!text)
        return clamp ? 0 : -1;
    // When prepare fails, every character is skipped but still counted.
    bool ready = prepare();
    // A TrueType face lets a point in the spacing after a glyph still hit that glyph.
    float slack = (m_trueType && spacing > 0.0f) ? spacing : 0.0f;
    int32_t e = encodingOf(enc);
    int64_t at = 0;
    int64_t i = 0;
    for (;; ++i) {
        int64_t c = decodeChar(e, text, &at, true);
        if (c == 0)
            break;
        Placed g;
        if (!ready || !place(c, &g))
            continue;
        if (i > 0)
            pen += g.lead;
        float s = slack;
        if (m_trueType && c == 32 && m_extraSpaceWidth > 0.0f)
            s = m_extraSpaceWidth + slack;
        // Example with advances of 5 and spacing 1: a TrueType face gives the cells [0,6) and
        // [6,12). A bitmap face gives [0,5) and [6,11), so a point at 5.5 misses both and gets the
        // count 2 when clamping, or -1 otherwise.
        if (pen <= pointX && pointX < pen + g.advance + s)
            return i;
        pen += g.advance + spacing + g.extra;
        if (c == 32)
            pen += m_extraSpaceWidth;
    }
    Placed g;
    // After the terminator comes the space-sized cell that follows the last character.
    if (ready && place(32, &g)) {
        if (i > 0)
            pen += g.lead;
        if (pen <= pointX && pointX < pen + g.advance)
            return i;
    }
    return clamp ? i : -1;
}
