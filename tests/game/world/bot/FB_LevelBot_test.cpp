// The bot plays every built-in level through the game's own update with synthetic keys and
// mouse, with no cheat on. The expert, frame-perfect at "Very Easy", proves each level can be
// finished: each action level with all five gold dolphins, each stunt and race level with at
// least bronze. The novice (a first-time player) finishes every action level, and the medals of
// every stunt and race level are held to the novice's and the human mode's runs. Prints the
// bot's tables.
//
// For a level designer: FINBOLT_BOT_LEVEL=<file> plays that one level (skipped when unset), and
// FINBOLT_BOT_TRACE=1 prints the bot's targets and the dolphin once a second (2: ten times), and
// FINBOLT_BOT_SEED=n seeds the game's random generator with n instead of the skill's seed, and
// FINBOLT_BOT_HUMAN=n plays the named level in the human mode with seed n, and FINBOLT_BOT_NOVICE=n
// in the novice mode with seed n (at "Very Easy" for action levels from 20 on, else "Easy").
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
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

// "min / median / max" of a mode's runs: scores whole, times to a hundredth ("-" for a run that
// missed a hoop).
std::string spread(std::vector<double> v, bool times)
{
    std::sort(v.begin(), v.end());
    std::string out;
    for (double x : {v.front(), v[v.size() / 2], v.back()}) {
        char figure[32];
        if (times && std::isinf(x))
            std::snprintf(figure, sizeof figure, "-");
        else
            std::snprintf(figure, sizeof figure, times ? "%.2f" : "%.0f", x);
        out += (out.empty() ? "" : "/") + std::string(figure);
    }
    return out;
}

class LevelBotHuman : public LevelBot {
protected:
    std::vector<FB_LevelEntry> levels(int32_t category)
    {
        if (!game.open())
            return {};
        FB_LevelManager::buildLevelLists();
        return FB_LevelManager::getList(category);
    }

    // Every stunt or race level with each seed of the novice and the human mode, and once with
    // the expert. The table shows the level's medals beside the three modes' results and the
    // medal line the runs give (ready to paste); the test fails where a mode misses the medal
    // set for it, or the medals break a rule of their own (see BotMedals.h).
    // Levels `from` to `to` of the play order.
    void medalsFromRuns(int32_t category, int32_t mode, size_t from = 0, size_t to = 99)
    {
        const std::vector<FB_LevelEntry> list = levels(category);
        ASSERT_FALSE(list.empty()) << "no levels in category " << category;
        const bool stunt = mode == FB_MODE_STUNT;
        std::printf("%-20s %-21s %-23s %-23s %-10s %s\n", "level", "medals", "novice min/med/max",
                    "human min/med/max", "expert", "from the runs");
        for (size_t index = from; index <= to && index < list.size(); ++index) {
            const std::string& path = list[index].path;
            BotMedalRuns runs;
            runs.level = static_cast<int32_t>(index);
            auto figure = [&](const BotResult& r) {
                EXPECT_EQ(mode, r.mode) << r.name;
                if (stunt)
                    return static_cast<double>(r.score);
                return r.allHoops ? r.time : std::numeric_limits<double>::infinity();
            };
            for (unsigned seed : NOVICE_SEEDS)
                runs.novice.push_back(
                    figure(game.play(path, STUNT_RACE_LIMIT, botNovice(seed, botNoviceDifficulty(mode, runs.level)))));
            BotResult last;
            for (unsigned seed : HUMAN_SEEDS) {
                last = game.play(path, STUNT_RACE_LIMIT, botHuman(seed));
                runs.human.push_back(figure(last));
            }
            const BotResult expert = game.play(path, STUNT_RACE_LIMIT, botExpert());
            EXPECT_TRUE(expert.finished) << expert.name << ": the expert does not finish";
            BotMedalFigures level;
            level.bronze = last.medalFigures[0];
            level.silver = last.medalFigures[1];
            level.gold = last.medalFigures[2];
            const BotMedalFigures suggested = stunt ? botStuntMedals(runs) : botRaceMedals(runs);
            char medals[64], best[32], line[64];
            if (stunt) {
                std::snprintf(medals, sizeof medals, "%.0f %.0f %.0f", level.bronze, level.silver, level.gold);
                std::snprintf(best, sizeof best, "%d", expert.score);
                std::snprintf(line, sizeof line, "medals: %.0f %.0f %.0f", suggested.bronze, suggested.silver,
                              suggested.gold);
            } else {
                std::snprintf(medals, sizeof medals, "%g %g %g", level.bronze, level.silver, level.gold);
                std::snprintf(best, sizeof best, "%.2f", figure(expert));
                std::snprintf(line, sizeof line, "times: %g %g %g", suggested.bronze, suggested.silver,
                              suggested.gold);
            }
            std::printf("%-20.20s %-21s %-23s %-23s %-10s %s\n", last.name.c_str(), medals,
                        spread(runs.novice, !stunt).c_str(), spread(runs.human, !stunt).c_str(), best, line);
            std::fflush(stdout);
            std::string faults;
            for (const std::string& fault : stunt ? botStuntMedalFaults(level, runs) : botRaceMedalFaults(level, runs))
                faults += "\n  " + fault;
            if (!faults.empty())
                ADD_FAILURE() << last.name << ":" << faults;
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

// The medal runs and the novice's action runs, CTest entries of their own.
class LevelBotMedals : public LevelBotHuman {};
class LevelBotNovice : public LevelBotHuman {};

} // namespace

TEST_F(LevelBot, FinishesEveryActionLevelWithAllGold) { playAll(FB_CATEGORY_ACTION, FB_MODE_ACTION); }

TEST_F(LevelBot, EarnsAMedalInEveryStuntLevel) { playAll(FB_CATEGORY_STUNT, FB_MODE_STUNT); }

TEST_F(LevelBot, EarnsAMedalInEveryRaceLevel) { playAll(FB_CATEGORY_RACE, FB_MODE_RACE); }

// The stunt levels in two halves, CTest entries of their own: eleven minutes of play a level.
TEST_F(LevelBotMedals, FitTheRunsInStuntLevels00To04) { medalsFromRuns(FB_CATEGORY_STUNT, FB_MODE_STUNT, 0, 4); }

TEST_F(LevelBotMedals, FitTheRunsInStuntLevels05On) { medalsFromRuns(FB_CATEGORY_STUNT, FB_MODE_STUNT, 5); }

TEST_F(LevelBotMedals, FitTheRunsInEveryRaceLevel) { medalsFromRuns(FB_CATEGORY_RACE, FB_MODE_RACE); }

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
    std::printf("%s, seed %u, difficulty %d\n", skill.name, skill.seed, skill.difficulty);
    const BotResult r = game.play(path, ACTION_LIMIT, skill);
    std::printf("%s\n%s\n", botTableHeading().c_str(), botTableRow(r).c_str());
    EXPECT_TRUE(r.finished);
}
