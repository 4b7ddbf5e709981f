// FB_Themes: the theme table and the current theme.
#include "FB_Themes.h"

#include <string>

#include "FB_SpriteBank.h"

namespace {

// The sheet each slot loads into, in the column order of THEME_FILES; a row's file at index i goes
// to SLOT_SHEETS[i].
const int32_t SLOT_SHEETS[FB_Themes::SLOT_COUNT] = {
    FB_SHEET_WATER, FB_SHEET_ISLANDSAND, FB_SHEET_SKY,  FB_SHEET_ROCK,
    FB_SHEET_WATERDROP, FB_SHEET_CORAL, FB_SHEET_ORNAMENTS,
};

// One row per theme and one picture file per slot; several rows repeat a file, such as rock.png in
// themes 0 and 1.
const char* const THEME_FILES[FB_Themes::THEME_COUNT][FB_Themes::SLOT_COUNT] = {
    {"water1.png", "islandsand.png", "watersky.png", "rock.png", "waterdrop.png", "coral.png", "ornaments.png"},
    {"sunsetwater1.png", "sunsetislandsand.png", "sunsetwatersky.png", "rock.png", "waterdrop.png", "coral.png",
     "ornaments.png"},
    {"water1.png", "snowislandsand.png", "snowwatersky.png", "snowrock.png", "waterdrop.png", "snowcoral.png",
     "snowornaments.png"},
    {"volcanowater1.png", "volcanoislandsand.png", "volcanowatersky.png", "volcanorock.png", "volcanowaterdrop.png",
     "volcanocoral.png", "volcanoornaments.png"},
    {"alienwater1.png", "alienislandsand.png", "alienwatersky.png", "alienrock.png", "alienwaterdrop.png",
     "aliencoral.png", "alienornaments.png"},
};

const int32_t START_THEME = 4;

// -1 until the first selection, so that first selectTheme call never equals it and always loads.
int32_t g_current = -1;
std::string g_table[FB_Themes::THEME_COUNT][FB_Themes::SLOT_COUNT];

} // namespace

namespace FB_Themes {

void init()
{
    // Reset so that a repeated init still loads theme 4, even when theme 4 was already current.
    g_current = -1;
    for (int32_t theme = 0; theme < THEME_COUNT; ++theme) {
        for (int32_t slot = 0; slot < SLOT_COUNT; ++slot)
            g_table[theme][slot] = THEME_FILES[theme][slot];
    }
    selectTheme(START_THEME);
}

void selectTheme(int32_t index)
{
    // An out-of-range index falls back to theme 0 instead of being refused.
    if (index < 0 || index >= THEME_COUNT)
        index = 0;
    int32_t previous = g_current;
    g_current = index;
    // The current theme is recorded first; only reloading is skipped.
    if (index == previous)
        return;
    for (int32_t slot = 0; slot < SLOT_COUNT; ++slot)
        FB_SpriteBank::replace(SLOT_SHEETS[slot], g_table[index][slot]);
}

// From theme 4: (4 + 1) % 5 = 0; before init, -1 gives theme 0.
void nextTheme() { selectTheme((g_current + 1) % THEME_COUNT); }

int32_t getTheme() { return g_current; }

void shutdown() {}

} // namespace FB_Themes
