// The in-game state: overlays opened by Escape, focus loss, the goals and the help page; two
// overlays in one frame (the earlier one left first); the frozen clock under an overlay; the
// enemy percentage; scores held in the int32 range; a level without a player that can still
// be paused and left; and the entity factory's table.
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FB_EntityFactory.h"
#include "FB_EntityMaker.h"
#include "FB_EscapeKey.h"
#include "FB_GameEngine.h"
#include "FB_GameMode.h"
#include "FB_HelpOverlay.h"
#include "FB_LevelGoal.h"
#include "FB_LevelHooks.h"
#include "FB_PlacementList.h"
#include "FB_Program.h"
#include "FB_ProgramStates.h"
#include "ZInput.h"
#include "game/world/WorldFixture.h"

namespace {

const int64_t KEY_ESCAPE = 24;

// An overlay that logs its calls and can ask to close from its update.
class LoggingOverlay : public FB_HelpOverlay {
public:
    LoggingOverlay(const char* name, std::vector<std::string>& log) : m_name(name), m_log(log) {}
    void enter() override { m_log.push_back(std::string("enter ") + m_name); }
    void leave() override { m_log.push_back(std::string("leave ") + m_name); }
    void update() override
    {
        m_log.push_back(std::string("update ") + m_name);
        if (closeOnUpdate && getGameEngine())
            getGameEngine()->requestCloseOverlay();
    }
    void draw() override {}
    void setType(int32_t type) override { this->type = type; }
    bool closeOnUpdate = false;
    int32_t type = -1;

private:
    const char* m_name;
    std::vector<std::string>& m_log;
};

class GameEngineTest : public WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        FB_Modules::Setup setup;
        setup.modules = FB_Modules::ESCAPE_KEY;
        ASSERT_TRUE(FB_Modules::start(setup));
        pause = new LoggingOverlay("pause", log);
        complete = new LoggingOverlay("complete", log);
        failed = new LoggingOverlay("failed", log);
        help = new LoggingOverlay("help", log);
        game = new FB_GameEngine(pause, complete, failed, help);
        FB_ProgramStates::setScreens(game, nullptr, nullptr, nullptr);
        FB_GameMode::setMode(FB_MODE_ACTION);
        FB_LevelGoal::onLevelLoaded(100000, 100000);
        game->enter();
    }
    void TearDown() override
    {
        FB_ProgramStates::clear();
        delete game;
        ZInput::setKeyState(KEY_ESCAPE, false);
        FB_Modules::stop();
        WorldFixture::TearDown();
    }
    // One program frame: the clock, the Escape key, the state.
    void frame(bool escapeDown = false)
    {
        clock.frame();
        ZInput::setKeyState(KEY_ESCAPE, escapeDown);
        FB_EscapeKey::update();
        game->update();
    }
    void pressEscape()
    {
        frame(true);
        frame(false);
    }
    TestEntity* addPlayer(double x, double y)
    {
        EntityArgs traits;
        traits.x = x;
        traits.y = y;
        TestEntity* dolphin = new TestEntity(traits);
        FB_PlayerRef::setPlayer(dolphin);
        EXPECT_TRUE(FB_EntityGrid::add(dolphin));
        return dolphin;
    }

    std::vector<std::string> log;
    LoggingOverlay *pause = nullptr, *complete = nullptr, *failed = nullptr, *help = nullptr;
    FB_GameEngine* game = nullptr;
};

TEST_F(GameEngineTest, EscapePausesAndTheClockStandsStillUnderTheOverlay)
{
    frame();
    const double played = game->getPlayTime();
    EXPECT_GT(played, 0);
    pressEscape();
    EXPECT_EQ(game->getActiveOverlay(), pause);
    const double paused = game->getPlayTime();
    for (int i = 0; i < 10; ++i)
        frame();
    EXPECT_EQ(game->getPlayTime(), paused);
    pause->closeOnUpdate = true;
    frame();
    EXPECT_EQ(game->getActiveOverlay(), nullptr);
    EXPECT_EQ(log.back(), "leave pause");
    frame();
    EXPECT_GT(game->getPlayTime(), paused);
    // Focus loss pauses too, but never over an open overlay.
    pause->closeOnUpdate = false;
    log.clear();
    game->onFocusLost();
    game->onFocusLost();
    EXPECT_EQ(log, (std::vector<std::string>{"enter pause"}));
    // Leaving the state leaves the open overlay.
    game->leave();
    EXPECT_EQ(log.back(), "leave pause");
}

