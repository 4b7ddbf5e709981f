// The in-game overlays on the real in-game state at 1/64 s frames: the help pages' layouts,
// texts, medal lines, pulse and closing; the pause window opened by Escape and by focus loss,
// closed by Escape and "Continue", and its restart; the complete and failed windows' texts by
// game mode; completion and failure in one frame.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FB_Camera.h"
#include "FB_CompleteMenu.h"
#include "FB_EntityGrid.h"
#include "FB_FailedMenu.h"
#include "FB_GameEngine.h"
#include "FB_GameMode.h"
#include "FB_GoldCounter.h"
#include "FB_HelpScreen.h"
#include "FB_LevelGoal.h"
#include "FB_LevelHooks.h"
#include "FB_LevelManager.h"
#include "FB_Medals.h"
#include "FB_MenuButtons.h"
#include "FB_PauseMenu.h"
#include "FB_PlayerRef.h"
#include "FB_RaceGoals.h"
#include "FB_SpriteButton.h"
#include "game/frontend/FrontEndStage.h"
#include "game/world/WorldFixture.h"

using namespace frontendtest;

namespace {

// The real in-game state with its four overlays, run on the stage's folders and Escape watcher
// plus the world, entity grid, particles, levels and game mode modules; every test starts with the
// game entered and no overlay open.
class Overlays : public FrontEndStage {
protected:
    Overlays()
        : FrontEndStage(FB_Modules::WORLD | FB_Modules::ENTITY_GRID | FB_Modules::PARTICLES | FB_Modules::LEVELS |
                        FB_Modules::GAME_MODE)
    {
    }
    void SetUp() override
    {
        // The base SetUp starts the modules and fills the state table first, so the resets below
        // and the engine built after them act on running modules.
        FrontEndStage::SetUp();
        FB_Camera::reset();
        FB_PlayerRef::reset();
        FB_Medals::setDefaults();
        FB_RaceGoals::setDefaults();
        FB_RaceGoals::setRequiredHoops(0);
        // All four overlays exist before the engine, whose constructor takes them; TearDown
        // deletes only the engine.
        pause = new FB_PauseMenu();
        complete = new FB_CompleteMenu();
        failed = new FB_FailedMenu();
        help = new FB_HelpScreen();
        game = new FB_GameEngine(pause, complete, failed, help);
        // The world's hooks, without spawning (no sprites are loaded here).
        FB_LevelHooks hooks = FB_LevelHooksStore::get();
        hooks.spawnPlacement = nullptr;
        // A copy of the store's hooks is changed and installed back, so every other hook stays as
        // the store had it.
        FB_LevelHooksStore::install(hooks);
        FB_GoldCounter::reset();
        // The engine replaces the counting state in the game slot, so a request for the game state
        // hands this engine back from takeRequest.
        FB_ProgramStates::setState(FB_STATE_GAME, game);
        FB_ProgramStates::setScreens(game, nullptr, nullptr, nullptr);
        FB_LevelGoal::onLevelLoaded(100000, 100000);
        setCurrentState(game);
        game->enter();
    }
    void TearDown() override
    {
        // Leaving comes before the check: once the game has left, no overlay may still hold the
        // shared menu buttons.
        game->leave();
        EXPECT_EQ(0, FB_MenuButtons::userCount());
        FB_ProgramStates::clear();
        delete game;
        FrontEndStage::TearDown();
    }
    // One frame, with Escape held when asked, then exactly one game update.
    void step(int32_t x = 0, int32_t y = 0, bool down = false, bool escape = false)
    {
        frame(x, y, down, escape);
        game->update();
    }
    void pressEscape()
    {
        // Escape is held for one frame and released in the next; the pause test shows that the
        // game acts on the release, not the press.
        step(0, 0, false, true);
        step();
    }
    void click(FB_SpriteButton* button)
    {
        // A press and a release at the button's centre, one game update each; the integer division
        // rounds the centre down for odd sizes.
        const int32_t x = button->getX() + button->getWidth() / 2, y = button->getY() + button->getHeight() / 2;
        step(x, y, true);
        step(x, y, false);
    }
    // The text drawn in the menu font by one draw of the game, lines joined by '|', no blanks.
    std::string drawnText()
    {
        // This first call only takes what was recorded so far, so the second holds the lines of
        // this one draw; with spaces dropped and '|' after each line, "Press any key to continue"
        // becomes "Pressanykeytocontinue|".
        stage.text(FB_FONT_MENU);
        game->draw();
        std::string out;
        for (const std::string& line : stage.text(FB_FONT_MENU))
            for (char c : line + "|")
                if (c != ' ')
                    out += c;
        return out;
    }
    // The horizontal centre of the window frame's dark inside, which spans its tiles' middles.
    float frameCentreX()
    {
        // Only this draw's fills count; the first one with blue exactly 0.2 and alpha exactly 0.8
        // is taken, and -1 means no such fill was drawn.
        stage.primitive.ops.clear();
        game->draw();
        for (const widgettest::Op& op : stage.primitive.only('F'))
            if (op.b == 0.2f && op.a == 0.8f)
                return (op.x1 + op.x2) / 2;
        return -1;
    }
    TestEntity* addPlayer(double x, double y)
    {
        // The entity becomes the player and enters the grid at the given place; tests that put the
        // exit at the same place complete the level on their next step, and the returned pointer
        // lets a test mark the player dead.
        EntityArgs traits;
        traits.x = x;
        traits.y = y;
        TestEntity* dolphin = new TestEntity(traits);
        FB_PlayerRef::setPlayer(dolphin);
        EXPECT_TRUE(FB_EntityGrid::add(dolphin));
        return dolphin;
    }
    void openHelp(int32_t type)
    {
        // The help type is taken up when the game enters, so the game is left and entered again
        // around it.
        game->leave();
        game->showHelpOnEnter(type);
        game->enter();
    }

