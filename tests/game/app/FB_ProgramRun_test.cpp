// The real program shell on the baked data: start-up with no missing picture, the user folders
// and the default options file, the first frames (one saved as a picture), and the program run
// as a process under X, taken from the logo to the main menu's music and closed by its window.
#include "FB_GameScreen.h"
#include "FB_Program.h"
#include "FB_ProgramMain.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <X11/Xlib.h>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "FB_Fonts.h"
#include "FB_ProgramState.h"
#include "FB_SpriteBank.h"
#include "FB_SpriteSheet.h"
#include "FB_Themes.h"
#include "FB_TrueTypeFont.h"
#include "FB_TrueTypeFonts.h"
#include "ProgramProcess.h"
#include "ProgramInProcess.h"
#include "TestFolder.h"
#include "ZFactory.h"
#include "ZLog.h"
#include "ZMiscTools.h"
#include "ZSound.h"
#include "ZWindow.h"

extern char** environ;

namespace {

using fbtest::buildFolder;
using fbtest::runCommand;
using fbtest::readText;
using fbtest::waitUntilViewable;

const char* const PICTURE_ALERT = "Failed to Load Picture";

mode_t folderMode(const std::string& path)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return 0;
    return info.st_mode & 07777;
}

uint64_t s_testNs = 0;

uint64_t testClock()
{
    return s_testNs;
}

void testSleep(uint64_t deadlineNs)
{
    if (deadlineNs > s_testNs)
        s_testNs = deadlineNs;
}

long fileSize(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 ? (long)info.st_size : -1;
}

// The peak sample of a 16-bit PCM wave file written by openal-soft's wave output.
int peakOfWave(const std::string& path)
{
    std::string data = readText(path);
    size_t at = data.find("data");
    if (at == std::string::npos || data.size() < at + 8)
        return -1;
    int peak = 0;
    for (size_t i = at + 8; i + 1 < data.size(); i += 2) {
        int16_t sample;
        std::memcpy(&sample, data.data() + i, 2);
        peak = std::max(peak, std::abs((int)sample));
    }
    return peak;
}

// What a window manager's close button sends: WM_DELETE_WINDOW.
bool requestClose(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = (Window)window;
    e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, (Window)window, False, NoEventMask, &e);
    XFlush(display);
    XCloseDisplay(display);
    return true;
}

} // namespace

