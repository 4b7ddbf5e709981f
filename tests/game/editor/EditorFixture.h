// The setting of the editor tests: the level fixture (private folders, the start-up world, fake
// hooks), the widget stage (a mouse and keys through the engine's input module, recording
// pictures and fonts, a fixed-step clock) and one editor, entered. Helpers drive the editor
// frame by frame as the shell does: mouse snapshot, then the editor's update.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "FB_EntityGrid.h"
#include "FB_LevelEditor.h"
#include "ZInput.h"
#include "game/framework/widgets/WidgetFixture.h"
#include "game/world/level/FB_LevelFixture.h"

namespace editortest {

// Screen points of the editor's controls.
inline int32_t rowY(int32_t row) { return 360 + 17 * row + 7; }
const int32_t ROW_X = 700;
const int32_t SHOW_X = 670;

class EditorFixture : public fblevel::LevelFixture {
protected:
    EditorFixture() : LevelFixture(FB_Modules::ENTITY_GRID) {}

    void SetUp() override
    {
        fblevel::LevelFixture::SetUp();
        if (HasFatalFailure())
            return;
        stage.reset(new widgettest::Stage(20));
        editor.reset(new FB_LevelEditor);
        editor->enter();
    }
    void TearDown() override
    {
        editor.reset();
        stage.reset();
        fblevel::LevelFixture::TearDown();
    }

    // One frame with the mouse at (x, y) and the left button as given.
    void step(int32_t x, int32_t y, bool down)
    {
        stage->frame(x, y, down);
        editor->update();
    }
    // Press and release at one point (two frames).
    void click(int32_t x, int32_t y)
    {
        step(x, y, true);
        step(x, y, false);
    }
    void chooseRow(int32_t row) { click(ROW_X, rowY(row)); }
    // Types text into the focused field, one key press and release per character.
    void type(const std::string& text)
    {
        for (char c : text) {
            int32_t key = Z_KEY_NONE;
            if (c >= '0' && c <= '9')
                key = Z_KEY_0 + (c - '0');
            else if (c >= 'a' && c <= 'z')
                key = Z_KEY_A + (c - 'a');
            else if (c == '.')
                key = Z_KEY_PERIOD;
            else if (c == ' ')
                key = Z_KEY_SPACE;
            ZInput::setKeyState(key, true);
            step(lastX, lastY, false);
            ZInput::setKeyState(key, false);
            step(lastX, lastY, false);
        }
    }
    // Clicks into a field (giving it the focus), empties it with backspaces and types text.
    void fill(int32_t x, int32_t y, const std::string& text, int32_t erase = 12)
    {
        click(x, y);
        lastX = x;
        lastY = y;
        for (int32_t i = 0; i < erase; ++i) {
            ZInput::setKeyState(Z_KEY_BACKSPACE, true);
            step(x, y, false);
            ZInput::setKeyState(Z_KEY_BACKSPACE, false);
            step(x, y, false);
        }
        type(text);
    }

    std::unique_ptr<widgettest::Stage> stage;
    std::unique_ptr<FB_LevelEditor> editor;
    int32_t lastX = 400, lastY = 300;
};

} // namespace editortest
