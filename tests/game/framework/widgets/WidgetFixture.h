// Test doubles of the widget tests: a picture that records primitives and blits, a mouse
// driven through the engine's input module on a display-less window, a fixed-step clock, the
// game's bitmap fonts on recording pages, and small sprites whose frames draw into recording
// pictures. A frame script sets the mouse, then runs one frame (clock tick and mouse poll).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "FB_Fonts.h"
#include "FB_FontTables.h"
#include "FB_GameScreen.h"
#include "FB_Mouse.h"
#include "FB_Sprite.h"
#include "FB_SpriteSheet.h"
#include "FB_Tooltip.h"
#include "ZInput.h"
#include "ZText.h"
#include "engine/RecordingGraphic.h"
#include "engine/window/FakeWindow.h"
#include "game/framework/shell/ShellClock.h"

namespace widgettest {

// One recorded call: 'F' fillRect, 'L' drawLine, 'B' a blit (x1..y2 the destination corner and
// the source size), 'C' a colour change.
struct Op {
    char kind;
    float x1, y1, x2, y2;
    float r, g, b, a;
};

// Records the primitives and the integer blits the widgets and sprite sheets use. A picture
// "loads" any file at the size set in nextWidth/nextHeight, so sheets can cut frames.
class RecordingPicture : public RecordingGraphic {
public:
    std::vector<Op> ops;
    static inline int64_t nextWidth = 0, nextHeight = 0;
    // The picture made last, for widgets that keep their sheet to themselves.
    static inline RecordingPicture* last = nullptr;

    RecordingPicture()
    {
        loadedWidth = nextWidth;
        loadedHeight = nextHeight;
        last = this;
    }
    ~RecordingPicture() override
    {
        if (last == this)
            last = nullptr;
    }
    bool loadPicture(const char*, bool, bool, bool, int64_t, const ZTextureSplice*) override
    {
        return loadedWidth > 0;
    }
    void fillRect(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override
    {
        ops.push_back({'F', x1, y1, x2, y2, r, g, b, a});
    }
    void drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override
    {
        ops.push_back({'L', x1, y1, x2, y2, r, g, b, a});
    }
    void blitAlphaRect(float sx1, float sy1, float sx2, float sy2, int16_t x, int16_t y, bool, bool) override
    {
        ops.push_back({'B', (float)x, (float)y, sx2 - sx1, sy2 - sy1, colour[0], colour[1], colour[2], 1.0f});
    }
    void blitAlphaRectFx(float sx1, float sy1, float sx2, float sy2, int16_t x, int16_t y, float, float,
                         float alpha, bool, bool, float, float) override
    {
        ops.push_back({'B', (float)x, (float)y, sx2 - sx1, sy2 - sy1, colour[0], colour[1], colour[2], alpha});
    }
    void setBlitColour(float r, float g, float b, float a) override
    {
        RecordingGraphic::setBlitColour(r, g, b, a);
        ops.push_back({'C', 0, 0, 0, 0, r, g, b, a});
    }
    std::vector<Op> only(char kind) const
    {
        std::vector<Op> out;
        for (const Op& op : ops)
            if (op.kind == kind)
                out.push_back(op);
        return out;
    }
};

inline ZGraphic* makeRecordingPicture() { return new RecordingPicture; }

// The text drawn on a bitmap face with a table from FB_FontTables, one string per line top.
inline std::vector<std::string> drawnLines(ZText* face, const ZTextGlyph* table)
{
    std::vector<std::string> out;
    RecordingGraphic* page = static_cast<RecordingGraphic*>(face->getPageGraphic(0));
    float lastY = -1e9f;
    for (const RecordedBlit& b : page->blits) {
        if (out.empty() || b.y != lastY) {
            out.emplace_back();
            lastY = b.y;
        }
        char c = '?';
        for (const ZTextGlyph* g = table; g->code != 0; ++g)
            if (g->x1 == (int16_t)b.sx1 && g->y1 == (int16_t)b.sy1) {
                c = (char)g->code;
                break;
            }
        out.back() += c;
    }
    page->blits.clear();
    return out;
}

// Everything a widget reaches in the shell, on doubles: mouse, clock, primitive picture,
// fonts on recording pages, the tooltip.
class Stage {
public:
    explicit Stage(uint64_t frameMs = 20) : clock(frameMs)
    {
        ZInput::init(&window, nullptr, 0, 0, true, 0, 0, 1.0f);
        ZTextFace::setPictureMaker(makeRecordingPicture);
        FB_SpriteSheet::setPictureMaker(makeRecordingPicture);
        FB_Fonts::init();
        FB_Tooltip::init();
        setPrimitiveGraphic(&primitive);
        move(0, 0, false);
        FB_Mouse::poll();
    }
    ~Stage()
    {
        ZInput::setButtonState(1, false);
        for (int key = 0; key < 256; ++key)
            ZInput::setKeyState(key, false);
        setPrimitiveGraphic(nullptr);
        FB_Tooltip::init();
        FB_Fonts::shutdown();
        FB_SpriteSheet::setPictureMaker(nullptr);
        ZTextFace::setPictureMaker(nullptr);
        ZInput::release();
    }
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    static void move(int32_t x, int32_t y, bool leftDown)
    {
        ZInput::setMousePosition(x, y);
        ZInput::setButtonState(1, leftDown);
    }
    // The next frame with the mouse at (x, y): ticks the clock and takes the mouse snapshot,
    // and resets the cursor as the shell does.
    void frame(int32_t x, int32_t y, bool leftDown)
    {
        move(x, y, leftDown);
        clock.frame();
        FB_Mouse::poll();
        FB_Mouse::setArrowCursor();
    }

