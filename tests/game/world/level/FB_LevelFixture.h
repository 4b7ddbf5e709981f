// The setting of the level tests: a private base folder with the three built-in level folders
// and a user folder, the world map at its start-up level, and fake hooks standing in for the
// in-game state, the player, the cheats and the comic screen, each a plain value to set.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

#include <gtest/gtest.h>

#include "FB_EntityPlacement.h"
#include "FB_FrameTimer.h"
#include "FB_GameMode.h"
#include "FB_LevelGoal.h"
#include "FB_LevelHooks.h"
#include "FB_LevelManager.h"
#include "FB_LevelStats.h"
#include "FB_Medals.h"
#include "FB_Modules.h"
#include "FB_Paths.h"
#include "FB_PlacementList.h"
#include "FB_ProgramState.h"
#include "FB_ProgramStates.h"
#include "FB_Program.h"
#include "FB_RaceGoals.h"
#include "FB_World.h"
#include "TestFolder.h"
#include "ZLog.h"
#include "ZMiscTools.h"
#include "game/framework/base/FB_TestFiles.h"

namespace fblevel {

struct Fakes {
    double playTime = 0;
    int32_t score = 0;
    bool hasPlayer = true;
    double playerX = 0, playerY = 0, playerRadius = 40;
    bool playerDead = false;
    bool anyCheat = false;
    bool noEnemies = false;
    bool codeUnlocked = false;
    int32_t comic = -99, comicNext = -99;
    std::vector<int32_t> helpPages;
    std::vector<int32_t> spawnedTypes;
    int32_t clears = 0;
    double gridWidth = 0, gridHeight = 0;
    uint64_t clockMs = 1000;
};

inline Fakes& fakes()
{
    static Fakes f;
    return f;
}

inline FB_LevelHooks fakeHooks()
{
    FB_LevelHooks h;
    h.getPlayTime = [] { return fakes().playTime; };
    h.getScore = [] { return fakes().score; };
    h.enemiesDestroyedPercent = [] { return int32_t(100); };
    h.clearEntities = [] { ++fakes().clears; };
    h.showHelpOnEnter = [](int32_t page) { fakes().helpPages.push_back(page); };
    h.spawnPlacement = [](const FB_EntityPlacement& p) { fakes().spawnedTypes.push_back(p.type); };
    h.resizeEntityGrid = [](double w, double hgt) {
        fakes().gridWidth = w;
        fakes().gridHeight = hgt;
    };
    h.getPlayer = [](double& x, double& y, double& r, bool& dead) {
        x = fakes().playerX;
        y = fakes().playerY;
        r = fakes().playerRadius;
        dead = fakes().playerDead;
        return fakes().hasPlayer;
    };
    h.anyCheatOn = [] { return fakes().anyCheat; };
    h.isCheatOn = [](int32_t cheat) { return cheat == 15 && fakes().noEnemies; };
    h.isCodeUnlocked = [] { return fakes().codeUnlocked; };
    h.setComic = [](int32_t comic, int32_t next) {
        fakes().comic = comic;
        fakes().comicNext = next;
    };
    return h;
}

// A program state that only counts its entries.
class CountingState : public FB_ProgramState {
public:
    void enter() override { ++enters; }
    void leave() override {}
    void update() override {}
    void draw() override {}
    int enters = 0;
};

class LevelFixture : public ::testing::Test {
protected:
    explicit LevelFixture(uint32_t more = 0) : moreModules(more) {}

    void SetUp() override
    {
        ASSERT_TRUE(folder.valid());
        setenv("FINBOLT_BASE", folder.path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", folder.file("prefs").c_str(), 1);
        for (const char* sub : {"data", "data/full", "data/full/levels", "data/full/stuntlevels",
                                "data/full/racelevels", "data/full/graphics", "data/full/sound",
                                "data/full/music", "data/full/f"})
            mkdir(folder.file(sub).c_str(), 0700);
        // The base folder is found when the engine starts.
        ZMiscTools::cleanupSystem();
        ZMiscTools::initSystem();
        fakes() = Fakes();
        FB_LevelHooksStore::install(fakeHooks());
        ZMiscTools::setClockSource([]() -> uint64_t { return fakes().clockMs * 1000000ull; });
        FB_FrameTimer::reset();
        FB_Modules::Setup setup;
        // The modules a fixture adds start with these, each in its place in the program's order.
        const uint32_t beforeLevels = FB_Modules::LEVELS - 1;
        setup.modules =
            FB_Modules::FOLDERS | FB_Modules::FRAME_TIMER | FB_Modules::WORLD | (moreModules & beforeLevels);
        ASSERT_TRUE(FB_Modules::start(setup));
        ASSERT_EQ(FB_Paths::getLevelsFolder(), folder.file("data/full/levels/"));
        FB_PlacementList::clear();
        FB_Medals::setDefaults();
        FB_RaceGoals::setDefaults();
        FB_RaceGoals::setRequiredHoops(0);
        FB_LevelGoal::onLevelLoaded(0, 0);
        // An empty results store read from a fresh file, which the results start reads; any
        // line it logs means it could not.
        fbtest::Bytes fresh;
        for (int32_t v : {1, 0, 0, 0, 0})
            fbtest::putInt(fresh, v);
        ASSERT_TRUE(fbtest::writeFile(FB_Paths::getUserFolder() + "completedlevels", fresh));
        ZLog::reset();
        setup.modules =
            FB_Modules::LEVELS | FB_Modules::RESULTS | FB_Modules::GAME_MODE | (moreModules & ~beforeLevels);
        ASSERT_TRUE(FB_Modules::start(setup));
        ASSERT_EQ(nullptr, std::strstr(ZLog::getMemoryText(), "Results:")) << ZLog::getMemoryText();
        FB_ProgramStates::clear();
        for (int32_t id : {FB_STATE_GAME, FB_STATE_LEVEL_SELECT, FB_STATE_COMIC})
            FB_ProgramStates::setState(id, &states[id]);
    }
    void TearDown() override
    {
        FB_ProgramStates::clear();
        FB_Modules::stop();
        FB_PlacementList::clear();
        FB_LevelHooksStore::install(FB_LevelHooks());
        ZMiscTools::setClockSource(nullptr);
        FB_FrameTimer::reset();
        ZMiscTools::cleanupSystem();
    }

    // One frame of dt milliseconds for the frame timer.
    static void frame(uint64_t ms)
    {
        fakes().clockMs += ms;
        FB_FrameTimer::tick();
    }

    // The state the pending request switches to (-1: none was requested).
    int32_t switched()
    {
        if (!FB_ProgramStates::isRequestPending())
            return -1;
        for (CountingState& s : states)
            s.enters = 0;
        switchState();
        for (int32_t id = 0; id < 11; ++id) {
            if (states[id].enters > 0)
                return id;
        }
        return -1;
    }

    std::string levelsFolder(int32_t category) const
    {
        switch (category) {
        case FB_CATEGORY_ACTION: return FB_Paths::getLevelsFolder();
        case FB_CATEGORY_STUNT: return FB_Paths::getStuntLevelsFolder();
        case FB_CATEGORY_RACE: return FB_Paths::getRaceLevelsFolder();
        default: return FB_Paths::getCustomLevelsFolder();
        }
    }

    TestFolder folder;
    CountingState states[11];
    // The modules a fixture starts besides the folders, frame timer, world, levels, results and
    // game mode.
    const uint32_t moreModules;
};

} // namespace fblevel
