// The logo screens, the comics and the in-game overlays in the real program under X on the
// baked data: from the logo through the first comic into action level 0 (with its help page),
// pause by Escape and by a focus-lost window event and resume, a tiny custom level completed
// (its result in the results file), a stunt level failed by time. Each logo, one page of every
// comic and each overlay is saved as PNG in the build folder (flow-*.png) for a look.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_opengl.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "FB_Comic.h"
#include "FB_ComicManager.h"
#include "FB_ComicPage.h"
#include "FB_EntityPlacement.h"
#include "FB_GameSelect.h"
#include "FB_GameEngine.h"
#include "FB_GameScreen.h"
#include "FB_HelpScreen.h"
#include "FB_LevelGoal.h"
#include "FB_LevelManager.h"
#include "FB_LevelSelect.h"
#include "FB_LevelStats.h"
#include "FB_LogoIntro.h"
#include "FB_MainMenu.h"
#include "FB_Mouse.h"
#include "FB_Medals.h"
#include "FB_Paths.h"
#include "FB_PlacementList.h"
#include "FB_Program.h"
#include "FB_ProgramMain.h"
#include "FB_TileLayer.h"
#include "FB_SpriteButton.h"
#include "FB_World.h"
#include "ProgramInProcess.h"
#include "TestFolder.h"
#include "ZFactory.h"
#include "ZInput.h"
#include "ZLog.h"
#include "ZMiscTools.h"
#include "ZSound.h"
#include "ZWindow.h"
#include "ZGLRecord.h"

namespace {

std::string buildFolder()
{
    const char* build = std::getenv("FINBOLT_TEST_BUILD");
    return build ? build : ".";
}

long fileSize(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? (long)info.st_size : -1;
}

void runFrames(int count)
{
    for (int i = 0; i < count; ++i) {
        getGameWindow()->processEvents();
        updateProgram();
        renderProgram();
        getGameWindow()->flipBackBuffer(false);
    }
}

// Frames enough for half a second of game time however fast they come: a frame counts at
// least a millisecond.
const int FADE_FRAMES = 600;

// Frames until the test holds (at most limit); whether it held.
template <typename Test>
bool runUntil(Test test, int limit)
{
    for (int i = 0; i < limit; ++i) {
        if (test())
            return true;
        runFrames(1);
    }
    return test();
}

// One more frame, saved before its flip.
void saveFrame(const std::string& name)
{
    getGameWindow()->processEvents();
    updateProgram();
    renderProgram();
    const std::string path = buildFolder() + "/flow-" + name + ".png";
    std::remove(path.c_str());
    EXPECT_TRUE(getGameWindow()->saveBackBuffer(path.c_str(), 3, 0, 0)) << name;
    getGameWindow()->flipBackBuffer(false);
    EXPECT_GT(fileSize(path), 0) << name;
}

// A key held for two frames, then let go for one.
void tapKey(int key)
{
    ZInput::setKeyState(key, true);
    runFrames(2);
    ZInput::setKeyState(key, false);
    runFrames(1);
}

void clickButton(FB_SpriteButton* button)
{
    ASSERT_NE(nullptr, button);
    ZInput::setMousePosition(button->getX() + button->getWidth() / 2, button->getY() + button->getHeight() / 2);
    runFrames(1);
    ZInput::setButtonState(1, true);
    runFrames(1);
    ZInput::setButtonState(1, false);
    runFrames(1);
    ZInput::setMousePosition(790, 590);
}

// The window manager would send this when another window takes the focus; Xvfb has none.
void sendFocusLost()
{
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    ASSERT_NE(nullptr, window);
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    e.window.windowID = SDL_GetWindowID(window);
    ASSERT_EQ(1, SDL_PushEvent(&e));
}

// Share of the frame's pixels that are pure black, read back before the flip.
double blackShareOfFrame()
{
    const int w = 800, h = 600;
    std::vector<uint8_t> pixels((size_t)w * h * 4);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    size_t black = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
        black += pixels[i] == 0 && pixels[i + 1] == 0 && pixels[i + 2] == 0;
    return (double)black / (w * h);
}

// Index of a custom level by file name, or -1.
int32_t customIndexOf(const std::string& fileName)
{
    const std::vector<FB_LevelEntry>& customs = FB_LevelManager::getList(FB_CATEGORY_CUSTOM);
    for (size_t i = 0; i < customs.size(); ++i)
        if (customs[i].fileName == fileName)
            return (int32_t)i;
    return -1;
}

// A press and its release queued together, as a quick tap or click between two frames
// leaves them: the next frame's event pump takes both before the frame reads the input.
void queueQuickKey(SDL_Scancode scancode)
{
    for (uint32_t type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = scancode;
        ASSERT_EQ(1, SDL_PushEvent(&e));
    }
}

void queueQuickClick(int32_t x, int32_t y)
{
    for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e;
        std::memset(&e, 0, sizeof e);
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        ASSERT_EQ(1, SDL_PushEvent(&e));
    }
}

