// The recording stand-ins of ProgramFakes.h.
#include "ProgramFakes.h"

#include "FB_Cheats.h"
#include "FB_CodeEntry.h"
#include "FB_ComicManager.h"
#include "FB_CompleteMenu.h"
#include "FB_EntityGrid.h"
#include "FB_EscapeKey.h"
#include "FB_FailedMenu.h"
#include "FB_Fonts.h"
#include "FB_FrameTimer.h"
#include "FB_GameEngine.h"
#include "FB_GameMode.h"
#include "FB_GameSelect.h"
#include "FB_HelpScreen.h"
#include "FB_LevelEditor.h"
#include "FB_LevelManager.h"
#include "FB_LevelSelect.h"
#include "FB_LevelStats.h"
#include "FB_LogoIntro.h"
#include "FB_MainMenu.h"
#include "FB_Mouse.h"
#include "FB_MusicPlayer.h"
#include "FB_Options.h"
#include "FB_OptionsMenu.h"
#include "FB_ParticleSystem.h"
#include "FB_Paths.h"
#include "FB_PauseMenu.h"
#include "FB_Program.h"
#include "FB_ShoalgateLogo.h"
#include "FB_SoundFX.h"
#include "FB_SpriteBank.h"
#include "FB_SpriteSheet.h"
#include "FB_StatusText.h"
#include "FB_Themes.h"
#include "FB_TileBatch.h"
#include "FB_Tooltip.h"
#include "FB_TouchTracker.h"
#include "FB_World.h"
#include "ZInput.h"
#include "ZTextFace.h"

namespace fakes {

std::vector<std::string> calls;
// Keyed by screen name, such as "MainMenu". runAction skips a name with no entry, and also an
// entry whose function is empty.
std::map<std::string, std::function<void()>> onEnter;
std::map<std::string, std::function<void()>> onLeave;
// Starts true so initWindow succeeds and installs the recording window; reset sets it back to
// true.
bool windowStarts = true;
// Empty means findMissingData reports nothing missing.
std::string missingData;
// Empty makes isUserFolderAvailable answer true; any text here makes it false.
std::string userFolderProblem;
// The single recording window that initWindow installs as the game window. Its quit flag and event
// callback outlive a test unless reset clears them.
RecordingWindow window;

// All fake state lives in namespace globals, so whatever one test leaves behind reaches the next
// unless this runs between them.
void reset()
{
    calls.clear();
    onEnter.clear();
    onLeave.clear();
    windowStarts = true;
    missingData.clear();
    userFolderProblem.clear();
    window.quit = false;
    // Only the two window fields that this file's fakes change are cleared: requestQuit sets quit,
    // and setEventCallback stores the callback.
    window.eventCallback = nullptr;
}

std::vector<std::string> take()
{
    std::vector<std::string> taken;
    // Swapping moves the recorded calls out without copying and leaves calls empty, so a second
    // take straight afterwards answers an empty list.
    taken.swap(calls);
    return taken;
}

void record(const std::string& call) { calls.push_back(call); }

// A screen's enter or leave calls this only after recording its own line. Anything the action
// records therefore lands after "enter Name", for example after "enter MainMenu".
void runAction(std::map<std::string, std::function<void()>>& actions, const std::string& name)
{
    auto it = actions.find(name);
    if (it != actions.end() && it->second)
        it->second();
}

} // namespace fakes

using fakes::record;

// The shell's window set-up.
bool initWindow()
{
    // The call is recorded before windowStarts is checked, so a start that fails still shows
    // "initWindow" in the log.
    record("initWindow");
    // Returns before setGameWindow, so this call installs no window when the start fails.
    if (!fakes::windowStarts)
        return false;
    setGameWindow(&fakes::window);
    return true;
}

void shutdownWindow()
{
    record("shutdownWindow");
    // With the window cleared, a later requestWindowQuit finds none and does nothing.
    setGameWindow(nullptr);
}

void requestWindowQuit()
{
    // With no game window the quit request is dropped. With the recording window it records
    // "requestQuit" and sets window.quit.
    if (ZWindow* window = getGameWindow())
        window->requestQuit();
}

