// BotGame: the game as the program runs a level, without a window: the sprite bank over
// pictures that only know their size, the world, the entity grid and the in-game state with
// two overlays that tell when the level is complete or failed. A level is played at a fixed
// 1/60 s a frame from the injected clock, with the pilot's input put into the key and mouse
// state the game reads, as fast as the machine runs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "BotSkill.h"

class BotOverlay;
class FB_GameEngine;
class FakeWindow;
class WorldClock;

struct BotResult {
    std::string name;
    int32_t mode = 0;
    bool finished = false;
    double time = 0;
    int32_t score = 0;
    int32_t gold = 0;
    int32_t enemiesPercent = 0;
    // Counted enemies the level started with.
    int32_t enemyTotal = 0;
    int32_t skipped = 0;
    // Race: every hoop passed, whether in time or not.
    bool allHoops = false;
    // The dolphin's health lost over the level, in percent of a full bar (healing not netted).
    double healthLost = 0;
    // Stunt levels: jumps landed, the most flips the trick text named in one of them, and the
    // shortest rest after a landing: seconds in the water with the movement keys up before the
    // next push or take-off (a large figure when no jump was followed by either).
    int32_t jumps = 0;
    int32_t mostFlips = 0;
    double shortestRest = 1e9;
    std::string medal;
    // The level's medal figures: stunt scores or race times, bronze first.
    double medalFigures[3] = {0, 0, 0};
};

class BotGame {
public:
    BotGame();
    ~BotGame();
    // Starts the modules as the program does, with no cheat on.
    bool open();
    void close();
    // Plays the level at the skill's difficulty until it is complete, failed, or `limit`
    // seconds of play have passed.
    BotResult play(const std::string& path, double limit, const BotSkill& skill = botExpert());

private:
    BotGame(const BotGame&) = delete;
    BotGame& operator=(const BotGame&) = delete;

    std::unique_ptr<WorldClock> m_clock;
    std::unique_ptr<FakeWindow> m_window;
    FB_GameEngine* m_game = nullptr;
    BotOverlay* m_complete = nullptr;
    BotOverlay* m_failed = nullptr;
};

// The flips named in one line of trick text: "Single Flip" 1, "Double Flip" 2 ... "Extreme Flip" 7.
int32_t botFlipsNamed(const char* line);
// "Gold", "Silver", "Bronze" or "None" for stunt and race levels, "-" for action levels.
std::string botMedal(int32_t mode);
// One row of the bot's table.
std::string botTableRow(const BotResult& r);
std::string botTableHeading();