    FB_PauseMenu* pause = nullptr;
    FB_CompleteMenu* complete = nullptr;
    FB_FailedMenu* failed = nullptr;
    FB_HelpScreen* help = nullptr;
    FB_GameEngine* game = nullptr;
};

} // namespace

TEST_F(Overlays, HelpPagesLayOutTheirWindowsByType)
{
    struct Layout {
        int32_t type, windowY, windowHeight, pictureY;
        const char* title;
    };
    // Every page's window starts at x 200; titles are matched between '|' marks, so each must be a
    // whole line of its own.
    const Layout layouts[] = {{0, 182, 235, 242, "Swimming:"},  {1, 102, 396, 182, "Shooting:"},
                              {2, 92, 416, 192, "SuperLaser:"}, {3, 114, 372, 214, "DirectionalControl:"},
                              {4, 195, 210, 295, "Racing:"},    {5, 195, 210, 295, "StuntMode:"}};
    for (const Layout& l : layouts) {
        openHelp(l.type);
        ASSERT_EQ(help, game->getActiveOverlay()) << l.type;
        EXPECT_EQ(200, help->getWindowX()) << l.type;
        EXPECT_EQ(l.windowY, help->getWindowY()) << l.type;
        EXPECT_EQ(l.windowHeight, help->getWindowHeight()) << l.type;
        EXPECT_EQ(l.pictureY, help->getPictureY()) << l.type;
        const std::string text = drawnText();
        EXPECT_NE(std::string::npos, text.find(std::string("|") + l.title + "|")) << text;
        EXPECT_NE(std::string::npos, text.find("|Pressanykeytocontinue|")) << text;
    }
}

TEST_F(Overlays, RaceAndStuntHelpShowTheLevelsMedalsAndBreakAfterTheFirstSentence)
{
    openHelp(FB_HELP_RACING);
    std::string text = drawnText();
    // A find result of 0 means the text begins with the first sentence, and the '|' right after it
    // is the break; the medal lines come from the defaults SetUp restores.
    EXPECT_EQ(0u, text.find("Gothroughallthehoopsasfastasyoucan.|Earnamedalbybeatingthesetimes:|")) << text;
    EXPECT_NE(std::string::npos, text.find("|Bronze:00:20:000|Silver:00:18:000|Gold:00:17:000|")) << text;
    openHelp(FB_HELP_STUNT);
    text = drawnText();
    EXPECT_EQ(0u, text.find("Doasmanytricksasyoucaninthegiventime.|Earnamedalbybeatingthesescores:|")) << text;
    EXPECT_NE(std::string::npos, text.find("|Bronze:1,000|Silver:2,000|Gold:3,000|")) << text;
}

