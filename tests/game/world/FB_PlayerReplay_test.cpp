// Replaying the small action level while torpedo locks are shown: the level's entities are
// cleared and spawned again and the game state is left and entered, and nothing reads a freed
// target, torpedo, sword or dolphin afterwards (this test earns its keep under ASan).
#include <string>

#include <gtest/gtest.h>

#include "FB_AIDolphinManual.h"
#include "FB_CameraTarget.h"
#include "FB_EntityDolphin.h"
#include "FB_GameEngine.h"
#include "FB_GameScreen.h"
#include "FB_LevelManager.h"
#include "FB_Modules.h"
#include "FB_Mouse.h"
#include "FB_PlayerHooks.h"
#include "FB_ProgramStates.h"
#include "FB_StatusBars.h"
#include "FB_TorpedoLocks.h"
#include "ZInput.h"
#include "ZMiscTools.h"
#include "engine/RecordingGraphic.h"
#include "engine/window/FakeWindow.h"
#include "TestFolder.h"
#include "game/world/BasinLevels.h"
#include "game/world/WorldFixture.h"

namespace {

class Replay : public WorldFixture {
protected:
    Replay()
    {
        modules.modules |= FB_Modules::FOLDERS | FB_Modules::WINDOW | FB_Modules::ESCAPE_KEY | FB_Modules::LEVELS;
        modules.primitive = &picture;
    }
    void beforeStart() override
    {
        clock.setFrame(1.0 / 64.0);
        ZInput::init(&window, nullptr, 0, 0, true, 0, 0, 1.0f);
        ZMiscTools::initSystem();
    }
    void SetUp() override
    {
        WorldFixture::SetUp();
        if (HasFatalFailure())
            return;
        game = new FB_GameEngine(nullptr, nullptr, nullptr, nullptr);
        FB_ProgramStates::setScreens(game, nullptr, nullptr, nullptr);
        path = levelFolder / "first_dive.lvl";
        ASSERT_TRUE(basin::write(basin::firstDive(), path)) << path;
    }
    void TearDown() override
    {
        ZInput::setButtonState(1, false);
        if (game) {
            game->leave();
            FB_ProgramStates::clear();
            delete game;
        }
        FB_Modules::stop();
        FB_PlayerHooks::setCheatQuery(nullptr);
        WorldFixture::TearDown();
    }
    // A level start as the level manager and the program do it: load and spawn, enter the state.
    FB_EntityDolphin* start()
    {
        EXPECT_TRUE(FB_LevelManager::loadAndStartLevel(path)) << path;
        game->enter();
        return FB_EntityDolphin::getPlayerDolphin();
    }
    // A frame with the cursor on a world point and the button as given.
    void frame(double wx, double wy, bool fire)
    {
        ZInput::setMousePosition(static_cast<int64_t>(wx - FB_Camera::getX()),
                                 static_cast<int64_t>(wy - FB_Camera::getY()));
        ZInput::setButtonState(1, fire);
        clock.frame();
        FB_Mouse::poll();
        game->update();
        game->draw();
    }

    FakeWindow window;
    RecordingGraphic picture;
    FB_GameEngine* game = nullptr;
    TestFolder levelFolder;
    std::string path;
};

} // namespace

TEST_F(Replay, ALiveLockSurvivesNothingOfTheOldLevel)
{
    FB_EntityDolphin* dolphin = start();
    ASSERT_NE(nullptr, dolphin);
    // A homing target ahead of the dolphin, and the torpedo weapon.
    EntityArgs args;
    args.x = dolphin->getX() + 300;
    args.y = dolphin->getY();
    args.maxHealth = 1000000;
    args.enemy = true;
    TestEntity* target = new TestEntity(args);
    target->homingTarget = true;
    ASSERT_TRUE(FB_EntityGrid::add(target));
    dolphin->getManual()->setWeapon(FB_WEAPON_TORPEDO, 30);
    for (int i = 0; i < 22; ++i)
        frame(target->getX(), target->getY(), true);
    ASSERT_EQ(2, FB_TorpedoLocks::count());

    // Replay from the overlay: the entities go, the level spawns again, the state re-enters.
    game->leave();
    dolphin = start();
    ASSERT_NE(nullptr, dolphin);
    EXPECT_EQ(0, FB_TorpedoLocks::count());
    EXPECT_EQ(FB_WEAPON_LASER, dolphin->getManual()->getWeapon()) << "a powerup does not carry over";
    for (int i = 0; i < 30; ++i)
        frame(dolphin->getX() + 300, dolphin->getY(), i % 2 == 0);

    // The same with the sword out and the HUD drawn: the next level starts cleanly.
    dolphin->getManual()->setWeapon(FB_WEAPON_SWORD, 30);
    for (int i = 0; i < 5; ++i)
        frame(dolphin->getX() + 300, dolphin->getY(), false);
    ASSERT_NE(nullptr, dolphin->getManual()->getSword());
    game->leave();
    dolphin = start();
    ASSERT_NE(nullptr, dolphin);
    EXPECT_EQ(nullptr, dolphin->getManual()->getSword());
    for (int i = 0; i < 10; ++i)
        frame(dolphin->getX() + 300, dolphin->getY(), false);
    EXPECT_EQ(1.0, FB_StatusBars::getShownHealth());
}