TEST(ProgramRun, StartsOnTheBakedDataAndDrawsItsFirstFrames)
{
    TestFolder prefs;
    ASSERT_TRUE(prefs.valid());
    setenv("XDG_CONFIG_HOME", prefs.path().c_str(), 1);
    setenv("FINBOLT_BASE", buildFolder().c_str(), 1);
    ASSERT_TRUE(fbtest::startProgramInProcess());
    EXPECT_EQ(nullptr, std::strstr(ZLog::getMemoryText(), PICTURE_ALERT)) << ZLog::getMemoryText();
    EXPECT_EQ(0700u, folderMode(prefs.path() + "/finbolt"));
    EXPECT_EQ(0700u, folderMode(prefs.path() + "/finbolt/customlevels"));
    EXPECT_EQ(52, fileSize(prefs.path() + "/finbolt/options"));
    ASSERT_NE(nullptr, getGameWindow());
    ASSERT_NE(nullptr, getPrimitiveGraphic());
    ASSERT_NE(nullptr, getCurrentState());

    // The font tables: the line heights are the table's, and the title font is the button font.
    const int32_t lineHeights[FB_FONT_COUNT] = {16, 16, 18, 18};
    for (int32_t i = 0; i < FB_FONT_COUNT; ++i) {
        EXPECT_NE(nullptr, FB_Fonts::getFont(i));
        EXPECT_EQ(lineHeights[i], FB_Fonts::getLineHeight(i));
    }
    EXPECT_EQ(nullptr, FB_Fonts::getFont(FB_FONT_COUNT));
    FB_TrueTypeFonts* trueType = FB_TrueTypeFonts::instance();
    ASSERT_EQ(trueType, FB_TrueTypeFonts::instance());
    EXPECT_EQ(trueType->getFont(FB_TTFONT_BUTTON), trueType->getFont(FB_TTFONT_TITLE));
    EXPECT_NE(trueType->getFont(FB_TTFONT_BUTTON), trueType->getFont(FB_TTFONT_TEXT));
    EXPECT_NE(trueType->getFont(FB_TTFONT_TEXT), trueType->getFont(FB_TTFONT_SMALL));
    EXPECT_EQ(nullptr, trueType->getFont(4));
    FB_TrueTypeFont* button = trueType->getFont(FB_TTFONT_BUTTON);
    EXPECT_EQ(-1.0f, button->getSpacing());
    EXPECT_GT(button->getTextWidth("Play"), 20);
    EXPECT_GT(button->getLineHeight(), trueType->getFont(FB_TTFONT_SMALL)->getLineHeight());
    FB_TrueTypeFonts::destroyInstance();

    // The tile-set sheets hold the start-up theme's pictures and are cut from them; another
    // theme loads its own pictures into the same sheets.
    struct Slot {
        int32_t sheet;
        const char* startUp;
        const char* theme2;
    } slots[] = {
        {FB_SHEET_WATER, "alienwater1.png", "water1.png"},
        {FB_SHEET_ISLANDSAND, "alienislandsand.png", "snowislandsand.png"},
        {FB_SHEET_SKY, "alienwatersky.png", "snowwatersky.png"},
        {FB_SHEET_ROCK, "alienrock.png", "snowrock.png"},
        {FB_SHEET_WATERDROP, "alienwaterdrop.png", "waterdrop.png"},
        {FB_SHEET_CORAL, "aliencoral.png", "snowcoral.png"},
        {FB_SHEET_ORNAMENTS, "alienornaments.png", "snowornaments.png"},
    };
    EXPECT_EQ(4, FB_Themes::getTheme());
    for (const Slot& slot : slots) {
        FB_SpriteSheet* sheet = FB_SpriteBank::get(slot.sheet);
        ASSERT_NE(nullptr, sheet);
        EXPECT_EQ(slot.startUp, sheet->getFileName());
        EXPECT_GT(sheet->getFrameCount(), 0) << slot.sheet;
    }
    FB_Themes::selectTheme(2);
    for (const Slot& slot : slots)
        EXPECT_EQ(slot.theme2, FB_SpriteBank::get(slot.sheet)->getFileName());
    // A theme number only a damaged level file can hold selects the first theme.
    FB_Themes::selectTheme(99);
    EXPECT_EQ(0, FB_Themes::getTheme());
    EXPECT_EQ("water1.png", FB_SpriteBank::get(FB_SHEET_WATER)->getFileName());
    EXPECT_EQ("islandsand.png", FB_SpriteBank::get(FB_SHEET_ISLANDSAND)->getFileName());

    std::string frame = buildFolder() + "/shell-first-frame.png";
    std::remove(frame.c_str());
    for (int i = 0; i < 5; ++i) {
        getGameWindow()->processEvents();
        updateProgram();
        renderProgram();
        if (i == 4) {
            EXPECT_TRUE(getGameWindow()->saveBackBuffer(frame.c_str(), 3, 0, 0));
        }
        getGameWindow()->flipBackBuffer(false);
    }
    EXPECT_GT(fileSize(frame), 0);

    // At most 60 frames a second: frames of 2 ms on the engine clock (the X server has no
    // vertical sync) are held by the window's flip to a mean of a sixtieth of a second. The
    // clock and the limiter's sleep are the test's, so a loaded machine changes nothing.
    s_testNs = 1000000000ull;
    ZMiscTools::setClockSource(testClock, testSleep);
    getGameWindow()->resetFrameTiming();
    for (int i = 0; i < 30; ++i) {
        getGameWindow()->processEvents();
        updateProgram();
        renderProgram();
        s_testNs += 2000000;
        getGameWindow()->flipBackBuffer(false);
    }
    ZMiscTools::setClockSource(nullptr);
    EXPECT_NEAR(1000.0 / 60.0, getGameWindow()->getAverageFrameTime(), 0.1);

    // The state machine ends the program through the window's quit flag.
    exitGame();
    updateProgram();
    EXPECT_TRUE(getGameWindow()->isQuitRequested());
    shutdownProgram();
    EXPECT_EQ(nullptr, getGameWindow());
    EXPECT_EQ(nullptr, getPrimitiveGraphic());
    EXPECT_EQ(nullptr, std::strstr(ZLog::getMemoryText(), PICTURE_ALERT));
    // As main() ends: the sound thread stops before the sound library's own exit.
    ZSound::releaseAll();
    ZFactory::shutdown();
    SDL_Quit();
    ZMiscTools::cleanupSystem();
    unsetenv("FINBOLT_BASE");
    unsetenv("XDG_CONFIG_HOME");
}

