// The bot plays every built-in level through the game's own update with synthetic keys and
// mouse, at "Very Easy" with no cheat on: each action level must be finished with all five
// gold dolphins, each stunt and race level with at least bronze. Prints the bot's table.
//
// For a level designer: FINBOLT_BOT_LEVEL=<file> plays that one level (skipped when unset), and
// FINBOLT_BOT_TRACE=1 prints the bot's targets and the dolphin once a second (2: ten times), and
// FINBOLT_BOT_SEED=n seeds the game's random generator with n instead of the skill's seed, and
// FINBOLT_BOT_HUMAN=n plays the named level in the human mode with seed n, and FINBOLT_BOT_NOVICE=n
// in the novice mode with seed n (at "Very Easy" for action levels from 20 on, else "Easy").
#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BotGame.h"
#include "BotMedals.h"
#include "BotTestLevel.h"
#include "FB_GameMode.h"
#include "FB_LevelManager.h"
#include "FB_Options.h"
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

// The human mode's and the novice's seeds: each is a different hand and a different game.
const unsigned HUMAN_SEEDS[] = {1, 2, 3, 4, 5};
const unsigned NOVICE_SEEDS[] = {1, 2, 3, 4, 5};
// Gold is set from an expert that clicks no faster than this: the laser's bonus grows with
// every shot, and a bot's thirty shots a second are no person's.
const double GOLD_CLICKS_PER_SECOND = 10.0;

class LevelBotHuman : public LevelBot {
protected:
    std::vector<FB_LevelEntry> levels(int32_t category)
    {
        if (!game.open())
            return {};
        FB_LevelManager::buildLevelLists();
        return FB_LevelManager::getList(category);
    }

    // Every seed of the human mode, the expert and the expert at a person's click rate; the
    // table shows the level's medals, the runs and the medals the runs suggest.
    void medalsFromRuns(int32_t category, int32_t mode)
    {
        const std::vector<FB_LevelEntry> list = levels(category);
        ASSERT_FALSE(list.empty()) << "no levels in category " << category;
        const bool stunt = mode == FB_MODE_STUNT;
        std::printf("%-24s %-26s %-30s %-20s %s\n", "level", "medals (bronze silver gold)",
                    stunt ? "human score min/median/max" : "human time min/median/max",
                    stunt ? "expert / 10 clicks/s" : "expert time", "from the runs");
        for (const FB_LevelEntry& entry : list) {
            std::vector<BotResult> human;
            for (unsigned seed : HUMAN_SEEDS)
                human.push_back(game.play(entry.path, STUNT_RACE_LIMIT, botHuman(seed)));
            const BotResult expert = game.play(entry.path, STUNT_RACE_LIMIT, botExpert());
            const BotResult capped =
                stunt ? game.play(entry.path, STUNT_RACE_LIMIT, botExpertAtClickRate(GOLD_CLICKS_PER_SECOND)) : expert;
            std::vector<int32_t> scores;
            std::vector<double> times;
            for (const BotResult& r : human) {
                scores.push_back(r.score);
                times.push_back(r.allHoops ? r.time : STUNT_RACE_LIMIT);
            }
            std::sort(scores.begin(), scores.end());
            std::sort(times.begin(), times.end());
            const BotResult& first = human.front();
            char medals[64], runs[64], best[64], suggested[64];
            if (stunt) {
                const BotMedalFigures m = botStuntMedals(scores, capped.score);
                std::snprintf(medals, sizeof medals, "%.0f %.0f %.0f", first.medalFigures[0], first.medalFigures[1],
                              first.medalFigures[2]);
                std::snprintf(runs, sizeof runs, "%d / %d / %d", scores.front(), scores[scores.size() / 2],
                              scores.back());
                std::snprintf(best, sizeof best, "%d / %d", expert.score, capped.score);
                std::snprintf(suggested, sizeof suggested, "medals: %.0f %.0f %.0f", m.bronze, m.silver, m.gold);
            } else {
                const BotMedalFigures m = botRaceMedals(times, expert.allHoops ? expert.time : STUNT_RACE_LIMIT);
                std::snprintf(medals, sizeof medals, "%.1f %.1f %.1f", first.medalFigures[0], first.medalFigures[1],
                              first.medalFigures[2]);
                std::snprintf(runs, sizeof runs, "%.2f / %.2f / %.2f", times.front(), times[times.size() / 2],
                              times.back());
                std::snprintf(best, sizeof best, "%.2f", expert.time);
                std::snprintf(suggested, sizeof suggested, "times: %g %g %g", m.bronze, m.silver, m.gold);
            }
            std::printf("%-24.24s %-26s %-30s %-20s %s\n", first.name.c_str(), medals, runs, best, suggested);
            std::fflush(stdout);
            for (size_t i = 0; i < human.size(); ++i) {
                const BotResult& r = human[i];
                EXPECT_EQ(mode, r.mode) << r.name;
                EXPECT_NE("None", r.medal) << r.name << ": bronze is out of the human mode's reach with seed "
                                           << HUMAN_SEEDS[i] << " (" << (stunt ? r.score : r.time) << ")";
            }
        }
    }