void queueMotion(int32_t x, int32_t y)
{
    SDL_Event e;
    std::memset(&e, 0, sizeof e);
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    ASSERT_EQ(1, SDL_PushEvent(&e));
}

// The middle of a button, in window pixels (the window shows the game unscaled).
int32_t middleX(const FB_SpriteButton* b) { return (int32_t)(b->getX() + b->getWidth() / 2); }
int32_t middleY(const FB_SpriteButton* b) { return (int32_t)(b->getY() + b->getHeight() / 2); }

FB_ProgramState* overlay() { return getGameEngine() ? getGameEngine()->getActiveOverlay() : nullptr; }

class FrontEndFlow : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(prefs.valid());
        setenv("XDG_CONFIG_HOME", prefs.path().c_str(), 1);
        setenv("FINBOLT_BASE", buildFolder().c_str(), 1);
        ASSERT_TRUE(fbtest::startProgramInProcess());
    }
    void TearDown() override
    {
        EXPECT_EQ(nullptr, std::strstr(ZLog::getMemoryText(), "Failed to Load Picture")) << ZLog::getMemoryText();
        exitGame();
        updateProgram();
        shutdownProgram();
        // As main() ends: the sound thread stops before the sound library's own exit.
        ZSound::releaseAll();
        ZFactory::shutdown();
        SDL_Quit();
        ZMiscTools::cleanupSystem();
        unsetenv("FINBOLT_BASE");
        unsetenv("XDG_CONFIG_HOME");
    }

    TestFolder prefs;
};

} // namespace

TEST_F(FrontEndFlow, LogosComicsAndHelpPagesAreDrawnAndSaved)
{
    // The logo intro is the first state; its logo is at full opacity once the fade-in is over.
    FB_LogoIntro* logo = static_cast<FB_LogoIntro*>(getCurrentState());
    ASSERT_TRUE(runUntil([&] { return logo->getPhase() == 1; }, 200));
    saveFrame("logo-intro");
    requestState(FB_STATE_PUBLISHER_LOGO, FB_SWITCH_LEAVE_AND_ENTER);
    runFrames(1);
    ASSERT_TRUE(runUntil([&] { return getCurrentState() != logo; }, 5));
    runFrames(75);
    saveFrame("logo-publisher");

    // One page of every comic (both pages of the first), all panels shown by "Next".
    FB_ComicManager* comics = getComicManager();
    const char* const pages[] = {"comic0-page1", "comic1", "comic2", "comic3", "comic4"};
    for (int32_t c = 0; c < FB_ComicManager::COMIC_COUNT; ++c) {
        comics->setComic(c);
        comics->setNextLevel(-1);
        requestState(FB_STATE_COMIC, FB_SWITCH_LEAVE_AND_ENTER);
        runFrames(2);
        ASSERT_EQ(comics, getCurrentState()) << c;
        const FB_Comic* comic = comics->getComic(c);
        clickButton(comics->getNextButton());
        ASSERT_TRUE(comic->getPage() && comic->getPage()->isAllShown()) << "Next shows every panel of comic " << c;
        saveFrame(pages[c]);
        if (c == 0) {
            clickButton(comics->getNextButton());
            // The page fades out over half a second of game time, a millisecond or more a frame.
            ASSERT_TRUE(runUntil([&] { return comic->getCurrentPage() == 1; }, FADE_FRAMES)) << "Next turns the page";
            clickButton(comics->getNextButton());
            ASSERT_TRUE(comic->getPage() && comic->getPage()->isAllShown()) << "Next shows the second page";
            saveFrame("comic0-page2");
        }
    }

    // Every help page over the first action level.
    FB_LevelManager::playActionLevel(0, false);
    runFrames(2);
    ASSERT_EQ(getGameEngine(), getCurrentState());
    for (int32_t type = 0; type < FB_HELP_TYPE_COUNT; ++type) {
        getGameEngine()->showHelpOnEnter(type);
        requestState(FB_STATE_GAME, FB_SWITCH_LEAVE_AND_ENTER);
        runFrames(20);
        ASSERT_EQ(getGameEngine()->getHelpScreen(), overlay()) << type;
        saveFrame("help" + std::to_string(type));
    }
}

