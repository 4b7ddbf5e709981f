// FB_Fonts: the bitmap font list and its line heights.
#include "FB_Fonts.h"

#include <string>
#include <vector>

#include "FB_Paths.h"
#include "ZText.h"

namespace {

// The two lists are filled in step, so entry i of each belongs to font index i. Both are empty
// before init and after shutdown, which is why the getters then answer null and 0.
std::vector<ZText*> g_fonts;
std::vector<int32_t> g_lineHeights;

bool validIndex(int32_t index, size_t size) { return index >= 0 && (size_t)index < size; }

} // namespace

namespace FB_Fonts {

void init()
{
    // Calling shutdown first frees any faces from an earlier init instead of leaking them.
    shutdown();
    for (int32_t index = 0; index < FB_FONT_COUNT; ++index) {
        // getRow is only asked for 0 to FB_FONT_COUNT-1, which are the indices it answers with a
        // row.
        const FB_BitmapFontRow* row = FB_FontTables::getRow(index);
        std::string path = FB_Paths::getGraphicsFolder() + row->pageName;
        g_fonts.push_back(new ZText(path.c_str(), row->table));
        g_lineHeights.push_back(row->lineHeight);
    }
}

void shutdown()
{
    for (ZText*& font : g_fonts) {
        delete font;
        font = nullptr;
    }
    g_fonts.clear();
    g_lineHeights.clear();
}

ZText* getFont(int32_t index) { return validIndex(index, g_fonts.size()) ? g_fonts[index] : nullptr; }

int32_t getLineHeight(int32_t index)
{
    return validIndex(index, g_lineHeights.size()) ? g_lineHeights[index] : 0;
}

} // namespace FB_Fonts