    // The human mode (on "Easy") or the novice (at its difficulty for the level) through every
    // action level from `from` to `to` (play order), with the health it loses.
    void finishesActionLevels(size_t from, size_t to, bool novice = false)
    {
        const std::vector<FB_LevelEntry> list = levels(FB_CATEGORY_ACTION);
        ASSERT_FALSE(list.empty());
        std::printf("%s\n", botTableHeading().c_str());
        for (size_t i = from; i <= to && i < list.size(); ++i) {
            const BotSkill skill =
                novice ? botNovice(NOVICE_SEEDS[0], botNoviceDifficulty(FB_MODE_ACTION, static_cast<int32_t>(i)))
                       : botHuman(HUMAN_SEEDS[0]);
            const BotResult r = game.play(list[i].path, ACTION_LIMIT, skill);
            std::printf("%s\n", botTableRow(r).c_str());
            std::fflush(stdout);
            EXPECT_TRUE(r.finished) << r.name;
            EXPECT_EQ(5, r.gold) << r.name;
        }
    }
};

// The same runs in the novice mode, a CTest entry of their own.
class LevelBotNovice : public LevelBotHuman {};

} // namespace

TEST_F(LevelBot, FinishesEveryActionLevelWithAllGold) { playAll(FB_CATEGORY_ACTION, FB_MODE_ACTION); }

TEST_F(LevelBot, EarnsAMedalInEveryStuntLevel) { playAll(FB_CATEGORY_STUNT, FB_MODE_STUNT); }

TEST_F(LevelBot, EarnsAMedalInEveryRaceLevel) { playAll(FB_CATEGORY_RACE, FB_MODE_RACE); }

TEST_F(LevelBotHuman, ReachesBronzeInEveryStuntLevel) { medalsFromRuns(FB_CATEGORY_STUNT, FB_MODE_STUNT); }

TEST_F(LevelBotHuman, ReachesBronzeInEveryRaceLevel) { medalsFromRuns(FB_CATEGORY_RACE, FB_MODE_RACE); }

TEST_F(LevelBotHuman, FinishesActionLevels00To24OnEasy) { finishesActionLevels(0, 24); }

TEST_F(LevelBotHuman, FinishesActionLevels25To49OnEasy) { finishesActionLevels(25, 49); }

// A first-time player on "Easy" through the first two chapters, on "Very Easy" after them.
TEST_F(LevelBotNovice, FinishesActionLevels00To19OnEasy) { finishesActionLevels(0, 19, true); }

TEST_F(LevelBotNovice, FinishesActionLevels20To49OnVeryEasy) { finishesActionLevels(20, 49, true); }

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

// A plain pool with wide water and open sky: the novice turns at most one flip a jump and, after
// each entry, rests a second with the keys up before it pushes again. The expert in the same pool
// turns two and pushes again within half a second, so the pool leaves room for what the novice
// holds back.
TEST_F(LevelBot, NoviceFlipsOnceAJumpAndRestsBetweenJumps)
{
    const std::vector<std::string> rows = {
        "##############################",
        "#............................#",
        "#............................#",
        "#............................#",
        "#............................#",
        "#............................#",
        "#............................#",
        "#............................#",
        "#............................#",
        "#............................#",
        "#............................#",
        "#.....P......................#",
        "#............................#",
        "#............................#",
        "#............................#",
        "#............................#",
        "##############################",
    };
    TestFolder folder;
    ASSERT_TRUE(folder.valid());
    const std::string path = folder.file("pool.lvl");
    ASSERT_TRUE(writeBotTestLevel(path, rows, FB_MODE_STUNT, 9));
    ASSERT_TRUE(game.open());
    std::printf("%s %6s %6s %6s\n", botTableHeading().c_str(), "jumps", "flips", "rest");
    auto print = [](const BotResult& r) {
        std::printf("%s %6d %6d %5.2fs\n", botTableRow(r).c_str(), r.jumps, r.mostFlips, r.shortestRest);
    };
    const BotResult expert = game.play(path, STUNT_RACE_LIMIT, botExpert());
    print(expert);
    EXPECT_GE(expert.mostFlips, 2);
    EXPECT_LT(expert.shortestRest, 0.5);
    for (unsigned seed : {1u, 2u, 3u}) {
        const BotResult novice = game.play(path, STUNT_RACE_LIMIT, botNovice(seed, FB_DIFFICULTY_EASY));
        print(novice);
        EXPECT_GE(novice.jumps, 5) << seed;
        EXPECT_EQ(1, novice.mostFlips) << seed;
        EXPECT_GE(novice.shortestRest, 1.0) << seed;
    }
}

TEST_F(LevelBot, PlaysOneLevelNamedInTheEnvironment)
{
    const char* path = std::getenv("FINBOLT_BOT_LEVEL");
    if (!path || !path[0])
        GTEST_SKIP() << "FINBOLT_BOT_LEVEL names no level";
    const char* human = std::getenv("FINBOLT_BOT_HUMAN");
    const char* novice = std::getenv("FINBOLT_BOT_NOVICE");
    BotSkill skill = botExpert();
    if (human && human[0]) {
        skill = botHuman(static_cast<unsigned>(std::strtoul(human, nullptr, 10)));
    } else if (novice && novice[0]) {
        // The play order is the file name's leading number.
        const std::string file = std::string(path).substr(std::string(path).find_last_of('/') + 1);
        const bool action = std::string(path).find("/levels/") != std::string::npos;
        skill = botNovice(static_cast<unsigned>(std::strtoul(novice, nullptr, 10)),
                          botNoviceDifficulty(action ? FB_MODE_ACTION : FB_MODE_STUNT, std::atoi(file.c_str())));
    }
    ASSERT_TRUE(game.open());
    const BotResult r = game.play(path, ACTION_LIMIT, skill);
    std::printf("%s\n%s\n", botTableHeading().c_str(), botTableRow(r).c_str());
    EXPECT_TRUE(r.finished);
}
