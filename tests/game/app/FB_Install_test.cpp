// The installed game: `cmake --install` into a fresh prefix puts the program in bin/, its data
// in share/finbolt, a valid desktop entry and the icon at each size in share/; the installed
// program, started from another working folder with nothing pointing it at its data, finds it,
// shows its first screen and ends cleanly when its window is closed.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/stat.h>

#include <cstdint>
#include <string>

#include "ProgramProcess.h"
#include "TestFolder.h"

using fbtest::ProgramProcess;

namespace {

bool isFolder(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Width and height of a PNG from its header; 0 x 0 when it is not one.
void pngSize(const std::string& path, uint32_t& width, uint32_t& height)
{
    const std::string bytes = fbtest::readText(path);
    width = height = 0;
    if (bytes.size() < 24 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0)
        return;
    auto big = [&](size_t at) {
        uint32_t v = 0;
        for (size_t i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
        return v;
    };
    width = big(16);
    height = big(20);
}

// The share of the window's pixels (sampled every 4th in both directions) that are not black.
double litShare(const std::string& window)
{
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return -1;
    const Window id = static_cast<Window>(std::stoul(window));
    XWindowAttributes attributes;
    double share = -1;
    if (XGetWindowAttributes(display, id, &attributes) && attributes.width > 0 && attributes.height > 0) {
        XImage* image = XGetImage(display, id, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
        if (image) {
            int lit = 0, samples = 0;
            for (int y = 0; y < attributes.height; y += 4) {
                for (int x = 0; x < attributes.width; x += 4, ++samples) {
                    const unsigned long p = XGetPixel(image, x, y);
                    lit += ((p >> 16) & 255) > 48 || ((p >> 8) & 255) > 48 || (p & 255) > 48;
                }
            }
            share = static_cast<double>(lit) / samples;
            XDestroyImage(image);
        }
    }
    XCloseDisplay(display);
    return share;
}

} // namespace

TEST(Install, TheInstalledGameFindsItsDataFromAnotherFolderAndStartsAndEnds)
{
    TestFolder folder;
    ASSERT_TRUE(folder.valid());
    const char* cmake = std::getenv("FINBOLT_TEST_CMAKE");
    ASSERT_NE(nullptr, cmake);
    const std::string prefix = folder / "prefix";
    ASSERT_EQ(0, fbtest::runCommand({cmake, "--install", fbtest::buildFolder(), "--prefix", prefix}));

    struct stat program;
    ASSERT_EQ(0, stat((prefix + "/bin/finbolt").c_str(), &program));
    EXPECT_TRUE(S_ISREG(program.st_mode) && (program.st_mode & 0111));
    for (const char* part : {"graphics", "sound", "music", "f", "levels", "stuntlevels", "racelevels"})
        EXPECT_TRUE(isFolder(prefix + "/share/finbolt/data/full/" + part)) << part;
    const std::string entry = prefix + "/share/applications/finbolt.desktop";
    EXPECT_NE(std::string::npos, fbtest::readText(entry).find("\nExec=finbolt\n")) << fbtest::readText(entry);
    EXPECT_EQ(0, fbtest::runCommand({"desktop-file-validate", entry})) << "desktop-file-validate (desktop-file-utils)";
    for (uint32_t size : {48u, 128u, 256u}) {
        const std::string side = std::to_string(size);
        uint32_t width = 0, height = 0;
        pngSize(prefix + "/share/icons/hicolor/" + side + "x" + side + "/apps/finbolt.png", width, height);
        EXPECT_EQ(size, width);
        EXPECT_EQ(size, height);
    }

    // Nothing points the program at its data: no FINBOLT_BASE, a working folder of its own, and
    // configuration, cache and data folders of the test's own.
    const std::string work = folder / "elsewhere";
    ASSERT_EQ(0, mkdir(work.c_str(), 0700));
    ProgramProcess game;
    game.setProgram(prefix + "/bin/finbolt");
    ASSERT_TRUE(game.start(work,
                           {"XDG_CONFIG_HOME=" + folder / "config", "XDG_CACHE_HOME=" + folder / "cache",
                            "XDG_DATA_HOME=" + folder / "data", "FINBOLT_NONINTERACTIVE=1", "ALSOFT_DRIVERS=null"},
                           {"FINBOLT_BASE"}));
    const std::string window = game.waitForWindow(60);
    ASSERT_FALSE(window.empty()) << game.errors();
    // The first screen, the logo on black, shows once its pictures are loaded.
    double lit = 0;
    for (int i = 0; i < 300 && lit < 0.02; ++i) {
        usleep(100000);
        lit = litShare(window);
    }
    EXPECT_GE(lit, 0.02) << "the window stays black";
    ASSERT_TRUE(ProgramProcess::requestClose(window));
    EXPECT_EQ(0, game.waitForExit(60)) << game.errors();
    EXPECT_EQ(std::string::npos, game.errors().find("ERROR")) << game.errors();
    EXPECT_EQ(52u, fbtest::readText(folder / "config/finbolt/options").size()) << "the user folder is used";
    // The working folder gets nothing but the test's own capture of standard error.
    EXPECT_EQ(0, std::remove((work + "/stderr.txt").c_str()));
    EXPECT_EQ(0, rmdir(work.c_str())) << "the program wrote into its working folder";
}
