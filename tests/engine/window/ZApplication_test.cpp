// The main loop on a fake window and a fake clock: the order of the game's calls, the quit
// rules, the fixed-step schedule and the command line.
#include <gtest/gtest.h>

#include <string>

#include "FakeWindow.h"
#include "ZApplication.h"
#include "ZGameEntry.h"
#include "ZMiscTools.h"

namespace {

std::string g_trace;
FakeWindow* g_window = nullptr;
bool g_initFails = false;
bool g_quitDuringInit = false;
std::string g_commandLine;
uint64_t g_clockNs = 0;

uint64_t fakeClock()
{
    return g_clockNs;
}

void advanceMs(int64_t ms)
{
    g_clockNs += (uint64_t)ms * 1000000ull;
}

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_trace.clear();
        g_window = &window;
        g_initFails = false;
        g_quitDuringInit = false;
        g_clockNs = 1000000000ull;
        ZMiscTools::setClockSource(fakeClock);
    }
    void TearDown() override { ZMiscTools::setClockSource(nullptr); }
    FakeWindow window;
};

} // namespace

ZWindow* gameEntryInit(const char* commandLine)
{
    g_commandLine = commandLine;
    g_trace += 'I';
    if (g_initFails)
        return nullptr;
    if (g_quitDuringInit)
        g_window->requestQuit();
    return g_window;
}

void gameEntryUpdate()
{
    g_trace += 'U';
}

void gameEntryRender()
{
    g_trace += 'R';
}

void gameEntryShutdown()
{
    g_trace += 'S';
}

TEST_F(ApplicationTest, QuitDuringInitStillRunsOneFullPass)
{
    std::vector<char> calls;
    window.trace = &calls;
    g_quitDuringInit = true;
    const char* argv[] = {"finbolt"};
    EXPECT_EQ(0, ZApplication::runApplication(1, argv));
    EXPECT_EQ("IURS", g_trace);
    EXPECT_EQ((std::vector<char>{'E', 'F'}), calls);
}

TEST_F(ApplicationTest, PlainLoopRunsUntilQuitAfterTheFlip)
{
    window.quitAfterFlips = 3;
    const char* argv[] = {"finbolt", "-x"};
    EXPECT_EQ(0, ZApplication::runApplication(2, argv));
    EXPECT_EQ("IURURURS", g_trace);
    EXPECT_EQ(3, window.events);
    EXPECT_EQ("finbolt -x", g_commandLine);
}

TEST_F(ApplicationTest, FailedInitEndsWithFailureAndNoShutdown)
{
    g_initFails = true;
    const char* argv[] = {"finbolt"};
    EXPECT_NE(0, ZApplication::runApplication(1, argv));
    EXPECT_EQ("I", g_trace);
}

TEST_F(ApplicationTest, CommandLineLimitIs511Bytes)
{
    char out[ZApplication::COMMAND_LINE_SIZE];
    struct Case {
        size_t secondLength;
        bool fits;
    } cases[] = {{503, true}, {504, false}, {0, true}};
    for (const Case& c : cases) {
        std::string second(c.secondLength, 'x');
        const char* argv[] = {"finbolt", second.c_str()}; // 7 + 1 blank + second
        EXPECT_EQ(c.fits, ZApplication::buildCommandLine(2, argv, out)) << c.secondLength;
        EXPECT_EQ(c.fits ? 8 + c.secondLength : 0, strlen(out));
    }
    const char* utf8[] = {"finbolt", "\xc3\xa9t\xc3\xa9"};
    ASSERT_TRUE(ZApplication::buildCommandLine(2, utf8, out));
    EXPECT_STREQ("finbolt \xc3\xa9t\xc3\xa9", out);
}

// One character per pass: 'U' update, 'R' render, '.' neither.
std::string runFixedPasses(FakeWindow* window, const int64_t* gapsMs, int passes)
{
    ZApplication::FixedStepState state = {0, 0, 0, 0};
    std::string result;
    for (int i = 0; i < passes; ++i) {
        advanceMs(gapsMs[i]);
        g_trace.clear();
        ZApplication::fixedStepPass(window, &state);
        result += g_trace.empty() ? "." : g_trace;
        result += '|';
    }
    return result;
}

TEST_F(ApplicationTest, FixedStepSchedule)
{
    window.step = 10;
    window.maxSteps = 3;
    struct Case {
        const char* name;
        int64_t gaps[6];
        const char* expected;
    } cases[] = {
        // Passes 4 ms apart: an update whenever 10 ms have gathered, rendered at once.
        {"steady", {0, 4, 4, 4, 4, 4}, "UR|.|.|UR|.|UR|"},
        // After a 5 s stall one update runs, the accumulator is reset to S + 1 and exactly one
        // more update follows before the frame is drawn.
        {"stall", {0, 5000, 4, 4, 4, 4}, "UR|U|UR|.|UR|.|"},
        // The first pass updates and renders whatever the clock says.
        {"first", {0, 0, 0, 0, 0, 0}, "UR|.|.|.|.|.|"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, runFixedPasses(&window, c.gaps, 6)) << c.name;
}

TEST_F(ApplicationTest, FixedStepRendersWhenMaxUpdatesArePending)
{
    window.step = 10;
    window.maxSteps = 2;
    // 24 ms passes keep the accumulator above S, so only the pending count lets a frame out.
    int64_t gaps[6] = {0, 24, 24, 24, 24, 24};
    EXPECT_EQ("UR|U|UR|U|UR|U|", runFixedPasses(&window, gaps, 6));
}

TEST_F(ApplicationTest, FixedStepLoopIsChosenByTheWindow)
{
    window.fixed = true;
    window.quitAfterFlips = 1;
    // The loop's state lives for the whole process; a clock that moves one step per pass makes
    // the pass update and render whether or not it is the process's first.
    window.onEvents = [] { advanceMs(10); };
    const char* argv[] = {"finbolt"};
    EXPECT_EQ(0, ZApplication::runApplication(1, argv));
    EXPECT_EQ("IURS", g_trace);
}
