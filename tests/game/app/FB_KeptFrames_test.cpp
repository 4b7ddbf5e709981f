// Kept frames hide nothing: the real program on the baked data is driven through its screens
// with a scripted clock and scripted input, once with kept frames and once drawing every frame
// (FINBOLT_KEEP_FRAMES=0), each run in a process of its own. Every presented frame is read back
// from the X window after its flip, and the two runs show the same pictures frame by frame: the
// main menu with a hover held past its tooltip, the options, the game select, the action, stunt
// and race level selects with their pulse, icons of the stunt, race and custom lists hovered
// (the first one coming from elsewhere and from the second), a comic page, the help window, a
// paused level with five golds and a full charge, and the editor with a focused text field.
// A frame redrawn in part may be one level in 255 off the whole frame's pixels (ZGLRedraw.h):
// the kept run writes out its blocks that differ from the drawn run's, the drawn run is played
// again to write out the same blocks, and no pixel may be further off than that.
// The kept run must keep frames and draw some only where they changed, and the main menu's
// tooltip shows 0.7 s after the pointer comes to rest, in a frame that is drawn.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "FB_ComicManager.h"
#include "FB_GameEngine.h"
#include "FB_GameScreen.h"
#include "FB_GoldCounter.h"
#include "FB_LevelEditor.h"
#include "FB_LevelManager.h"
#include "FB_LevelSelect.h"
#include "FB_LevelSelectButton.h"
#include "FB_MainMenu.h"
#include "FB_Program.h"
#include "FB_ProgramMain.h"
#include "FB_SpriteButton.h"
#include "FB_Tooltip.h"
#include "ProgramInProcess.h"
#include "ReadFile.h"
#include "TestFolder.h"
#include "ZFactory.h"
#include "ZGLRecord.h"
#include "ZInput.h"
#include "ZLog.h"
#include "ZMiscTools.h"
#include "ZWindow.h"