TEST_F(Overlays, HighlightsPulseBetweenNothingAndTheirTop)
{
    // Mouse pages swing to full opacity in 1 s; the others to half in 0.5 s.
    struct Pulse {
        int32_t type;
        int framesToTop;
        double top;
    };
    // At 1/64 s frames 1 s is 64 frames and 0.5 s is 32; the loop runs twice that long, so the
    // pulse must peak exactly at framesToTop and be back at 0 on the last frame.
    for (const Pulse& p : {Pulse{1, 64, 1.0}, Pulse{0, 32, 0.5}, Pulse{3, 32, 0.5}}) {
        openHelp(p.type);
        double highest = 0;
        int topFrame = -1;
        for (int n = 1; n <= 2 * p.framesToTop; ++n) {
            frame();
            game->draw();
            if (help->getPulse() > highest) {
                highest = help->getPulse();
                topFrame = n;
            }
        }
        EXPECT_DOUBLE_EQ(p.top, highest) << p.type;
        EXPECT_EQ(p.framesToTop, topFrame) << p.type;
        EXPECT_DOUBLE_EQ(0.0, help->getPulse()) << p.type;
    }
    // The space bar's red box at its place over the picture, with the pulse's opacity.
    openHelp(FB_HELP_SWIMMING);
    frame();
    stage.primitive.ops.clear();
    game->draw();
    bool found = false;
    // With the swimming page's picture y of 242 from the layout table, the box spans (301, 309) to
    // (496, 339), drawn red with some opacity.
    for (const widgettest::Op& op : stage.primitive.only('F'))
        if (op.x1 == 272 + 29 && op.y1 == 242 + 67 && op.x2 == 272 + 224 && op.y2 == 242 + 97 && op.r == 1 &&
            op.g == 0 && op.a > 0)
            found = true;
    EXPECT_TRUE(found);
}

TEST_F(Overlays, HelpClosesOnAnyKeyEvenOneAlreadyHeldAndAnUnknownTypeShowsNothing)
{
    openHelp(FB_HELP_SHOOTING);
    step();
    step();
    EXPECT_EQ(help, game->getActiveOverlay());
    // W is already held when the directional page opens and still closes it on the first update,
    // so a held key counts.
    ZInput::setKeyState(Z_KEY_W, true);
    openHelp(FB_HELP_DIRECTIONAL);
    step();
    EXPECT_EQ(nullptr, game->getActiveOverlay());
    ZInput::setKeyState(Z_KEY_W, false);

    // Type 9 has no page: nothing is drawn, the first update closes the overlay, and play time
    // runs again afterwards.
    openHelp(9);
    stage.primitive.ops.clear();
    EXPECT_EQ("", drawnText());
    EXPECT_TRUE(stage.primitive.ops.empty());
    step();
    EXPECT_EQ(nullptr, game->getActiveOverlay());
    step();
    EXPECT_GT(game->getPlayTime(), 0.0);
}

TEST_F(Overlays, PauseOpensOnEscapeReleaseAndFocusLossAndCloses)
{
    // Escape down in this frame is not enough; the pause opens in the next frame, on the release,
    // and takes one user of the shared menu buttons.
    step(0, 0, false, true);
    EXPECT_EQ(nullptr, game->getActiveOverlay()) << "Escape held is no release";
    step();
    ASSERT_EQ(pause, game->getActiveOverlay());
    EXPECT_EQ(1, FB_MenuButtons::userCount());
    const double paused = game->getPlayTime();
    // Ten paused frames must leave the play time exactly as it was.
    for (int n = 0; n < 10; ++n)
        step();
    EXPECT_EQ(paused, game->getPlayTime());
    EXPECT_EQ(pause, game->getActiveOverlay());
    pressEscape();
    EXPECT_EQ(nullptr, game->getActiveOverlay());
    EXPECT_EQ(0, FB_MenuButtons::userCount());
    step();
    EXPECT_GT(game->getPlayTime(), paused);

    // Focus loss opens the pause at once, without a frame or an update.
    game->onFocusLost();
    ASSERT_EQ(pause, game->getActiveOverlay());
    EXPECT_EQ(400, frameCentreX()) << "the window stands centred over its buttons";
    // The buttons sit centred under each other.
    EXPECT_EQ(346, pause->getContinueButton()->getX());
    EXPECT_EQ(362, pause->getRestartButton()->getX());
    EXPECT_EQ(324, pause->getSelectLevelButton()->getX());
    EXPECT_EQ(331, pause->getMainMenuButton()->getX());
    EXPECT_EQ(367, pause->getExitButton()->getX());
    step();
    click(pause->getContinueButton());
    EXPECT_EQ(nullptr, game->getActiveOverlay());
}

