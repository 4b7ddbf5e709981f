// The real program under X driven with xdotool through its front end, with a temporary user
// folder: past the logo, through the main menu, the game select and each category's level
// select and back, the options (auto-aim, full screen on and off again), a stunt level started
// from its level select into the game, and out through the menu's Exit with status 0. A second
// run starts in full screen from the options file the first one wrote, changed to full screen.
// Frames are read back from the X server and saved as frontend-run-*.ppm in the build folder.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "ProgramProcess.h"
#include "TestFolder.h"

extern char** environ;

namespace {

using fbtest::buildFolder;
using fbtest::runCommand;

std::vector<uint8_t> readAll(const std::string& path)
{
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    int c;
    while ((c = std::fgetc(f)) != EOF)
        bytes.push_back((uint8_t)c);
    std::fclose(f);
    return bytes;
}

int32_t intAt(const std::vector<uint8_t>& b, size_t at)
{
    int32_t v = 0;
    if (b.size() >= at + 4)
        std::memcpy(&v, b.data() + at, 4);
    return v;
}

struct Rgb {
    int r, g, b;
};

// The program as a child process on the baked data with its own user folder.
class Program {
public:
    explicit Program(const std::string& config)
    {
        std::vector<std::string> env;
        for (char** e = environ; *e; ++e) {
            std::string entry = *e;
            if (!fbtest::isUserFolder(entry) && entry.rfind("FINBOLT_BASE=", 0) && entry.rfind("ALSOFT_", 0))
                env.push_back(entry);
        }
        // Leak checking stays as the suite sets it: a clean run ends with status 0.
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
        errors = config + ".stderr";
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        started = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()) == 0;
        posix_spawn_file_actions_destroy(&actions);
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

    bool ready() const { return started && !window.empty() && display; }

    // A key held over several frames: the game looks at the keys when a frame begins.
    void key(const char* name)
    {
        runCommand({"xdotool", "windowfocus", "--sync", window, "keydown", name, "sleep", "0.4", "keyup", name});
        usleep(200000);
    }
    // A click at a point of the game window, the button held over several frames.
    void click(int x, int y)
    {
        // Other programs' windows may sit over this one on the shared display.
        runCommand({"xdotool", "windowraise", window});
        runCommand({"xdotool", "mousemove", "--window", window, "--sync", std::to_string(x), std::to_string(y)});
        usleep(300000);
        clickHere();
    }
    // A click wherever the mouse is, without moving it.
    void clickHere()
    {
        runCommand({"xdotool", "mousedown", "1", "sleep", "0.4", "mouseup", "1"});
        usleep(200000);
    }
    // The window's size once it is the expected width (a switch takes a few frames).
    void geometry(int& w, int& h, int expectedWidth)
    {
        XWindowAttributes a;
        w = h = 0;
        waitUntil([&] {
            if (XGetWindowAttributes(display, (Window)std::stoul(window), &a)) {
                w = a.width;
                h = a.height;
            }
            return w == expectedWidth;
        });
    }
    Rgb pixel(int x, int y)
    {
        XImage* image = XGetImage(display, (Window)std::stoul(window), x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return {-1, -1, -1};
        unsigned long p = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return {(int)((p >> 16) & 255), (int)((p >> 8) & 255), (int)(p & 255)};
    }
    // The whole game window as a PPM picture in the build folder.
    void save(const std::string& name)
    {
        XWindowAttributes a;
        if (!XGetWindowAttributes(display, (Window)std::stoul(window), &a))
            return;
        XImage* image = XGetImage(display, (Window)std::stoul(window), 0, 0, a.width, a.height, AllPlanes, ZPixmap);
        if (!image)
            return;
        FILE* f = std::fopen((buildFolder() + "/frontend-run-" + name + ".ppm").c_str(), "wb");
        if (f) {
            std::fprintf(f, "P6\n%d %d\n255\n", a.width, a.height);
            for (int y = 0; y < a.height; ++y)
                for (int x = 0; x < a.width; ++x) {
                    unsigned long p = XGetPixel(image, x, y);
                    const unsigned char rgb[3] = {(unsigned char)(p >> 16), (unsigned char)(p >> 8),
                                                  (unsigned char)p};
                    std::fwrite(rgb, 1, 3, f);
                }
            std::fclose(f);
        }
        XDestroyImage(image);
    }
    // Polls until the frame shows what the test waits for; false after the time is up. The
    // sanitizer build on a loaded machine draws a frame or two a second, and the game's clock
    // runs slower than the wall's below 20 frames a second, so the bound is generous.
    template <typename Check>
    bool waitUntil(Check check, int seconds = 60)
    {
        for (int i = 0; i < seconds * 10; ++i) {
            if (check())
                return true;
            usleep(100000);
        }
        return check();
    }
    // Waits for the program to end by itself; its exit status, or -1.
    int waitForExit(int seconds)
    {
        for (int i = 0; i < seconds * 100; ++i) {
            if (waitpid(pid, &status, WNOHANG) == pid) {
                ended = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            }
            usleep(10000);
        }
        return -1;
    }
    void requestClose()
    {
        XEvent e;
        std::memset(&e, 0, sizeof e);
        e.xclient.type = ClientMessage;
        e.xclient.window = (Window)std::stoul(window);
        e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
        e.xclient.format = 32;
        e.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
        e.xclient.data.l[1] = CurrentTime;
        XSendEvent(display, (Window)std::stoul(window), False, NoEventMask, &e);
        XFlush(display);
    }

    // What the program wrote on standard error (its log).
    std::string errorText()
    {
        std::vector<uint8_t> bytes = readAll(errors);
        return std::string(bytes.begin(), bytes.end());
    }

    std::string window;

private:
    std::string errors;
    pid_t pid = 0;
    int status = 0;
    bool started = false, ended = false;
    Display* display = nullptr;
};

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
    const std::string config = folder.path() + "/config";
    const std::string optionsFile = config + "/finbolt/options";
    {
        Program game(config);
        ASSERT_TRUE(game.ready()) << "the program's window did not appear";
        Program& g = game;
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

        const int32_t autoAimBefore = intAt(readAll(optionsFile), 48);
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
        std::vector<uint8_t> options = readAll(optionsFile);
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
        EXPECT_EQ(0, game.waitForExit(30)) << "Exit ends the program with status 0";
        EXPECT_EQ(std::string::npos, game.errorText().find("Failed to Load Picture")) << game.errorText();
    }
    // The full-screen choice survives a restart.
    std::vector<uint8_t> options = readAll(optionsFile);
    ASSERT_EQ(52u, options.size());
    const int32_t fullScreen = 0;
    std::memcpy(options.data() + 44, &fullScreen, 4);
    FILE* f = std::fopen(optionsFile.c_str(), "wb");
    ASSERT_NE(nullptr, f);
    std::fwrite(options.data(), 1, options.size(), f);
    std::fclose(f);
    {
        Program game(config);
        ASSERT_TRUE(game.ready());
        int w = 0, h = 0;
        game.geometry(w, h, 1280);
        EXPECT_EQ(1280, w);
        EXPECT_EQ(1024, h);
        game.requestClose();
        EXPECT_EQ(0, game.waitForExit(30));
    }
    EXPECT_EQ(0, intAt(readAll(optionsFile), 44));
}