TEST_F(FrontEndFlow, FromTheLogoThroughTheComicIntoPlayWithPauseAndResume)
{
    // A key on the logo shows the main menu; the first action level starts with its comic.
    FB_ProgramState* logo = getCurrentState();
    runFrames(5);
    tapKey(Z_KEY_SPACE);
    EXPECT_NE(logo, getCurrentState());
    // Another comic chosen before: the level manager's choice must replace it.
    FB_ComicManager* comics = getComicManager();
    comics->setComic(3);
    comics->setNextLevel(-1);
    FB_LevelManager::playActionLevel(0, true);
    runFrames(2);
    ASSERT_EQ(comics, getCurrentState());
    EXPECT_EQ(0, comics->getCurrentComic());
    EXPECT_EQ(0, comics->getNextLevel());
    runFrames(30);
    // "Go straight to game": level 0 with the swimming help, no comic again.
    clickButton(comics->getSkipButton());
    runFrames(2);
    ASSERT_EQ(getGameEngine(), getCurrentState());
    EXPECT_EQ(0, FB_LevelManager::getCurrentIndex());
    ASSERT_EQ(getGameEngine()->getHelpScreen(), overlay());
    tapKey(Z_KEY_SPACE);
    EXPECT_EQ(nullptr, overlay());
    runFrames(30);
    const double played = getGameEngine()->getPlayTime();
    EXPECT_GT(played, 0);

    // Escape pauses, the clock stands still, Escape again resumes.
    tapKey(Z_KEY_ESCAPE);
    ASSERT_EQ(getGameEngine()->getPauseMenu(), overlay());
    const double paused = getGameEngine()->getPlayTime();
    runFrames(20);
    EXPECT_EQ(paused, getGameEngine()->getPlayTime());
    saveFrame("pause");
    tapKey(Z_KEY_ESCAPE);
    EXPECT_EQ(nullptr, overlay());
    runFrames(10);
    EXPECT_GT(getGameEngine()->getPlayTime(), paused);

    // The window losing the focus pauses too.
    sendFocusLost();
    EXPECT_TRUE(runUntil([] { return overlay() != nullptr; }, 10));
    EXPECT_EQ(getGameEngine()->getPauseMenu(), overlay());
    tapKey(Z_KEY_ESCAPE);
    EXPECT_EQ(nullptr, overlay());
}