TEST_F(Overlays, PauseButtonsRestartTheLevelOrLeaveIt)
{
    // Playing action level 0 only raises a request; takeRequest switches to the engine, which
    // enters with the level's help page.
    FB_LevelManager::playActionLevel(0, false);
    ASSERT_EQ(game, takeRequest());
    ASSERT_EQ(0, FB_LevelManager::getCurrentIndex());
    // The first action level opens with its help page; a key closes it.
    ASSERT_EQ(help, game->getActiveOverlay());
    EXPECT_EQ(FB_HELP_SWIMMING, help->getType());
    // Space is held for one update and let go, so it does not stay held into the checks that
    // follow.
    ZInput::setKeyState(Z_KEY_SPACE, true);
    step();
    ZInput::setKeyState(Z_KEY_SPACE, false);
    ASSERT_EQ(nullptr, game->getActiveOverlay());
    game->onFocusLost();
    ASSERT_EQ(pause, game->getActiveOverlay());
    step();
    click(pause->getRestartButton());
    // The level is read again and the game state asked for anew.
    EXPECT_TRUE(FB_ProgramStates::isRequestPending());
    EXPECT_EQ(game, takeRequest());
    EXPECT_EQ(0, FB_LevelManager::getCurrentIndex());
    // Level 0 starts with its help page again; the pause window was left.
    EXPECT_EQ(help, game->getActiveOverlay());
    // The pause window's buttons are gone once it has been left.
    EXPECT_EQ(nullptr, pause->getContinueButton());
    ZInput::setKeyState(Z_KEY_SPACE, true);
    step();
    ZInput::setKeyState(Z_KEY_SPACE, false);

    struct Leave {
        int which;
        int32_t state;
    };
    // Each request is taken, then the engine is made current and entered again so the next pass
    // starts inside the game.
    for (const Leave& l : {Leave{0, FB_STATE_LEVEL_SELECT}, Leave{1, FB_STATE_MAIN_MENU}}) {
        game->onFocusLost();
        ASSERT_EQ(pause, game->getActiveOverlay());
        step();
        click(l.which == 0 ? pause->getSelectLevelButton() : pause->getMainMenuButton());
        EXPECT_EQ(state(l.state), takeRequest());
        setCurrentState(game);
        game->enter();
    }
}

TEST_F(Overlays, CompleteWindowShowsTheActionResult)
{
    addPlayer(500, 500);
    // Ten enemies are counted and three counted ones stay in the grid far from the player, so 7 of
    // 10 were destroyed, 70%; three gold are collected against the five shown.
    for (int i = 0; i < 10; ++i)
        game->countEnemy();
    for (int i = 0; i < 3; ++i) {
        EntityArgs traits;
        traits.x = 3000 + 100 * i;
        TestEntity* enemy = new TestEntity(traits);
        enemy->countedEnemy = true;
        ASSERT_TRUE(FB_EntityGrid::add(enemy));
    }
    for (int i = 0; i < 3; ++i)
        FB_GoldCounter::collect();
    // The exit sits at the player's place, so the first step completes the level.
    FB_LevelGoal::setExitPoint(500, 500);
    step();
    ASSERT_EQ(complete, game->getActiveOverlay());
    EXPECT_EQ(248, complete->getWindowX1());
    EXPECT_EQ(107, complete->getWindowY1());
    EXPECT_EQ(340, complete->getSelectLevelButton()->getY());
    EXPECT_EQ(430, complete->getNextLevelButton()->getY());
    const std::string text = drawnText();
    EXPECT_NE(std::string::npos, text.find("YourTime:00:00:"));
    EXPECT_NE(std::string::npos, text.find("|EnemiesDestroyed:70%|GoldDolphins:3outof5|")) << text;
    // Escape goes to the level select.
    pressEscape();
    EXPECT_EQ(state(FB_STATE_LEVEL_SELECT), takeRequest());
}

TEST_F(Overlays, CompleteWindowWithoutCountedEnemiesShowsAHundredPercent)
{
    addPlayer(500, 500);
    FB_LevelGoal::setExitPoint(500, 500);
    step();
    ASSERT_EQ(complete, game->getActiveOverlay());
    // With no counted enemy the share reads 100%.
    EXPECT_NE(std::string::npos, drawnText().find("|EnemiesDestroyed:100%|GoldDolphins:0outof5|"));
}

