// Writes the fonts: the two TrueType faces into f/ and the four bitmap font pages into
// graphics/, where the game loads them, each rendered into the cells of its glyph table.
#include "Bake.h"
#include "BakeFontsRender.h"
#include "FB_FontTables.h"

#include <cstdio>
#include <vector>

namespace {

// Debian's fonts-dejavu-core, installed by the set-up script.
const char* const kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// How each bitmap font is drawn, by font index; sizes and baselines fit the tables' cells.
// The game draws every font in white, so the ink is the text's colour: the widget font writes
// on the light fills of fields, buttons, dialogs and tooltips and is dark, the others write
// on dark menus and the level and are white.
const BakeFontPage kPages[FB_FONT_COUNT] = {
    {kSans, 10, 12, 256, 128, 0},        // widget captions
    {kSansBold, 10, 12, 256, 128, 255},  // menus: same table, heavier ink
    {kSans, 16, 14, 128, 128, 255},      // HUD
    {kSansBold, 21, 17, 256, 128, 255},  // trick names, capitals
};

bool readFile(const char* path, std::vector<uint8_t>* out)
{
    FILE* f = fopen(path, "rb");
    if (!f) {
        fprintf(stderr, "bake: cannot read %s\n", path);
        return false;
    }
    out->clear();
    uint8_t buf[65536];
    size_t n;
    while ((n = fread(buf, 1, sizeof(buf), f)) > 0)
        out->insert(out->end(), buf, buf + n);
    bool ok = !ferror(f);
    fclose(f);
    if (!ok)
        fprintf(stderr, "bake: cannot read %s\n", path);
    return ok;
}

bool copyFace(const char* from, const char* dir, const char* name)
{
    char path[4096];
    std::vector<uint8_t> bytes;
    return bakeJoinPath(path, sizeof(path), dir, name) && readFile(from, &bytes) &&
           bakeWriteFile(path, bytes.data(), bytes.size());
}

}  // namespace

bool bakeFonts(const char* dataDir)
{
    char fonts[4096], graphics[4096];
    if (!bakeJoinPath(fonts, sizeof(fonts), dataDir, "f") || !bakeMakeDirs(fonts) ||
        !bakeJoinPath(graphics, sizeof(graphics), dataDir, "graphics") || !bakeMakeDirs(graphics))
        return false;
    if (!copyFace(kSansBold, fonts, "vbold.ttf") || !copyFace(kSans, fonts, "v.ttf"))
        return false;
    for (int i = 0; i < FB_FONT_COUNT; ++i) {
        const FB_BitmapFontRow* row = FB_FontTables::getRow(i);
        std::vector<uint8_t> rgba;
        char path[4096];
        if (!bakeRenderFontPage(kPages[i], i, row->table, &rgba) ||
            !bakeJoinPath(path, sizeof(path), graphics, row->pageName) ||
            !bakeWritePNG(path, kPages[i].width, kPages[i].height, rgba.data(), (size_t)kPages[i].width * 4)) {
            fprintf(stderr, "bake: font page %s failed\n", row->pageName);
            return false;
        }
    }
    return true;
}
