// The program shell over recording stand-ins: the full start-up and shutdown orders, the
// update and render orders, the state machine's request rules and the event callback.
#include "FB_Program.h"
#include "FB_GameScreen.h"
#include "FB_Modules.h"
#include "FB_ProgramMain.h"

#include <gtest/gtest.h>

#include "ProgramFakes.h"
#include "ZLog.h"

namespace {

using Calls = std::vector<std::string>;

// Counts occurrences of part in text; the tests use it on the in-memory log to check that an alert
// appears exactly once.
int countOf(const std::string& text, const std::string& part)
{
    int n = 0;
    // Each search resumes just past the previous match, so matches never overlap: in "aaaa" the
    // part "aa" is found at 0 and 2, giving 2, not 3.
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

const Calls START_UP = {
    "FB_Paths::init", "FB_Options::init", "initWindow", "FB_FrameTimer::start", "FB_SpriteBank::setTileSetHooks", "FB_SpriteBank::load",
    "FB_World::init", "FB_EntityGrid::init", "FB_ParticleSystem::init", "FB_SoundFX::init",
    "FB_MusicPlayer::init", "FB_Fonts::init", "FB_Mouse::init", "FB_EscapeKey::init",
    "FB_LevelManager::init", "FB_LevelStats::init", "FB_Cheats::init", "FB_GameMode::init",
    "FB_Tooltip::init", "FB_Options::applyVolumes", "new GameEngine", "new LevelEditor", "new MainMenu",
    "new LevelSelect", "new LogoIntro", "new OptionsMenu", "new ComicManager", "new GameSelect",
    "new ShoalgateLogo", "enter LogoIntro", "setEventCallback",
};

// Everything before and after the state's update in one frame.
Calls frameCalls(const Calls& switching, const std::string& current)
{
    Calls calls = {"FB_FrameTimer::tick"};
    // Pending presses are dropped only on frames that switch state, ahead of the leave and enter
    // calls in switching.
    if (!switching.empty())
        calls.push_back("ZInput::dropUnactedPresses");
    calls.insert(calls.end(), switching.begin(), switching.end());
    for (const char* call : {"FB_Mouse::poll", "FB_Mouse::setArrowCursor", "FB_EscapeKey::update", "FB_CodeEntry::update"})
        calls.push_back(call);
    // The current state updates after the mouse, escape key and code entry, and before music and
    // touch tracking. current must name the state that is current after the switch.
    calls.push_back("update " + current);
    calls.push_back("FB_MusicPlayer::update");
    calls.push_back("FB_TouchTracker::update");
    return calls;
}

// Starts the program before each test and discards the start-up calls, so every test compares only
// the calls its own steps made.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        fakes::reset();
        ASSERT_TRUE(initProgram());
        // take returns the recorded calls and empties the record; each later take in these tests
        // sees only newer calls.
        fakes::take();
    }
    void TearDown() override
    {
        if (getGameWindow())
            shutdownProgram();
        fakes::reset();
    }

    // One update, answering only the state calls (enter, leave, update).
    Calls stateCallsOfFrame()
    {
        updateProgram();
        Calls states;
        for (const std::string& call : fakes::take()) {
            // rfind at position 0 only matches at the start, so this is a prefix test: "update
            // MainMenu" is kept and "FB_MusicPlayer::update" is not. requestQuit is kept because a
            // quit shows up between leave and enter.
            if (call.rfind("enter ", 0) == 0 || call.rfind("leave ", 0) == 0 || call.rfind("update ", 0) == 0 ||
                call == "requestQuit")
                states.push_back(call);
        }
        return states;
    }
};

} // namespace