TEST_F(Overlays, StuntAndRaceCompleteWindowsShowTheirOwnMedal)
{
    // A stunt level is judged when its time is up: 2,500 points earn silver.
    FB_GameMode::setMode(FB_MODE_STUNT);
    // A 0.5 s limit is 32 frames, inside the loop's 40; 2,500 lies between the default silver
    // 2,000 and gold 3,000 shown on the stunt help page.
    FB_Medals::setTimeLimit(0.5);
    addPlayer(500, 500);
    game->addScore(2500);
    for (int n = 0; n < 40 && !game->getActiveOverlay(); ++n)
        step();
    ASSERT_EQ(complete, game->getActiveOverlay());
    const std::string text = drawnText();
    EXPECT_NE(std::string::npos, text.find("Score:2,500|BestTrick:0|MedalAwarded:Silver|")) << text;
    game->leave();

    FB_GameMode::setMode(FB_MODE_RACE);
    game->enter();
    // One required hoop, passed at once, ends the race in its first step, far under the 17 s gold
    // time.
    FB_RaceGoals::setRequiredHoops(1);
    FB_RaceGoals::hoopPassed();
    step();
    ASSERT_EQ(complete, game->getActiveOverlay());
    EXPECT_EQ(122, complete->getWindowY1());
    EXPECT_EQ(315, complete->getSelectLevelButton()->getY());
    EXPECT_NE(std::string::npos, drawnText().find("MedalAwarded:Gold|")) << drawnText();
}

TEST_F(Overlays, FailedWindowsShowWhatWasMissing)
{
    // A stunt level failed by time: 500 points against the 1,000 bronze.
    FB_GameMode::setMode(FB_MODE_STUNT);
    // 0.25 s is 16 frames; 500 points fall short of the 1,000 bronze.
    FB_Medals::setTimeLimit(0.25);
    TestEntity* dolphin = addPlayer(500, 500);
    game->addScore(500);
    for (int n = 0; n < 40 && !game->getActiveOverlay(); ++n)
        step();
    ASSERT_EQ(failed, game->getActiveOverlay());
    EXPECT_EQ(150, failed->getWindowY1());
    EXPECT_EQ(325, failed->getSelectLevelButton()->getY());
    EXPECT_NE(std::string::npos, drawnText().find("YourScore:500|NeededScore:1,000|"));
    game->leave();

    // A race past its bronze time.
    FB_GameMode::setMode(FB_MODE_RACE);
    FB_RaceGoals::setBronzeTime(0.25);
    game->enter();
    FB_RaceGoals::setRequiredHoops(1);
    // Twenty frames are 0.3125 s, already past the 0.25 s bronze time; the hoop in the 21st frame
    // ends the race at about 0.328 s, shown as 00:00:3 and more digits.
    for (int n = 0; n < 20; ++n)
        step();
    FB_RaceGoals::hoopPassed();
    step();
    ASSERT_EQ(failed, game->getActiveOverlay());
    EXPECT_NE(std::string::npos, drawnText().find("|NeededTime:00:00:250|")) << drawnText();
    EXPECT_NE(std::string::npos, drawnText().find("YourTime:00:00:3")) << drawnText();
    click(failed->getPlayAgainButton());
    game->leave();

    // An action level: the heading and two buttons only.
    FB_GameMode::setMode(FB_MODE_ACTION);
    game->enter();
    // The loop bound of 194 frames leaves two frames over the 192 at which the last test shows a
    // dead player's failure appearing.
    dolphin->dead = true;
    for (int n = 0; n < 3 * 64 + 2 && !game->getActiveOverlay(); ++n)
        step();
    ASSERT_EQ(failed, game->getActiveOverlay());
    // The action failure has no text lines, only a 300 by 250 window whose frame is centred at x
    // 400.
    EXPECT_EQ(300, failed->getWindowWidth());
    EXPECT_EQ(250, failed->getWindowHeight());
    EXPECT_EQ(175, failed->getWindowY1());
    EXPECT_EQ(400, frameCentreX());
    EXPECT_EQ("", drawnText());
    pressEscape();
    EXPECT_EQ(state(FB_STATE_LEVEL_SELECT), takeRequest());
}

TEST_F(Overlays, CompletionAndFailureInOneFrameRecordTheCompletionAndShowTheFailure)
{
    TestEntity* dolphin = addPlayer(500, 500);
    dolphin->dead = true;
    FB_LevelGoal::onLevelLoaded(5000, 5000);
    // 191 frames with a dead player leave no overlay yet; setting the exit then makes frame 192
    // both complete and fail the level.
    for (int n = 0; n < 3 * 64 - 1; ++n)
        step();
    ASSERT_EQ(nullptr, game->getActiveOverlay());
    FB_LevelGoal::setExitPoint(500, 500);
    step();
    EXPECT_EQ(failed, game->getActiveOverlay());
    // The complete window was left: only the failed window holds the shared buttons.
    EXPECT_EQ(1, FB_MenuButtons::userCount());
    EXPECT_EQ(nullptr, complete->getSelectLevelButton());
}
