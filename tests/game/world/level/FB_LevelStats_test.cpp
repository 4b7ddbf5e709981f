// The results store and its file: the fresh file, the merge rules, version 0 read and version
// 1 written, round trips, damaged files and unknown versions moved aside whole (each kept, the
// reason logged), a file that cannot be read never replaced, a failed save keeping the old
// file, a killed save, and the counts the cheats read.
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <fcntl.h>
#include <linux/fs.h>
#include <string>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>

#include "FB_LevelStats.h"
#include "FB_Paths.h"
#include "KillMidSave.h"
#include "TestFolder.h"
#include "ZLog.h"
#include "game/framework/base/FB_TestFiles.h"

using fbtest::Bytes;

namespace {

// One record as the tests lay it out in a file; the trick, mode and medal values are written only
// when the file version is above 0.
struct Stored {
    std::string name;
    int32_t completed;
    double time;
    int32_t percent, gold, difficulty, score, trick, mode, medal;
};

// Appends one record in file order: the name length, the name with its NUL, completed, time, then
// percent, gold, difficulty and score.
void putRecord(Bytes& b, const Stored& r, int32_t version)
{
    // The stored length counts the trailing NUL, so "ab" is written as length 3 followed by 'a',
    // 'b', 0.
    fbtest::putInt(b, static_cast<int32_t>(r.name.size() + 1));
    fbtest::putRaw(b, r.name.c_str(), r.name.size() + 1);
    fbtest::putInt(b, r.completed);
    fbtest::putDouble(b, r.time);
    for (int32_t v : {r.percent, r.gold, r.difficulty, r.score})
        fbtest::putInt(b, v);
    // Version 0 records stop after the score; on reading, the loader fills trick and mode with 0
    // and the medal with -1, as the version 0 test expects.
    if (version > 0) {
        for (int32_t v : {r.trick, r.mode, r.medal})
            fbtest::putInt(b, v);
    }
}

// A file of the version with the lists in file order: action, custom, then stunt and race.
Bytes resultsFile(int32_t version, const std::vector<std::vector<Stored>>& lists)
{
    // Layout: the version, then for each list its record count followed by its records. Passing
    // only two lists gives the action and custom lists of a version 0 file.
    Bytes b;
    fbtest::putInt(b, version);
    for (const std::vector<Stored>& list : lists) {
        fbtest::putInt(b, static_cast<int32_t>(list.size()));
        for (const Stored& r : list)
            putRecord(b, r, version);
    }
    return b;
}

// Version 1 with four empty lists: five ints and 20 bytes, the same bytes the start-up test
// expects when no file exists.
const Bytes FRESH = resultsFile(1, {{}, {}, {}, {}});

// Builds a record with every field set; the arguments after the name follow the same order as
// Stored.
FB_LevelRecord record(const std::string& name, bool completed, double time, int32_t percent, int32_t gold,
                      int32_t difficulty, int32_t score, int32_t trick, int32_t mode, int32_t medal)
{
    FB_LevelRecord r(name);
    r.completed = completed;
    r.bestTime = time;
    r.enemiesDestroyedPercent = percent;
    r.goldDolphins = gold;
    r.highestDifficulty = difficulty;
    r.bestScore = score;
    r.bestTrick = trick;
    r.gameMode = mode;
    r.medal = medal;
    return r;
}

// Compares every field under a label; the time is compared exactly because the tests write doubles
// and read them back unchanged.
void expectRecord(const FB_LevelRecord& want, const FB_LevelRecord& got, const std::string& what)
{
    EXPECT_EQ(want.name, got.name) << what;
    EXPECT_EQ(want.completed, got.completed) << what;
    EXPECT_EQ(want.bestTime, got.bestTime) << what;
    EXPECT_EQ(want.enemiesDestroyedPercent, got.enemiesDestroyedPercent) << what;
    EXPECT_EQ(want.goldDolphins, got.goldDolphins) << what;
    EXPECT_EQ(want.highestDifficulty, got.highestDifficulty) << what;
    EXPECT_EQ(want.bestScore, got.bestScore) << what;
    EXPECT_EQ(want.bestTrick, got.bestTrick) << what;
    EXPECT_EQ(want.gameMode, got.gameMode) << what;
    EXPECT_EQ(want.medal, got.medal) << what;
}

// The names of a category in stored order, which lets the tests check the sort and the merging of
// repeated names.
std::vector<std::string> names(int32_t category)
{
    std::vector<std::string> out;
    for (const FB_LevelRecord& r : FB_LevelStats::getList(category))
        out.push_back(r.name);
    return out;
}

bool exists(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0;
}

class LevelStatsTest : public ::testing::Test {
protected:
    // The store is static and shared by every test, so each test points XDG_CONFIG_HOME at its own
    // folder before FB_Paths::init resolves the user folder. The log is reset after loading, so
    // load's own lines never count in a test.
    void SetUp() override
    {
        ASSERT_TRUE(m_prefs.valid());
        setenv("XDG_CONFIG_HOME", m_prefs.path().c_str(), 1);
        FB_Paths::init();
        m_user = m_prefs.path() + "/finbolt/";
        ASSERT_EQ(m_user, FB_Paths::getUserFolder());
        // EEXIST is allowed because the damage test calls SetUp again inside the same folder.
        ASSERT_TRUE(mkdir(m_user.c_str(), 0700) == 0 || errno == EEXIST);
        // Every test starts from an empty store read from a fresh file.
        ASSERT_TRUE(fbtest::writeFile(path(), FRESH));
        ASSERT_TRUE(FB_LevelStats::load());
        ZLog::reset();
    }

