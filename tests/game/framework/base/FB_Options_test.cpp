// FB_Options and its file: the exact default file, files of every older version, short and
// odd files, and a user folder that cannot be written (old file kept, failure reported).
#include "FB_Options.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FB_Paths.h"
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
        {-3, false, false, false},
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

TEST_F(OptionsTest, ValuesAreStoredAsRead)
{
    ASSERT_TRUE(fbtest::writeFile(optionsPath(), optionsFile({4, 9, 0.5, 0.5, 0.34, 2, 1})));
    loadOptions();
    EXPECT_EQ(9, FB_Options::getDifficulty()); // no clamping in the store
    EXPECT_FALSE(FB_Options::isWindowed());    // only a stored 1 is true
    EXPECT_TRUE(FB_Options::isAutoAim());
}

TEST_F(OptionsTest, ShortFileZeroesIntsAndKeepsDoubles)
{
    Bytes file = optionsFile({4, 3, 0.25, 0.75, 0.9, 1, 1});
    file.resize(12); // version, difficulty and half of the music volume
    ASSERT_TRUE(fbtest::writeFile(optionsPath(), file));
    FB_Options::setAutoAim(true);
    loadOptions();
    EXPECT_EQ(3, FB_Options::getDifficulty());
    EXPECT_EQ(0.5, FB_Options::getMusicVolume());
    EXPECT_EQ(0.34, FB_Options::getRatio());
    EXPECT_FALSE(FB_Options::isWindowed());
    EXPECT_FALSE(FB_Options::isAutoAim());
    EXPECT_EQ(1, errorLines());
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

// Makes a folder unwritable in a way root respects too; false when this system cannot.
bool makeImmutable(const std::string& folder, bool on)
{
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    int flags = 0;
    bool ok = ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    if (ok) {
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        ok = ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    }
    close(fd);
    return ok;
}

TEST_F(OptionsTest, ReadOnlyUserFolderKeepsTheOldFile)
{
    ASSERT_TRUE(saveOptions());
    const Bytes old = fbtest::readFile(optionsPath());

    bool immutable = false;
    if (geteuid() == 0) {
        // Root writes through permission bits; only the immutable attribute stops it.
        immutable = makeImmutable(m_user, true);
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
        makeImmutable(m_user, false);
    else
        chmod(m_user.c_str(), 0700);

    EXPECT_FALSE(saved);
    EXPECT_EQ(old, fbtest::readFile(optionsPath()));
    EXPECT_EQ(1, errorLines());
}

TEST_F(OptionsTest, UserFolderThatIsNotAFolderFails)
{
    // The preferences folder's "finbolt" is a file: nothing can be written beneath it.
    std::string prefs = m_prefs.path() + "/other";
    ASSERT_EQ(0, mkdir(prefs.c_str(), 0700));
    ASSERT_TRUE(fbtest::writeFile(prefs + "/finbolt", {7}));
    setenv("XDG_CONFIG_HOME", prefs.c_str(), 1);
    FB_Paths::init();
    ZLog::reset();
    FB_Options::init(); // no file to read: tries to write the defaults
    EXPECT_FALSE(saveOptions());
    EXPECT_EQ(Bytes({7}), fbtest::readFile(prefs + "/finbolt"));
    EXPECT_EQ(1, FB_Options::getDifficulty());
    EXPECT_EQ(2, errorLines()); // one per failed save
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

    // A file with wild volumes loads and applies without undefined conversions.
    ASSERT_TRUE(fbtest::writeFile(optionsPath(), optionsFile({4, -5, NaN, 1e300, 0.34, 1, 1})));
    loadOptions();
    EXPECT_TRUE(std::isnan(FB_Options::getMusicVolume()));
    FB_Options::applyVolumes();
}

} // namespace
