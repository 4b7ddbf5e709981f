// FB_TextBox and FB_TrueTypeTextBox: the shared line breaking and the line-by-line draw.
#include "FB_TextBox.h"

#include "FB_TrueTypeFont.h"
#include "ZTextFace.h"

namespace {

// Breaks text into lines no wider than width. measure(a, b) is the width of the characters
// from a up to b; newlineEndsAfter puts a fitting newline at the end of its own line instead
// of the start of the next. The last character is never measured.
template <typename Measure>
std::vector<int32_t> breakLines(const std::string& text, int32_t width, bool newlineEndsAfter, Measure measure)
{
    std::vector<int32_t> ends;
    const int32_t length = (int32_t)text.size();
    int32_t lineStart = 0;
    int32_t lastFit = 0;
    int32_t i = 0;
    while (i < length) {
        const char c = text[(size_t)i];
        if (c != ' ' && c != '\n' && i != length - 1) {
            ++i;
            continue;
        }
        if (measure(lineStart, i) > width) {
            // Back to just after the last candidate that fitted; lineStart only grows, so
            // the scan always ends.
            i = lastFit + 1;
            ends.push_back(i);
            lineStart = i;
        } else if (c == '\n') {
            const int32_t end = newlineEndsAfter ? i + 1 : i;
            lineStart = end;
            ends.push_back(end);
        }
        lastFit = i;
        ++i;
    }
    ends.push_back(length);
    return ends;
}

} // namespace

std::string trimLeadingSpaces(const std::string& text)
{
    size_t first = 0;
    while (first < text.size() && text[first] == ' ')
        ++first;
    return text.substr(first);
}

FB_TextBox::FB_TextBox(const std::string& text_, int32_t x_, int32_t y_, int32_t width_, int32_t lineSpacing_,
                       ZTextFace* font_, int32_t spacing_)
    : text(text_), x(x_), y(y_), width(width_), lineSpacing(lineSpacing_), font(font_), spacing(spacing_)
{
    std::string part;
    lineEnds = breakLines(text, width, false, [&](int32_t a, int32_t b) {
        if (!font)
            return 0;
        part.assign(text, (size_t)a, (size_t)(b - a));
        return (int32_t)font->getStringWidth(part.c_str(), -1, (float)spacing, 1.0f);
    });
}

FB_TextBox::~FB_TextBox() {}

void FB_TextBox::draw()
{
    if (!font)
        return;
    int32_t start = 0;
    for (size_t n = 0; n < lineEnds.size(); ++n) {
        const int32_t end = lineEnds[n];
        const std::string line = trimLeadingSpaces(text.substr((size_t)start, (size_t)(end - start)));
        font->drawString(line.c_str(), x, y + (int32_t)n * lineSpacing, -1, (float)spacing);
        start = end;
    }
}

FB_TrueTypeTextBox::FB_TrueTypeTextBox(const std::string& text_, int32_t x_, int32_t y_, int32_t width_,
                                       int32_t lineSpacing_, FB_TrueTypeFont* ttFont_)
    : text(text_), x(x_), y(y_), width(width_), lineSpacing(lineSpacing_), ttFont(ttFont_)
{
    std::string part;
    lineEnds = breakLines(text, width, true, [&](int32_t a, int32_t b) {
        if (!ttFont)
            return 0;
        part.assign(text, (size_t)a, (size_t)(b - a));
        return (int32_t)ttFont->getTextWidth(part);
    });
}

FB_TrueTypeTextBox::~FB_TrueTypeTextBox() {}

void FB_TrueTypeTextBox::draw()
{
    if (!ttFont)
        return;
    int32_t start = 0;
    for (size_t n = 0; n < lineEnds.size(); ++n) {
        const int32_t end = lineEnds[n];
        const std::string line = trimLeadingSpaces(text.substr((size_t)start, (size_t)(end - start)));
        ttFont->drawText(line, x, y + (int32_t)n * lineSpacing);
        start = end;
    }
}