TEST_F(FrontEndFlow, ATinyLevelIsCompletedAndRecordedAndAStuntLevelFailsByTime)
{
    // A custom level made from the first action level with its exit beside the player start:
    // the dolphin reaches it at once.
    const std::vector<FB_LevelEntry>& actions = FB_LevelManager::getList(FB_CATEGORY_ACTION);
    ASSERT_FALSE(actions.empty());
    ASSERT_TRUE(FB_LevelManager::readLevelFile(actions[0].path));
    const FB_EntityPlacement* startPlacement = nullptr;
    for (int32_t i = 0; i < FB_PlacementList::count() && !startPlacement; ++i)
        if (FB_PlacementList::get(i)->type == 0)
            startPlacement = FB_PlacementList::get(i);
    ASSERT_NE(nullptr, startPlacement);
    const FB_EntityPlacement startCopy = *startPlacement;
    const FB_EntityPlacement* start = &startCopy;
    FB_LevelGoal::setExitPoint(start->x + 10, start->y);
    const std::string tiny = FB_Paths::getCustomLevelsFolder() + "Tiny Test.lvl";
    ASSERT_TRUE(FB_LevelManager::writeLevelFile(tiny));
    const int32_t index = customIndexOf("Tiny Test.lvl");
    ASSERT_GE(index, 0);
    FB_LevelManager::playCustomLevel(index);
    ASSERT_TRUE(runUntil([] { return getCurrentState() == getGameEngine() && overlay() != nullptr; }, 60));
    ASSERT_EQ(getGameEngine()->getCompleteMenu(), overlay());
    runFrames(10);
    saveFrame("complete-action");
    bool recorded = false;
    for (const FB_LevelRecord& r : FB_LevelStats::getList(FB_CATEGORY_CUSTOM))
        if (r.name == "Tiny Test" && r.completed)
            recorded = true;
    EXPECT_TRUE(recorded);
    EXPECT_GT(fileSize(FB_Paths::getUserFolder() + "completedlevels"), 0);
    std::remove(tiny.c_str());

    // The first stunt level with a short clock: too few points when the time is up.
    ASSERT_FALSE(FB_LevelManager::getList(FB_CATEGORY_STUNT).empty());
    FB_LevelManager::playStuntLevel(0);
    runFrames(2);
    ASSERT_EQ(getGameEngine()->getHelpScreen(), overlay());
    tapKey(Z_KEY_SPACE);
    FB_Medals::setTimeLimit(getGameEngine()->getPlayTime() + 0.5);
    ASSERT_TRUE(runUntil([] { return overlay() != nullptr; }, FADE_FRAMES)) << "the time runs out";
    ASSERT_EQ(getGameEngine()->getFailedMenu(), overlay());
    ZInput::setMousePosition(790, 590);
    runFrames(5);
    saveFrame("failed-stunt");
    // Escape on the window opens the level select.
    tapKey(Z_KEY_ESCAPE);
    runFrames(2);
    EXPECT_EQ((FB_ProgramState*)getLevelSelect(), getCurrentState());
}

TEST_F(FrontEndFlow, ALevelWithoutArtPlaysOnAClearedFrameNotOnTheLastScreen)
{
    // The level select fills the screen with colour first.
    requestState(FB_STATE_LEVEL_SELECT, FB_SWITCH_LEAVE_AND_ENTER);
    runFrames(5);
    getGameWindow()->processEvents();
    updateProgram();
    renderProgram();
    EXPECT_LT(blackShareOfFrame(), 0.5) << "the level select should cover the screen";
    getGameWindow()->flipBackBuffer(false);

    // The first action level with every tile layer emptied: nothing but the dolphin, the HUD
    // and the cursor is drawn, so whatever else the frame shows is left from earlier frames.
    const std::vector<FB_LevelEntry>& actions = FB_LevelManager::getList(FB_CATEGORY_ACTION);
    ASSERT_FALSE(actions.empty());
    ASSERT_TRUE(FB_LevelManager::readLevelFile(actions[0].path));
    for (int32_t layer = 0; layer < FB_LAYER_COUNT; ++layer) {
        FB_TileLayer* tiles = FB_World::getLayer(layer);
        ASSERT_NE(nullptr, tiles);
        for (int32_t row = 0; row < tiles->getRows(); ++row)
            for (int32_t column = 0; column < tiles->getColumns(); ++column)
                tiles->setTile(column, row, 0);
    }
    const std::string bare = FB_Paths::getCustomLevelsFolder() + "Bare Test.lvl";
    ASSERT_TRUE(FB_LevelManager::writeLevelFile(bare));
    const int32_t index = customIndexOf("Bare Test.lvl");
    ASSERT_GE(index, 0);
    FB_LevelManager::playCustomLevel(index);
    ASSERT_TRUE(runUntil([] { return getCurrentState() == getGameEngine(); }, 60));
    if (overlay() == getGameEngine()->getHelpScreen())
        tapKey(Z_KEY_SPACE);
    runFrames(30);
    getGameWindow()->processEvents();
    updateProgram();
    renderProgram();
    EXPECT_GT(blackShareOfFrame(), 0.8) << "a frame must start from a cleared back buffer";
    const std::string path = buildFolder() + "/flow-bare-level.png";
    EXPECT_TRUE(getGameWindow()->saveBackBuffer(path.c_str(), 3, 0, 0));
    getGameWindow()->flipBackBuffer(false);
    std::remove(bare.c_str());
}

