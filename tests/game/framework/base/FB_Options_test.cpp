// FB_Options and its file: the exact default file, files of every older version, short and
// odd files, and a user folder that cannot be written (old file kept, failure reported).
#include "FB_Options.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <functional>
#include <grp.h>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "FB_Paths.h"
#include "KillMidSave.h"
#include "TestFolder.h"
#include "ZLog.h"
#include "game/framework/base/FB_TestFiles.h"

using fbtest::Bytes;

namespace {

struct Stored {
    int32_t version;
    int32_t difficulty;
    double music, effects;
    double ratio;
    int32_t windowed, autoAim;
};

// The first fields of an options file up to its version's last field.
Bytes optionsFile(const Stored& s)
{
    Bytes b;
    fbtest::putInt(b, s.version);
    fbtest::putInt(b, s.difficulty);
    fbtest::putDouble(b, s.music);
    fbtest::putDouble(b, s.effects);
    fbtest::putInt(b, 0);
    if (s.version >= 1)
        fbtest::putDouble(b, 0.0);
    if (s.version >= 2)
        fbtest::putDouble(b, s.ratio);
    if (s.version >= 3)
        fbtest::putInt(b, s.windowed);
    if (s.version >= 4)
        fbtest::putInt(b, s.autoAim);
    return b;
}

class OptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_prefs.valid());
        setenv("XDG_CONFIG_HOME", m_prefs.path().c_str(), 1);
        FB_Paths::init();
        m_user = m_prefs.path() + "/finbolt/";
        ASSERT_EQ(m_user, FB_Paths::getUserFolder());
        // FB_Paths::init makes the user folder itself.
        ASSERT_TRUE(mkdir(m_user.c_str(), 0700) == 0 || errno == EEXIST);
        FB_Options::resetDefaults();
        ZLog::reset();
    }

    std::string optionsPath() const { return m_user + "options"; }
    int errorLines() const { return fbtest::countLines(ZLog::getMemoryText(), "ERROR"); }

    TestFolder m_prefs;
    std::string m_user;
};

TEST_F(OptionsTest, FirstRunWritesTheDefaultFile)
{
    FB_Options::init();
    const Bytes expected = optionsFile({4, 1, 0.5, 0.5, 0.34, 1, 1});
    ASSERT_EQ(size_t(52), expected.size());
    EXPECT_EQ(expected, fbtest::readFile(optionsPath()));
    EXPECT_EQ(1, FB_Options::getDifficulty());
    EXPECT_TRUE(FB_Options::isWindowed());
    EXPECT_EQ(0, errorLines());
}

TEST_F(OptionsTest, EachVersionReadsItsFieldsAndKeepsTheRest)
{
    // Every stored value differs from the defaults (1, 0.5, 0.5, 0.34, true, true).
    struct Case { int32_t version; bool ratio, windowed, autoAim; } cases[] = {
        {0, false, false, false}, {1, false, false, false}, {2, true, false, false},
        {3, true, true, false},   {4, true, true, true},    {7, true, true, true},
    };
    for (const Case& c : cases) {
        FB_Options::resetDefaults();
        Bytes file = optionsFile({c.version, 3, 0.25, 0.75, 0.9, 0, 0});
        if (c.version > 4) // a newer writer's extra field is not read
            fbtest::putInt(file, 99);
        ASSERT_TRUE(fbtest::writeFile(optionsPath(), file));
        loadOptions();
        EXPECT_EQ(3, FB_Options::getDifficulty()) << c.version;
        EXPECT_EQ(0.25, FB_Options::getMusicVolume()) << c.version;
        EXPECT_EQ(0.75, FB_Options::getEffectsVolume()) << c.version;
        EXPECT_EQ(c.ratio ? 0.9 : 0.34, FB_Options::getRatio()) << c.version;
        EXPECT_EQ(!c.windowed, FB_Options::isWindowed()) << c.version;
        EXPECT_EQ(!c.autoAim, FB_Options::isAutoAim()) << c.version;
        // Reading never rewrites an existing file.
        EXPECT_EQ(file, fbtest::readFile(optionsPath())) << c.version;
    }
    EXPECT_EQ(0, errorLines());
}

TEST_F(OptionsTest, OnlyAStoredOneIsTrue)
{
    ASSERT_TRUE(fbtest::writeFile(optionsPath(), optionsFile({4, 3, 0.5, 0.5, 0.34, 2, 1})));
    loadOptions();
    EXPECT_FALSE(FB_Options::isWindowed());
    EXPECT_TRUE(FB_Options::isAutoAim());
}

