// The real program under X driven with xdotool through its front end, with a temporary user
// folder: past the logo, through the main menu, the game select and each category's level
// select and back, the options (auto-aim, full screen on and off again), a stunt level started
// from its level select into the game, and out through the menu's Exit with status 0. A second
// run starts in full screen from the options file the first one wrote, changed to full screen.
// Frames are read back from the X server and saved as frontend-run-*.ppm in the build folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ProgramWindow.h"
#include "TestFolder.h"

namespace {

using fbtest::ProgramProcess;
using fbtest::ProgramWindow;
using fbtest::Rgb;

int32_t intAt(const std::string& b, size_t at)
{
    int32_t v = 0;
    if (b.size() >= at + 4)
        std::memcpy(&v, b.data() + at, 4);
    return v;
}

// The program on the baked data beside it (whatever the suite's base folder) with its own user
// folder in `folder`, on openal-soft's null output. Leak checking stays as the suite sets it:
// a clean run ends with status 0.
bool startProgram(ProgramProcess& program, const std::string& folder)
{
    return program.start(folder, {"FINBOLT_NONINTERACTIVE=1", "ALSOFT_DRIVERS=null"}, {"FINBOLT_BASE", "ALSOFT_CONF"});
}

bool near(const Rgb& c, const Rgb& to)
{
    return std::abs(c.r - to.r) <= 2 && std::abs(c.g - to.g) <= 2 && std::abs(c.b - to.b) <= 2;
}
// The main menu's sky at its top left once the cover has gone.
const Rgb MENU_SKY = {85, 171, 254};
// The fill of the level's help window, where it shows a plain part over the water.
const Rgb WINDOW_PANEL = {2, 13, 65};
// Two points of the pause window's "Select Level" button: its face and a white letter.
const Rgb SELECT_LEVEL = {30, 44, 77};
const Rgb WHITE = {250, 250, 250};
// The menu screens' top bar is (0, 0, 0.2); the game select, level select and options show it.
bool isMenuBar(const Rgb& c) { return c.r == 0 && c.g == 0 && c.b >= 49 && c.b <= 53; }
// The fill between the bars of the game select, stunt, race and custom level select.
bool isMenuFill(const Rgb& c) { return c.r >= 14 && c.r <= 18 && c.g >= 23 && c.g <= 27 && c.b >= 32 && c.b <= 36; }

} // namespace