    // The text drawn with a game font since the last call.
    std::vector<std::string> text(int32_t font)
    {
        return drawnLines(FB_Fonts::getFont(font), FB_FontTables::getRow(font)->table);
    }

    FakeWindow window;
    ShellClock clock;
    RecordingPicture primitive;
};

// A sheet of one recording picture with frames of the given sizes side by side, and a sprite
// over all of them with one single-step animation per frame (animation i shows frame i).
class TestSprite {
public:
    explicit TestSprite(std::vector<std::pair<int32_t, int32_t>> sizes)
    {
        int32_t width = 0, height = 0;
        for (auto& s : sizes) {
            width += s.first;
            height = s.second > height ? s.second : height;
        }
        RecordingPicture::nextWidth = width;
        RecordingPicture::nextHeight = height;
        sheet = new FB_SpriteSheet(true, true);
        RecordingPicture::nextWidth = RecordingPicture::nextHeight = 0;
        int32_t left = 0;
        for (size_t i = 0; i < sizes.size(); ++i) {
            sheet->addFrame(left, 0, left + sizes[i].first, sizes[i].second);
            left += sizes[i].first;
            sprite.addFrame(sheet, (int32_t)i);
            sprite.addAnimation(1.0);
            sprite.getLastAnimation()->addStep((int32_t)i, false, false, 1.0);
            sprite.getLastAnimation()->normalizeWeights();
        }
        sprite.setAnimation(0);
    }
    ~TestSprite() { delete sheet; }
    RecordingPicture* picture() const { return static_cast<RecordingPicture*>(sheet->getPicture()); }

    FB_SpriteSheet* sheet;
    FB_Sprite sprite;
};

// A button's mouse flags as a short text, in this order: H hover, P pressed look, A armed,
// C clicked.
inline std::string buttonFlags(bool hover, bool pressedLook, bool armed, bool clicked)
{
    std::string s;
    if (hover)
        s += 'H';
    if (pressedLook)
        s += 'P';
    if (armed)
        s += 'A';
    if (clicked)
        s += 'C';
    return s;
}

} // namespace widgettest
