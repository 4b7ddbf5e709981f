// The real program losing its display from outside: its X server killed under it, and its
// window destroyed by another client (what `xdotool windowclose` does). Each run has an X server
// of its own, so killing it harms no other test. Both must end as a quit does: the program's
// own log line, the options written as they stand, the sound device closed, the designed exit
// status, and no message or abort from a library's teardown.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "ProgramProcess.h"
#include "TestFolder.h"

using fbtest::ProgramProcess;

namespace {

// An Xvfb of the test's own; it tells its display number on a pipe once it accepts clients.
class OwnXServer {
public:
    bool start()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp",
                              nullptr};
        const bool spawned =
            posix_spawnp(&m_pid, "Xvfb", nullptr, nullptr, const_cast<char**>(argv), environ) == 0;
        close(fds[1]);
        std::string number;
        char c;
        while (spawned && read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!spawned || number.empty())
            return false;
        m_display = ":" + number;
        return true;
    }
    const std::string& display() const { return m_display; }
    void kill() const
    {
        if (m_pid > 0)
            ::kill(m_pid, SIGKILL);
    }
    ~OwnXServer()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

std::string describe(const std::string& path)
{
    struct stat info;
    if (lstat(path.c_str(), &info) != 0)
        return "nothing";
    return S_ISREG(info.st_mode) ? "file of " + std::to_string(info.st_size) + " bytes" : "not a file";
}

// What every one of these runs must show on standard error, whatever ended it.
void expectOrderlyEnd(const std::string& errors)
{
    EXPECT_EQ(std::string::npos, errors.find("X Error of failed request")) << errors;
    EXPECT_EQ(std::string::npos, errors.find("Assertion")) << errors;
    EXPECT_EQ(std::string::npos, errors.find("XIO:")) << errors;
    EXPECT_NE(std::string::npos, errors.find("Sound: OpenAL released")) << errors;
}

struct DisplayLossRun {
    TestFolder folder;
    OwnXServer server;
    ProgramProcess program;
    std::string window;
    std::string options;

    // The program on its own X server until its window shows; then its options file is removed,
    // so finding it again proves the ending wrote it.
    void start()
    {
        ASSERT_TRUE(folder.valid());
        ASSERT_TRUE(server.start());
        // The helpers below run xdotool and open the display from this process's environment.
        setenv("DISPLAY", server.display().c_str(), 1);
        const std::string config = folder.path() + "/config";
        options = config + "/finbolt/options";
        std::vector<std::string> env = fbtest::userFolders(config);
        env.insert(env.end(), {"DISPLAY=" + server.display(), "FINBOLT_BASE=" + fbtest::buildFolder(),
                               "FINBOLT_NONINTERACTIVE=1", "ALSOFT_DRIVERS=null"});
        ASSERT_TRUE(program.start(folder.path(), env));
        window = program.waitForWindow(120);
        ASSERT_FALSE(window.empty()) << program.errors();
        ASSERT_TRUE(fbtest::waitUntilViewable(window, 60)) << program.errors();
        // The window shows before the sprites, sounds and screens load; the sound device opens
        // among them, and the first screen's frames follow.
        for (int i = 0; i < 1200 && program.errors().find("Sound: OpenAL initialized") == std::string::npos; ++i)
            usleep(100000);
        ASSERT_NE(std::string::npos, program.errors().find("Sound: OpenAL initialized")) << program.errors();
        usleep(500000);
        ASSERT_EQ("file of 52 bytes", describe(options));
        ASSERT_EQ(0, std::remove(options.c_str()));
    }
};

} // namespace

TEST(ProgramDisplayLoss, TheXServerKilledUnderTheGameSavesClosesTheSoundAndEndsWithStatusTwo)
{
    DisplayLossRun run;
    run.start();
    if (HasFatalFailure())
        return;
    run.server.kill();
    EXPECT_EQ(2, run.program.waitForExit(60)) << run.program.errors();
    const std::string errors = run.program.errors();
    const size_t lost = errors.find("X: the connection to the display was lost");
    EXPECT_NE(std::string::npos, lost) << errors;
    EXPECT_LT(lost, errors.find("Sound: OpenAL released")) << errors;
    expectOrderlyEnd(errors);
    EXPECT_EQ("file of 52 bytes", describe(run.options));
}

TEST(ProgramDisplayLoss, AWindowDestroyedFromOutsideQuitsThroughTheShutdown)
{
    DisplayLossRun run;
    run.start();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(0, fbtest::runCommand({"xdotool", "windowclose", run.window}));
    EXPECT_EQ(0, run.program.waitForExit(60)) << run.program.errors();
    const std::string errors = run.program.errors();
    EXPECT_NE(std::string::npos, errors.find("Window: the game window was closed from outside")) << errors;
    EXPECT_EQ(1, fbtest::countOf(errors, "closed from outside")) << errors;
    expectOrderlyEnd(errors);
    EXPECT_EQ("file of 52 bytes", describe(run.options));
}
