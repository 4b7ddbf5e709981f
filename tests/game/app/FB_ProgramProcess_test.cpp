// The real program in conditions a careless or hostile environment makes: no display, no data,
// a user folder that cannot be formed, an options file that is a named pipe, a hidden window
// and a hang-up. Each runs the program under the suite's X server with the temporary home the
// test launcher gives, and checks its exit status, its standard error and the files it leaves.
#include <algorithm>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

#include "ProgramProcess.h"
#include "TestFolder.h"

using fbtest::ProgramProcess;

namespace {

const char* const PICTURE_ALERT = "Failed to Load Picture";

// The environment of a normal run: the baked data and a configuration folder of the test's own.
std::vector<std::string> runEnvironment(const std::string& config)
{
    std::vector<std::string> env = fbtest::userFolders(config);
    env.insert(env.end(), {"FINBOLT_BASE=" + fbtest::buildFolder(), "FINBOLT_NONINTERACTIVE=1", "ALSOFT_DRIVERS=null"});
    return env;
}

std::string describe(const std::string& path)
{
    struct stat info;
    if (lstat(path.c_str(), &info) != 0)
        return "nothing";
    if (S_ISFIFO(info.st_mode))
        return "pipe";
    if (S_ISDIR(info.st_mode))
        return "folder";
    return "file of " + std::to_string(info.st_size) + " bytes";
}

// Closes the program's window and answers its exit status.
int closeAndWait(ProgramProcess& program, const std::string& window)
{
    if (window.empty() || !ProgramProcess::requestClose(window))
        return -3;
    return program.waitForExit(60);
}

} // namespace

TEST(ProgramProcess, WithoutADisplayItSaysSoAndEndsWithStatusOne)
{
    TestFolder folder;
    ASSERT_TRUE(folder.valid());
    ProgramProcess program;
    // SDL would fall back to a driver that shows nothing, and the game would run unseen.
    ASSERT_TRUE(program.start(folder.path(), runEnvironment(folder.path() + "/config"),
                              {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}));
    EXPECT_EQ(1, program.waitForExit(60)) << program.errors();
    EXPECT_NE(std::string::npos, program.errors().find("there is no display")) << program.errors();
}

TEST(ProgramProcess, MissingDataGivesOneAlertNamingTheFolderAndAFailureStatus)
{
    TestFolder folder;
    ASSERT_TRUE(folder.valid());
    std::string nowhere = folder.path() + "/nowhere";
    std::vector<std::string> env = runEnvironment(folder.path() + "/config");
    env[0] = "FINBOLT_BASE=" + nowhere;
    ProgramProcess program;
    ASSERT_TRUE(program.start(folder.path(), env));
    int status = program.waitForExit(60);
    EXPECT_NE(0, status);
    EXPECT_NE(-2, status) << "the program did not end";
    std::string errors = program.errors();
    EXPECT_EQ(1, fbtest::countOf(errors, "alert")) << errors;
    EXPECT_EQ(1, fbtest::countOf(errors, "Missing Data")) << errors;
    EXPECT_NE(std::string::npos, errors.find(nowhere + "/data/full/")) << errors;
    EXPECT_EQ(0, fbtest::countOf(errors, PICTURE_ALERT)) << errors;
}

TEST(ProgramProcess, AUserFolderThatCannotBeFormedMeansNoSavingAndOneAlert)
{
    TestFolder folder;
    ASSERT_TRUE(folder.valid());
    // The program runs in a folder holding an unrelated file named "options".
    const std::string unrelated = "someone else's options";
    {
        FILE* f = std::fopen((folder.path() + "/options").c_str(), "wb");
        ASSERT_NE(nullptr, f);
        std::fputs(unrelated.c_str(), f);
        std::fclose(f);
    }
    ProgramProcess program;
    ASSERT_TRUE(program.start(folder.path(), runEnvironment(folder.path() + "/" + std::string(300, 'x'))));
    std::string window = program.waitForWindow(60);
    EXPECT_FALSE(window.empty()) << program.errors();
    EXPECT_EQ(0, closeAndWait(program, window)) << program.errors();
    std::string errors = program.errors();
    EXPECT_EQ(1, fbtest::countOf(errors, "alert")) << errors;
    EXPECT_EQ(1, fbtest::countOf(errors, "No User Folder")) << errors;
    EXPECT_EQ(unrelated, fbtest::readText(folder.path() + "/options"));
    EXPECT_EQ("nothing", describe(folder.path() + "/finbolt"));
}

TEST(ProgramProcess, AnOptionsFileThatIsAPipeNeitherBlocksNorIsReplaced)
{
    TestFolder folder;
    ASSERT_TRUE(folder.valid());
    std::string config = folder.path() + "/config";
    ASSERT_EQ(0, mkdir(config.c_str(), 0700));
    ASSERT_EQ(0, mkdir((config + "/finbolt").c_str(), 0700));
    ASSERT_EQ(0, mkfifo((config + "/finbolt/options").c_str(), 0600));
    ProgramProcess program;
    ASSERT_TRUE(program.start(folder.path(), runEnvironment(config)));
    std::string window = program.waitForWindow(60);
    EXPECT_FALSE(window.empty()) << "the program hangs on the pipe: " << program.errors();
    EXPECT_EQ(0, closeAndWait(program, window)) << program.errors();
    EXPECT_EQ("pipe", describe(config + "/finbolt/options"));
    EXPECT_NE(std::string::npos, program.errors().find(config + "/finbolt/options")) << program.errors();
}

TEST(ProgramProcess, AHiddenWindowWaitsAndAHangUpQuitsCleanly)
{
    TestFolder folder;
    ASSERT_TRUE(folder.valid());
    std::string config = folder.path() + "/config";
    ProgramProcess program;
    ASSERT_TRUE(program.start(folder.path(), runEnvironment(config)));
    std::string window = program.waitForWindow(60);
    ASSERT_FALSE(window.empty()) << program.errors();
    usleep(500000);

    // Unmapped, the window shows nothing: the program waits instead of drawing. Drawing freely
    // it uses most of a core all the time; waiting, it uses next to nothing once what it was
    // loading when it was hidden is done, which on a loaded machine or a sanitizer build can
    // take a while. So any quiet stretch of 3 s within half a minute will do.
    EXPECT_EQ(0, fbtest::runCommand({"xdotool", "windowunmap", "--sync", window}));
    double least = 1e9;
    for (int stretch = 0; stretch < 10 && least >= 0.6; ++stretch) {
        const double before = program.cpuSeconds();
        usleep(3000000);
        least = std::min(least, program.cpuSeconds() - before);
    }
    EXPECT_LT(least, 0.6) << "processor seconds used in the quietest 3 s while hidden";
    EXPECT_EQ(0, fbtest::runCommand({"xdotool", "windowmap", "--sync", window}));
    usleep(300000);

    // A hang-up (the terminal closed) runs the shutdown, which writes the options.
    program.signal(SIGHUP);
    EXPECT_EQ(0, program.waitForExit(60)) << program.errors();
    EXPECT_EQ("file of 52 bytes", describe(config + "/finbolt/options"));
}