TEST(FrontEndRun, ThroughEveryMenuIntoAStuntLevelAndOutThroughExit)
{
    TestFolder folder;
    ASSERT_TRUE(folder.valid());
    const std::string optionsFile = folder.path() + "/config/finbolt/options";
    {
        ProgramProcess program;
        ASSERT_TRUE(startProgram(program, folder.path()));
        ProgramWindow game("frontend-run-");
        ASSERT_TRUE(game.open(program)) << "the program's window did not appear";
        ProgramWindow& g = game;
        auto mainMenu = [&g] {
            const Rgb c = g.pixel(5, 5);
            return !isMenuBar(c) && c.r + c.g + c.b > 60;
        };
        auto gameSelect = [&g] { return isMenuBar(g.pixel(5, 5)) && !isMenuFill(g.pixel(400, 162)) && isMenuFill(g.pixel(100, 300)); };
        auto firstGridButton = [&g] { return isMenuBar(g.pixel(5, 5)) && !isMenuFill(g.pixel(110, 220)); };
        game.key("space");
        ASSERT_TRUE(game.waitUntil(mainMenu)) << "the main menu";
        // The cover fades from black to the sky's colour.
        EXPECT_TRUE(game.waitUntil([&g] { return near(g.pixel(5, 5), MENU_SKY); })) << "the main menu's cover clears";
        game.save("mainmenu");

        // Play, then each category's level select and the way back from it.
        game.click(180, 282);
        ASSERT_TRUE(game.waitUntil(gameSelect)) << "the game select";
        game.save("gameselect");
        game.click(400, 162); // Action: the map shows between the bars
        ASSERT_TRUE(game.waitUntil([&g] { return isMenuBar(g.pixel(5, 5)) && !isMenuFill(g.pixel(100, 300)); }));
        game.save("levelselect-action");
        game.key("Escape");
        ASSERT_TRUE(game.waitUntil(gameSelect)) << "Escape leads back";
        game.click(400, 252); // Stunt
        ASSERT_TRUE(game.waitUntil(firstGridButton)) << "the first stunt level's button";
        game.click(754, 537); // the select-game button
        ASSERT_TRUE(game.waitUntil(gameSelect));
        game.click(400, 342); // Race
        ASSERT_TRUE(game.waitUntil(firstGridButton)) << "the first race level's button";
        game.save("levelselect-race");
        game.key("Escape");
        ASSERT_TRUE(game.waitUntil(gameSelect));
        game.click(400, 432); // Custom: an empty grid
        ASSERT_TRUE(game.waitUntil([&g] { return isMenuBar(g.pixel(5, 5)) && isMenuFill(g.pixel(400, 162)); }));
        game.save("levelselect-custom");
        game.click(722, 571); // the main-menu button
        ASSERT_TRUE(game.waitUntil(mainMenu));

        const int32_t autoAimBefore = intAt(fbtest::readText(optionsFile), 48);
        // Options: full screen on; in full screen auto-aim switched with a click on its box where
        // the scaled game shows it (1.6 times, below a 32-pixel bar), and full screen off again
        // the same way. Both clicks go where the pointer is moved, not where the cursor was.
        game.click(180, 442);
        ASSERT_TRUE(game.waitUntil([&g] { return isMenuBar(g.pixel(5, 5)); })) << "the options";
        game.click(254, 114);
        int w = 0, h = 0;
        game.geometry(w, h, 1280);
        EXPECT_EQ(1280, w) << "full screen takes the whole desktop";
        EXPECT_EQ(1024, h);
        // The window takes the desktop's size a few frames before the game is drawn scaled.
        auto black = [](const Rgb& c) { return c.r + c.g + c.b == 0; };
        EXPECT_TRUE(game.waitUntil([&] { return black(g.pixel(640, 10)); })) << "the bar above";
        EXPECT_TRUE(game.waitUntil([&g] { return isMenuBar(g.pixel(50, 40)); })) << "the game's top bar, scaled";
        game.save("options-fullscreen");
        game.click(254 * 16 / 10, 32 + 144 * 16 / 10);
        game.geometry(w, h, 1280);
        EXPECT_EQ(1280, w) << "the click on auto-aim leaves full screen on";
        game.click(254 * 16 / 10, 32 + 114 * 16 / 10);
        game.geometry(w, h, 800);
        EXPECT_EQ(800, w);
        EXPECT_EQ(600, h);
        EXPECT_TRUE(game.waitUntil([&g] { return isMenuBar(g.pixel(640, 10)); })) << "the options drawn windowed";
        game.save("options");
        game.click(722, 569); // back to the main menu; the options file is written
        ASSERT_TRUE(game.waitUntil(mainMenu));
        std::string options = fbtest::readText(optionsFile);
        ASSERT_EQ(52u, options.size());
        EXPECT_EQ(1, intAt(options, 44)) << "windowed again";
        EXPECT_EQ(!autoAimBefore, intAt(options, 48)) << "auto-aim switched";

        // A stunt level from its level select: the game state draws the level.
        game.click(180, 282);
        ASSERT_TRUE(game.waitUntil(gameSelect));
        game.click(400, 252);
        ASSERT_TRUE(game.waitUntil(firstGridButton));
        game.click(122, 232);
        ASSERT_TRUE(game.waitUntil([&g] { return !isMenuBar(g.pixel(5, 5)) && !isMenuFill(g.pixel(400, 300)); }))
            << "the game state";
        usleep(500000);
        game.save("game");
        // Escape closes the level's help and then pauses; the pause window's "Select Level"
        // leaves for the level select; then the main menu and Exit.
        game.key("Escape");
        ASSERT_TRUE(game.waitUntil([&g] { return !near(g.pixel(270, 300), WINDOW_PANEL); })) << "the help closes";
        game.key("Escape");
        ASSERT_TRUE(game.waitUntil([&g] { return near(g.pixel(400, 339), SELECT_LEVEL) && near(g.pixel(340, 339), WHITE); }))
            << "the pause window's Select Level button";
        game.save("pause");
        game.click(400, 339);
        ASSERT_TRUE(game.waitUntil([&g] { return isMenuFill(g.pixel(400, 300)); }));
        game.click(722, 571);
        ASSERT_TRUE(game.waitUntil(mainMenu));
        game.click(180, 522);
        EXPECT_EQ(0, program.waitForExit(30)) << "Exit ends the program with status 0";
        EXPECT_EQ(std::string::npos, program.errors().find("Failed to Load Picture")) << program.errors();
    }
    // The full-screen choice survives a restart.
    std::string options = fbtest::readText(optionsFile);
    ASSERT_EQ(52u, options.size());
    const int32_t fullScreen = 0;
    std::memcpy(&options[44], &fullScreen, 4);
    FILE* f = std::fopen(optionsFile.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    std::fwrite(options.data(), 1, options.size(), f);
    std::fclose(f);
    {
        ProgramProcess program;
        ASSERT_TRUE(startProgram(program, folder.path()));
        ProgramWindow game("frontend-run-");
        ASSERT_TRUE(game.open(program));
        int w = 0, h = 0;
        game.geometry(w, h, 1280);
        EXPECT_EQ(1280, w);
        EXPECT_EQ(1024, h);
        ASSERT_TRUE(ProgramProcess::requestClose(game.id()));
        EXPECT_EQ(0, program.waitForExit(30));
    }
    EXPECT_EQ(0, intAt(fbtest::readText(optionsFile), 44));
}