// The difficulty indexes tables and the volumes scale the sound: a whole file with a value out of
// range is read with the value at the nearest end of its range, and one line names what was
// repaired. The file keeps its bytes until the next save. (A non-finite number is damage: the
// file is moved aside, see below.)
TEST_F(OptionsTest, ValuesOutOfRangeAreRepairedWithOneLine)
{
    struct Case {
        const char* name;
        Stored file;
        Stored read;
        const char* named; // in the log line; null: no line
    } cases[] = {
        {"difficulty 77", {4, 77, 0.5, 0.5, 0.34, 1, 1}, {4, 4, 0.5, 0.5, 0.34, 1, 1}, "difficulty 77 -> 4"},
        {"difficulty -1", {4, -1, 0.5, 0.5, 0.34, 1, 1}, {4, 0, 0.5, 0.5, 0.34, 1, 1}, "difficulty -1 -> 0"},
        {"lowest difficulty", {4, INT32_MIN, 0.5, 0.5, 0.34, 1, 1}, {4, 0, 0.5, 0.5, 0.34, 1, 1}, "difficulty"},
        {"volumes +-1e300", {4, 2, 1e300, -1e300, 0.34, 1, 1}, {4, 2, 1, 0, 0.34, 1, 1},
         "music volume 1e+300 -> 1, effects volume -1e+300 -> 0"},
        {"tiny negative volume", {4, 2, -1e-300, 0.5, 0.34, 1, 1}, {4, 2, 0, 0.5, 0.34, 1, 1}, "music volume"},
        {"ratio", {4, 2, 0.5, 0.5, 7, 1, 1}, {4, 2, 0.5, 0.5, 1, 1, 1}, "ratio 7 -> 1"},
        {"all at once", {4, 77, 1e300, -1e300, -3, 0, 0}, {4, 4, 1, 0, 0, 0, 0},
         "difficulty 77 -> 4, music volume 1e+300 -> 1, effects volume -1e+300 -> 0, ratio -3 -> 0"},
        {"version 0", {0, 9, 2, -2, 0, 0, 0}, {0, 4, 1, 0, 0.34, 1, 1}, "difficulty 9 -> 4"},
        {"lowest ends", {4, 0, 0, 0, 0, 1, 1}, {4, 0, 0, 0, 0, 1, 1}, nullptr},
        {"highest ends", {4, 4, 1, 1, 1, 1, 1}, {4, 4, 1, 1, 1, 1, 1}, nullptr},
        {"negative zero volume", {4, 1, -0.0, 0.25, 0.5, 1, 1}, {4, 1, 0, 0.25, 0.5, 1, 1}, nullptr},
    };
    for (const Case& c : cases) {
        FB_Options::resetDefaults();
        const Bytes file = optionsFile(c.file);
        ASSERT_TRUE(fbtest::writeFile(optionsPath(), file));
        ZLog::reset();
        loadOptions();
        EXPECT_EQ(c.read.difficulty, FB_Options::getDifficulty()) << c.name;
        EXPECT_EQ(c.read.music, FB_Options::getMusicVolume()) << c.name;
        EXPECT_EQ(c.read.effects, FB_Options::getEffectsVolume()) << c.name;
        EXPECT_EQ(c.read.ratio, FB_Options::getRatio()) << c.name;
        EXPECT_EQ(c.read.windowed == 1, FB_Options::isWindowed()) << c.name;
        EXPECT_EQ(c.read.autoAim == 1, FB_Options::isAutoAim()) << c.name;
        const std::string log = ZLog::getMemoryText();
        if (c.named) {
            EXPECT_EQ(1, fbtest::countLines(log.c_str(), "repaired")) << c.name << ": " << log;
            EXPECT_NE(std::string::npos, log.find(c.named)) << c.name << ": " << log;
            EXPECT_NE(std::string::npos, log.find(optionsPath())) << c.name;
        } else {
            EXPECT_EQ("", log) << c.name;
        }
        EXPECT_EQ(0, errorLines()) << c.name;
        EXPECT_EQ(file, fbtest::readFile(optionsPath())) << c.name;
        EXPECT_EQ(std::vector<std::string>{"options"}, fbtest::entriesOf(m_user, "options")) << c.name;
    }
}