    std::string path() const { return m_user + "completedlevels"; }
    std::string aside() const { return path() + ".bad"; }
    // Counts the memory log lines that contain the word.
    static int lines(const char* word) { return fbtest::countLines(ZLog::getMemoryText(), word); }

    TestFolder m_prefs;
    std::string m_user;
};

TEST_F(LevelStatsTest, StartUpWithoutAFileWritesTheTwentyByteFreshStore)
{
    // With no file, init must write the fresh store itself, and a missing file is not damage, so
    // nothing is moved aside.
    ASSERT_EQ(0, std::remove(path().c_str()));
    FB_LevelStats::init();
    const Bytes expected = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(expected, fbtest::readFile(path()));
    EXPECT_EQ(1, FB_LevelStats::getVersion());
    EXPECT_FALSE(exists(aside()));
    EXPECT_EQ(0, FB_LevelStats::totalGoldDolphins());
}

// One merge: the stored record, the run merged into it, and the expected result.
struct MergeCase {
    const char* what;
    FB_LevelRecord stored, run, merged;
};

// Traced cases: a failed 25 s run keeps a completed 19 s record; a fresh record's DBL_MAX time
// gives way to 25 s even though that run failed; difficulty 3 stays after a 0 while the mode
// becomes the run's 2; smaller time and larger counts are all taken; at an equal time the stored
// medal 2 beats the run's 0 while the mode still follows the run.
TEST(LevelRecord, MergeKeepsTheBestOfBoth)
{
    const FB_LevelRecord fresh("a");
    const MergeCase cases[] = {
        {"failed 25 s into a completed 19 s", record("a", true, 19, 0, 0, 0, 0, 0, 0, -1),
         record("a", false, 25, 0, 0, 0, 0, 0, 0, -1), record("a", true, 19, 0, 0, 0, 0, 0, 0, -1)},
        {"failed 25 s into a fresh record", fresh, record("a", false, 25, 0, 0, 0, 0, 0, 0, -1),
         record("a", false, 25, 0, 0, 0, 0, 0, 0, -1)},
        {"difficulty 0 after 3, mode follows the run", record("a", true, 30, 50, 2, 3, 900, 40, 0, 1),
         record("a", false, 40, 20, 1, 0, 100, 10, 2, -1), record("a", true, 30, 50, 2, 3, 900, 40, 2, 1)},
        {"every count larger", record("a", false, 30, 50, 2, 1, 900, 40, 1, 0),
         record("a", true, 29.5, 100, 5, 4, 1000, 41, 1, 2), record("a", true, 29.5, 100, 5, 4, 1000, 41, 1, 2)},
        {"equal time keeps the stored one", record("a", true, 20, 0, 0, 0, 0, 0, 0, 2),
         record("a", true, 20, 0, 0, 0, 0, 0, 1, 0), record("a", true, 20, 0, 0, 0, 0, 0, 1, 2)},
    };
    for (const MergeCase& c : cases) {
        FB_LevelRecord r = c.stored;
        r.merge(c.run);
        expectRecord(c.merged, r, c.what);
    }
    // A fresh record starts at DBL_MAX, so any finished time is smaller, and with no medal.
    EXPECT_EQ(DBL_MAX, fresh.bestTime);
    EXPECT_EQ(FB_MEDAL_NONE, fresh.medal);
}

TEST(LevelRecord, NamesSortByUnsignedBytesWithPrefixesFirst)
{
    // "\x7f" before "\xc3\xa9" holds only when bytes compare as unsigned, since 0xc3 is negative
    // as a signed char. "Reef" before "Reef2" puts a prefix first, and uppercase sorts before
    // lowercase.
    const std::vector<std::string> sorted = {"", "A", "Reef", "Reef2", "a", "b", "\x7f", "\xc3\xa9"};
    for (size_t i = 0; i < sorted.size(); ++i) {
        // i < j is expected for every pair, so equal names (i == j) must compare false both ways,
        // as a strict order requires.
        for (size_t j = 0; j < sorted.size(); ++j)
            EXPECT_EQ(i < j, FB_LevelRecord::lessByName(FB_LevelRecord(sorted[i]), FB_LevelRecord(sorted[j])))
                << i << " " << j;
    }
}

TEST_F(LevelStatsTest, VersionZeroIsReadAndVersionOneWritten)
{
    // Stunt and race lists already in memory stay: a version 0 file has none.
    FB_LevelStats::getStuntRecord("s");
    // Only two lists, so the file holds action and custom records and no stunt or race counts.
    const Bytes v0 = resultsFile(0, {{{"a", 1, 12.5, 100, 3, 2, 700, 0, 0, 0}, {"b", 0, 99, 20, 1, 0, 5, 0, 0, 0}},
                                     {{"mine", 1, 40, 0, 0, 4, 0, 0, 0, 0}}});
    ASSERT_TRUE(fbtest::writeFile(path(), v0));
    ASSERT_TRUE(FB_LevelStats::load());
    // getVersion reports the version of the file last read, until a save replaces it.
    EXPECT_EQ(0, FB_LevelStats::getVersion());
    ASSERT_EQ(2u, FB_LevelStats::getList(FB_RESULTS_ACTION).size());
    expectRecord(record("a", true, 12.5, 100, 3, 2, 700, 0, 0, -1), FB_LevelStats::getList(FB_RESULTS_ACTION)[0],
                 "a");
    expectRecord(record("b", false, 99, 20, 1, 0, 5, 0, 0, -1), FB_LevelStats::getList(FB_RESULTS_ACTION)[1], "b");
    EXPECT_EQ(std::vector<std::string>{"mine"}, names(FB_RESULTS_CUSTOM));
    // The stunt record "s" was looked up before the load and survives it.
    EXPECT_EQ(std::vector<std::string>{"s"}, names(FB_RESULTS_STUNT));

    ASSERT_TRUE(FB_LevelStats::save());
    EXPECT_EQ(1, FB_LevelStats::getVersion());
    // The save writes all four lists in version 1, including "s" with its DBL_MAX time and medal
    // -1, and the action records with the defaults filled in.
    const Bytes v1 = resultsFile(1, {{{"a", 1, 12.5, 100, 3, 2, 700, 0, 0, -1}, {"b", 0, 99, 20, 1, 0, 5, 0, 0, -1}},
                                     {{"mine", 1, 40, 0, 0, 4, 0, 0, 0, -1}},
                                     {{"s", 0, DBL_MAX, 0, 0, 0, 0, 0, 0, -1}},
                                     {}});
    EXPECT_EQ(v1, fbtest::readFile(path()));
}

TEST_F(LevelStatsTest, RecordsRoundTripThroughTheFile)
{
    // Each update merges into memory and saves, so the file read just after holds all four
    // records. "Reef" appears in both action and stunt as separate records.
    ASSERT_TRUE(FB_LevelStats::updateActionRecord(record("Reef", true, 61.25, 100, 5, 4, 12000, 300, 0, 2)));
    ASSERT_TRUE(FB_LevelStats::updateStuntRecord(record("Reef", false, 3.5, 0, 0, 1, -7, 12, 1, 0)));
    ASSERT_TRUE(FB_LevelStats::updateRaceRecord(record("Loop", true, 17.001, 0, 0, 2, 0, 0, 2, 1)));
    // 2147483647, the largest int32, must survive the file unchanged.
    ASSERT_TRUE(FB_LevelStats::updateCustomRecord(record("My Level", true, 1e-3, 50, 2, 0, 2147483647, 0, 0, -1)));
    const Bytes written = fbtest::readFile(path());

    FB_LevelLists lists;
    // -5 is never a valid result, so seeing 1 proves read set the version.
    int32_t version = -5;
    ASSERT_TRUE(FB_LevelStatsFile::read(path().c_str(), lists, version));
    EXPECT_EQ(1, version);
    for (int32_t category = 0; category < FB_RESULTS_LIST_COUNT; ++category) {
        ASSERT_EQ(FB_LevelStats::getList(category).size(), lists.lists[category].size()) << category;
        for (size_t i = 0; i < lists.lists[category].size(); ++i)
            expectRecord(FB_LevelStats::getList(category)[i], lists.lists[category][i], "category " + std::to_string(category));
    }
    // Loaded and saved again, the file is the same bytes.
    ASSERT_TRUE(FB_LevelStats::load());
    ASSERT_TRUE(FB_LevelStats::save());
    EXPECT_EQ(written, fbtest::readFile(path()));
    EXPECT_EQ(0, lines("WARNING") + lines("ERROR"));
}

TEST_F(LevelStatsTest, EveryPrefixOfAValidFileIsRefused)
{
    const Bytes whole = resultsFile(1, {{{"alpha", 1, 10, 100, 5, 1, 10, 1, 0, 2}},
                                        {{"c", 0, 1, 0, 0, 0, 0, 0, 0, -1}},
                                        {{"st", 1, 2, 0, 0, 0, 5, 5, 1, 1}},
                                        {{"ra", 1, 3, 0, 0, 0, 0, 0, 2, 0}}});
    FB_LevelLists mine;
    mine.lists[FB_RESULTS_ACTION].push_back(FB_LevelRecord("kept"));
    // Every truncation from 0 bytes up to one byte short of the whole file must fail. The lists
    // and version passed in must come back untouched, so read fills them only after the whole file
    // has parsed.
    for (size_t n = 0; n < whole.size(); ++n) {
        ASSERT_TRUE(fbtest::writeFile(path(), Bytes(whole.begin(), whole.begin() + n)));
        FB_LevelLists lists = mine;
        int32_t version = 7;
        EXPECT_FALSE(FB_LevelStatsFile::read(path().c_str(), lists, version)) << n << " bytes";
        EXPECT_EQ(7, version);
        ASSERT_EQ(1u, lists.lists[FB_RESULTS_ACTION].size());
        EXPECT_EQ("kept", lists.lists[FB_RESULTS_ACTION][0].name);
        EXPECT_TRUE(lists.lists[FB_RESULTS_STUNT].empty());
    }
    ASSERT_TRUE(fbtest::writeFile(path(), whole));
    FB_LevelLists lists;
    int32_t version = 0;
    EXPECT_TRUE(FB_LevelStatsFile::read(path().c_str(), lists, version));
    // The smallest record: an empty name.
    ASSERT_TRUE(fbtest::writeFile(path(), resultsFile(1, {{{"", 0, 0, 0, 0, 0, 0, 0, 0, 0}}, {}, {}, {}})));
    EXPECT_TRUE(FB_LevelStatsFile::read(path().c_str(), lists, version));
}

struct DamageCase {
    const char* what;
    Bytes bytes;
    // The reason the log line gives, in its brackets.
    const char* why;
};

// Builds version 1 with one action record whose name field comes from the caller, followed by
// completed 1, time 10 and seven zero ints. No counts follow for the other lists, so only the name
// field decides which check fails first.
Bytes withRecordBytes(const std::function<void(Bytes&)>& nameField)
{
    Bytes b;
    fbtest::putInt(b, 1);
    fbtest::putInt(b, 1);
    nameField(b);
    fbtest::putInt(b, 1);
    fbtest::putDouble(b, 10);
    for (int i = 0; i < 4 + 3; ++i)
        fbtest::putInt(b, 0);
    return b;
}

TEST_F(LevelStatsTest, DamagedFilesAreMovedAsideWholeAndAFreshStoreBegins)
{
    Bytes nanTime = resultsFile(1, {{{"a", 1, std::nan(""), 0, 0, 0, 0, 0, 0, 0}}, {}, {}, {}});
    Bytes infTime = resultsFile(1, {{{"a", 1, HUGE_VAL, 0, 0, 0, 0, 0, 0, 0}}, {}, {}, {}});
    // Bytes 4 to 7 hold the action count; setting all four to 0xff gives -1.
    Bytes negative = FRESH;
    negative[4] = 0xff, negative[5] = 0xff, negative[6] = 0xff, negative[7] = 0xff;
    Bytes tooMany = FRESH;
    // Assumes little-endian ints, as the reason strings do: byte 4 is the low byte of the action
    // count.
    tooMany[4] = 1;   // one action record claimed, none stored
    Bytes huge = FRESH;
    // 0x7f in the high byte makes the count 0x7f000000, the 2130706432 in the reason.
    huge[7] = 0x7f;
    // Whole, good stores of any other version: read as version 0 they would lose the stunt and
    // race lists, medals included, at the next save.
    const std::vector<std::vector<Stored>> full = {{{"a", 1, 10, 100, 5, 1, 10, 1, 0, 2}},
                                                   {{"c", 0, 1, 0, 0, 0, 0, 0, 0, -1}},
                                                   {{"st", 1, 2, 0, 0, 0, 5, 5, 1, 1}},
                                                   {{"ra", 1, 3, 0, 0, 0, 0, 0, 2, 0}}};
    Bytes versionMinusOne = resultsFile(1, full);
    versionMinusOne[0] = versionMinusOne[1] = versionMinusOne[2] = versionMinusOne[3] = 0xff;
    Bytes versionTwo = resultsFile(1, full);
    versionTwo[0] = 2;
    Bytes versionHuge = resultsFile(1, full);
    // The low byte is already 1, so the version becomes 0x7f000001, which is 2130706433.
    versionHuge[3] = 0x7f;
    // Four bytes more than the record, so that the record count fits the file and the name
    // itself is what is refused.
    Bytes emptyName = withRecordBytes([](Bytes& b) { fbtest::putInt(b, 0); });
    emptyName.resize(emptyName.size() + 4);
    // The order matters: the first two cases are checked afterwards as .bad and .bad.1.
    const DamageCase cases[] = {
        {"version -1", versionMinusOne, "unknown version -1"},
        {"version 2", versionTwo, "unknown version 2"},
        {"version 2130706433", versionHuge, "unknown version 2130706433"},
        {"empty", {}, "unexpected end of file"},
        {"short count", {1, 0, 0, 0, 0, 0}, "unexpected end of file"},
        {"negative count", negative, "negative record count -1"},
        {"count beyond the bytes left", tooMany, "record count 1 larger than the file"},
        {"huge count", huge, "record count 2130706432 larger than the file"},
        {"time not a number", nanTime, "best time not a finite number"},
        {"infinite time", infTime, "best time not a finite number"},
        {"name length 0", emptyName, "string length out of range"},
        {"name longer than the buffer", withRecordBytes([](Bytes& b) {
             fbtest::putInt(b, 600);
             b.insert(b.end(), 599, 'x');
             b.push_back(0);
         }), "string length out of range"},
        {"name without its NUL", withRecordBytes([](Bytes& b) {
             fbtest::putInt(b, 3);
             fbtest::putRaw(b, "abc", 3);
         }), "string without its final NUL"},
    };
    // Every damaged file is kept: completedlevels.bad, then .bad.1, .bad.2 ...
    int copies = 0;
    for (const DamageCase& c : cases) {
        // Rewrites a fresh file and reloads, emptying the store for this case. The folder is kept,
        // so the copies moved aside pile up.
        SetUp();
        // A lookup adds the record to memory only; the checks below show it becomes the new file
        // after the damaged one is moved aside.
        FB_LevelStats::getActionRecord("in memory");
        ASSERT_TRUE(fbtest::writeFile(path(), c.bytes));
        ZLog::reset();
        EXPECT_FALSE(FB_LevelStats::load()) << c.what;
        // The first copy has no number; later copies get .1, .2 and so on.
        const std::string copy = aside() + (copies ? "." + std::to_string(copies) : "");
        ++copies;
        EXPECT_EQ(c.bytes, fbtest::readFile(copy)) << c.what;
        // One line says what is wrong with the file, one that it was moved aside.
        const std::string log = ZLog::getMemoryText();
        EXPECT_EQ(1, fbtest::countLines(log.c_str(), "bad data in")) << c.what << ": " << log;
        EXPECT_EQ(1, fbtest::countLines(log.c_str(), "bad data in " + path() + " (" + c.why + "), ERROR"))
            << c.what << ": " << log;
        EXPECT_EQ(1, fbtest::countLines(log.c_str(), "Results: damaged " + path() + " moved aside")) << c.what;
        // Exactly the two expected lines contain ": ", so load logs nothing else of that shape.
        EXPECT_EQ(2, fbtest::countLines(log.c_str(), ": ")) << c.what << ": " << log;
        // The store in memory stays and becomes the new file.
        EXPECT_EQ(std::vector<std::string>{"in memory"}, names(FB_RESULTS_ACTION)) << c.what;
        FB_LevelLists lists;
        int32_t version = 0;
        // A new, readable file was written from memory in place of the damaged one.
        ASSERT_TRUE(FB_LevelStatsFile::read(path().c_str(), lists, version)) << c.what;
        ASSERT_EQ(1u, lists.lists[FB_RESULTS_ACTION].size());
        EXPECT_EQ("in memory", lists.lists[FB_RESULTS_ACTION][0].name);
    }
    EXPECT_EQ(versionMinusOne, fbtest::readFile(aside()));
    EXPECT_EQ(versionTwo, fbtest::readFile(aside() + ".1"));
    // The last case's copy exists and no copy beyond it does, so each case made exactly one copy.
    EXPECT_TRUE(exists(aside() + "." + std::to_string(copies - 1)));
    EXPECT_FALSE(exists(aside() + "." + std::to_string(copies)));
}

TEST_F(LevelStatsTest, AFileThatCannotBeOpenedIsNeverReplaced)
{
    ASSERT_EQ(0, std::remove(path().c_str()));
    // A directory at the file's path cannot be read as the store. Because nothing was read,
    // nothing is judged damaged and nothing is moved aside.
    ASSERT_EQ(0, mkdir(path().c_str(), 0700));
    EXPECT_FALSE(FB_LevelStats::load());
    EXPECT_EQ(1, lines("ERROR"));
    // The update returns false because its save fails, yet the merge still happened in memory, as
    // the lookup below shows.
    EXPECT_FALSE(FB_LevelStats::updateActionRecord(record("a", true, 1, 0, 0, 0, 0, 0, 0, -1)));
    EXPECT_FALSE(FB_LevelStats::save());
    struct stat st;
    ASSERT_EQ(0, stat(path().c_str(), &st));
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_FALSE(exists(aside()));
    // The run goes on with the store in memory.
    EXPECT_TRUE(FB_LevelStats::getActionRecord("a").completed);
    // Removed here so the test folder holds no leftover directory at the file's path.
    rmdir(path().c_str());
}

TEST_F(LevelStatsTest, AFailedSaveKeepsTheOldFileAndTheStoreInMemory)
{
    ASSERT_TRUE(FB_LevelStats::updateActionRecord(record("a", true, 30, 0, 1, 0, 0, 0, 0, -1)));
    const Bytes old = fbtest::readFile(path());
    bool immutable = false;
    // Root ignores permission bits, so only the immutable attribute can make the folder refuse
    // writes; without it the test cannot run as root.
    if (geteuid() == 0) {
        immutable = fbtest::makeImmutable(m_user, true);
        if (!immutable)
            GTEST_SKIP() << "running as root without the immutable attribute: the folder cannot be made read-only";
    } else {
        // A read-only folder lets the old file be read but no new file be created in the folder.
        ASSERT_EQ(0, chmod(m_user.c_str(), 0500));
    }
    // The save fails, but memory takes the merged 20 s and the larger gold count 4 over 1.
    EXPECT_FALSE(FB_LevelStats::updateActionRecord(record("a", true, 20, 0, 4, 0, 0, 0, 0, -1)));
    // Write access is restored before the checks, so the save below and the folder's cleanup can
    // write.
    if (immutable)
        fbtest::makeImmutable(m_user, false);
    else
        chmod(m_user.c_str(), 0700);
    EXPECT_EQ(old, fbtest::readFile(path()));
    EXPECT_EQ(20, FB_LevelStats::getActionRecord("a").bestTime);
    EXPECT_EQ(4, FB_LevelStats::totalGoldDolphins());
    // The next save that can write carries the run.
    ASSERT_TRUE(FB_LevelStats::save());
    ASSERT_TRUE(FB_LevelStats::load());
    EXPECT_EQ(20, FB_LevelStats::getActionRecord("a").bestTime);
}

// A recording killed before the new store is in place keeps the old store whole; the
// temporary file it leaves (named at that point) is gone after the next save.
TEST_F(LevelStatsTest, AKilledSaveKeepsTheOldStoreAndTheNextSaveLeavesNoTemporary)
{
    ASSERT_TRUE(FB_LevelStats::updateStuntRecord(record("loop", true, 30, 0, 0, 0, 900, 120, 1, 2)));
    const Bytes old = fbtest::readFile(path());
    // Run once for each variant of the kill. The second pass starts from the file left by the
    // first pass's save, which still holds the old score because the load re-read the old file.
    for (bool namedOnly : {false, true}) {
        ASSERT_TRUE(fbtest::killedMidSave(
            ZAtomicFile::STEP_NAMED,
            [] { FB_LevelStats::updateStuntRecord(record("loop", true, 20, 0, 0, 0, 1900, 300, 1, 2)); },
            namedOnly));
        EXPECT_EQ(old, fbtest::readFile(path())) << namedOnly;
        // Two entries start with "completedlevels": the old file and the temporary left by the
        // kill.
        EXPECT_EQ(2u, fbtest::entriesOf(m_user, "completedlevels").size()) << namedOnly;
        ASSERT_TRUE(FB_LevelStats::load());
        // 900 is the old run's score; the killed run's 1900 never reached the file.
        EXPECT_EQ(900, FB_LevelStats::getStuntRecord("loop").bestScore) << namedOnly;
        // This save removes the leftover temporary, leaving only the store.
        ASSERT_TRUE(FB_LevelStats::save());
        EXPECT_EQ(std::vector<std::string>{"completedlevels"}, fbtest::entriesOf(m_user, "completedlevels"))
            << namedOnly;
    }
}

TEST_F(LevelStatsTest, UnsortedAndRepeatedNamesAreSortedAndMergedOnLoad)
{
    // The two "b" records merge in file order. The result keeps time 50 (the smaller), completed,
    // percent 10, gold 4, difficulty 2 and medal 1, and takes mode 1 from the later record.
    const Bytes file = resultsFile(1, {{{"b", 0, 50, 10, 1, 0, 0, 0, 0, -1},
                                        {"a", 1, 9, 0, 0, 0, 0, 0, 0, 0},
                                        {"b", 1, 70, 5, 4, 2, 0, 0, 1, 1}},
                                       {},
                                       {},
                                       {{"z", 0, 1, 0, 0, 0, 0, 0, 2, 0}, {"y", 0, 1, 0, 0, 0, 0, 0, 2, 0}}});
    ASSERT_TRUE(fbtest::writeFile(path(), file));
    ASSERT_TRUE(FB_LevelStats::load());
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), names(FB_RESULTS_ACTION));
    expectRecord(record("b", true, 50, 10, 4, 2, 0, 0, 1, 1), FB_LevelStats::getList(FB_RESULTS_ACTION)[1], "b");
    EXPECT_EQ((std::vector<std::string>{"y", "z"}), names(FB_RESULTS_RACE));
    // Gold 0 from "a" plus 4 from the merged "b". Had both "b" records stayed, the total would be
    // 5.
    EXPECT_EQ(4, FB_LevelStats::totalGoldDolphins());   // one record of "b", not two
}

