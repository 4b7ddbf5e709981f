// FB_TrueTypeFonts: three fonts of two files, the fourth entry sharing the first.
#include "FB_TrueTypeFonts.h"

#include "FB_Paths.h"
#include "FB_TrueTypeFont.h"

namespace {

// One row per font that is actually loaded: a file name in the fonts folder, a size in points and
// a spacing in pixels.
struct FontRow {
    const char* file;
    int32_t points;
    float spacing;
};

const int32_t OWN_FONTS = 3;
const FontRow FONT_ROWS[OWN_FONTS] = {
    {"vbold.ttf", 24, -1.0f},
    {"v.ttf", 20, 0.0f},
    {"v.ttf", 14, 0.0f},
};

// Made by the first instance() call and deleted by destroyInstance. A later instance() call builds
// and loads a fresh set.
FB_TrueTypeFonts* g_set = nullptr;

} // namespace

FB_TrueTypeFonts* FB_TrueTypeFonts::instance()
{
    if (!g_set)
        g_set = new FB_TrueTypeFonts();
    return g_set;
}

void FB_TrueTypeFonts::destroyInstance()
{
    delete g_set;
    g_set = nullptr;
}

FB_TrueTypeFonts::FB_TrueTypeFonts()
{
    for (int32_t index = 0; index < OWN_FONTS; ++index) {
        FB_TrueTypeFont* font = new FB_TrueTypeFont();
        font->loadTrueType(FB_Paths::getFontsFolder() + FONT_ROWS[index].file, FONT_ROWS[index].spacing);
        font->setHeightPt(FONT_ROWS[index].points);
        // Every font starts black and fully opaque; callers set other colours themselves.
        font->setColour(0, 0, 0, 1);
        m_fonts[index] = font;
    }
    // No fourth font is loaded: the title entry is the button font pointer, so it is vbold.ttf at
    // 24 points with spacing -1.
    m_fonts[FB_TTFONT_TITLE] = m_fonts[FB_TTFONT_BUTTON];
}

FB_TrueTypeFonts::~FB_TrueTypeFonts()
{
    // Entry 3 shares entry 0's font and is not deleted twice.
    for (int32_t index = 0; index < OWN_FONTS; ++index)
        delete m_fonts[index];
}

FB_TrueTypeFont* FB_TrueTypeFonts::getFont(int32_t index) const
{
    // 4 is the size of m_fonts, so index 3 answers the font shared with index 0.
    return index >= 0 && index < 4 ? m_fonts[index] : nullptr;
}
