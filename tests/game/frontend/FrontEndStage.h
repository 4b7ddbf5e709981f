// The setting of the logo, comic and overlay tests: the widget stage (fake mouse and keys,
// recording pictures and fonts) with frames of exactly 1/64 s, the baked data folder for the
// sounds, the Escape watcher and the modules a fixture adds (through the program's start-up),
// and a state table of counting states for the requests to land in.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "FB_EscapeKey.h"
#include "FB_FrameTimer.h"
#include "FB_Modules.h"
#include "FB_Program.h"
#include "FB_ProgramState.h"
#include "FB_ProgramStates.h"
#include "ZInput.h"
#include "ZLog.h"
#include "ZMiscTools.h"
#include "ZSound.h"
#include "game/framework/widgets/WidgetFixture.h"

namespace frontendtest {

// A program state that only counts its entries.
class CountingState : public FB_ProgramState {
public:
    void enter() override { ++enters; }
    void leave() override {}
    void update() override {}
    void draw() override {}
    int enters = 0;
};

// 50 ms clock steps scaled by 0.3125: frames of exactly 2^-6 s.
const double FRAME = 1.0 / 64.0;

class FrontEndStage : public ::testing::Test {
protected:
    // A fixture that needs more of the game's modules names them here; they start with the
    // folders and the Escape watcher, in the program's order.
    explicit FrontEndStage(uint32_t moreModules = 0)
        : modules(FB_Modules::FOLDERS | FB_Modules::ESCAPE_KEY | moreModules)
    {
    }

    // The sound thread stops before the process exits: left running, it may call into OpenAL
    // while the library's own exit tears it down.
    static void TearDownTestSuite() { ZSound::releaseAll(); }

    void SetUp() override
    {
        ZMiscTools::cleanupSystem();
        ZMiscTools::initSystem();
        FB_FrameTimer::setTimeScale(0.3125);
        widgettest::RecordingPicture::nextWidth = 256;
        widgettest::RecordingPicture::nextHeight = 256;
        FB_Modules::Setup setup;
        setup.modules = modules;
        ASSERT_TRUE(FB_Modules::start(setup));
        FB_ProgramStates::clear();
        for (int32_t id : {FB_STATE_GAME, FB_STATE_MAIN_MENU, FB_STATE_LEVEL_SELECT, FB_STATE_LOGO_INTRO,
                           FB_STATE_COMIC})
            FB_ProgramStates::setState(id, &states[id]);
        ZLog::reset();
    }
    void TearDown() override
    {
        FB_ProgramStates::clear();
        FB_Modules::stop();
        widgettest::RecordingPicture::nextWidth = widgettest::RecordingPicture::nextHeight = 0;
        ZMiscTools::cleanupSystem();
    }

    // The next frame: mouse, keys, clock, Escape watcher (the shell's order).
    void frame(int32_t x = 0, int32_t y = 0, bool down = false, bool escape = false)
    {
        ZInput::setKeyState(Z_KEY_ESCAPE, escape);
        stage.frame(x, y, down);
        FB_EscapeKey::update();
    }
    // The state a pending request names, carried out; null without a request.
    FB_ProgramState* takeRequest()
    {
        if (!FB_ProgramStates::isRequestPending())
            return nullptr;
        switchState();
        return getCurrentState();
    }
    FB_ProgramState* state(int32_t id) { return &states[id]; }

    const uint32_t modules;
    widgettest::Stage stage{50};
    CountingState states[11];
};

} // namespace frontendtest