// Modules with an init and a shutdown.
#define FAKE_MODULE(NS, INIT, SHUTDOWN)                                                                               \
    void NS::INIT() { record(#NS "::" #INIT); }                                                                       \
    void NS::SHUTDOWN() { record(#NS "::" #SHUTDOWN); }

// For example, FAKE_MODULE(FB_Paths, init, shutdown) defines FB_Paths::init, which records
// "FB_Paths::init", and FB_Paths::shutdown, which records "FB_Paths::shutdown". Each string is
// built by joining the stringized tokens as adjacent literals.
FAKE_MODULE(FB_Paths, init, shutdown)
FAKE_MODULE(FB_World, init, shutdown)
FAKE_MODULE(FB_EntityGrid, init, shutdown)
FAKE_MODULE(FB_ParticleSystem, init, shutdown)
FAKE_MODULE(FB_SoundFX, init, shutdown)
FAKE_MODULE(FB_MusicPlayer, init, shutdown)
FAKE_MODULE(FB_Fonts, init, shutdown)
FAKE_MODULE(FB_Mouse, init, shutdown)
FAKE_MODULE(FB_EscapeKey, init, shutdown)
FAKE_MODULE(FB_LevelManager, init, shutdown)
FAKE_MODULE(FB_LevelStats, init, shutdown)
FAKE_MODULE(FB_Cheats, init, shutdown)
FAKE_MODULE(FB_GameMode, init, shutdown)
FAKE_MODULE(FB_Tooltip, init, shutdown)
FAKE_MODULE(FB_Options, init, shutdown)
FAKE_MODULE(FB_SpriteBank, load, unload)
FAKE_MODULE(FB_Themes, init, shutdown)
void FB_SpriteBank::setTileSetHooks(TileSetHook, TileSetHook) { record("FB_SpriteBank::setTileSetHooks"); }
// Each recorded name follows the method names given here. FB_FrameTimer records
// "FB_FrameTimer::start", and FB_SpriteBank above records load and unload.
FAKE_MODULE(FB_FrameTimer, start, shutdown)

// The makers a test hands the modules' start-up; the program hands in none.
void FB_SpriteSheet::setPictureMaker(PictureMaker maker)
{
    // A null maker records a separate "(null)" form, so a test can check that the program's own
    // start-up hands in none.
    record(maker ? "FB_SpriteSheet::setPictureMaker" : "FB_SpriteSheet::setPictureMaker(null)");
}
void ZTextFace::setPictureMaker(PictureMaker maker)
{
    record(maker ? "ZTextFace::setPictureMaker" : "ZTextFace::setPictureMaker(null)");
}
void FB_TileBatch::setBatchMaker(BatchMaker maker)
{
    record(maker ? "FB_TileBatch::setBatchMaker" : "FB_TileBatch::setBatchMaker(null)");
}

// The folder queries record nothing. They only answer what the test put into the globals.
std::string FB_Paths::findMissingData() { return fakes::missingData; }
// Availability is derived from the problem text, so a test sets a single string to make the folder
// both unavailable and explained.
bool FB_Paths::isUserFolderAvailable() { return fakes::userFolderProblem.empty(); }
std::string FB_Paths::getUserFolderProblem() { return fakes::userFolderProblem; }

// These per-frame hooks only record, so the order of one frame's update and draw steps can be read
// straight from calls.
void FB_Options::applyVolumes() { record("FB_Options::applyVolumes"); }
void FB_FrameTimer::tick() { record("FB_FrameTimer::tick"); }
void FB_Mouse::poll() { record("FB_Mouse::poll"); }
void ZInput::dropUnactedPresses() { record("ZInput::dropUnactedPresses"); }
void FB_Mouse::setArrowCursor() { record("FB_Mouse::setArrowCursor"); }
void FB_Mouse::drawCursor() { record("FB_Mouse::drawCursor"); }
void FB_EscapeKey::update() { record("FB_EscapeKey::update"); }
void FB_MusicPlayer::update() { record("FB_MusicPlayer::update"); }
void FB_StatusText::draw() { record("FB_StatusText::draw"); }
void FB_Tooltip::draw() { record("FB_Tooltip::draw"); }

FB_CodeEntry::FB_CodeEntry() {}

// The static is built on the first call and lives until exit; building it records nothing.
FB_CodeEntry* FB_CodeEntry::instance()
{
    static FB_CodeEntry entry;
    return &entry;
}
void FB_CodeEntry::update() { record("FB_CodeEntry::update"); }
void FB_CodeEntry::onEvent(ZEvent*) { record("FB_CodeEntry::onEvent"); }

namespace {
FB_TouchTracker* g_tracker = nullptr;
} // namespace

// The tracker is created lazily on the first call. destroyInstance nulls the pointer, so the next
// call here makes a fresh tracker.
FB_TouchTracker* FB_TouchTracker::instance()
{
    if (!g_tracker)
        g_tracker = new FB_TouchTracker();
    return g_tracker;
}
void FB_TouchTracker::destroyInstance()
{
    // The call is recorded before the delete. A second destroyInstance deletes null, which does
    // nothing, and records again.
    record("FB_TouchTracker::destroyInstance");
    delete g_tracker;
    g_tracker = nullptr;
}
FB_TouchTracker::~FB_TouchTracker() {}
void FB_TouchTracker::update() { record("FB_TouchTracker::update"); }
void FB_TouchTracker::onTouchEvent(const ZEvent*) { record("FB_TouchTracker::onTouchEvent"); }

// The nine screens.
#define FAKE_STATE(CLASS, NAME)                                                                                       \
    CLASS::CLASS() { record("new " NAME); }                                                                           \
    CLASS::~CLASS() { record("delete " NAME); }                                                                       \
    void CLASS::enter()                                                                                               \
    {                                                                                                                 \
        record("enter " NAME);                                                                                        \
        fakes::runAction(fakes::onEnter, NAME);                                                                       \
    }                                                                                                                 \
    void CLASS::leave()                                                                                               \
    {                                                                                                                 \
        record("leave " NAME);                                                                                        \
        fakes::runAction(fakes::onLeave, NAME);                                                                       \
    }                                                                                                                 \
    void CLASS::update() { record("update " NAME); }                                                                  \
    void CLASS::draw() { record("draw " NAME); }

// The game state takes its overlays; the fake deletes them as the real one does.
#define FAKE_STATE_BODY(CLASS, NAME)                                                                                  \
    void CLASS::enter()                                                                                               \
    {                                                                                                                 \
        record("enter " NAME);                                                                                        \
        fakes::runAction(fakes::onEnter, NAME);                                                                       \
    }                                                                                                                 \
    void CLASS::leave()                                                                                               \
    {                                                                                                                 \
        record("leave " NAME);                                                                                        \
        fakes::runAction(fakes::onLeave, NAME);                                                                       \
    }                                                                                                                 \
    void CLASS::update() { record("update " NAME); }                                                                  \
    void CLASS::draw() { record("draw " NAME); }
// The engine keeps its three overlay states and help overlay and deletes them in its destructor.
// Any of the four may be null, because deleting null does nothing.
FB_GameEngine::FB_GameEngine(FB_ProgramState* pause, FB_ProgramState* complete, FB_ProgramState* failed,
                             FB_HelpOverlay* help)
    : m_pauseMenu(pause), m_completeMenu(complete), m_failedMenu(failed), m_helpScreen(help)
{
    record("new GameEngine");
}
FB_GameEngine::~FB_GameEngine()
{
    record("delete GameEngine");
    // The overlays are QUIET_STATE fakes, so deleting the engine records only "delete GameEngine".
    delete m_pauseMenu;
    delete m_completeMenu;
    delete m_failedMenu;
    delete m_helpScreen;
}
// Unlike FAKE_STATE, this macro leaves out the constructor and destructor, because the engine's
// versions take and own the overlays above.
FAKE_STATE_BODY(FB_GameEngine, "GameEngine")
// The overlays only travel with the game state here; they record nothing.
#define QUIET_STATE(CLASS)                                                                                            \
    CLASS::CLASS() {}                                                                                                 \
    CLASS::~CLASS() {}                                                                                                \
    void CLASS::enter() {}                                                                                            \
    void CLASS::leave() {}                                                                                            \
    void CLASS::update() {}                                                                                           \
    void CLASS::draw() {}
QUIET_STATE(FB_PauseMenu)
QUIET_STATE(FB_CompleteMenu)
QUIET_STATE(FB_FailedMenu)
QUIET_STATE(FB_HelpScreen)
void FB_HelpScreen::setType(int32_t value) { type = value; }
// Each FAKE_STATE line gives a screen a constructor, destructor, enter, leave, update and draw,
// all recording under the given name. For example, this one records "new LevelEditor" and "enter
// LevelEditor".
FAKE_STATE(FB_LevelEditor, "LevelEditor")
FAKE_STATE(FB_MainMenu, "MainMenu")
FAKE_STATE(FB_LevelSelect, "LevelSelect")
FAKE_STATE(FB_LogoIntro, "LogoIntro")
FAKE_STATE(FB_ComicManager, "ComicManager")
FAKE_STATE(FB_GameSelect, "GameSelect")
FAKE_STATE(FB_ShoalgateLogo, "ShoalgateLogo")
// The program's own frames are drawn every frame here.
FB_OptionsMenu::FB_OptionsMenu() : returnState(FB_STATE_MAIN_MENU) { record("new OptionsMenu"); }
FB_OptionsMenu::~FB_OptionsMenu() { record("delete OptionsMenu"); }
// Written out by hand because the constructor also starts returnState at FB_STATE_MAIN_MENU, which
// FAKE_STATE cannot do. These methods record the same lines that FAKE_STATE would record for
// "OptionsMenu".
void FB_OptionsMenu::enter()
{
    record("enter OptionsMenu");
    fakes::runAction(fakes::onEnter, "OptionsMenu");
}
void FB_OptionsMenu::leave()
{
    record("leave OptionsMenu");
    fakes::runAction(fakes::onLeave, "OptionsMenu");
}
void FB_OptionsMenu::update() { record("update OptionsMenu"); }
void FB_OptionsMenu::draw() { record("draw OptionsMenu"); }

// These record class-qualified names, unlike the screen lines such as "update GameEngine", so a
// test can tell routed events and focus loss apart from the engine's frame calls.
void FB_GameEngine::onEvent(ZEvent*) { record("FB_GameEngine::onEvent"); }
void FB_GameEngine::onFocusLost() { record("FB_GameEngine::onFocusLost"); }