TEST_F(OptionsTest, ARepairedFileIsSavedInRange)
{
    ASSERT_TRUE(fbtest::writeFile(optionsPath(), optionsFile({4, 77, 1e300, -1e300, 0.34, 1, 1})));
    FB_Options::init();
    FB_Options::shutdown();
    EXPECT_EQ(optionsFile({4, 4, 1, 0, 0.34, 1, 1}), fbtest::readFile(optionsPath()));
}

TEST_F(OptionsTest, DamagedFilesAreRefusedWholeAndEachIsKeptAside)
{
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    const double Inf = std::numeric_limits<double>::infinity();
    const Stored good = {4, 3, 0.25, 0.75, 0.9, 0, 0};
    struct Case {
        const char* name;
        Bytes file;
    } cases[] = {
        {"seven bytes", [&] { Bytes b = optionsFile(good); b.resize(7); return b; }()},
        {"version 0 cut short", [&] { Bytes b = optionsFile({0, 3, 0.25, 0.75, 0, 0, 0}); b.pop_back(); return b; }()},
        {"version 2 cut short", [&] { Bytes b = optionsFile({2, 3, 0.25, 0.75, 0.9, 0, 0}); b.pop_back(); return b; }()},
        {"version 4 cut short", [&] { Bytes b = optionsFile(good); b.pop_back(); return b; }()},
        {"newer version cut short", [&] { Bytes b = optionsFile({9, 3, 0.25, 0.75, 0.9, 0, 0}); b.resize(50); return b; }()},
        {"empty", {}},
        {"negative version", optionsFile({-3, 3, 0.25, 0.75, 0.9, 0, 0})},
        {"NaN music volume", optionsFile({4, 3, NaN, 0.75, 0.9, 0, 0})},
        {"infinite effects volume", optionsFile({4, 3, 0.25, Inf, 0.9, 0, 0})},
        {"NaN ratio", optionsFile({4, 3, 0.25, 0.75, NaN, 0, 0})},
    };
    int copies = 0;
    for (const Case& c : cases) {
        // Values that differ from both the defaults and the file: a refused file changes none.
        FB_Options::setDifficulty(FB_DIFFICULTY_EXTREME);
        FB_Options::setMusicVolume(0.125);
        FB_Options::setEffectsVolume(0.375);
        FB_Options::setWindowed(false);
        FB_Options::setAutoAim(false);
        ASSERT_TRUE(fbtest::writeFile(optionsPath(), c.file));
        ZLog::reset();
        loadOptions();
        EXPECT_EQ(FB_DIFFICULTY_EXTREME, FB_Options::getDifficulty()) << c.name;
        EXPECT_EQ(0.125, FB_Options::getMusicVolume()) << c.name;
        EXPECT_EQ(0.375, FB_Options::getEffectsVolume()) << c.name;
        EXPECT_EQ(0.34, FB_Options::getRatio()) << c.name;
        EXPECT_FALSE(FB_Options::isWindowed()) << c.name;
        EXPECT_FALSE(FB_Options::isAutoAim()) << c.name;
        // One error, and it names the file.
        EXPECT_EQ(1, errorLines()) << c.name << ": " << ZLog::getMemoryText();
        EXPECT_NE(nullptr, std::strstr(ZLog::getMemoryText(), optionsPath().c_str())) << c.name;
        // The damaged file is kept beside every earlier one, and the values in memory become the
        // new file.
        const std::string aside = optionsPath() + ".bad" + (copies ? "." + std::to_string(copies) : "");
        ++copies;
        EXPECT_EQ(c.file, fbtest::readFile(aside)) << c.name;
        EXPECT_EQ(optionsFile({4, FB_DIFFICULTY_EXTREME, 0.125, 0.375, 0.34, 0, 0}), fbtest::readFile(optionsPath()))
            << c.name;
    }
    EXPECT_EQ(optionsFile({-3, 3, 0.25, 0.75, 0.9, 0, 0}), fbtest::readFile(optionsPath() + ".bad.6"));
}

TEST_F(OptionsTest, ADamagedFileThatCannotBeMovedAsideIsNeverReplaced)
{
    const Bytes damaged = {4, 0, 0, 0, 1};
    ASSERT_TRUE(fbtest::writeFile(optionsPath(), damaged));
    // Every name a copy may take is taken already.
    for (int32_t n = 0; n < 1000; ++n) {
        const std::string name = optionsPath() + ".bad" + (n ? "." + std::to_string(n) : "");
        ASSERT_TRUE(fbtest::writeFile(name, {'x'}));
    }
    FB_Options::setDifficulty(FB_DIFFICULTY_HARD);
    loadOptions();
    EXPECT_EQ(FB_DIFFICULTY_HARD, FB_Options::getDifficulty());
    EXPECT_FALSE(saveOptions());
    EXPECT_EQ(damaged, fbtest::readFile(optionsPath()));
    EXPECT_EQ(2, errorLines()) << ZLog::getMemoryText();
}

