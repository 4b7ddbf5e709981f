// The bot plays every built-in level through the game's own update with synthetic keys and
// mouse, at "Very Easy" with no cheat on: each action level must be finished with all five
// gold dolphins, each stunt and race level with at least bronze. Prints the bot's table.
//
// For a level designer: FINBOLT_BOT_LEVEL=<file> plays that one level (skipped when unset), and
// FINBOLT_BOT_TRACE=1 prints the bot's targets and the dolphin once a second (2: ten times), and
// FINBOLT_BOT_SEED=n seeds the game's random generator with n instead of 27.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BotGame.h"
#include "BotTestLevel.h"
#include "FB_GameMode.h"
#include "FB_LevelManager.h"
#include "TestFolder.h"

namespace {

// Seconds of play before the bot is said to be lost in a level.
const double ACTION_LIMIT = 600.0;
const double STUNT_RACE_LIMIT = 400.0;

class LevelBot : public ::testing::Test {
protected:
    void TearDown() override { game.close(); }

    void playAll(int32_t category, int32_t mode)
    {
        ASSERT_TRUE(game.open());
        FB_LevelManager::buildLevelLists();
        const std::vector<FB_LevelEntry>& list = FB_LevelManager::getList(category);
        ASSERT_FALSE(list.empty()) << "no levels in category " << category;
        std::printf("%s\n", botTableHeading().c_str());
        for (size_t i = 0; i < list.size(); ++i) {
            const BotResult r = game.play(list[i].path, mode == FB_MODE_ACTION ? ACTION_LIMIT : STUNT_RACE_LIMIT);
            std::printf("%s\n", botTableRow(r).c_str());
            std::fflush(stdout);
            EXPECT_EQ(mode, r.mode) << r.name;
            EXPECT_TRUE(r.finished) << r.name;
            if (mode == FB_MODE_ACTION)
                EXPECT_EQ(5, r.gold) << r.name;
            else
                EXPECT_NE("None", r.medal) << r.name;
        }
    }

    BotGame game;
};

} // namespace

TEST_F(LevelBot, FinishesEveryActionLevelWithAllGold) { playAll(FB_CATEGORY_ACTION, FB_MODE_ACTION); }

TEST_F(LevelBot, EarnsAMedalInEveryStuntLevel) { playAll(FB_CATEGORY_STUNT, FB_MODE_STUNT); }

TEST_F(LevelBot, EarnsAMedalInEveryRaceLevel) { playAll(FB_CATEGORY_RACE, FB_MODE_RACE); }

// A maze of walls with the gold in side rooms, one past the exit and one in the sky, and guards on
// the way: the bot finds each by path, leaps for the one above the water, keeps off the exit until
// the fifth is in, and fires back.
TEST_F(LevelBot, FindsEveryGoldThroughAMazeBeforeTheExit)
{
    const std::vector<std::string> rows = {
        "########################################",
        "#......................................#",
        "#...............G......................#",
        "#......................................#",
        "#......................................#",
        "#.P........#..........#.........G......#",
        "#..........#..........#................#",
        "#..........#..........#................#",
        "#..........#..........#......######....#",
        "#####......#####..#####......#....#....#",
        "#..........#..........#......#.G..#....#",
        "#..........#..........#......#....#....#",
        "#.....######..........####...#....#....#",
        "#..........#..........#......#.........#",
        "#..G.......#....T.....#...F..####..#####",
        "#..........#..........#............#...#",
        "#...........................X......#.G.#",
        "#..................................#...#",
        "#......................................#",
        "########################################",
    };
    TestFolder folder;
    ASSERT_TRUE(folder.valid());
    const std::string path = folder.file("maze.lvl");
    ASSERT_TRUE(writeBotTestLevel(path, rows, FB_MODE_ACTION, 4));
    ASSERT_TRUE(game.open());
    const BotResult r = game.play(path, ACTION_LIMIT);
    std::printf("%s\n%s\n", botTableHeading().c_str(), botTableRow(r).c_str());
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(5, r.gold);
    EXPECT_EQ(0, r.skipped);
    EXPECT_EQ(2, r.enemyTotal);
    EXPECT_LT(0, r.enemiesPercent) << "the guards on the way are shot at";
}

TEST_F(LevelBot, PlaysOneLevelNamedInTheEnvironment)
{
    const char* path = std::getenv("FINBOLT_BOT_LEVEL");
    if (!path || !path[0])
        GTEST_SKIP() << "FINBOLT_BOT_LEVEL names no level";
    ASSERT_TRUE(game.open());
    const BotResult r = game.play(path, ACTION_LIMIT);
    std::printf("%s\n%s\n", botTableHeading().c_str(), botTableRow(r).c_str());
    EXPECT_TRUE(r.finished);
}