TEST(ProgramOrder, StartUpAndShutdownRunInTheirFixedOrder)
{
    fakes::reset();
    ASSERT_TRUE(initProgram());
    EXPECT_EQ(START_UP, fakes::take());
    EXPECT_EQ(&fakes::window, getGameWindow());
    EXPECT_NE(nullptr, fakes::window.eventCallback);

    shutdownProgram();
    // The entered state is left first. Screens are deleted in the reverse of their creation order,
    // most modules shut down in reverse of their start, and the window is closed last.
    const Calls shutdown = {
        "leave LogoIntro", "delete ShoalgateLogo", "delete GameSelect", "delete ComicManager",
        "delete OptionsMenu", "delete LogoIntro", "delete LevelSelect", "delete MainMenu", "delete LevelEditor",
        "delete GameEngine", "FB_TouchTracker::destroyInstance", "FB_Tooltip::shutdown", "FB_GameMode::shutdown",
        "FB_Cheats::shutdown", "FB_LevelStats::shutdown", "FB_LevelManager::shutdown", "FB_EscapeKey::shutdown",
        "FB_Mouse::shutdown", "FB_Fonts::shutdown", "FB_MusicPlayer::shutdown", "FB_SoundFX::shutdown",
        "FB_ParticleSystem::shutdown", "FB_Options::shutdown", "FB_EntityGrid::shutdown", "FB_World::shutdown",
        "FB_SpriteBank::unload", "FB_SpriteBank::setTileSetHooks", "FB_FrameTimer::shutdown", "FB_Paths::shutdown",
        "shutdownWindow",
    };
    EXPECT_EQ(shutdown, fakes::take());
    EXPECT_EQ(nullptr, getCurrentState());
    EXPECT_EQ(nullptr, getGameEngine());
}

TEST(ProgramOrder, FolderProblemsAreToldOnceAtStartUp)
{
    // Missing data ends the start before the options and the window, with one alert naming the
    // folders; a user folder that cannot be used gets one alert and the start goes on.
    struct Case {
        const char* missingData;
        const char* userProblem;
        bool starts;
        const char* alert;
        const char* detail;
    } cases[] = {
        {"Folders searched:\n/nowhere/data/full/", "", false, "Missing Data", "/nowhere/data/full/"},
        {"", "the path is too long", true, "No User Folder", "the path is too long"},
    };
    for (const Case& c : cases) {
        fakes::reset();
        ZLog::reset();
        fakes::missingData = c.missingData;
        fakes::userFolderProblem = c.userProblem;
        EXPECT_EQ(c.starts, initProgram()) << c.alert;
        Calls calls = fakes::take();
        // A missing data folder stops start-up right after FB_Paths::init, while a user-folder
        // problem still records the full START_UP order.
        EXPECT_EQ(c.starts ? START_UP : Calls{"FB_Paths::init"}, calls) << c.alert;
        std::string log = ZLog::getMemoryText();
        // Exactly one alert is logged per case, so later start-up steps do not report the problem
        // again.
        EXPECT_EQ(1, countOf(log, "System: alert")) << log;
        EXPECT_EQ(1, countOf(log, c.alert)) << log;
        EXPECT_NE(std::string::npos, log.find(c.detail)) << log;
        if (c.starts)
            shutdownProgram();
        fakes::take();
    }
    fakes::reset();
}

TEST(ProgramOrder, NoWindowEndsStartUpBeforeAnythingElse)
{
    fakes::reset();
    fakes::windowStarts = false;
    EXPECT_FALSE(initProgram());
    // A window that fails to open stops start-up after initWindow. No module or screen after it is
    // started, so neither a state nor an engine exists.
    EXPECT_EQ((Calls{"FB_Paths::init", "FB_Options::init", "initWindow"}), fakes::take());
    EXPECT_EQ(nullptr, getCurrentState());
    EXPECT_EQ(nullptr, getGameEngine());
    // The process ends here; for the next test, what did start is stopped.
    FB_Modules::stop();
    fakes::reset();
}

TEST_F(ProgramTest, FramesRunInTheirFixedOrder)
{
    updateProgram();
    // An empty switching list gives a frame with no dropped presses and no leave or enter.
    EXPECT_EQ(frameCalls({}, "LogoIntro"), fakes::take());
    renderProgram();
    // Rendering clears the world view and draws the current state, then the status text and
    // tooltip, with the cursor drawn last.
    EXPECT_EQ((Calls{"setWorldView cleared", "draw LogoIntro", "FB_StatusText::draw", "FB_Tooltip::draw",
                     "FB_Mouse::drawCursor"}),
              fakes::take());

    // A switch drops the presses the old state has not acted on, before the input snapshot.
    requestState(FB_STATE_MAIN_MENU, FB_SWITCH_LEAVE_AND_ENTER);
    updateProgram();
    // The switch runs inside the next update, so that one frame both leaves LogoIntro and updates
    // MainMenu.
    EXPECT_EQ(frameCalls({"leave LogoIntro", "enter MainMenu"}, "MainMenu"), fakes::take());
}