// A save killed before its file is in place keeps the old file whole; the temporary file it
// leaves (named at that point) is gone after the next save.
TEST_F(OptionsTest, AKilledSaveKeepsTheOldFileAndTheNextSaveLeavesNoTemporary)
{
    FB_Options::setDifficulty(FB_DIFFICULTY_HARD);
    ASSERT_TRUE(saveOptions());
    const Bytes old = fbtest::readFile(optionsPath());
    for (bool namedOnly : {false, true}) {
        FB_Options::setDifficulty(FB_DIFFICULTY_EXTREME);
        ASSERT_TRUE(fbtest::killedMidSave(ZAtomicFile::STEP_NAMED, [] { saveOptions(); }, namedOnly));
        EXPECT_EQ(old, fbtest::readFile(optionsPath())) << namedOnly;
        EXPECT_EQ(2u, fbtest::entriesOf(m_user, "options").size()) << namedOnly;
        FB_Options::resetDefaults();
        loadOptions();
        EXPECT_EQ(FB_DIFFICULTY_HARD, FB_Options::getDifficulty()) << namedOnly;
        ASSERT_TRUE(saveOptions());
        EXPECT_EQ(std::vector<std::string>{"options"}, fbtest::entriesOf(m_user, "options")) << namedOnly;
    }
}

TEST_F(OptionsTest, SavedValuesReadBack)
{
    FB_Options::setDifficulty(FB_DIFFICULTY_EXTREME);
    FB_Options::setMusicVolume(0.125);
    FB_Options::setEffectsVolume(1.0);
    FB_Options::setWindowed(false);
    FB_Options::setAutoAim(false);
    FB_Options::setRatio(3.0); // clamped
    ASSERT_TRUE(saveOptions());
    FB_Options::resetDefaults();
    loadOptions();
    EXPECT_EQ(FB_DIFFICULTY_EXTREME, FB_Options::getDifficulty());
    EXPECT_EQ(0.125, FB_Options::getMusicVolume());
    EXPECT_EQ(1.0, FB_Options::getEffectsVolume());
    EXPECT_FALSE(FB_Options::isWindowed());
    EXPECT_FALSE(FB_Options::isAutoAim());
    EXPECT_EQ(1.0, FB_Options::getRatio());
    EXPECT_EQ(0, FB_Options::getControlScheme());
    FB_Options::setControlScheme(3);
    EXPECT_EQ(3, FB_Options::getControlScheme());
}

TEST_F(OptionsTest, ReadOnlyUserFolderKeepsTheOldFile)
{
    ASSERT_TRUE(saveOptions());
    const Bytes old = fbtest::readFile(optionsPath());

    bool immutable = false;
    if (geteuid() == 0) {
        // Root writes through permission bits; only the immutable attribute stops it.
        immutable = fbtest::makeImmutable(m_user, true);
        if (!immutable)
            GTEST_SKIP() << "running as root on a file system without the immutable attribute: "
                            "the read-only folder cannot be made; the failure path is covered by "
                            "UserFolderThatIsNotAFolderFails and the binary file tests";
    } else {
        ASSERT_EQ(0, chmod(m_user.c_str(), 0500));
    }

    ZLog::reset();
    FB_Options::setDifficulty(FB_DIFFICULTY_HARD);
    bool saved = saveOptions();
    if (immutable)
        fbtest::makeImmutable(m_user, false);
    else
        chmod(m_user.c_str(), 0700);

    EXPECT_FALSE(saved);
    EXPECT_EQ(old, fbtest::readFile(optionsPath()));
    EXPECT_EQ(1, errorLines());
}

