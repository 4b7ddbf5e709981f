/*
 * Tests the system layer: base, home and preferences folders, path building into one shared buffer
 * with a 259-character limit, folder creation and listing, the millisecond clock and deadline
 * sleeps, kernel release parsing, alerts answered without a user, and handing addresses to an
 * external opener. Each fixture test restarts the layer with the base folder set in the
 * environment and restores the system clock afterwards. Test clocks are plain functions over
 * globals, so one reading advances them by a set step and a sleep jumps them to the deadline.
 */
#include "ZMiscTools.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <time.h>

#include <cstring>
#include <string>
#include <vector>

#include "CoreFixtures.h"
#include "ZLog.h"
#include "window/FakeWindow.h"

namespace {

// 17 characters, which sets the relative-path limits below.
const char* const BASE = "/srv/finbolt-base";

// Restarts the system layer with a known base folder.
class ZMiscToolsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZLog::reset();
        // Cleaning up first makes initSystem start afresh and read the variable while it is set.
        ZMiscTools::cleanupSystem();
        ScopedEnv base("FINBOLT_BASE", BASE);
        ZMiscTools::initSystem();
    }
    void TearDown() override
    {
        ZMiscTools::cleanupSystem();
        // Null returns the layer to the system clock.
        ZMiscTools::setClockSource(nullptr);
        ZLog::reset();
    }
    static bool logHas(const char* text) { return std::strstr(ZLog::getMemoryText(), text) != nullptr; }
};

TEST_F(ZMiscToolsTest, StartUpLogsTheSystemAndTakesTheBaseFromTheEnvironment)
{
    EXPECT_STREQ(ZMiscTools::getBaseFolder(), BASE);
    std::string description = ZMiscTools::getOsDescription();
    EXPECT_NE(description.find(" build "), std::string::npos) << description;
    EXPECT_LE(description.size(), 255u);
    EXPECT_TRUE(logHas(("System: running on " + description).c_str()));
    EXPECT_TRUE(logHas("System: initialized"));
    // The base is still taken from the variable read at start-up.
    ZMiscTools::setBaseFolder(true);
    EXPECT_STREQ(ZMiscTools::getBaseFolder(), BASE);
    ZMiscTools::cleanupSystem();
    EXPECT_TRUE(logHas("System: cleaned up"));
}

struct PathCase {
    std::string in;
    std::string out;
};

TEST_F(ZMiscToolsTest, MakeFilePathJoinsConvertsAndRefusesWhatDoesNotFit)
{
    std::string base = BASE;
    // An absolute path of exactly 259 characters is kept; one character more is refused.
    const std::string longest(258, 'a');  // "/" + 258 = 259 characters
    const PathCase cases[] = {
        {"data\\x.png", base + "/data/x.png"},
        {"\\data\\graphics\\", base + "/data/graphics/"},
        {":music:a.ogg", base + "/music/a.ogg"},
        {"", base + "/"},
        {"/abs/a:b\\c", "/abs/a/b/c"},
        {"\\/abs", "/abs"},
        {"/" + longest, "/" + longest},
        {"/" + longest + "b", ""},
        {std::string(259 - base.size() - 1, 'r'), base + "/" + std::string(259 - base.size() - 1, 'r')},
        {std::string(259 - base.size(), 'r'), ""},
    };
    for (const PathCase& c : cases) {
        EXPECT_EQ(ZMiscTools::makeFilePath(c.in.c_str()), c.out) << c.in;
    }
    EXPECT_TRUE(logHas("System: path of 260 characters is longer than 259, ERROR"));
}

TEST_F(ZMiscToolsTest, SharedBufferIsOverwrittenAndMayBeTheArgument)
{
    ScopedEnv config("XDG_CONFIG_HOME", "/cfg");
    const char* preferences = ZMiscTools::getPreferencesFolder();
    EXPECT_STREQ(preferences, "/cfg");
    const char* path = ZMiscTools::makeFilePath("x");
    // Both calls return the same buffer: the next call overwrites the text the first one returned.
    EXPECT_EQ(path, preferences);
    EXPECT_STREQ(preferences, (std::string(BASE) + "/x").c_str());

    // A relative text already in the shared buffer, joined to the base in place.
    std::string user = ZMiscTools::getUserName();
    // The argument is already that buffer, so the join reads and writes it in place.
    const char* joined = ZMiscTools::makeFilePath(ZMiscTools::getUserName());
    EXPECT_EQ(std::string(joined), std::string(BASE) + "/" + user);
    EXPECT_EQ(ZMiscTools::makeFilePath(ZMiscTools::makeFilePath("\\a\\b")), std::string(BASE) + "/a/b");
}

