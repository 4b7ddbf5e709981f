// Small fixtures of the text tests: a monospace bitmap face whose glyph cells lie on a grid
// of one recording page, so every blit can be read back as a character and a position.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "RecordingGraphic.h"
#include "ZText.h"
#include "ZTextFace.h"

namespace textfixtures {

inline ZGraphic* makeRecordingGraphic() { return new RecordingGraphic; }

// Installs the recording picture maker for the lifetime of a test.
struct RecordingPictures {
    RecordingPictures() { ZTextFace::setPictureMaker(makeRecordingGraphic); }
    ~RecordingPictures() { ZTextFace::setPictureMaker(nullptr); }
};

// Cells of CELL_W x CELL_H on a 16-column grid, one per code 32-126, plus the extra codes.
struct MonoTable {
    static constexpr int CELL_W = 8;
    static constexpr int CELL_H = 10;
    std::vector<ZTextGlyph> glyphs;

    explicit MonoTable(int advance = CELL_W, std::vector<int64_t> extra = {})
    {
        std::vector<int64_t> codes;
        for (int64_t c = 32; c <= 126; ++c)
            codes.push_back(c);
        codes.insert(codes.end(), extra.begin(), extra.end());
        for (size_t i = 0; i < codes.size(); ++i) {
            ZTextGlyph g = {};
            g.code = codes[i];
            g.x1 = static_cast<int16_t>((i % 16) * CELL_W);
            g.y1 = static_cast<int16_t>((i / 16) * CELL_H);
            g.x2 = static_cast<int16_t>(g.x1 + CELL_W - 1);
            g.y2 = static_cast<int16_t>(g.y1 + CELL_H - 1);
            g.advance = static_cast<int16_t>(advance);
            g.height = CELL_H;
            glyphs.push_back(g);
        }
        glyphs.push_back(ZTextGlyph{});
    }

    // The code whose cell a blit's source starts in (cut blits start inside their cell).
    int64_t codeAt(float sx, float sy) const
    {
        int col = static_cast<int>(sx) / CELL_W;
        int row = static_cast<int>(sy) / CELL_H;
        size_t i = static_cast<size_t>(row * 16 + col);
        return i + 1 < glyphs.size() ? glyphs[i].code : -1;
    }
};

// A face over a MonoTable with one recording page.
struct MonoFace {
    RecordingPictures pictures;
    MonoTable table;
    ZText* face;
    RecordingGraphic* page;

    explicit MonoFace(int advance = MonoTable::CELL_W, std::vector<int64_t> extra = {})
        : table(advance, extra)
    {
        face = new ZText("mono.png", table.glyphs.data());
        page = static_cast<RecordingGraphic*>(face->getPageGraphic(0));
    }
    ~MonoFace() { delete face; }

    // The drawn text, one string per distinct line top, in drawing order.
    std::vector<std::string> lines() const
    {
        std::vector<std::string> out;
        float lastY = -1e9f;
        for (const RecordedBlit& b : page->blits) {
            if (out.empty() || b.y != lastY) {
                out.emplace_back();
                lastY = b.y;
            }
            int64_t c = table.codeAt(b.sx1, b.sy1);
            out.back() += c >= 32 && c < 127 ? static_cast<char>(c) : '?';
        }
        return out;
    }
};

} // namespace textfixtures
