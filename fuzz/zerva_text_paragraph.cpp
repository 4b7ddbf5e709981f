// Fuzz target: the paragraph engine over a monospace bitmap face. The first bytes choose the
// style, the box and the cursor; the rest is UTF-8 text. Every mode runs on the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "ZText.h"

namespace {

std::vector<ZTextGlyph> makeTable()
{
    std::vector<ZTextGlyph> table;
    for (int64_t c = 32; c < 0x3000; c += (c < 0x180 ? 1 : 37)) {
        ZTextGlyph g = {};
        g.code = c;
        g.x2 = 6;
        g.y2 = 9;
        g.advance = static_cast<int16_t>(4 + c % 5);
        g.height = 10;
        table.push_back(g);
    }
    table.push_back(ZTextGlyph{});
    return table;
}

int s_phase = -1;

void checkPhases(ZTextFace*, void*, int64_t phase, float, float, float, float)
{
    // A cursor belongs to one line only: phases 0, 1, 2 once each, in order.
    if (phase != s_phase + 1)
        std::abort();
    s_phase = static_cast<int>(phase);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 6 || size > 16384)
        return 0;
    static std::vector<ZTextGlyph> table = makeTable();
    static ZText face;
    face.setGlyphTable(table.data());
    const int64_t style = data[0] % 6;
    const int64_t width = data[1];
    const int64_t height = data[2];
    const int64_t cursor = data[3] % 64;
    const int64_t scroll = static_cast<int8_t>(data[4]);
    face.setLineSpacing(static_cast<float>(data[5] % 7));
    std::vector<char> text(data + 6, data + size);
    text.push_back(0);
    const void* t = text.data();
    for (int64_t mode = 0; mode <= 5; ++mode) {
        int64_t index = cursor;
        float rect[4] = {static_cast<float>(width / 2), static_cast<float>(height / 3), 0.0f, 0.0f};
        bool found = false;
        s_phase = -1;
        ZTextFace::layoutParagraph(&face, Z_TEXT_ENCODING_UTF8, t, style, scroll, -scroll, 0.0f, 0.0f,
                                   static_cast<float>(width), static_cast<float>(height), 0.5f, 10.0f, 2.0f, mode,
                                   &index, checkPhases, nullptr, rect, &found);
    }
    face.getParagraphHeight(t, 0, width, 0, style, 0.0f, -1.0f);
    s_phase = -1;
    face.drawParagraphWithCursor(t, 5, 5, 5 + width, 5 + height, style, scroll, 0, cursor, checkPhases, nullptr, 1.0f,
                                 -1.0f);
    return 0;
}