namespace {

std::string buildFolder()
{
    const char* build = std::getenv("FINBOLT_TEST_BUILD");
    return build ? build : ".";
}

bool copyFile(const std::string& from, const std::string& to)
{
    std::ifstream in(from, std::ios::binary);
    std::ofstream out(to, std::ios::binary);
    out << in.rdbuf();
    return in.good() && out.good();
}

uint64_t s_testNs = 1000000000ull;

uint64_t testClock()
{
    return s_testNs;
}

void testSleep(uint64_t deadlineNs)
{
    if (deadlineNs > s_testNs)
        s_testNs = deadlineNs;
}

const int WIDTH = 800, HEIGHT = 600;
// Frames are compared in blocks of this many pixels square, each hashed on its own: where two
// frames differ, only their differing blocks are written out and compared pixel by pixel.
const int BLOCK = 40;
const int BLOCKS_X = WIDTH / BLOCK, BLOCKS = BLOCKS_X * (HEIGHT / BLOCK);
// llvmpipe fills whole tiles of an unscissored draw by a path that rounds a colour down where
// its scissored draws round it to nearest (ZGLRedraw.h).
const int LEVELS_ALLOWED = 1;
// More differing blocks than this (64 MB of pixels a run) is a fault in itself.
const size_t MOST_BLOCKS = 10000;

// Per frame, the blocks whose pixels a run writes out.
typedef std::vector<std::vector<int>> BlockList;

// One run of the script in this (child) process: what it presented and what it found.
struct Run {
    Display* display = nullptr;
    Window window = 0;
    std::string screen;
    std::vector<std::string> frames; // "<screen> <hash>" per presented frame
    std::vector<uint64_t> blocks; // BLOCKS hashes per presented frame
    // The blocks to write out: those listed, or those whose hashes differ from these.
    const BlockList* writeBlocks = nullptr;
    const std::vector<uint64_t>* differFrom = nullptr;
    FILE* pixels = nullptr;
    size_t written = 0;
    int kept = 0;
    // Frames drawn only where they differ from the one before.
    int inPart = 0;
    std::string error;
    int tooltipFrame = -1;
    bool tooltipFrameKept = true;
};

Run g_run;

// The scripted pointer. Setting it warps the system pointer, whose motion events come back
// later, at a moment the X server decides (in play, as relative motion): the script's position
// is set again after each event pump, so only the script moves the game's pointer.
int32_t g_pointerX = 790, g_pointerY = 590;

void pointTo(int32_t x, int32_t y)
{
    g_pointerX = x;
    g_pointerY = y;
    ZInput::setMousePosition(x, y);
}

const uint64_t FNV_START = 1469598103934665603ull, FNV_PRIME = 1099511628211ull;

// Writes a block of the picture to the run's pixel file, as 0xRRGGBB words row by row.
void writeBlock(const std::vector<uint32_t>& picture, int block)
{
    if (++g_run.written > MOST_BLOCKS)
        return;
    const int x0 = block % BLOCKS_X * BLOCK, y0 = block / BLOCKS_X * BLOCK;
    for (int y = y0; y < y0 + BLOCK; ++y)
        std::fwrite(&picture[(size_t)y * WIDTH + x0], 4, BLOCK, g_run.pixels);
}

// The presented frame's hash; its blocks' hashes go to the run's list, and the blocks asked
// for to its pixel file.
uint64_t readPresented()
{
    const size_t frame = g_run.frames.size();
    const size_t first = g_run.blocks.size();
    g_run.blocks.resize(first + BLOCKS, FNV_START);
    XImage* image = XGetImage(g_run.display, g_run.window, 0, 0, WIDTH, HEIGHT, AllPlanes, ZPixmap);
    if (!image)
        return 0;
    static std::vector<uint32_t> picture((size_t)WIDTH * HEIGHT);
    for (int y = 0; y < HEIGHT; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(image->data + (size_t)y * image->bytes_per_line);
        for (int x = 0; x < WIDTH; ++x)
            picture[(size_t)y * WIDTH + x] = (image->bits_per_pixel == 32 ? row[x] : XGetPixel(image, x, y)) & 0xFFFFFFu;
    }
    XDestroyImage(image);
    uint64_t h = FNV_START;
    for (int y = 0; y < HEIGHT; ++y) {
        for (int x = 0; x < WIDTH; ++x) {
            const uint32_t p = picture[(size_t)y * WIDTH + x];
            h = (h ^ p) * FNV_PRIME;
            uint64_t& b = g_run.blocks[first + (y / BLOCK) * BLOCKS_X + x / BLOCK];
            b = (b ^ p) * FNV_PRIME;
        }
    }
    if (g_run.writeBlocks && frame < g_run.writeBlocks->size()) {
        for (int block : (*g_run.writeBlocks)[frame])
            writeBlock(picture, block);
    } else if (g_run.differFrom && first + BLOCKS <= g_run.differFrom->size()) {
        for (int block = 0; block < BLOCKS; ++block) {
            if (g_run.blocks[first + block] != (*g_run.differFrom)[first + block])
                writeBlock(picture, block);
        }
    }
    return h;
}

void runFrames(int count)
{
    for (int i = 0; i < count; ++i) {
        getGameWindow()->processEvents();
        ZInput::setMousePosition(g_pointerX, g_pointerY);
        updateProgram();
        renderProgram();
        getGameWindow()->flipBackBuffer(false);
        g_run.kept += getGameWindow()->wasFrameKept();
        g_run.inPart += !getGameWindow()->wasFrameKept() && ZGLRecord::getRedrawnPixels() >= 0;
        const uint64_t hash = readPresented();
        g_run.frames.push_back(g_run.screen + " " + std::to_string(hash));
    }
}

bool need(bool condition, const char* what)
{
    if (!condition && g_run.error.empty())
        g_run.error = std::string(what) + " (" + g_run.screen + ")";
    return condition;
}

void tapKey(int key)
{
    ZInput::setKeyState(key, true);
    runFrames(2);
    ZInput::setKeyState(key, false);
    runFrames(1);
}

void click(int32_t x, int32_t y)
{
    pointTo(x, y);
    runFrames(1);
    ZInput::setButtonState(1, true);
    runFrames(1);
    ZInput::setButtonState(1, false);
    runFrames(1);
}

FB_ProgramState* overlay()
{
    return getGameEngine() ? getGameEngine()->getActiveOverlay() : nullptr;
}

void mainMenuWithTooltip()
{
    g_run.screen = "main-menu";
    pointTo(790, 590);
    requestState(FB_STATE_MAIN_MENU, FB_SWITCH_LEAVE_AND_ENTER);
    runFrames(80);
    FB_MainMenu* menu = static_cast<FB_MainMenu*>(getCurrentState());
    FB_SpriteButton* play = menu->getButton(0);
    if (!need(play != nullptr, "the Play button"))
        return;
    pointTo(play->getX() + play->getWidth() / 2, play->getY() + play->getHeight() / 2);
    // Frame 1 is the first that sees the pointer at rest on Play.
    for (int frame = 1; frame <= 120; ++frame) {
        runFrames(1);
        if (g_run.tooltipFrame < 0 && FB_Tooltip::wasDrawn()) {
            g_run.tooltipFrame = frame;
            g_run.tooltipFrameKept = getGameWindow()->wasFrameKept();
        }
    }
    pointTo(790, 590);
    runFrames(30);
}

// The icons' names and the results panel fade in and out over half a second.
void hoverIcons()
{
    FB_LevelSelect* select = getLevelSelect();
    const int32_t count = select->getButtonCount();
    if (!need(count >= 2, "two icons to hover"))
        return;
    // Locked levels' icons are hovered too: they must not light.
    const int32_t third = count > 2 ? 2 : 1;
    // -1 is a place away from every icon and button.
    const int32_t order[] = {-1, 0, 1, 0, -1, 0, third, -1};
    for (int32_t index : order) {
        if (index < 0) {
            pointTo(760, 470);
        } else {
            const FB_LevelSelectButton* icon = select->getButton(index);
            pointTo(icon->getDrawX() + icon->getWidth() / 2, icon->getDrawY() + icon->getHeight() / 2);
        }
        runFrames(30);
    }
}

void frontEndScreens()
{
    g_run.screen = "options";
    requestState(FB_STATE_OPTIONS, FB_SWITCH_LEAVE_AND_ENTER);
    runFrames(60);
    g_run.screen = "game-select";
    requestState(FB_STATE_GAME_SELECT, FB_SWITCH_LEAVE_AND_ENTER);
    runFrames(60);
    const char* const names[] = {"level-select-action", "level-select-stunt", "level-select-race", "custom-list"};
    for (int32_t category = 0; category < 4; ++category) {
        g_run.screen = names[category];
        getLevelSelect()->setCategory(category);
        requestState(FB_STATE_LEVEL_SELECT, FB_SWITCH_LEAVE_AND_ENTER);
        // Long enough for a few beats of the next level's pulse.
        runFrames(120);
        if (category > 0)
            hoverIcons();
    }
    g_run.screen = "comic";
    FB_ComicManager* comics = getComicManager();
    comics->setComic(0);
    comics->setNextLevel(-1);
    requestState(FB_STATE_COMIC, FB_SWITCH_LEAVE_AND_ENTER);
    runFrames(120);
    need(getCurrentState() == comics, "the comic");
    pointTo(790, 590);
    runFrames(30);
}

void helpAndPausedLevel()
{
    g_run.screen = "help";
    FB_LevelManager::playActionLevel(0, false);
    runFrames(2);
    getGameEngine()->showHelpOnEnter(0);
    requestState(FB_STATE_GAME, FB_SWITCH_LEAVE_AND_ENTER);
    runFrames(60);
    if (!need(overlay() == getGameEngine()->getHelpScreen(), "the help window"))
        return;
    g_run.screen = "play";
    std::srand(5678);
    tapKey(Z_KEY_SPACE);
    // The laser charges while the button is held: full after 2 s.
    pointTo(600, 300);
    ZInput::setButtonState(1, true);
    runFrames(140);
    for (int i = 0; i < 5; ++i)
        FB_GoldCounter::collect();
    runFrames(5);
    g_run.screen = "paused";
    tapKey(Z_KEY_ESCAPE);
    need(overlay() == getGameEngine()->getPauseMenu(), "the pause menu");
    need(FB_GoldCounter::getCount() == 5, "five golds");
    runFrames(120);
    ZInput::setButtonState(1, false);
    runFrames(30);
}

void editorWithFocusedField()
{
    g_run.screen = "editor";
    requestState(FB_STATE_LEVEL_EDITOR, FB_SWITCH_LEAVE_AND_ENTER);
    runFrames(30);
    FB_LevelEditor* editor = static_cast<FB_LevelEditor*>(getCurrentState());
    editor->mode = FB_EDITOR_MODE_SPECIAL;
    runFrames(5);
    // The level width field (150, 20, 100 wide): a click inside gives it the focus.
    click(200, 27);
    pointTo(700, 500);
    runFrames(120);
}

// The child: the whole script, then its findings written to path, the blocks' hashes to
// path.blocks and the blocks asked for to path.pixels.
int runScript(bool keep, const std::string& path, const BlockList* writeBlocks,
              const std::vector<uint64_t>* differFrom)
{
    // KEPT_FRAMES_BOTH_DRAWN=1 draws every frame in both runs: a difference then lies in the
    // script or the program, not in kept frames.
    if (!keep || std::getenv("KEPT_FRAMES_BOTH_DRAWN"))
        setenv("FINBOLT_KEEP_FRAMES", "0", 1);
    ZMiscTools::setClockSource(testClock, testSleep);
    g_run.writeBlocks = writeBlocks;
    g_run.differFrom = differFrom;
    if (writeBlocks || differFrom) {
        g_run.pixels = std::fopen((path + ".pixels").c_str(), "wb");
        if (!g_run.pixels)
            return 5;
    }
    if (!fbtest::startProgramInProcess())
        return 2;
    // The start-up seeds from the time of day; both runs must play the same level.
    std::srand(1234);
    // Only the script moves the pointer: the motion its warps send back arrives when the X
    // server decides.
    SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return 3;
    g_run.display = info.info.x11.display;
    g_run.window = info.info.x11.window;
    // The real pointer stays out of the window: only the script moves the game's.
    XWarpPointer(g_run.display, None, DefaultRootWindow(g_run.display), 0, 0, 0, 0, 1270, 1010);
    XSync(g_run.display, False);
    g_run.screen = "logo";
    runFrames(30);
    mainMenuWithTooltip();
    frontEndScreens();
    helpAndPausedLevel();
    editorWithFocusedField();
    std::ofstream out(path);
    out << "kept " << g_run.kept << "\n";
    out << "inpart " << g_run.inPart << "\n";
    out << "tooltip " << g_run.tooltipFrame << " " << (g_run.tooltipFrameKept ? 1 : 0) << "\n";
    out << "error " << (g_run.error.empty() ? "-" : g_run.error) << "\n";
    for (const std::string& f : g_run.frames)
        out << f << "\n";
    out.close();
    std::ofstream blocks(path + ".blocks", std::ios::binary);
    blocks.write(reinterpret_cast<const char*>(g_run.blocks.data()), std::streamsize(g_run.blocks.size() * 8));
    blocks.close();
    const bool pixelsWritten = !g_run.pixels || std::fclose(g_run.pixels) == 0;
    exitGame();
    updateProgram();
    shutdownProgram();
    ZFactory::shutdown();
    SDL_Quit();
    ZMiscTools::cleanupSystem();
    return out.good() && blocks.good() && pixelsWritten ? 0 : 4;
}

struct Findings {
    int kept = -1;
    int inPart = -1;
    int tooltipFrame = -1;
    bool tooltipFrameKept = true;
    std::string error;
    std::vector<std::string> frames;
    std::vector<uint64_t> blocks;
    std::vector<uint8_t> pixels;
};

bool runChild(bool keep, const std::string& path, Findings* findings, const BlockList* writeBlocks = nullptr,
              const std::vector<uint64_t>* differFrom = nullptr)
{
    std::remove(path.c_str());
    std::remove((path + ".blocks").c_str());
    std::remove((path + ".pixels").c_str());
    // What this process has printed is not the child's to print again.
    std::fflush(stdout);
    const pid_t pid = fork();
    if (pid == 0)
        _exit(runScript(keep, path, writeBlocks, differFrom));
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return false;
    std::ifstream in(path);
    std::string word, line;
    in >> word >> findings->kept >> word >> findings->inPart >> word >> findings->tooltipFrame;
    int keptFlag = 1;
    in >> keptFlag >> word;
    findings->tooltipFrameKept = keptFlag != 0;
    std::getline(in, findings->error);
    while (std::getline(in, line))
        findings->frames.push_back(line);
    std::vector<uint8_t> bytes;
    if (!readFile(path + ".blocks", &bytes) || bytes.size() != findings->frames.size() * BLOCKS * 8)
        return false;
    findings->blocks.resize(bytes.size() / 8);
    std::memcpy(findings->blocks.data(), bytes.data(), bytes.size());
    if ((writeBlocks || differFrom) && !readFile(path + ".pixels", &findings->pixels))
        return false;
    std::remove((path + ".pixels").c_str());
    return true;
}

// Per frame, the blocks where the two runs differ; the count of them in total.
size_t differingBlocks(const Findings& a, const Findings& b, BlockList* list)
{
    size_t total = 0;
    list->assign(a.frames.size(), std::vector<int>());
    for (size_t f = 0; f < a.frames.size() && f < b.frames.size(); ++f) {
        for (int k = 0; k < BLOCKS; ++k) {
            if (a.blocks[f * BLOCKS + k] != b.blocks[f * BLOCKS + k]) {
                (*list)[f].push_back(k);
                ++total;
            }
        }
    }
    return total;
}

// How far one run's written blocks are off the other's: the most levels in any channel of any
// pixel, per frame.
std::vector<int> levelsOff(const Findings& a, const Findings& b, const BlockList& list, long* pixelsOff)
{
    std::vector<int> most(list.size(), 0);
    *pixelsOff = 0;
    size_t at = 0;
    for (size_t f = 0; f < list.size(); ++f) {
        for (size_t n = 0; n < list[f].size() * BLOCK * BLOCK; ++n, at += 4) {
            uint32_t p, q;
            std::memcpy(&p, &a.pixels[at], 4);
            std::memcpy(&q, &b.pixels[at], 4);
            int off = 0;
            for (int shift = 0; shift < 24; shift += 8)
                off = std::max(off, std::abs(int(p >> shift & 0xFF) - int(q >> shift & 0xFF)));
            most[f] = std::max(most[f], off);
            *pixelsOff += off > 0;
        }
    }
    return most;
}

} // namespace

