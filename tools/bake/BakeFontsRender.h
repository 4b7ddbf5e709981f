// Renders a bitmap font page from a TrueType face into the cells of a glyph table: white ink
// with the glyph's coverage as alpha, each glyph at its cell's left edge on a fixed baseline,
// and the cell's last column and row left blank. A glyph whose ink does not fit inside its
// cell is an error, so a table and its page can never silently disagree.
#pragma once

#include "FB_FontTables.h"

#include <cstdint>
#include <vector>

struct BakeFontPage {
    const char* face;   // TrueType file
    int pixelSize;      // FreeType pixel size of the glyphs
    int baseline;       // rows from a cell's top to the baseline
    int width, height;  // page size in pixels
};

// Fills `rgba` (width x height x 4, rows top to bottom). False, with one line on stderr, when
// the face cannot be opened or a glyph does not fit its cell.
bool bakeRenderFontPage(const BakeFontPage& page, const ZTextGlyph* table, std::vector<uint8_t>* rgba);
