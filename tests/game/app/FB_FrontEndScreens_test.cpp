// Every front-end screen on the baked data, drawn by the real program on Mesa and saved as
// PNG in the build folder (frontend-*.png) for a look: the main menu, the game select, the
// level select of each category with the statistics panel and both pop-up windows, a hovered
// level's name in the stunt, race and custom lists (three custom levels, one with a long name),
// and the options. Each screen loads every picture it names (no "Failed to Load Picture").
#include <gtest/gtest.h>

#include <SDL.h>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

#include "FB_GameScreen.h"
#include "FB_LevelSelect.h"
#include "FB_Program.h"
#include "FB_ProgramMain.h"
#include "ProgramInProcess.h"
#include "TestFolder.h"
#include "ZFactory.h"
#include "ZInput.h"
#include "ZLog.h"
#include "ZMiscTools.h"
#include "ZSound.h"
#include "ZWindow.h"

namespace {

std::string buildFolder()
{
    const char* build = std::getenv("FINBOLT_TEST_BUILD");
    return build ? build : ".";
}

bool copyFile(const std::string& from, const std::string& to)
{
    FILE* in = std::fopen(from.c_str(), "rb");
    FILE* out = in ? std::fopen(to.c_str(), "wb") : nullptr;
    bool ok = in && out;
    char buffer[4096];
    size_t n;
    while (ok && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
        ok = std::fwrite(buffer, 1, n, out) == n;
    if (in)
        std::fclose(in);
    if (out)
        ok = std::fclose(out) == 0 && ok;
    return ok;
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

// One more frame, saved before its flip.
void saveFrame(const std::string& name)
{
    getGameWindow()->processEvents();
    updateProgram();
    renderProgram();
    const std::string path = buildFolder() + "/frontend-" + name + ".png";
    std::remove(path.c_str());
    EXPECT_TRUE(getGameWindow()->saveBackBuffer(path.c_str(), 3, 0, 0)) << name;
    getGameWindow()->flipBackBuffer(false);
    EXPECT_GT(fileSize(path), 0) << name;
}

} // namespace

TEST(FrontEndScreens, EveryScreenDrawsOnTheBakedDataAndIsSaved)
{
    TestFolder prefs;
    ASSERT_TRUE(prefs.valid());
    setenv("XDG_CONFIG_HOME", prefs.path().c_str(), 1);
    const std::string custom = prefs.path() + "/finbolt/customlevels/";
    ASSERT_EQ(0, mkdir((prefs.path() + "/finbolt").c_str(), 0700));
    ASSERT_EQ(0, mkdir(custom.c_str(), 0700));
    for (const char* name : {"Kelp Forest Maze.lvl", "e2e.lvl", "Reef.lvl"})
        ASSERT_TRUE(copyFile(buildFolder() + "/data/full/stuntlevels/00.Splash Bay.lvl", custom + name)) << name;
    setenv("FINBOLT_BASE", buildFolder().c_str(), 1);
    ASSERT_TRUE(fbtest::startProgramInProcess());

    // The main menu after its cover has cleared (one second at 60 frames a second).
    requestState(FB_STATE_MAIN_MENU, FB_SWITCH_LEAVE_AND_ENTER);
    runFrames(75);
    saveFrame("mainmenu");
    requestState(FB_STATE_GAME_SELECT, FB_SWITCH_LEAVE_AND_ENTER);
    runFrames(2);
    saveFrame("gameselect");
    const char* const names[] = {"levelselect-action", "levelselect-stunt", "levelselect-race", "levelselect-custom"};
    for (int32_t category = 0; category < 4; ++category) {
        getLevelSelect()->setCategory(category);
        requestState(FB_STATE_LEVEL_SELECT, FB_SWITCH_LEAVE_AND_ENTER);
        runFrames(2);
        saveFrame(names[category]);
    }
    // The first level of each grid hovered until its name has faded in.
    const struct {
        int32_t category, x, y;
        const char* name;
    } hovers[] = {{1, 90, 200, "levelselect-stunt-hover"},
                  {2, 90, 200, "levelselect-race-hover"},
                  {3, 30, 100, "levelselect-custom-hover"}};
    for (const auto& h : hovers) {
        getLevelSelect()->setCategory(h.category);
        requestState(FB_STATE_LEVEL_SELECT, FB_SWITCH_LEAVE_AND_ENTER);
        runFrames(2);
        ZInput::setMousePosition(h.x + 32, h.y + 32);
        runFrames(30);
        saveFrame(h.name);
        ZInput::setMousePosition(400, 300);
    }
    // The first action level hovered until its statistics panel shows, then each pop-up.
    getLevelSelect()->setCategory(0);
    requestState(FB_STATE_LEVEL_SELECT, FB_SWITCH_LEAVE_AND_ENTER);
    runFrames(2);
    ZInput::setMousePosition(85 + 19, 232 + 19);
    runFrames(40);
    saveFrame("levelselect-stats");
    ZInput::setMousePosition(400, 300);
    getLevelSelect()->openPlayLevelWindow(0, 0);
    runFrames(2);
    saveFrame("popup-playlevel");
    getLevelSelect()->requestClosePopup();
    runFrames(2);
    getLevelSelect()->openDifficultyWindow();
    runFrames(2);
    saveFrame("popup-difficulty");
    getLevelSelect()->requestClosePopup();
    runFrames(2);
    requestState(FB_STATE_OPTIONS, FB_SWITCH_LEAVE_AND_ENTER);
    runFrames(2);
    saveFrame("options");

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