TEST_F(LevelStatsTest, LookUpsAddDefaultRecordsPerCategory)
{
    // Looking up an unknown name inserts a default record into that category only.
    const FB_LevelRecord r = FB_LevelStats::getStuntRecord("Bay");
    expectRecord(FB_LevelRecord("Bay"), r, "looked up");
    EXPECT_EQ(DBL_MAX, r.bestTime);
    EXPECT_EQ(std::vector<std::string>{"Bay"}, names(FB_RESULTS_STUNT));
    EXPECT_TRUE(FB_LevelStats::getList(FB_RESULTS_ACTION).empty());
    // Looking up changes memory only; the file follows with the next save.
    EXPECT_EQ(FRESH, fbtest::readFile(path()));
    // "Ace" is inserted before "Bay" in sorted order, and looking up "Bay" again adds no
    // duplicate.
    FB_LevelStats::getStuntRecord("Ace");
    FB_LevelStats::getStuntRecord("Bay");
    EXPECT_EQ((std::vector<std::string>{"Ace", "Bay"}), names(FB_RESULTS_STUNT));
    // The same name in two categories: separate records.
    ASSERT_TRUE(FB_LevelStats::updateStuntRecord(record("Bay", true, 5, 100, 9, 0, 0, 0, 1, 2)));
    // Both counts read only the action list, so the stunt "Bay" with 9 gold and 100% adds nothing.
    EXPECT_EQ(0, FB_LevelStats::countClearedActionLevels());
    EXPECT_EQ(0, FB_LevelStats::totalGoldDolphins());
    // This lookup creates a separate default action record for "Bay".
    EXPECT_FALSE(FB_LevelStats::getActionRecord("Bay").completed);
    EXPECT_TRUE(FB_LevelStats::getStuntRecord("Bay").completed);
    // An unknown category gives an empty list rather than failing.
    EXPECT_TRUE(FB_LevelStats::getList(99).empty());
}