TEST_F(FrontEndFlow, AQuickReturnSkipsTheLogoAndAQuickClickOnPlayOpensTheGameSelect)
{
    FB_ProgramState* logo = getCurrentState();
    runFrames(5);
    queueQuickKey(SDL_SCANCODE_RETURN);
    runFrames(3);
    FB_MainMenu* menu = dynamic_cast<FB_MainMenu*>(getCurrentState());
    ASSERT_NE(logo, getCurrentState());
    ASSERT_NE(nullptr, menu) << "a Return pressed and let go between two frames must skip the logo";
    ASSERT_TRUE(runUntil([&] { return menu->getCoverAlpha() <= 0; }, 120));
    runFrames(2);

    FB_SpriteButton* play = menu->getButton(FB_MainMenu::PLAY);
    ASSERT_NE(nullptr, play);
    queueQuickClick((int32_t)(play->getX() + play->getWidth() / 2), (int32_t)(play->getY() + play->getHeight() / 2));
    runFrames(3);
    EXPECT_NE(nullptr, dynamic_cast<FB_GameSelect*>(getCurrentState()))
        << "a click pressed and let go between two frames must press Play";
}

namespace {

// From the logo to the main menu, its cover gone.
FB_MainMenu* reachMainMenu()
{
    runFrames(5);
    tapKey(Z_KEY_RETURN);
    FB_MainMenu* menu = dynamic_cast<FB_MainMenu*>(getCurrentState());
    if (menu && !runUntil([&] { return menu->getCoverAlpha() <= 0; }, 120))
        return nullptr;
    runFrames(2);
    return menu;
}

} // namespace

// The program stops for a while (a slow frame does the same): meanwhile the player clicks on
// Race and moves on to Stunt. The click acts where it was made.
TEST_F(FrontEndFlow, AClickMadeWhileTheProgramStoodStillActsWhereItWasMade)
{
    FB_MainMenu* menu = reachMainMenu();
    ASSERT_NE(nullptr, menu);
    clickButton(menu->getButton(FB_MainMenu::PLAY));
    runFrames(2);
    FB_GameSelect* select = dynamic_cast<FB_GameSelect*>(getCurrentState());
    ASSERT_NE(nullptr, select);
    runFrames(2);
    const FB_SpriteButton* race = select->getButton(FB_GameSelect::RACE);
    const FB_SpriteButton* stunt = select->getButton(FB_GameSelect::STUNT);
    ASSERT_TRUE(race && stunt);
    queueMotion(middleX(race), middleY(race));
    queueQuickClick(middleX(race), middleY(race));
    queueMotion(middleX(stunt), middleY(stunt));
    runFrames(4);
    FB_LevelSelect* levels = dynamic_cast<FB_LevelSelect*>(getCurrentState());
    ASSERT_NE(nullptr, levels);
    EXPECT_EQ(FB_CATEGORY_RACE, levels->getCategory());
}

// Five clicks on Play in one go: the first opens the game select; the rest were made for the
// main menu, and the game select never sees a press.
TEST_F(FrontEndFlow, ABurstOfClicksDoesNotCarryIntoTheNextScreen)
{
    FB_MainMenu* menu = reachMainMenu();
    ASSERT_NE(nullptr, menu);
    const FB_SpriteButton* play = menu->getButton(FB_MainMenu::PLAY);
    ASSERT_NE(nullptr, play);
    queueMotion(middleX(play), middleY(play));
    for (int i = 0; i < 5; ++i)
        queueQuickClick(middleX(play), middleY(play));
    ASSERT_TRUE(runUntil([] { return dynamic_cast<FB_GameSelect*>(getCurrentState()) != nullptr; }, 10));
    FB_ProgramState* select = getCurrentState();
    for (int i = 0; i < 30; ++i) {
        EXPECT_FALSE(FB_Mouse::isLeftDown()) << "frame " << i << " of the game select";
        runFrames(1);
    }
    EXPECT_EQ(select, getCurrentState());
    // A click made now counts.
    const FB_SpriteButton* stunt = static_cast<FB_GameSelect*>(select)->getButton(FB_GameSelect::STUNT);
    ASSERT_NE(nullptr, stunt);
    queueQuickClick(middleX(stunt), middleY(stunt));
    runFrames(4);
    FB_LevelSelect* levels = dynamic_cast<FB_LevelSelect*>(getCurrentState());
    ASSERT_NE(nullptr, levels);
    EXPECT_EQ(FB_CATEGORY_STUNT, levels->getCategory());
}