TEST(KeptFrames, EveryPresentedFrameMatchesTheOneDrawnWithoutKeeping)
{
    TestFolder prefs;
    ASSERT_TRUE(prefs.valid());
    setenv("XDG_CONFIG_HOME", prefs.path().c_str(), 1);
    setenv("FINBOLT_BASE", buildFolder().c_str(), 1);
    const std::string custom = prefs.path() + "/finbolt/customlevels/";
    ASSERT_EQ(0, mkdir((prefs.path() + "/finbolt").c_str(), 0700));
    ASSERT_EQ(0, mkdir(custom.c_str(), 0700));
    for (const char* name : {"Kelp Forest Maze.lvl", "Reef.lvl"})
        ASSERT_TRUE(copyFile(buildFolder() + "/data/full/stuntlevels/00.Splash Bay.lvl", custom + name)) << name;

    Findings kept, drawn;
    ASSERT_TRUE(runChild(false, prefs.path() + "/drawn.txt", &drawn)) << "the run drawing every frame";
    ASSERT_TRUE(runChild(true, prefs.path() + "/kept.txt", &kept, nullptr, &drawn.blocks)) << "the run with kept frames";
    EXPECT_EQ(" -", kept.error);
    EXPECT_EQ(" -", drawn.error);
    EXPECT_EQ(0, drawn.kept) << "keeping off keeps nothing";
    EXPECT_GT(kept.kept, (int)kept.frames.size() / 4) << "still screens keep their frames";
    EXPECT_EQ(0, drawn.inPart);
    EXPECT_GT(kept.inPart, 0) << "small changes (the editor's caret and water) are drawn in part";
    std::printf("%d of %zu frames kept, %d drawn in part\n", kept.kept, kept.frames.size(), kept.inPart);
    ASSERT_EQ(drawn.frames.size(), kept.frames.size());
    BlockList differing;
    const size_t blocks = differingBlocks(kept, drawn, &differing);
    ASSERT_LE(blocks, MOST_BLOCKS) << "the kept run differs from the drawn one in more blocks than are compared";
    if (blocks > 0) {
        // The drawn run again, writing where the kept run differed; the script plays the same frames.
        Findings drawnAgain;
        ASSERT_TRUE(runChild(false, prefs.path() + "/drawn2.txt", &drawnAgain, &differing));
        ASSERT_EQ(drawn.frames, drawnAgain.frames) << "the drawn run played again presents the same frames";
        const size_t bytes = blocks * BLOCK * BLOCK * 4;
        ASSERT_EQ(bytes, kept.pixels.size());
        ASSERT_EQ(bytes, drawnAgain.pixels.size());
        long pixelsOff = 0;
        const std::vector<int> most = levelsOff(kept, drawnAgain, differing, &pixelsOff);
        int framesOff = 0, worst = 0, reported = 0;
        for (size_t i = 0; i < most.size(); ++i) {
            framesOff += most[i] > 0;
            worst = std::max(worst, most[i]);
            if (most[i] > LEVELS_ALLOWED && ++reported <= 5)
                ADD_FAILURE() << "frame " << i << " (" << kept.frames[i] << "): " << most[i]
                              << " levels off the frame drawn whole";
        }
        std::printf("%d frames differ from the drawn run in %ld pixels, by at most %d level(s)\n", framesOff,
                    pixelsOff, worst);
        EXPECT_LE(worst, LEVELS_ALLOWED);
    }

    // 0.7 s of rest at 60 frames a second is 42 frames; the tooltip's frame is drawn, not kept.
    EXPECT_GE(kept.tooltipFrame, 42);
    EXPECT_LE(kept.tooltipFrame, 44);
    EXPECT_FALSE(kept.tooltipFrameKept);
    EXPECT_EQ(drawn.tooltipFrame, kept.tooltipFrame);
    unsetenv("FINBOLT_BASE");
    unsetenv("XDG_CONFIG_HOME");
}