TEST_F(OptionsTest, WithoutAUserFolderNothingIsReadOrWrittenAnywhere)
{
    // Run from a folder that holds an unrelated file named "options": it must stay as it is.
    std::string work = m_prefs.path() + "/work";
    ASSERT_EQ(0, mkdir(work.c_str(), 0700));
    const Bytes unrelated = {'n', 'o', 't', ' ', 'o', 'u', 'r', 's'};
    ASSERT_TRUE(fbtest::writeFile(work + "/options", unrelated));
    std::string blocked = m_prefs.path() + "/blocked";
    ASSERT_EQ(0, mkdir(blocked.c_str(), 0700));
    ASSERT_TRUE(fbtest::writeFile(blocked + "/finbolt", {7}));
    struct Case {
        const char* name;
        std::string config;
    } cases[] = {
        // A preferences path over the limit: the user folder cannot be formed.
        {"overlong preferences folder", work + "/" + std::string(300, 'x')},
        // Its custom-levels folder would pass the limit.
        {"user folder near the limit", work + "/" + std::string(250 - work.size(), 'y')},
        // "finbolt" is a file: the user folder cannot be made.
        {"user folder blocked by a file", blocked},
    };
    char oldFolder[4096];
    ASSERT_NE(nullptr, getcwd(oldFolder, sizeof oldFolder));
    ASSERT_EQ(0, chdir(work.c_str()));
    for (const Case& c : cases) {
        setenv("XDG_CONFIG_HOME", c.config.c_str(), 1);
        ZLog::reset();
        FB_Paths::init();
        EXPECT_EQ(1, fbtest::countLines(ZLog::getMemoryText(), "no user folder")) << c.name;
        ZLog::reset();
        EXPECT_FALSE(FB_Paths::isUserFolderAvailable()) << c.name;
        EXPECT_EQ("", FB_Paths::getUserFolder()) << c.name;
        EXPECT_EQ("", FB_Paths::getCustomLevelsFolder()) << c.name;
        FB_Options::resetDefaults();
        FB_Options::init();
        FB_Options::setDifficulty(FB_DIFFICULTY_HARD);
        EXPECT_FALSE(saveOptions()) << c.name;
        FB_Options::shutdown();
        EXPECT_EQ(FB_DIFFICULTY_HARD, FB_Options::getDifficulty()) << c.name;
        // Said once, by the folders; the options add nothing.
        EXPECT_EQ(0, errorLines()) << c.name << ": " << ZLog::getMemoryText();
        EXPECT_EQ(unrelated, fbtest::readFile(work + "/options")) << c.name;
        EXPECT_EQ(Bytes({7}), fbtest::readFile(blocked + "/finbolt")) << c.name;
    }
    EXPECT_EQ(0, chdir(oldFolder));
    // Nothing else appeared in the working folder.
    struct stat info;
    EXPECT_NE(0, lstat((work + "/finbolt").c_str(), &info));
}

