// The real program under X driven with xdotool through the level editor, with a temporary user
// folder: from the main menu into the editor on its start map, a few sand cells painted on two
// layers, the exit set beside the map's player start, saved as "e2e"; back to the menu, Play, Custom, the new level
// started, its exit reached, and the custom record found in the results file. Frames are read
// back from the X server and saved as editor-run-*.ppm in the build folder.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "ProgramProcess.h"
#include "TestFolder.h"

extern char** environ;

namespace {

using fbtest::buildFolder;
using fbtest::runCommand;

std::string readAll(const std::string& path)
{
    std::string bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    int c;
    while ((c = std::fgetc(f)) != EOF)
        bytes.push_back(static_cast<char>(c));
    std::fclose(f);
    return bytes;
}

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// The program as a child process on the baked data with its own user folder.
class Program {
public:
    explicit Program(const std::string& config)
    {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            if (!fbtest::isUserFolder(entry) && entry.rfind("ASAN_OPTIONS=", 0))
                env.push_back(entry);
        }
        // Leaks are checked in process by the other tests; the GL driver unloaded with the
        // window leaves blocks the checker cannot attribute here.
        const char* asan = std::getenv("ASAN_OPTIONS");
        env.push_back(std::string("ASAN_OPTIONS=") + (asan ? asan : "") + (asan && asan[0] ? ":" : "") +
                      "detect_leaks=0");
        for (const std::string& folder : fbtest::userFolders(config))
            env.push_back(folder);
        env.push_back("FINBOLT_NONINTERACTIVE=1");
        env.push_back("ALSOFT_DRIVERS=null");
        std::vector<char*> envp;
        for (std::string& e : env)
            envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        std::string program = buildFolder() + "/finbolt";
        char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
        started = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) == 0;
        // Only this program's window: others may be open on the same display.
        for (int i = 0; started && i < 600 && window.empty(); ++i) {
            runCommand({"xdotool", "search", "--all", "--pid", std::to_string(pid), "--name", "^Finbolt$"}, &window);
            if (window.empty())
                usleep(50000);
        }
        display = XOpenDisplay(nullptr);
        if (!window.empty() && !fbtest::waitUntilViewable(window, 60))
            window.clear();
    }
    ~Program()
    {
        if (started && !ended) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        if (display)
            XCloseDisplay(display);
    }
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    bool ready() const { return started && !window.empty() && display; }

    // A key held over several frames: the game looks at the keys when a frame begins.
    void key(const char* name)
    {
        runCommand({"xdotool", "windowfocus", "--sync", window, "keydown", name, "sleep", "0.2", "keyup", name});
        usleep(300000);
    }
    // A click at a point of the game window, the button held over several frames.
    void click(int x, int y)
    {
        runCommand({"xdotool", "mousemove", "--window", window, "--sync", std::to_string(x), std::to_string(y)});
        usleep(150000);
        runCommand({"xdotool", "mousedown", "1", "sleep", "0.15", "mouseup", "1"});
        usleep(400000);
    }
    Rgb pixel(int x, int y)
    {
        XImage* image = XGetImage(display, static_cast<Window>(std::stoul(window)), x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return {-1, -1, -1};
        const unsigned long p = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
    }
    // Polls until the check holds; false after the time is up. A loaded machine running the
    // sanitizer build draws a few frames a second and takes seconds to load a screen.
    template <typename Check>
    bool waitUntil(Check check, int seconds = 30)
    {
        for (int i = 0; i < seconds * 10; ++i) {
            if (check())
                return true;
            usleep(100000);
        }
        return check();
    }
    // The game window's 800 x 600 as a PPM picture in the build folder.
    void save(const std::string& name)
    {
        XImage* image = XGetImage(display, static_cast<Window>(std::stoul(window)), 0, 0, 800, 600, AllPlanes, ZPixmap);
        if (!image)
            return;
        FILE* f = std::fopen((buildFolder() + "/editor-run-" + name + ".ppm").c_str(), "wb");
        if (f) {
            std::fprintf(f, "P6\n800 600\n255\n");
            for (int y = 0; y < 600; ++y)
                for (int x = 0; x < 800; ++x) {
                    const unsigned long p = XGetPixel(image, x, y);
                    const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16),
                                                  static_cast<unsigned char>(p >> 8), static_cast<unsigned char>(p)};
                    std::fwrite(rgb, 1, 3, f);
                }
            std::fclose(f);
        }
        XDestroyImage(image);
    }

    std::string window;

private:
    pid_t pid = 0;
    int status = 0;
    bool started = false, ended = false;
    Display* display = nullptr;
};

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
    const std::string config = folder.path() + "/config";
    const std::string user = config + "/finbolt/";
    Program game(config);
    ASSERT_TRUE(game.ready()) << "the program's window did not appear";
    Program& g = game;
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
    EXPECT_TRUE(game.waitUntil([&] { return readAll(levelFile).size() > 1000u; })) << "e2e.lvl was written";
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
    EXPECT_TRUE(game.waitUntil([&] { return readAll(resultsFile).find("e2e") != std::string::npos; }))
        << "the custom record in the results file";
    game.save("level");
    game.key("Escape"); // leaves the level's window for the level select
    EXPECT_TRUE(game.waitUntil([&g] { return isMenuBar(g.pixel(5, 5)); })) << "the level select";
    game.save("after-help");
}