TEST_F(LevelStatsTest, CountsForTheCheats)
{
    ASSERT_TRUE(FB_LevelStats::updateActionRecord(record("a", true, 1, 100, 3, 0, 0, 0, 0, -1)));
    ASSERT_TRUE(FB_LevelStats::updateActionRecord(record("b", true, 1, 99, 2000000000, 0, 0, 0, 0, -1)));
    ASSERT_TRUE(FB_LevelStats::updateActionRecord(record("c", true, 1, 150, 2000000000, 0, 0, 0, 0, -1)));
    ASSERT_TRUE(FB_LevelStats::updateCustomRecord(record("d", true, 1, 100, 5, 0, 0, 0, 0, -1)));
    // All three action records are completed; "a" at 100% and "c" at 150% count, "b" at 99% does
    // not, and the custom "d" is left out.
    EXPECT_EQ(2, FB_LevelStats::countClearedActionLevels());
    // 3 + 2000000000 + 2000000000 would overflow int32, so the total stops at 2147483647.
    EXPECT_EQ(2147483647, FB_LevelStats::totalGoldDolphins());   // held, not wrapped
    for (int32_t v : {FB_LevelStats::getUnlockProgressA(), FB_LevelStats::getUnlockProgressB(),
                      FB_LevelStats::getUnlockProgressC()})
        EXPECT_EQ(-1, v);
}

TEST_F(LevelStatsTest, CurrentLevelRecordFollowsTheLevelBeingPlayed)
{
    // Statics let the lambda capture nothing, so it can be passed where the store keeps the
    // callback, and the test can change what it reports between calls.
    static std::string s_name;
    static int32_t s_category;
    FB_LevelStats::setCurrentLevelSource([](std::string& name, int32_t& category) {
        name = s_name;
        category = s_category;
    });
    ASSERT_TRUE(FB_LevelStats::updateRaceRecord(record("Loop", true, 17, 0, 0, 0, 0, 0, 2, 1)));
    ASSERT_TRUE(FB_LevelStats::updateCustomRecord(record("Loop", true, 33, 0, 0, 0, 0, 0, 0, -1)));
    s_name = "Loop";
    s_category = 2;
    // Category 2 from the source picks the race record, even though race is the fourth list in the
    // file.
    EXPECT_EQ(17, FB_LevelStats::getCurrentLevelRecord().bestTime);
    s_category = 7;   // anything else is custom
    EXPECT_EQ(33, FB_LevelStats::getCurrentLevelRecord().bestTime);
    // Cleared so later tests never call into this test's statics.
    FB_LevelStats::setCurrentLevelSource(nullptr);
}

} // namespace
