// The setting of the front-end screen tests: the widget stage (mouse, clock, fonts and sprite
// sheets on recording pictures), a private base folder with the three built-in level folders
// and a user folder, a fresh results store and options, the cheats, and a state table whose
// level select and options screens are real while the other states only count their entries.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

#include "FB_EscapeKey.h"
#include "FB_GameScreen.h"
#include "FB_LevelManager.h"
#include "FB_LevelSelect.h"
#include "FB_LevelStats.h"
#include "FB_MenuButtons.h"
#include "FB_Modules.h"
#include "FB_OptionsMenu.h"
#include "FB_Options.h"
#include "FB_Paths.h"
#include "FB_Program.h"
#include "FB_ProgramState.h"
#include "FB_ProgramStates.h"
#include "TestFolder.h"
#include "ZInput.h"
#include "ZLog.h"
#include "ZMiscTools.h"
#include "game/framework/widgets/WidgetFixture.h"

namespace screentest {

// A program state that only counts its entries.
class CountingState : public FB_ProgramState {
public:
    void enter() override { ++enters; }
    void leave() override {}
    void update() override {}
    void draw() override {}
    int enters = 0;
};

// A window that records the full-screen switches it is asked for.
class SwitchWindow : public FakeWindow {
public:
    bool setFullScreen(bool on) override
    {
        switches.push_back(on);
        return true;
    }
    std::vector<bool> switches;
};

class ScreensFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.valid());
        setenv("FINBOLT_BASE", folder.path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", folder.file("prefs").c_str(), 1);
        for (const char* sub : {"data", "data/full", "data/full/levels", "data/full/stuntlevels",
                                "data/full/racelevels", "data/full/graphics", "data/full/sound",
                                "data/full/music", "data/full/f"})
            mkdir(folder.file(sub).c_str(), 0700);
        ZMiscTools::cleanupSystem();
        ZMiscTools::initSystem();
        // Every sheet "loads" as a 256 x 256 picture, so grids cut whole frames.
        widgettest::RecordingPicture::nextWidth = 256;
        widgettest::RecordingPicture::nextHeight = 256;
        FB_Modules::Setup setup;
        setup.modules = FB_Modules::FOLDERS | FB_Modules::WINDOW | FB_Modules::ESCAPE_KEY;
        setup.window = &window;
        ASSERT_TRUE(FB_Modules::start(setup));
        FB_Options::resetDefaults();
        ZLog::reset();
    }
    void TearDown() override
    {
        if (started) {
            // What the test left current is left, as at shutdown; a second leave is harmless.
            if (getCurrentState())
                FB_ProgramStates::leaveCurrent();
            EXPECT_EQ(0, FB_MenuButtons::userCount());
            FB_ProgramStates::clear();
        }
        delete levelSelect;
        delete options;
        FB_Modules::stop();
        widgettest::RecordingPicture::nextWidth = widgettest::RecordingPicture::nextHeight = 0;
        FB_Options::resetDefaults();
        ZMiscTools::cleanupSystem();
    }

    // An empty level file (listing needs no valid content) in a built-in or the custom folder.
    void addLevel(int32_t category, const std::string& fileName)
    {
        std::string dir = category == FB_CATEGORY_ACTION  ? folder.file("data/full/levels")
                          : category == FB_CATEGORY_STUNT ? folder.file("data/full/stuntlevels")
                          : category == FB_CATEGORY_RACE  ? folder.file("data/full/racelevels")
                                                          : FB_Paths::getCustomLevelsFolder();
        if (!dir.empty() && dir.back() == '/')
            dir.pop_back();
        FILE* f = std::fopen((dir + "/" + fileName).c_str(), "wb");
        ASSERT_NE(nullptr, f) << dir;
        std::fputs("not a level", f);
        std::fclose(f);
    }

    // The results store, level lists, cheats and state table, after the levels are in place.
    void start()
    {
        FB_Modules::Setup setup;
        setup.modules = FB_Modules::LEVELS | FB_Modules::RESULTS | FB_Modules::CHEATS;
        ASSERT_TRUE(FB_Modules::start(setup));
        levelSelect = new FB_LevelSelect();
        options = new FB_OptionsMenu();
        FB_ProgramStates::clear();
        FB_ProgramStates::setState(FB_STATE_GAME, &game);
        FB_ProgramStates::setState(FB_STATE_MAIN_MENU, &mainMenu);
        FB_ProgramStates::setState(FB_STATE_GAME_SELECT, &gameSelect);
        FB_ProgramStates::setState(FB_STATE_COMIC, &comic);
        FB_ProgramStates::setState(FB_STATE_LEVEL_SELECT, levelSelect);
        FB_ProgramStates::setState(FB_STATE_OPTIONS, options);
        FB_ProgramStates::setScreens(nullptr, nullptr, levelSelect, options);
        started = true;
    }

    // Makes a state current through the state machine, with its enter.
    void show(int32_t id)
    {
        requestState(id, FB_SWITCH_ENTER_ONLY);
        switchState();
    }

    // The next frame: mouse, clock, Escape held or not.
    void frame(int32_t x, int32_t y, bool down, bool escape = false)
    {
        ZInput::setKeyState(Z_KEY_ESCAPE, escape);
        stage.frame(x, y, down);
        FB_EscapeKey::update();
    }

    // A click over three frames (press, release, settle) with an update after each.
    void click(FB_ProgramState* state, int32_t x, int32_t y)
    {
        for (bool down : {false, true, false}) {
            frame(x, y, down);
            state->update();
        }
    }

    // Carries out a pending request; the state that is current afterwards.
    FB_ProgramState* switched()
    {
        if (FB_ProgramStates::isRequestPending())
            switchState();
        return getCurrentState();
    }

    widgettest::Stage stage;
    TestFolder folder;
    SwitchWindow window;
    CountingState game, mainMenu, gameSelect, comic;
    FB_LevelSelect* levelSelect = nullptr;
    FB_OptionsMenu* options = nullptr;
    bool started = false;
};

// Every text drawn with a font since the last call, joined and without spaces.
inline std::string drawnText(widgettest::Stage& stage, int32_t font)
{
    std::string all;
    for (const std::string& line : stage.text(font))
        all += line + "|";
    std::string out;
    for (char c : all)
        if (c != ' ')
            out += c;
    return out;
}

} // namespace screentest
