// Fuzz target: the "%ztext" font description reader, and a bitmap face measuring and laying
// out text with whatever table it accepted.
#include <cstddef>
#include <cstdint>

#include "ZText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int64_t pages = 0;
    int64_t glyphs = 0;
    ZTextGlyph* table = ZText::parseFontDescription("fuzz", data, size, &pages, &glyphs);
    if (!table)
        return 0;
    ZText face;
    face.setGlyphTable(table);
    const char* text = "The quick brown fox\njumps over the lazy dog 0123456789";
    face.getStringWidth(text, -1, 1.0f, 1.0f);
    face.drawString(text, 10, 10, -1, 0.5f);
    face.drawStringRight(text, 300, 10, 0.0f);
    face.getParagraphHeight(text, 0, 120, 0, 3, 0.0f, 12.0f);
    int64_t x1 = 0, x2 = 0;
    face.getCharExtent(text, 0, 0, 0, 5, &x1, &x2, -1, 0.0f);
    face.getCharIndexAtX(text, 0, 0, 0, 40, true, -1, 0.0f);
    face.setGlyphTable(nullptr);
    delete[] table;
    return 0;
}