TEST_F(GameEngineTest, HelpOnEnterOpensAtOnceAndTheWorldWaits)
{
    game->showHelpOnEnter(3);
    EXPECT_EQ(help->type, 3);
    game->enter();
    EXPECT_EQ(game->getActiveOverlay(), help);
    frame();
    frame();
    EXPECT_EQ(game->getPlayTime(), 0);
    help->closeOnUpdate = true;
    frame();
    frame();
    EXPECT_GT(game->getPlayTime(), 0);
    // Shown once: entering again opens nothing.
    game->enter();
    EXPECT_EQ(game->getActiveOverlay(), nullptr);
}

TEST_F(GameEngineTest, EntitiesUnderTheHelpOnEnterAreDrawnWithTheRealCamera)
{
    static std::vector<double> s_cameras;
    s_cameras.clear();
    struct Drawn : TestEntity {
        using TestEntity::TestEntity;
        void draw(double camX, double camY) override
        {
            s_cameras.push_back(camX);
            s_cameras.push_back(camY);
        }
    };
    // A level load: the grid takes the level's size, the player's camera its place; then the
    // help window opens on entering and the world has not stepped when the first frame draws.
    ASSERT_TRUE(FB_EntityGrid::resize(8000, 4000));
    EntityArgs at;
    at.x = 6000;
    at.y = 3000;
    ASSERT_TRUE(FB_EntityGrid::add(new Drawn(at)));
    FB_Camera::setPosition(5600, 2700);
    game->showHelpOnEnter(1);
    game->enter();
    ASSERT_EQ(game->getActiveOverlay(), help);
    game->draw();
    EXPECT_EQ(s_cameras, (std::vector<double>{5600, 2700}));
}

TEST_F(GameEngineTest, OverlaysOpenedInOneFrameLeaveTheEarlierOne)
{
    // Escape released in the frame the level is completed: the complete menu shows, and the
    // pause menu it replaced has had its leave.
    TestEntity* dolphin = addPlayer(500, 500);
    frame(true);
    FB_LevelGoal::setExitPoint(dolphin->getX(), dolphin->getY() + 100);
    log.clear();
    frame(false);
    EXPECT_EQ(game->getActiveOverlay(), complete);
    EXPECT_EQ(log, (std::vector<std::string>{"enter pause", "leave pause", "enter complete", "update complete"}));
}

TEST_F(GameEngineTest, CompletionAndFailureInOneFrameShowTheFailure)
{
    // A dead player, away from the exit until its third dead second, then at the exit.
    TestEntity* dolphin = addPlayer(500, 500);
    dolphin->dead = true;
    FB_LevelGoal::onLevelLoaded(5000, 5000);
    // 1/32 s frames: the 96th failure check reaches exactly 3 s.
    for (int i = 0; i < 95; ++i)
        frame();
    ASSERT_EQ(game->getActiveOverlay(), nullptr);
    FB_LevelGoal::setExitPoint(dolphin->getX(), dolphin->getY());
    log.clear();
    frame();
    EXPECT_EQ(game->getActiveOverlay(), failed);
    EXPECT_EQ(log, (std::vector<std::string>{"enter complete", "leave complete", "enter failed", "update failed"}));
}

TEST_F(GameEngineTest, ALevelWithoutAPlayerRunsAndCanBePausedAndLeft)
{
    FB_PlacementList::clear();
    FB_PlacementList::add(0, 500, 500);   // no dolphin class yet: nothing spawns
    FB_PlacementList::spawnAll();
    for (int i = 0; i < 200; ++i)
        frame();
    EXPECT_EQ(game->getActiveOverlay(), nullptr);
    pressEscape();
    EXPECT_EQ(game->getActiveOverlay(), pause);
    game->leave();
    EXPECT_EQ(log.back(), "leave pause");
}

TEST_F(GameEngineTest, HugeStartVelocitiesOfPlacementsStartWithinThePhysicsLimit)
{
    FB_PlacementList::clear();
    for (int32_t type : {0, 24}) {
        FB_PlacementList::add(type, 3000, 2000);
        FB_EntityPlacement* p = FB_PlacementList::get(FB_PlacementList::count() - 1);
        p->velX = INT_MAX;
        p->velY = INT_MIN;
    }
    FB_PlacementList::spawnAll();
    ASSERT_EQ(FB_EntityGrid::countAll(), 2);
    for (int32_t c = 0; c < FB_EntityGrid::getColumns(); ++c) {
        for (int32_t r = 0; r < FB_EntityGrid::getRows(); ++r) {
            for (int32_t i = 0; i < FB_EntityGrid::countInCell(c, r); ++i) {
                const FB_Entity* e = FB_EntityGrid::getInCell(c, r, i);
                EXPECT_EQ(e->getVX(), 2000);
                EXPECT_EQ(e->getVY(), -2000);
            }
        }
    }
    // The placements keep what the file said.
    EXPECT_EQ(FB_PlacementList::get(1)->velX, INT_MAX);
}

