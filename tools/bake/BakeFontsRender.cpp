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

// Columns of a cell that may hold ink: its last column stays clear, and so does its first
// unless the cell starts the page's row, where nothing lies to its left to read it.
int firstInkColumn(const ZTextGlyph& g) { return g.x1 == 0 ? 0 : 1; }
int inkRoom(const ZTextGlyph& g) { return g.x2 - g.x1 - firstInkColumn(g); }

// Copies one rendered glyph into its cell: within the columns above, above the last row.
bool placeGlyph(const BakeFontPage& page, const ZTextGlyph& g, const FT_GlyphSlot slot, std::vector<uint8_t>* rgba)
{
    const FT_Bitmap& bm = slot->bitmap;
    int innerW = g.x2 - g.x1, innerH = g.y2 - g.y1;
    int w = (int)bm.width, h = (int)bm.rows;
    if (w == 0 || h == 0)
        return true;
    // Keep the left bearing where the cell has room for it.
    const int first = firstInkColumn(g);
    int dx = slot->bitmap_left < first ? first : slot->bitmap_left;
    if (dx + w > innerW)
        dx = innerW - w;
    int dy = page.baseline - slot->bitmap_top;
    // A cell shorter than the baseline holds a raised mark (quotes, the degree sign): lift it
    // into the cell rather than cut it.
    if (innerH < page.baseline && dy + h > innerH)
        dy = innerH - h;
    if (dx < first || dy < 0 || dy + h > innerH || g.x2 >= page.width || g.y2 >= page.height) {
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

// Renders the shape; a glyph wider than its cell's room is rendered again, narrowed to fit
// (a tight cell loses a column of width rather than bleeding into its neighbour).
bool renderGlyph(FT_Face face, uint32_t shape, const ZTextGlyph& g)
{
    FT_Set_Transform(face, nullptr, nullptr);
    if (FT_Load_Char(face, (FT_ULong)shape, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
        return false;
    const int w = (int)face->glyph->bitmap.width, room = inkRoom(g);
    for (int narrower = 0; w > room && room > 0 && narrower < 4; ++narrower) {
        // Anti-aliasing may spill into one more column than the scale promises: shrink by
        // a little more on each try.
        FT_Matrix m = {(FT_Fixed)(65536.0 * (room - 0.35 - 0.25 * narrower) / w), 0, 0, 0x10000};
        FT_Set_Transform(face, &m, nullptr);
        if (FT_Load_Char(face, (FT_ULong)shape, FT_LOAD_RENDER | FT_LOAD_TARGET_LIGHT) != 0)
            return false;
        if ((int)face->glyph->bitmap.width <= room)
            break;
    }
    return true;
}

// A scaled, filtered draw of a cell (x1..x2 by y1..y2) also reads the texels around it
// (x1 - 1..x2 + 1 by y1 - 1..y2 + 1): that ring, and the cell's own last column and row,
// must be clear of any ink.
bool ringsClear(const BakeFontPage& page, const ZTextGlyph* table, const std::vector<uint8_t>& rgba)
{
    for (int i = 0; table[i].code != 0; ++i) {
        const ZTextGlyph& g = table[i];
        for (int y = g.y1 - 1; y <= g.y2 + 1; ++y)
            for (int x = g.x1 - 1; x <= g.x2 + 1; ++x) {
                bool inside = x >= g.x1 && x < g.x2 && y >= g.y1 && y < g.y2;
                if (inside || x < 0 || y < 0 || x >= page.width || y >= page.height)
                    continue;
                if (rgba[((size_t)y * page.width + x) * 4 + 3] != 0) {
                    fprintf(stderr, "bake: ink at %d,%d, on or beside the cell of glyph %ld\n", x, y, (long)g.code);
                    return false;
                }
            }
    }
    return true;
}

}  // namespace

uint32_t bakeFontShapeOf(int pageIndex, uint32_t code)
{
    return pageIndex == FB_FONT_TRICK && code == '^' ? 0xB0u : code;
}

bool bakeRenderFontPage(const BakeFontPage& page, int pageIndex, const ZTextGlyph* table, std::vector<uint8_t>* rgba)
{
    // The ink's colour everywhere, coverage as alpha: filtering at glyph edges never blends
    // in another colour.
    rgba->assign((size_t)page.width * page.height * 4, page.ink);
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
        const bool sized = ok;
        // Every glyph is tried, so one bake reports every cell that does not fit.
        for (int i = 0; sized && table[i].code != 0; ++i) {
            bool drawn = false;  // a rectangle shared with an earlier record holds that glyph
            for (int j = 0; j < i && !drawn; ++j)
                drawn = sameCell(table[i], table[j]);
            if (drawn)
                continue;
            const uint32_t shape = bakeFontShapeOf(pageIndex, (uint32_t)table[i].code);
            if (!renderGlyph(face, shape, table[i])) {
                fprintf(stderr, "bake: %s has no glyph %ld\n", page.face, (long)shape);
                ok = false;
                continue;
            }
            ok = placeGlyph(page, table[i], face->glyph, rgba) && ok;
        }
        ok = ok && ringsClear(page, table, *rgba);
        FT_Done_Face(face);
    }
    FT_Done_FreeType(lib);
    return ok;
}