// With the display gone the process ends at once: only the options are written, and no screen,
// sound or window is touched (they would reach the lost display or the sound thread).
TEST_F(ProgramTest, SavingBeforeAnAbruptEndWritesOnlyTheOptions)
{
    fakes::take();
    saveProgramFiles();
    EXPECT_EQ((Calls{"FB_Options::shutdown"}), fakes::take());
}

TEST_F(ProgramTest, RequestsSwitchByTheirMode)
{
    struct Case {
        const char* what;
        std::vector<std::pair<int32_t, int32_t>> requests; // made in one frame, in order
        Calls expected;                                      // state calls of the next frame
        std::string current;                                 // class name of the state afterwards
    };
    // In these cases, leave only runs LogoIntro's leave and GameEngine becomes current without an
    // enter. Mode 7 switches to ComicManager with neither call. Ids 11 and 8 keep LogoIntro but
    // still run the calls their mode asks for, and a negative id is ignored altogether.
    const Case cases[] = {
        {"leave and enter", {{FB_STATE_OPTIONS, FB_SWITCH_LEAVE_AND_ENTER}},
         {"leave LogoIntro", "enter OptionsMenu", "update OptionsMenu"}, "OptionsMenu"},
        {"enter only", {{FB_STATE_GAME_SELECT, FB_SWITCH_ENTER_ONLY}},
         {"enter GameSelect", "update GameSelect"}, "GameSelect"},
        {"leave only", {{FB_STATE_GAME, FB_SWITCH_LEAVE_ONLY}}, {"leave LogoIntro", "update GameEngine"},
         "GameEngine"},
        {"unknown mode runs neither", {{FB_STATE_COMIC, 7}}, {"update ComicManager"}, "ComicManager"},
        {"two requests in one frame: the second wins",
         {{FB_STATE_LEVEL_SELECT, FB_SWITCH_LEAVE_AND_ENTER}, {FB_STATE_LEVEL_EDITOR, FB_SWITCH_LEAVE_AND_ENTER}},
         {"leave LogoIntro", "enter LevelEditor", "update LevelEditor"}, "LevelEditor"},
        {"an id naming no state keeps the state, left and entered again",
         {{11, FB_SWITCH_LEAVE_AND_ENTER}}, {"leave LogoIntro", "enter LogoIntro", "update LogoIntro"}, "LogoIntro"},
        {"id 8 names no state", {{8, FB_SWITCH_ENTER_ONLY}}, {"enter LogoIntro", "update LogoIntro"}, "LogoIntro"},
        {"a negative id is no request", {{-1, FB_SWITCH_LEAVE_AND_ENTER}}, {"update LogoIntro"}, "LogoIntro"},
        {"quit sets the quit flag and re-enters the state",
         {{FB_STATE_QUIT, FB_SWITCH_LEAVE_AND_ENTER}},
         {"leave LogoIntro", "requestQuit", "enter LogoIntro", "update LogoIntro"}, "LogoIntro"},
        {"publisher logo", {{FB_STATE_PUBLISHER_LOGO, FB_SWITCH_LEAVE_AND_ENTER}},
         {"leave LogoIntro", "enter ShoalgateLogo", "update ShoalgateLogo"}, "ShoalgateLogo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case restarts the program, so it begins from LogoIntro with nothing pending. One
        // frame is run and its calls dropped before the requests are made.
        shutdownProgram();
        fakes::reset();
        ASSERT_TRUE(initProgram());
        updateProgram();
        fakes::take();
        for (const auto& request : c.requests)
            requestState(request.first, request.second);
        EXPECT_EQ(c.expected, stateCallsOfFrame());
        // Nothing is pending afterwards.
        EXPECT_EQ((Calls{"update " + c.current}), stateCallsOfFrame());
    }
}

TEST_F(ProgramTest, RequestMadeInEnterWaitsForTheNextFrame)
{
    // A request made inside MainMenu's enter is held until the following frame. The second frame
    // carries the switch to LevelSelect, and the third has nothing pending.
    fakes::onEnter["MainMenu"] = [] { requestState(FB_STATE_LEVEL_SELECT, FB_SWITCH_LEAVE_AND_ENTER); };
    requestState(FB_STATE_MAIN_MENU, FB_SWITCH_LEAVE_AND_ENTER);
    EXPECT_EQ((Calls{"leave LogoIntro", "enter MainMenu", "update MainMenu"}), stateCallsOfFrame());
    EXPECT_EQ((Calls{"leave MainMenu", "enter LevelSelect", "update LevelSelect"}), stateCallsOfFrame());
    EXPECT_EQ((Calls{"update LevelSelect"}), stateCallsOfFrame());
}

TEST_F(ProgramTest, ExitGameQuitsThroughTheStateMachine)
{
    // exitGame only queues a quit request. The window's quit flag stays false until the next frame
    // runs the switch, which calls requestQuit between leave and enter.
    exitGame();
    EXPECT_FALSE(fakes::window.quit);
    EXPECT_EQ((Calls{"leave LogoIntro", "requestQuit", "enter LogoIntro", "update LogoIntro"}), stateCallsOfFrame());
    EXPECT_TRUE(fakes::window.quit);
    // quitProgram sets the flag at once without any switch.
    fakes::window.quit = false;
    quitProgram();
    EXPECT_TRUE(fakes::window.quit);
    EXPECT_EQ((Calls{"requestQuit"}), fakes::take());
}

TEST_F(ProgramTest, FocusLossReachesTheGameOnlyWhileItIsCurrent)
{
    ZEvent deactivated = {};
    deactivated.type = Z_EVENT_DEACTIVATED;
    // With LogoIntro current, deactivation still reaches the engine's and code entry's onEvent,
    // but onFocusLost is not called.
    EXPECT_TRUE(onWindowEvent(&deactivated));
    EXPECT_EQ((Calls{"FB_GameEngine::onEvent", "FB_CodeEntry::onEvent"}), fakes::take());

    // Making the game current adds onFocusLost ahead of the ordinary event handlers.
    requestState(FB_STATE_GAME, FB_SWITCH_LEAVE_AND_ENTER);
    updateProgram();
    fakes::take();
    EXPECT_TRUE(onWindowEvent(&deactivated));
    EXPECT_EQ((Calls{"FB_GameEngine::onFocusLost", "FB_GameEngine::onEvent", "FB_CodeEntry::onEvent"}),
              fakes::take());
    // notifyFocusLost reaches the game's onFocusLost alone, with no event handlers.
    notifyFocusLost();
    EXPECT_EQ((Calls{"FB_GameEngine::onFocusLost"}), fakes::take());
}

TEST_F(ProgramTest, EventsReachTheirModules)
{
    ZEvent touch = {};
    touch.type = Z_EVENT_TOUCH;
    EXPECT_TRUE(onWindowEvent(&touch));
    // Touch events go to the touch tracker first, then to the same handlers every event reaches.
    EXPECT_EQ((Calls{"FB_TouchTracker::onTouchEvent", "FB_GameEngine::onEvent", "FB_CodeEntry::onEvent"}),
              fakes::take());

    ZEvent accel = {};
    accel.type = Z_EVENT_ACCELEROMETER;
    accel.accelX = 0.25f;
    accel.accelY = -0.5f;
    accel.accelZ = 1.0f;
    EXPECT_TRUE(onWindowEvent(&accel));
    float x = 0, y = 0, z = 0;
    // getAccelerometer hands back the last values an accelerometer event carried, unchanged.
    getAccelerometer(x, y, z);
    EXPECT_EQ(0.25f, x);
    EXPECT_EQ(-0.5f, y);
    EXPECT_EQ(1.0f, z);

    // Through the callback the window was given.
    ZEvent key = {};
    key.type = Z_EVENT_KEY_DOWN;
    fakes::take();
    ASSERT_NE(nullptr, fakes::window.eventCallback);
    // Calling the installed callback routes a key event the same way onWindowEvent does and
    // returns true.
    EXPECT_TRUE(fakes::window.eventCallback(&key));
    EXPECT_EQ((Calls{"FB_GameEngine::onEvent", "FB_CodeEntry::onEvent"}), fakes::take());
}
