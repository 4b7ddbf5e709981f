// The folders: data folders under the base folder, the user folders made private and left
// alone on a second start.
#include "FB_Paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sys/stat.h>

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
    // The preferences folder itself is missing on a fresh account.
    std::string config = prefs.path() + "/config";
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    FB_Paths::init();
    EXPECT_EQ(config + "/finbolt/", FB_Paths::getUserFolder());
    EXPECT_EQ(config + "/finbolt/customlevels/", FB_Paths::getCustomLevelsFolder());
    EXPECT_EQ(0700u, modeOf(FB_Paths::getUserFolder()));
    EXPECT_EQ(0700u, modeOf(FB_Paths::getCustomLevelsFolder()));

    // A second start finds both in place and changes nothing, not even a mode set by the user.
    ASSERT_EQ(0, chmod(FB_Paths::getCustomLevelsFolder().c_str(), 0750));
    FB_Paths::init();
    EXPECT_EQ(0700u, modeOf(FB_Paths::getUserFolder()));
    EXPECT_EQ(0750u, modeOf(FB_Paths::getCustomLevelsFolder()));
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
