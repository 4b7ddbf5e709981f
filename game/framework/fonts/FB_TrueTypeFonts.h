// FB_TrueTypeFonts: the TrueType fonts by index, one set made on first use and kept for the
// run. Index 3 (the title font) is the same object as index 0: changing one changes the other.
#pragma once

#include <cstdint>

class FB_TrueTypeFont;

enum {
    FB_TTFONT_BUTTON = 0,
    FB_TTFONT_TEXT = 1,
    FB_TTFONT_SMALL = 2,
    FB_TTFONT_TITLE = 3
};

class FB_TrueTypeFonts {
public:
    // The set; the first call loads the three fonts from the fonts folder.
    static FB_TrueTypeFonts* instance();
    static void destroyInstance();

    // The font of an index 0-3; null for any other index.
    FB_TrueTypeFont* getFont(int32_t index) const;

private:
    FB_TrueTypeFonts();
    ~FB_TrueTypeFonts();
    FB_TrueTypeFonts(const FB_TrueTypeFonts&) = delete;
    FB_TrueTypeFonts& operator=(const FB_TrueTypeFonts&) = delete;

    FB_TrueTypeFont* m_fonts[4] = {nullptr, nullptr, nullptr, nullptr};
};
