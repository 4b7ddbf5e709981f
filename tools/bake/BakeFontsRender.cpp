// Bitmap font pages through FreeType (see BakeFontsRender.h).
#include "BakeFontsRender.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>

namespace {

bool sameCell(const ZTextGlyph& a, const ZTextGlyph& b)
{
    return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2;
}

// Copies one rendered glyph into the interior of its cell (x1..x2-1, y1..y2-1).
bool placeGlyph(const BakeFontPage& page, const ZTextGlyph& g, const FT_GlyphSlot slot, std::vector<uint8_t>* rgba)
{
    const FT_Bitmap& bm = slot->bitmap;
    int innerW = g.x2 - g.x1, innerH = g.y2 - g.y1;
    int w = (int)bm.width, h = (int)bm.rows;
    if (w == 0 || h == 0)
        return true;
    // Keep the left bearing where the cell has room for it; never start left of the cell.
    int dx = slot->bitmap_left < 0 ? 0 : slot->bitmap_left;
    if (dx + w > innerW)
        dx = innerW - w;
    int dy = page.baseline - slot->bitmap_top;
    if (dx < 0 || dy < 0 || dy + h > innerH || g.x2 >= page.width || g.y2 >= page.height) {
        fprintf(stderr, "bake: glyph %ld (%dx%d) does not fit its cell %d,%d-%d,%d\n", (long)g.code, w, h, g.x1, g.y1,
                g.x2, g.y2);
        return false;
    }
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t a = bm.buffer[y * bm.pitch + x];
            uint8_t* p = &(*rgba)[((size_t)(g.y1 + dy + y) * page.width + (g.x1 + dx + x)) * 4];
            if (a > p[3])
                p[3] = a;
        }
    }
    return true;
}

// The last column and row of every cell must stay clear, also of a neighbour's ink.
bool bordersBlank(const BakeFontPage& page, const ZTextGlyph* table, const std::vector<uint8_t>& rgba)
{
    for (int i = 0; table[i].code != 0; ++i) {
        const ZTextGlyph& g = table[i];
        for (int y = g.y1; y <= g.y2; ++y)
            for (int x = g.x1; x <= g.x2; ++x)
                if ((x == g.x2 || y == g.y2) && rgba[((size_t)y * page.width + x) * 4 + 3] != 0) {
                    fprintf(stderr, "bake: ink on the border of glyph %ld at %d,%d\n", (long)g.code, x, y);
                    return false;
                }
    }
    return true;
}

}  // namespace

bool bakeRenderFontPage(const BakeFontPage& page, const ZTextGlyph* table, std::vector<uint8_t>* rgba)
{
    // White everywhere, coverage as alpha: filtering at glyph edges never darkens the ink.
    rgba->assign((size_t)page.width * page.height * 4, 255);
    for (size_t i = 3; i < rgba->size(); i += 4)
        (*rgba)[i] = 0;

    FT_Library lib;
    if (FT_Init_FreeType(&lib) != 0) {
        fprintf(stderr, "bake: FreeType does not start\n");
        return false;
    }
    FT_Face face;
    bool ok = FT_New_Face(lib, page.face, 0, &face) == 0;
    if (!ok) {
        fprintf(stderr, "bake: cannot open font %s\n", page.face);
    } else {
        ok = FT_Set_Pixel_Sizes(face, 0, (FT_UInt)page.pixelSize) == 0;
        for (int i = 0; ok && table[i].code != 0; ++i) {
            bool drawn = false;  // a rectangle shared with an earlier record holds that glyph
            for (int j = 0; j < i && !drawn; ++j)
                drawn = sameCell(table[i], table[j]);
            if (drawn)
                continue;
            if (FT_Load_Char(face, (FT_ULong)table[i].code, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0) {
                fprintf(stderr, "bake: %s has no glyph %ld\n", page.face, (long)table[i].code);
                ok = false;
                break;
            }
            ok = placeGlyph(page, table[i], face->glyph, rgba);
        }
        ok = ok && bordersBlank(page, table, *rgba);
        FT_Done_Face(face);
    }
    FT_Done_FreeType(lib);
    return ok;
}