TEST_F(GameEngineTest, EnemyPercentageAndScore)
{
    EXPECT_EQ(game->enemiesDestroyedPercent(), 100);
    for (int i = 0; i < 8; ++i)
        game->countEnemy();
    for (int i = 0; i < 3; ++i) {
        EntityArgs traits;
        traits.x = 300 + 100 * i;
        TestEntity* enemy = new TestEntity(traits);
        enemy->countedEnemy = true;
        ASSERT_TRUE(FB_EntityGrid::add(enemy));
    }
    EXPECT_EQ(game->enemiesDestroyedPercent(), 63);   // 62.5 rounded away from zero
    game->clearEntities();
    EXPECT_EQ(game->getEnemyTotal(), 0);
    EXPECT_EQ(game->enemiesDestroyedPercent(), 100);

    game->addScore(500);
    game->addScore(INT_MAX);
    EXPECT_EQ(game->getScore(), INT_MAX);
    game->addScore(INT_MIN);
    game->addScore(INT_MIN);
    EXPECT_EQ(game->getScore(), INT_MIN);
    game->enter();
    EXPECT_EQ(game->getScore(), 0);
    EXPECT_EQ(game->getPlayTimeText(), "00:00:000");
}

TEST(EntityFactory, TypeTable)
{
    EXPECT_EQ(FB_EntityFactory::create(25, 0, 0, 0, 0, 0, 0, 0, 0, 0), nullptr);
    EXPECT_EQ(FB_EntityFactory::create(-1, 0, 0, 0, 0, 0, 0, 0, 0, 0), nullptr);
    struct Name {
        int32_t type;
        const char* name;
    };
    for (const Name& n : {Name{0, "Finbolt"}, Name{3, "Missile Fish"}, Name{5, "Gold Dolphin"}, Name{7, "invalid"},
                          Name{11, "invalid"}, Name{16, "Robo Shark"}, Name{18, "Ornament"}, Name{24, "Hoop"},
                          Name{30, "invalid"}, Name{-1, "invalid"}})
        EXPECT_STREQ(FB_EntityFactory::getTypeName(n.type), n.name) << n.type;
    struct Label {
        int32_t type, index;
        const char* label;
    };
    for (const Label& l : {Label{16, 2, "Start On Left"}, Label{16, 3, "Not Used"}, Label{1, 1, "invalid"},
                           Label{18, 1, "Plant: 0-1  Rock: 2-3"}, Label{22, 1, "0:Tor 1:Rap 2:Swo 3:4x"},
                           Label{13, 4, "Path2 Y"}, Label{0, 1, "Not Used"}, Label{3, 8, "Not Used"},
                           Label{25, 1, "invalid"}})
        EXPECT_STREQ(FB_EntityFactory::getVarLabel(l.type, l.index), l.label) << l.type << " " << l.index;
    int named = 0;
    for (int32_t t = 0; t < 25; ++t)
        named += std::string(FB_EntityFactory::getTypeName(t)) != "invalid";
    EXPECT_EQ(named, 15);
}

TEST_F(GameEngineTest, TheGameMakesShotsThroughTheFactory)
{
    // The game state installs the factory as the maker of what weapons and enemies fire.
    EXPECT_EQ(FB_EntityMaker::getInstalled(), &FB_EntityFactory::create);
    for (int32_t type : {FB_TYPE_LASER1, FB_TYPE_LASER2, FB_TYPE_MISSILE1, FB_TYPE_TURRET_LASER, FB_TYPE_BOMB,
                         FB_TYPE_EVIL_LASER1, FB_TYPE_TORPEDO1, FB_TYPE_LASER_SWORD, FB_TYPE_BULLET,
                         FB_TYPE_POWER_LASER}) {
        std::unique_ptr<FB_Entity> shot(FB_EntityMaker::make(type, 100, 200, 30, -40, 90, 50));
        ASSERT_NE(shot, nullptr) << type;
        EXPECT_EQ(shot->getVY(), -40) << type;
    }
}

} // namespace