TEST(ProgramRun, TheProgramPlaysMusicAndEndsWhenItsWindowIsClosed)
{
    TestFolder folder;
    ASSERT_TRUE(folder.valid());
    std::string config = folder.path() + "/config";
    std::string wave = folder.path() + "/music.wav";
    std::string alsoft = folder.path() + "/alsoft.conf";
    {
        FILE* f = std::fopen(alsoft.c_str(), "w");
        ASSERT_NE(nullptr, f);
        std::fprintf(f, "[general]\ndrivers = wave\n[wave]\nfile = %s\n", wave.c_str());
        std::fclose(f);
    }
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        if (!fbtest::isUserFolder(entry) && entry.rfind("ALSOFT_", 0) && entry.rfind("FINBOLT_BASE=", 0))
            env.push_back(entry);
    }
    // In the sanitizer build the program runs with leak checking on, as the suite sets it: a
    // clean run must end with status 0 (the GL driver stays mapped until the end, so what it
    // keeps is attributed to it and suppressed, while the game's own blocks are checked).
    for (const std::string& own : fbtest::userFolders(config))
        env.push_back(own);
    env.push_back("ALSOFT_CONF=" + alsoft);
    env.push_back("ALSOFT_DRIVERS=wave");
    env.push_back("FINBOLT_NONINTERACTIVE=1");
    std::vector<char*> envp;
    for (std::string& e : env)
        envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);

    std::string program = buildFolder() + "/finbolt";
    std::string errors = folder.path() + "/stderr.txt";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 2, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid;
    ASSERT_EQ(0, posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()));
    posix_spawn_file_actions_destroy(&actions);

    std::string window;
    for (int i = 0; i < 1200 && window.empty(); ++i) {
        // Only this program's window: other tests run programs under the same X server.
        runCommand({"xdotool", "search", "--all", "--pid", std::to_string(pid), "--name", "^Finbolt$"}, &window);
        if (window.empty())
            usleep(50000);
    }
    int status = -1;
    if (!window.empty()) {
        // Any key skips the logo; the main menu starts the music. The logo looks at the keys
        // held when a frame begins, so the key is held over several frames.
        EXPECT_TRUE(waitUntilViewable(window, 60));
        EXPECT_EQ(0, runCommand({"xdotool", "windowfocus", "--sync", window, "keydown", "space", "sleep", "0.3",
                                 "keyup", "space"}));
        // The music starts with the menu; on a loaded machine (sanitizers, parallel tests) that
        // can take a while, so wait for sound in the output rather than a fixed time. The logo
        // also ends by itself after a few seconds.
        for (int i = 0; i < 600 && peakOfWave(wave) <= 100; ++i)
            usleep(100000);
        EXPECT_TRUE(requestClose(std::stoul(window)));
        // The sanitizer build's leak check at the end takes a while on a loaded machine.
        for (int i = 0; i < 6000; ++i) {
            if (waitpid(pid, &status, WNOHANG) == pid)
                break;
            usleep(10000);
        }
    }
    if (status == -1) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
        FAIL() << "the program's window did not appear or the program did not end";
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status));
    EXPECT_EQ(std::string::npos, readText(errors).find(PICTURE_ALERT)) << readText(errors);
    EXPECT_EQ(0700u, folderMode(config + "/finbolt"));
    EXPECT_EQ(0700u, folderMode(config + "/finbolt/customlevels"));
    EXPECT_EQ(52, fileSize(config + "/finbolt/options"));
    EXPECT_GT(peakOfWave(wave), 100);
}
