// The real program under X driven with xdotool through the level editor, with a temporary user
// folder: from the main menu into the editor on its start map, a few sand cells painted on two
// layers, the exit set beside the map's player start, saved as "e2e"; back to the menu, Play,
// Custom, the new level started, its exit reached, and the custom record found in the results
// file. Frames are read back from the X server and saved as editor-run-*.ppm in the build folder.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "ProgramWindow.h"
#include "TestFolder.h"

namespace {

using fbtest::Rgb;

// Leaks are checked in process by the other tests; the GL driver unloaded with the window
// leaves blocks the checker cannot attribute here.
std::string asanWithoutLeakCheck()
{
    const char* asan = std::getenv("ASAN_OPTIONS");
    return std::string("ASAN_OPTIONS=") + (asan ? asan : "") + (asan && asan[0] ? ":" : "") + "detect_leaks=0";
}

// A layer row of the editor's list, a selected row or open button, a dialog.
const Rgb LAYER_ROW = {191, 191, 255};
const Rgb SELECTED_ROW = {255, 128, 128};
const Rgb DIALOG = {204, 204, 204};
// The menu screens' top bar is (0, 0, 0.2); the game select and the level selects show it.
bool isMenuBar(const Rgb& c) { return c.r == 0 && c.g == 0 && c.b >= 49 && c.b <= 53; }
// The fill between the bars of the game select and the level selects.
bool isMenuFill(const Rgb& c) { return c.r >= 14 && c.r <= 18 && c.g >= 23 && c.g <= 27 && c.b >= 32 && c.b <= 36; }

// Screen points of the editor: the layer list's rows and a few panel controls.
int rowY(int row) { return 360 + 17 * row + 7; }
const int ROW_X = 720;

} // namespace

TEST(EditorRun, ALevelMadeInTheEditorIsPlayedFromTheCustomList)
{
    TestFolder folder;
    ASSERT_TRUE(folder.valid());
    const std::string user = folder.path() + "/config/finbolt/";
    fbtest::ProgramProcess program;
    ASSERT_TRUE(
        program.start(folder.path(), {"FINBOLT_NONINTERACTIVE=1", "ALSOFT_DRIVERS=null", asanWithoutLeakCheck()}));
    fbtest::ProgramWindow game("editor-run-");
    ASSERT_TRUE(game.open(program)) << "the program's window did not appear";
    fbtest::ProgramWindow& g = game;
    auto mainMenu = [&g] {
        const Rgb c = g.pixel(5, 5);
        return !isMenuBar(c) && c.r + c.g + c.b > 60;
    };
    auto editor = [&g] { return g.pixel(760, rowY(7)) == LAYER_ROW; };
    auto rowSelected = [&g](int row) { return g.pixel(690, rowY(row)) == SELECTED_ROW; };
    // Each step waits for what it shows: a loaded machine may take seconds over a frame.
    game.key("space");
    ASSERT_TRUE(game.waitUntil(mainMenu)) << "the main menu";
    game.click(180, 362); // "Level Editor"
    ASSERT_TRUE(game.waitUntil(editor)) << "the level editor";
    game.save("editor");

    // Sand fills on "Front 1" and on "Mid Air".
    game.click(ROW_X, rowY(4));
    EXPECT_TRUE(game.waitUntil([&] { return rowSelected(4); })) << "Front 1 chosen";
    // Where a click shows, the next waits for it: a frame reads only the last mouse position,
    // so two clicks within one slow frame would both land on the second's point. A click shows
    // as a change of the pixel under it.
    auto clickShown = [&g](int x, int y) {
        const Rgb before = g.pixel(x, y);
        g.click(x, y);
        return g.waitUntil([&g, x, y, before] { return !(g.pixel(x, y) == before); });
    };
    const Rgb map = g.pixel(190, 107);
    game.click(70, 87);   // "Sand" opens
    EXPECT_TRUE(game.waitUntil([&] { return !(g.pixel(190, 107) == map); })) << "Sand's choices";
    game.click(190, 107); // its fill, which closes the choices while the button is held
    EXPECT_TRUE(clickShown(300, 150)) << "sand painted over the surface";
    EXPECT_TRUE(clickShown(364, 150)) << "sand painted over the surface";
    game.click(ROW_X, rowY(3));
    EXPECT_TRUE(game.waitUntil([&] { return rowSelected(3); })) << "Mid Air chosen";
    EXPECT_TRUE(clickShown(300, 60)) << "sand painted in the sky";
    game.save("tiles");

    // The exit 60 pixels right of the start map's player start, which the editor shows at
    // (224, 250) as it opens.
    game.click(ROW_X, rowY(11));
    EXPECT_TRUE(game.waitUntil([&] { return rowSelected(11); })) << "Special chosen";
    game.click(70, 188);  // "End Level": exit placing on
    EXPECT_TRUE(clickShown(284, 250)) << "the exit";
    game.click(70, 188);  // and off
    game.save("special");

    // Save as "e2e".
    game.click(50, 578);  // "Save" opens its dialog
    ASSERT_TRUE(game.waitUntil([&g] { return g.pixel(400, 300) == DIALOG; })) << "the save dialog";
    game.click(300, 278); // the name field
    for (const char* k : {"e", "2", "e"})
        game.key(k);
    game.save("save-dialog");
    game.click(530, 328); // "Save"
    const std::string levelFile = user + "customlevels/e2e.lvl";
    EXPECT_TRUE(game.waitUntil([&] { return fbtest::readText(levelFile).size() > 1000u; })) << "e2e.lvl was written";
    EXPECT_TRUE(game.waitUntil([&g] { return !(g.pixel(400, 300) == DIALOG); })) << "the dialog closes";

    // Back to the menu; Play, Custom, the first (only) custom level.
    game.key("Escape");
    ASSERT_TRUE(game.waitUntil(mainMenu)) << "Escape leads back to the main menu";
    game.click(180, 282);
    ASSERT_TRUE(game.waitUntil([&g] { return isMenuBar(g.pixel(5, 5)) && isMenuFill(g.pixel(100, 300)); }))
        << "the game select";
    game.click(400, 432);
    ASSERT_TRUE(game.waitUntil([&g] { return isMenuBar(g.pixel(5, 5)) && !isMenuFill(g.pixel(64, 124)); }))
        << "the custom list with the new level's button";
    game.save("custom-list");
    game.click(62, 132);
    ASSERT_TRUE(game.waitUntil([&g] { return !isMenuBar(g.pixel(5, 5)) && !isMenuFill(g.pixel(400, 300)); }))
        << "the level";
    // The exit beside the start is reached at once: the record is written then.
    const std::string resultsFile = user + "completedlevels";
    EXPECT_TRUE(game.waitUntil([&] { return fbtest::readText(resultsFile).find("e2e") != std::string::npos; }))
        << "the custom record in the results file";
    game.save("level");
    game.key("Escape"); // leaves the level's window for the level select
    EXPECT_TRUE(game.waitUntil([&g] { return isMenuBar(g.pixel(5, 5)); })) << "the level select";
    game.save("after-help");
}
