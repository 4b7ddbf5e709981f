// Renders a bitmap font page from a TrueType face into the cells of a glyph table: ink of one
// colour with the glyph's coverage as alpha, each glyph near its cell's left edge on a fixed
// baseline. Nothing may bleed when the game scales a page with linear filtering: ink stays off
// a cell's first and last column and row, and off the one-pixel ring around every other cell,
// which a scaled draw of that cell samples. A glyph whose ink breaks this is an error, so a
// table and its page can never silently disagree.
#pragma once

#include "FB_FontTables.h"

#include <cstdint>
#include <vector>

struct BakeFontPage {
    const char* face;   // TrueType file
    int pixelSize;      // FreeType pixel size of the glyphs
    int baseline;       // rows from a cell's top to the baseline
    int width, height;  // page size in pixels
    uint8_t ink;        // grey level of the glyphs (and of the clear texels around them)
};

// The character whose shape fills the cell of `code`: the trick font writes degrees as '^'
// and shows a degree sign there.
uint32_t bakeFontShapeOf(int pageIndex, uint32_t code);

// Fills `rgba` (width x height x 4, rows top to bottom). False, with one line on stderr, when
// the face cannot be opened or a glyph does not fit its cell.
bool bakeRenderFontPage(const BakeFontPage& page, int pageIndex, const ZTextGlyph* table, std::vector<uint8_t>* rgba);
