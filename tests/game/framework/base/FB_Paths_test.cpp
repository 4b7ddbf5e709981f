// The folders: data folders under the base folder, the user folders made private and left
// alone on a second start.
#include "FB_Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "TestFolder.h"
#include "ZMiscTools.h"

namespace {

mode_t modeOf(const std::string& path)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode))
        return 0;
    return info.st_mode & 07777;
}

} // namespace

TEST(Paths, UserFoldersAreMadePrivateAndKeptOnTheNextStart)
{
    TestFolder prefs;
    ASSERT_TRUE(prefs.valid());
    // The preferences folder itself, and its parent, are missing on a fresh account; whatever
    // is made on the way is private too, whatever the umask lets through.
    std::string parent = prefs.path() + "/home";
    std::string config = parent + "/config";
    const char* own = std::getenv("XDG_CONFIG_HOME");
    const std::string ownConfig = own ? own : "";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    mode_t oldMask = umask(022);
    FB_Paths::init();
    umask(oldMask);
    EXPECT_TRUE(FB_Paths::isUserFolderAvailable());
    EXPECT_EQ("", FB_Paths::getUserFolderProblem());
    EXPECT_EQ(config + "/finbolt/", FB_Paths::getUserFolder());
    EXPECT_EQ(config + "/finbolt/customlevels/", FB_Paths::getCustomLevelsFolder());
    EXPECT_EQ(0700u, modeOf(parent));
    EXPECT_EQ(0700u, modeOf(config));
    EXPECT_EQ(0700u, modeOf(FB_Paths::getUserFolder()));
    EXPECT_EQ(0700u, modeOf(FB_Paths::getCustomLevelsFolder()));

    // A second start finds both in place and changes nothing, not even a mode set by the user.
    ASSERT_EQ(0, chmod(FB_Paths::getCustomLevelsFolder().c_str(), 0750));
    FB_Paths::init();
    EXPECT_EQ(0700u, modeOf(FB_Paths::getUserFolder()));
    EXPECT_EQ(0750u, modeOf(FB_Paths::getCustomLevelsFolder()));
    if (own)
        setenv("XDG_CONFIG_HOME", ownConfig.c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
}

TEST(Paths, DataFoldersLieUnderTheBaseFolder)
{
    FB_Paths::init();
    std::string base = ZMiscTools::getBaseFolder();
    ASSERT_FALSE(base.empty());
    struct Case {
        std::string (*getter)();
        const char* relative;
    } cases[] = {
        {FB_Paths::getRootFolder, ""},
        {FB_Paths::getDataFolder, "data/full/"},
        {FB_Paths::getGraphicsFolder, "data/full/graphics/"},
        {FB_Paths::getSoundFolder, "data/full/sound/"},
        {FB_Paths::getMusicFolder, "data/full/music/"},
        {FB_Paths::getLevelsFolder, "data/full/levels/"},
        {FB_Paths::getFontsFolder, "data/full/f/"},
        {FB_Paths::getStuntLevelsFolder, "data/full/stuntlevels/"},
        {FB_Paths::getRaceLevelsFolder, "data/full/racelevels/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(base + "/" + c.relative, c.getter()) << c.relative;
}

TEST(Paths, MissingDataNamesEveryFolderSearched)
{
    TestFolder base;
    ASSERT_TRUE(base.valid());
    const char* old = std::getenv("FINBOLT_BASE");
    std::string oldBase = old ? old : "";
    auto restart = [](const std::string& folder) {
        setenv("FINBOLT_BASE", folder.c_str(), 1);
        ZMiscTools::cleanupSystem();
        ZMiscTools::initSystem();
        FB_Paths::init();
    };
    // A wrong FINBOLT_BASE: the one folder searched is named, as the data folder it would hold.
    restart(base.path());
    std::string text = FB_Paths::findMissingData();
    EXPECT_NE(std::string::npos, text.find("not found")) << text;
    EXPECT_NE(std::string::npos, text.find(base.path() + "/data/full/")) << text;

    // A data folder without some of its folders names those.
    ASSERT_EQ(0, mkdir((base.path() + "/data").c_str(), 0700));
    ASSERT_EQ(0, mkdir((base.path() + "/data/full").c_str(), 0700));
    const char* folders[] = {"graphics", "sound", "music"};
    for (const char* folder : folders)
        ASSERT_EQ(0, mkdir((base.path() + "/data/full/" + folder).c_str(), 0700));
    text = FB_Paths::findMissingData();
    EXPECT_NE(std::string::npos, text.find(base.path() + "/data/full/f/")) << text;
    EXPECT_EQ(std::string::npos, text.find("graphics/")) << text;

    // All in place: nothing to say.
    ASSERT_EQ(0, mkdir((base.path() + "/data/full/f").c_str(), 0700));
    EXPECT_EQ("", FB_Paths::findMissingData());

    if (old)
        setenv("FINBOLT_BASE", oldBase.c_str(), 1);
    else
        unsetenv("FINBOLT_BASE");
    ZMiscTools::cleanupSystem();
    ZMiscTools::initSystem();
    FB_Paths::init();
}

// Tests never touch the real home: the launcher gives every test program a temporary home and
// configuration folder of its own.
TEST(Paths, TestsRunWithATemporaryHomeOfTheirOwn)
{
    const char* home = std::getenv("HOME");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(nullptr, home);
    ASSERT_NE(nullptr, config);
    passwd* account = getpwuid(getuid());
    ASSERT_NE(nullptr, account);
    EXPECT_NE(std::string(account->pw_dir), home);
    EXPECT_NE(std::string(account->pw_dir) + "/.config", config);
    EXPECT_NE(std::string::npos, std::string(home).find("finbolt-home-")) << home;
    EXPECT_NE(std::string::npos, std::string(config).find("finbolt-home-")) << config;
}