TEST_F(OptionsTest, VolumesReachTheSoundModuleBounded)
{
    const double NaN = std::numeric_limits<double>::quiet_NaN();
    const double Inf = std::numeric_limits<double>::infinity();
    struct Case { double stored, usable; } cases[] = {
        {0.3, 0.3}, {0, 0}, {1, 1}, {-1, 0}, {2, 1}, {1e308, 1}, {Inf, 1}, {-Inf, 0}, {NaN, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.usable, FB_Options::usableVolume(c.stored)) << c.stored;

    // Values set from outside the file reach the sound module bounded too.
    FB_Options::setMusicVolume(-9.9e54);
    FB_Options::setEffectsVolume(NaN);
    FB_Options::applyVolumes();
}

// What stands at a path, for checking that it was left alone.
std::string describe(const std::string& path)
{
    struct stat info;
    if (lstat(path.c_str(), &info) != 0)
        return "nothing";
    if (S_ISLNK(info.st_mode)) {
        char target[4096];
        ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
        return "link to " + std::string(target, n > 0 ? size_t(n) : 0);
    }
    if (S_ISDIR(info.st_mode))
        return "folder";
    if (S_ISFIFO(info.st_mode))
        return "pipe";
    Bytes bytes = fbtest::readFile(path);
    return "file of " + std::to_string(info.st_size) + " bytes, mode " + std::to_string(info.st_mode & 0777);
}

TEST_F(OptionsTest, AnOptionsFileThatCannotBeReadIsNeverReplaced)
{
    // A pipe once held the program for good in its open: a hang ends the test here instead.
    alarm(20);
    struct Case {
        const char* name;
        std::function<bool(const std::string&)> make;
        bool needsNonRoot;
    } cases[] = {
        {"folder", [](const std::string& p) { return mkdir(p.c_str(), 0700) == 0; }, false},
        {"dangling link", [](const std::string& p) { return symlink("gone/options", p.c_str()) == 0; }, false},
        {"named pipe", [](const std::string& p) { return mkfifo(p.c_str(), 0600) == 0; }, false},
        {"unreadable file",
         [](const std::string& p) {
             return fbtest::writeFile(p, optionsFile({4, 3, 0.25, 0.75, 0.9, 0, 0})) && chmod(p.c_str(), 0) == 0;
         },
         true},
    };
    for (const Case& c : cases) {
        if (c.needsNonRoot && geteuid() == 0) {
            std::printf("skipped the %s case: root reads a file of mode 0\n", c.name);
            continue;
        }
        ASSERT_TRUE(c.make(optionsPath())) << c.name;
        const std::string before = describe(optionsPath());
        FB_Options::resetDefaults();
        ZLog::reset();
        FB_Options::init();
        EXPECT_EQ(1, FB_Options::getDifficulty()) << c.name;
        EXPECT_EQ(1, errorLines()) << c.name << ": " << ZLog::getMemoryText();
        EXPECT_NE(nullptr, std::strstr(ZLog::getMemoryText(), optionsPath().c_str())) << c.name;
        // Neither the options screen's save nor the one at shutdown touches it.
        FB_Options::setDifficulty(FB_DIFFICULTY_HARD);
        EXPECT_FALSE(saveOptions()) << c.name;
        FB_Options::shutdown();
        EXPECT_EQ(before, describe(optionsPath())) << c.name;
        EXPECT_EQ(1, errorLines()) << c.name;
        chmod(optionsPath().c_str(), 0600);
        EXPECT_EQ(0, std::remove(optionsPath().c_str())) << c.name;
    }
    alarm(0);
}

TEST_F(OptionsTest, SavingThroughALinkReplacesItsTarget)
{
    // The player keeps the real file elsewhere and links to it.
    std::string real = m_prefs.path() + "/kept/options";
    ASSERT_EQ(0, mkdir((m_prefs.path() + "/kept").c_str(), 0700));
    ASSERT_TRUE(fbtest::writeFile(real, optionsFile({4, 3, 0.25, 0.75, 0.9, 1, 1})));
    ASSERT_EQ(0, symlink("../kept/options", optionsPath().c_str()));
    FB_Options::init();
    EXPECT_EQ(3, FB_Options::getDifficulty());
    FB_Options::setDifficulty(FB_DIFFICULTY_EXTREME);
    EXPECT_TRUE(saveOptions());
    EXPECT_EQ("link to ../kept/options", describe(optionsPath()));
    EXPECT_EQ(optionsFile({4, 4, 0.25, 0.75, 0.9, 1, 1}), fbtest::readFile(real));
    EXPECT_EQ(0, errorLines());
}

// A read-only options file stays byte for byte as it was, even though its folder is writable.
// Root may write any file, so as root the check runs in a child that gives up root first.
TEST_F(OptionsTest, AReadOnlyOptionsFileStaysByteIdentical)
{
    // Version 3 and not what this version writes: any save would change the bytes.
    const Bytes original = optionsFile({3, 2, 0.25, 0.75, 0.9, 1, 0});
    ASSERT_TRUE(fbtest::writeFile(optionsPath(), original));
    ASSERT_EQ(0, chmod(optionsPath().c_str(), 0444));
    auto run = [] {
        FB_Paths::init();
        FB_Options::resetDefaults();
        FB_Options::init();
        bool read = FB_Options::getDifficulty() == 2;
        FB_Options::setDifficulty(FB_DIFFICULTY_EXTREME);
        bool saved = saveOptions();
        FB_Options::shutdown();
        return read && !saved;
    };
    if (geteuid() != 0) {
        EXPECT_TRUE(run());
    } else {
        const uid_t nobody = 65534;
        // The child must reach the folder as that user.
        for (const std::string& p : {m_prefs.path(), m_user, optionsPath()})
            ASSERT_EQ(0, chown(p.c_str(), nobody, nobody)) << p;
        pid_t child = fork();
        ASSERT_NE(-1, child);
        if (child == 0) {
            if (setgroups(0, nullptr) != 0 || setgid(nobody) != 0 || setuid(nobody) != 0 || geteuid() == 0)
                _exit(77);
            _exit(run() ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(child, waitpid(child, &status, 0));
        ASSERT_TRUE(WIFEXITED(status));
        if (WEXITSTATUS(status) == 77)
            GTEST_SKIP() << "cannot give up root here to run as a user without root rights";
        EXPECT_EQ(0, WEXITSTATUS(status)) << "the read-only file was not read, or a save reported success";
    }
    EXPECT_EQ(original, fbtest::readFile(optionsPath()));
    EXPECT_EQ("file of 48 bytes, mode 292", describe(optionsPath()));
}

} // namespace