struct PreferencesCase {
    const char* xdg;
    const char* home;
    std::string expected;
};

TEST_F(ZMiscToolsTest, PreferencesFolderFollowsXdgThenHome)
{
    const std::string tooLong = "/" + std::string(260, 'c');
    const PreferencesCase cases[] = {
        {"/xdg/config", "/home/u", "/xdg/config"},
        {nullptr, "/home/u", "/home/u/.config"},
        {"", "/home/u", "/home/u/.config"},
        {"relative/config", "/home/u", "/home/u/.config"},
        {tooLong.c_str(), "/home/u", ""},
    };
    for (const PreferencesCase& c : cases) {
        ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(ZMiscTools::getPreferencesFolder(), c.expected) << (c.xdg ? c.xdg : "(unset)");
        EXPECT_STREQ(ZMiscTools::getHomeFolder(), c.home);
    }
}

TEST_F(ZMiscToolsTest, CreateFolderIsTrueOnlyForAFolder)
{
    TestFolder temp;
    ASSERT_TRUE(writeFile(temp / "file", "x"));
    EXPECT_TRUE(ZMiscTools::createFolder((temp / "a/b/c").c_str()));
    struct stat info;
    EXPECT_EQ(stat((temp / "a/b/c").c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // An existing folder, even with a trailing slash, counts as success.
    EXPECT_TRUE(ZMiscTools::createFolder((temp / "a/b/").c_str()));
    EXPECT_FALSE(ZMiscTools::createFolder((temp / "file").c_str()));
    EXPECT_FALSE(ZMiscTools::createFolder((temp / "file/sub").c_str()));
    // A 260-character name is refused.
    EXPECT_FALSE(ZMiscTools::createFolder((temp / std::string(260, 'd')).c_str()));
    EXPECT_FALSE(ZMiscTools::createFolder(""));
    EXPECT_FALSE(ZMiscTools::createFolder(nullptr));

    // Files and folders both exist for fileExists.
    EXPECT_TRUE(ZMiscTools::fileExists((temp / "file").c_str()));
    EXPECT_TRUE(ZMiscTools::fileExists((temp / "a").c_str()));
    EXPECT_FALSE(ZMiscTools::fileExists((temp / "none").c_str()));
    EXPECT_FALSE(ZMiscTools::fileExists(nullptr));
}

struct Listing {
    std::vector<std::string> names;
    std::vector<bool> folders;
    size_t stopAfter = 1000;
};

bool record(const char* name, bool isFolder, void* user)
{
    Listing* listing = static_cast<Listing*>(user);
    listing->names.push_back(name);
    listing->folders.push_back(isFolder);
    // Returns false once stopAfter names have been taken, which must end the listing.
    return listing->names.size() < listing->stopAfter;
}

TEST_F(ZMiscToolsTest, EnumerateFolderListsDotsThenEntriesInNameOrder)
{
    TestFolder temp;
    ASSERT_TRUE(writeFile(temp / "b.ogg", ""));
    ASSERT_TRUE(writeFile(temp / "a.ogg", ""));
    ASSERT_EQ(mkdir((temp / "c").c_str(), 0700), 0);

    Listing all;
    ZMiscTools::enumerateFolder(temp.path().c_str(), record, &all);
    // "." and ".." come first and are flagged as folders, then the entries sorted by name.
    EXPECT_EQ(all.names, (std::vector<std::string>{".", "..", "a.ogg", "b.ogg", "c"}));
    EXPECT_EQ(all.folders, (std::vector<bool>{true, true, false, false, true}));

    const size_t stops[] = {1, 2, 3};
    for (size_t stop : stops) {
        Listing partial;
        partial.stopAfter = stop;
        ZMiscTools::enumerateFolder(temp.path().c_str(), record, &partial);
        // Exactly stop names each time: no callback runs after one returns false.
        EXPECT_EQ(partial.names.size(), stop);
    }
    Listing none;
    ZMiscTools::enumerateFolder((temp / "missing").c_str(), record, &none);
    ZMiscTools::enumerateFolder(nullptr, record, &none);
    ZMiscTools::enumerateFolder(temp.path().c_str(), nullptr, &none);
    // A missing folder, a null folder or a null callback gives no callbacks.
    EXPECT_TRUE(none.names.empty());
}

uint64_t s_fakeNs = 0;
uint64_t s_fakeStep = 0;
uint64_t fakeClock()
{
    // Returns the current time, then moves by the step, so every reading advances the clock.
    uint64_t now = s_fakeNs;
    s_fakeNs += s_fakeStep;
    return now;
}

TEST_F(ZMiscToolsTest, ClockCountsMillisecondsFromItsStart)
{
    s_fakeNs = 5000000000ull;
    s_fakeStep = 0;
    ZMiscTools::setClockSource(fakeClock);
    // The clock's origin is the reading taken when the source is set: 5000000000 ns gives 0.
    EXPECT_EQ(ZMiscTools::getTimeMs(), 0);
    s_fakeNs += 1999999;
    // 1999999 ns truncates to 1 ms.
    EXPECT_EQ(ZMiscTools::getTimeMs(), 1);
    s_fakeNs += 10000000000ull;
    // 10001999999 ns after the origin truncates to 10001.
    EXPECT_EQ(ZMiscTools::getTimeMs(), 10001);

    // The wait spins on the clock: with the clock moving 1 ms per reading it ends at 100 ms.
    s_fakeStep = 1000000;
    int64_t before = ZMiscTools::getTimeMs();
    ZMiscTools::waitMs(100, true);
    int64_t waited = ZMiscTools::getTimeMs() - before;
    EXPECT_GE(waited, 100);
    // The three extra ms allow for readings taken by getTimeMs itself around the wait.
    EXPECT_LE(waited, 103);
    before = ZMiscTools::getTimeMs();
    ZMiscTools::waitMs(0, false);
    EXPECT_LE(ZMiscTools::getTimeMs() - before, 3);
}

TEST_F(ZMiscToolsTest, RealClockMovesForward)
{
    ZMiscTools::setClockSource(nullptr);
    int64_t start = ZMiscTools::getTimeMs();
    ZMiscTools::waitMs(20, false);
    EXPECT_GE(ZMiscTools::getTimeMs() - start, 20);
    time_t now = time(nullptr);
    tm local;
    localtime_r(&now, &local);
    // tm_year counts from 1900.
    EXPECT_EQ(ZMiscTools::getCurrentYear(), local.tm_year + 1900);
}

std::vector<uint64_t> s_sleptTo;
void fakeSleep(uint64_t deadlineNs)
{
    s_sleptTo.push_back(deadlineNs);
    // The sleep moves the test clock to its deadline so that waiting ends.
    s_fakeNs = deadlineNs;
}

TEST_F(ZMiscToolsTest, SleepUntilWaitsForItsDeadlineInOneSleep)
{
    // Under a test clock the deadline goes, in the source's nanoseconds, to the test's sleep.
    s_fakeNs = 7000000000ull;
    s_fakeStep = 0;
    s_sleptTo.clear();
    ZMiscTools::setClockSource(fakeClock, fakeSleep);
    s_fakeNs += 3000000;
    ZMiscTools::sleepUntilMs(20);
    // Origin 7000000000 plus 20 ms is 7020000000, reached in one sleep, even though 3 ms had
    // passed.
    EXPECT_EQ((std::vector<uint64_t>{7020000000ull}), s_sleptTo);
    EXPECT_EQ(20, ZMiscTools::getTimeMs());
    // A test clock with no sleep is not waited for: nothing else would ever move it.
    ZMiscTools::setClockSource(fakeClock);
    ZMiscTools::sleepUntilMs(50);
    EXPECT_EQ(1u, s_sleptTo.size());
    // Setting the source again restarts the origin at the current reading, hence 0; no sleep was
    // made.
    EXPECT_EQ(0, ZMiscTools::getTimeMs());

    // On the system clock the sleep ends at the deadline or after it, never before; a deadline
    // already passed answers without a wait.
    ZMiscTools::setClockSource(nullptr);
    for (int64_t ahead : {0, 1, 5, 17}) {
        int64_t deadline = ZMiscTools::getTimeMs() + ahead;
        ZMiscTools::sleepUntilMs(deadline);
        EXPECT_GE(ZMiscTools::getTimeMs(), deadline) << ahead;
    }
    // Deadlines already passed; these only have to return.
    ZMiscTools::sleepUntilMs(-1);
    ZMiscTools::sleepUntilMs(0);
}

struct ReleaseCase {
    const char* text;
    bool ok;
    osxver expected;
};

TEST(ZMiscToolsReleaseTest, ParsesKernelReleasesAndRefusesTheRest)
{
    const ReleaseCase cases[] = {
        {"6.1.0-13-amd64", true, {6, 1, 0}},
        {"10.8.0", true, {10, 8, 0}},
        {"5.15", true, {5, 15, 0}},
        {"4.19.260+", true, {4, 19, 260}},
        {"", false, {}},
        {"6", false, {}},
        {"6.", false, {}},
        {".1.0", false, {}},
        {"abc", false, {}},
        {"6.x.0", false, {}},
        {"6.1.", false, {}},
        {"9999999999.1.0", false, {}},
    };
    for (const ReleaseCase& c : cases) {
        // Preset to -1 so a refusal can be seen to leave the output untouched.
        osxver out = {-1, -1, -1};
        EXPECT_EQ(macosx_ver(c.text, &out), c.ok) << c.text;
        osxver want = c.ok ? c.expected : osxver{-1, -1, -1};
        EXPECT_EQ(out.major, want.major) << c.text;
        EXPECT_EQ(out.minorVersion, want.minorVersion) << c.text;
        EXPECT_EQ(out.update, want.update) << c.text;
    }
    EXPECT_FALSE(macosx_ver(nullptr, nullptr));

    char* release = osversionString();
    ASSERT_NE(release, nullptr);
    osxver running = {};
    ASSERT_TRUE(macosx_ver(release, &running)) << release;
    EXPECT_EQ(ZMiscTools::getOsMinorVersion(), running.minorVersion);
    // The release text is returned in a malloc-style block, released with free.
    std::free(release);
}

struct AlertCase {
    const char* button1;
    const char* button2;
    int64_t answer;
    const char* answered;
};

TEST_F(ZMiscToolsTest, AlertsAnswerTheirDefaultWithoutBlockingWhenNonInteractive)
{
    ScopedEnv headless("FINBOLT_NONINTERACTIVE", "1");
    const AlertCase cases[] = {
        {"Cancel", "Quit", 1, "Quit"},
        {"Continue", nullptr, 0, "Continue"},
    };
    for (const AlertCase& c : cases) {
        EXPECT_EQ(ZMiscTools::alertBox("Title 100%", "Body %s", c.button1, c.button2), c.answer);
        // The "%" and "%s" appear verbatim in the line, so the texts are not used as format
        // strings.
        std::string line = std::string("System: alert \"Title 100%\": Body %s (answered \"") + c.answered + "\")";
        EXPECT_TRUE(logHas(line.c_str())) << ZLog::getMemoryText();
    }
    // A message box is logged as answered "OK".
    ZMiscTools::messageBox("Failed to Load Picture", "File \"x.png\" failed to load");
    EXPECT_TRUE(logHas("System: alert \"Failed to Load Picture\": File \"x.png\" failed to load (answered \"OK\")"));
}

std::string s_focusTrace;

void recordFocus(bool active)
{
    s_focusTrace += active ? "back " : "lost ";
}

// Alerts tell the game that focus went (so it pauses) and came back, only when it had it.
TEST_F(ZMiscToolsTest, AlertsTellTheGameFocusWentAndCameBack)
{
    ScopedEnv headless("FINBOLT_NONINTERACTIVE", "1");
    struct UnfocusedWindow : FakeWindow {
        bool hasFocus() override { return false; }
    };
    FakeWindow focused;
    UnfocusedWindow unfocused;
    struct Case {
        ZWindow* window;
        const char* trace;
    };
    // The hook hears "back" only when the window had focus; an unfocused or null window gets
    // "lost" alone.
    const Case cases[] = {{&focused, "lost back "}, {&unfocused, "lost "}, {nullptr, "lost "}};
    ZMiscTools::setFocusHook(recordFocus);
    for (const Case& c : cases) {
        s_focusTrace.clear();
        ZMiscTools::setWindow(c.window);
        ZMiscTools::messageBox("Title", "Message");
        EXPECT_EQ(s_focusTrace, c.trace);
        s_focusTrace.clear();
        ZMiscTools::alertBox("Title", "Message", "No", "Yes");
        EXPECT_EQ(s_focusTrace, c.trace);
    }
    ZMiscTools::setWindow(nullptr);
    ZMiscTools::setFocusHook(nullptr);
    s_focusTrace.clear();
    ZMiscTools::messageBox("Title", "No hook, nobody told");
    // With no hook set nothing is recorded.
    EXPECT_EQ(s_focusTrace, "");
}

// A stand-in xdg-open on PATH records the arguments it was given, one per line.
class OpenerTest : public ZMiscToolsTest {
protected:
    void SetUp() override
    {
        ZMiscToolsTest::SetUp();
        // The script writes its arguments to a temporary file and then renames it, so the reader
        // never sees a half-written record.
        std::string script = "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"" + (m_temp / "args.tmp") +
                             "\"\nmv \"" + (m_temp / "args.tmp") + "\" \"" + (m_temp / "args") + "\"\n";
        ASSERT_TRUE(writeFile(m_temp / "xdg-open", script));
        ASSERT_EQ(chmod((m_temp / "xdg-open").c_str(), 0700), 0);
        // The test folder goes first on PATH, so its xdg-open is found before any system one.
        m_path.reset(new ScopedEnv("PATH", (m_temp.path() + ":/usr/bin:/bin").c_str()));
    }
    void TearDown() override
    {
        m_path.reset();
        ZMiscToolsTest::TearDown();
    }
    // The opener runs detached; give it up to ten seconds to leave its record.
    std::string waitForArguments()
    {
        // 1000 tries 10 ms apart; the record is deleted once read so the next call starts clean.
        for (int i = 0; i < 1000; ++i) {
            std::string args = readFile(m_temp / "args");
            if (!args.empty()) {
                unlink((m_temp / "args").c_str());
                return args;
            }
            usleep(10000);
        }
        return "(opener never ran)";
    }
    TestFolder m_temp;
    std::unique_ptr<ScopedEnv> m_path;
};

TEST_F(OpenerTest, HandsTheTextOverAsOneArgumentWithoutAShell)
{
    const char* tricky = "https://example.org/a b?x=1;touch pwned&y=$(id)";
    ZMiscTools::openUrl(tricky, "ignored");
    // Spaces, ";", "&" and "$(...)" all arrive in one unchanged argument.
    EXPECT_EQ(waitForArguments(), std::string(tricky) + "\n");
    ZMiscTools::openFile("/tmp/some file.txt");
    EXPECT_EQ(waitForArguments(), "/tmp/some file.txt\n");
    ZMiscTools::openFile("-v");
    // A path starting with "-" gets "./" in front, so the opener cannot take it as an option.
    EXPECT_EQ(waitForArguments(), "./-v\n");
    // No "pwned" file shows that no shell ran the text.
    EXPECT_FALSE(ZMiscTools::fileExists("pwned"));
}

TEST_F(OpenerTest, RefusesAnAddressThatReadsAsAnOption)
{
    ZMiscTools::openUrl("--help", nullptr);
    // Addresses starting with "-" are refused and logged instead of being passed on.
    EXPECT_TRUE(logHas("System: refused to open the address \"--help\", ERROR"));
    ZMiscTools::openUrl("https://example.org/", nullptr);
    // The next record holds only the valid address.
    EXPECT_EQ(waitForArguments(), "https://example.org/\n");
}

}  // namespace
