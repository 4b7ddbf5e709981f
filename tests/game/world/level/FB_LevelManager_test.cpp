// The level manager: listing, comics and help before levels, failed starts, next and replay,
// cheats and the results store, results that follow the started level's name, and the final
// comic after the last action level.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FB_LevelFile.h"
#include "FB_LevelFixture.h"
#include "game/framework/base/FB_TestFiles.h"

using namespace fblevel;

namespace {

// Each helper writes through the world, the placement list and the game mode, so after a call
// these still hold the last written level's size, two placements and mode.
class LevelManagerTest : public LevelFixture {
protected:
    // A valid small level file in a category's folder; mode as given.
    void addLevel(int32_t category, const std::string& name, int32_t mode = FB_MODE_ACTION)
    {
        // The writer gets only a path, so the level's size, placements and mode are set on the
        // world, placement list and game mode before it runs.
        ASSERT_TRUE(FB_World::setLevelSize(800, 600));
        // Cleared first so each file holds just these two placements, of types 0 and 6, which the
        // comic test later expects to be spawned.
        FB_PlacementList::clear();
        FB_PlacementList::add(0, 100, 100);
        FB_PlacementList::add(6, 200, 100);
        FB_GameMode::setMode(mode);
        ASSERT_TRUE(FB_LevelFile::write((levelsFolder(category) + name).c_str()));
    }
    void addLevels(int32_t category, int32_t count, int32_t mode = FB_MODE_ACTION)
    {
        for (int32_t i = 0; i < count; ++i) {
            char name[16];
            // Two-digit names keep byte order equal to index order for up to 100 levels, and give
            // level names such as "20" once the extension is cut.
            snprintf(name, sizeof name, "%02d.lvl", i);
            addLevel(category, name, mode);
        }
        // The lists are read from the folders only here, so files written by addLevel alone stay
        // unlisted until a rebuild.
        FB_LevelManager::buildLevelLists();
    }
    std::vector<std::string> names(int32_t category)
    {
        std::vector<std::string> out;
        for (const FB_LevelEntry& e : FB_LevelManager::getList(category))
            out.push_back(e.fileName);
        return out;
    }
    std::string resultsPath() { return FB_Paths::getUserFolder() + "completedlevels"; }
};

TEST_F(LevelManagerTest, ListsOnlyLevelFilesInByteOrder)
{
    // Expected to list only A.lvl, a.lvl and b.lvl: the other names lack the exact extension, have
    // nothing before it, or are default.lvl, which the action list leaves out.
    for (const char* n : {"b.lvl", "a.lvl", "A.lvl", "default.lvl", ".lvl", "notes.txt", "x.lvlx"})
        addLevel(FB_CATEGORY_ACTION, n);
    // A folder with a level's name must not be listed as a level.
    mkdir((levelsFolder(FB_CATEGORY_ACTION) + "folder.lvl").c_str(), 0700);
    addLevel(FB_CATEGORY_CUSTOM, "default.lvl");
    FB_LevelManager::buildLevelLists();
    // Byte order puts the upper-case "A.lvl" before "a.lvl".
    EXPECT_EQ(names(FB_CATEGORY_ACTION), (std::vector<std::string>{"A.lvl", "a.lvl", "b.lvl"}));
    EXPECT_EQ(names(FB_CATEGORY_CUSTOM), (std::vector<std::string>{"default.lvl"}));
    // A category past the known ones gives an empty list.
    EXPECT_TRUE(FB_LevelManager::getList(7).empty());
    EXPECT_EQ(levelNameFromFileName("03 Reef.lvl"), "03 Reef");
}

TEST_F(LevelManagerTest, ComicsBeforeChaptersAndHelpWithTheFirstLevels)
{
    // With 41 levels, indices 0 to 40 reach the chapter starts 20, 30 and 40.
    addLevels(FB_CATEGORY_ACTION, 41);
    for (int32_t index : {0, 20, 30, 40}) {
        SCOPED_TRACE(index);
        fakes().spawnedTypes.clear();
        FB_LevelManager::playActionLevel(index, true);
        EXPECT_EQ(switched(), FB_STATE_COMIC);
        // Index 20 gives comic 20 / 10 - 1 = 1 and index 40 gives 3; index 0 gets comic 0 as well.
        EXPECT_EQ(fakes().comic, index == 0 ? 0 : index / 10 - 1);
        EXPECT_EQ(fakes().comicNext, index);
        // No placements are spawned while the comic is shown ahead of the level.
        EXPECT_TRUE(fakes().spawnedTypes.empty());
    }
    // The comic's end starts the level without a comic; level 20 opens no help.
    fakes().helpPages.clear();
    FB_LevelManager::playActionLevel(20, false);
    EXPECT_EQ(switched(), FB_STATE_GAME);
    EXPECT_TRUE(fakes().helpPages.empty());
    EXPECT_EQ(fakes().spawnedTypes, (std::vector<int32_t>{0, 6}));
    EXPECT_EQ(FB_LevelManager::getCurrentLevelName(), "20");
    // Action level 2 opens help page 2, again on replay.
    FB_LevelManager::playActionLevel(2, true);
    FB_LevelManager::replayLevel();
    EXPECT_EQ(fakes().helpPages, (std::vector<int32_t>{2, 2}));
}

TEST_F(LevelManagerTest, ModeLevelsOpenTheirModeHelp)
{
    addLevel(FB_CATEGORY_RACE, "r.lvl", FB_MODE_RACE);
    addLevel(FB_CATEGORY_STUNT, "s.lvl", FB_MODE_STUNT);
    addLevel(FB_CATEGORY_CUSTOM, "c.lvl", FB_MODE_ACTION);
    FB_LevelManager::buildLevelLists();
    FB_LevelManager::playRaceLevel(0);
    FB_LevelManager::playStuntLevel(0);
    FB_LevelManager::playCustomLevel(0);
    // The race level opens page 4 and the stunt level page 5; the custom action level adds none.
    EXPECT_EQ(fakes().helpPages, (std::vector<int32_t>{4, 5}));
    EXPECT_EQ(FB_LevelManager::getCategory(), FB_CATEGORY_CUSTOM);
}

TEST_F(LevelManagerTest, AStartThatFailsLeavesTheStartedLevel)
{
    addLevels(FB_CATEGORY_STUNT, 2, FB_MODE_STUNT);
    FB_LevelManager::playStuntLevel(1);
    ASSERT_EQ(switched(), FB_STATE_GAME);
    // Past the list's end, and a file damaged since it was listed.
    FB_LevelManager::playStuntLevel(2);
    EXPECT_EQ(switched(), FB_STATE_LEVEL_SELECT);
    // Ten zero bytes replace a file that was valid when listed.
    ASSERT_TRUE(fbtest::writeFile(levelsFolder(FB_CATEGORY_STUNT) + "00.lvl", fbtest::Bytes(10, 0)));
    fakes().helpPages.clear();
    fakes().clears = 0;
    FB_LevelManager::playStuntLevel(0);
    EXPECT_EQ(switched(), FB_STATE_LEVEL_SELECT);
    // A count of zero shows the running level's entities were left in place.
    EXPECT_EQ(fakes().clears, 0);
    EXPECT_TRUE(fakes().helpPages.empty());
    EXPECT_EQ(FB_LevelManager::getCategory(), FB_CATEGORY_STUNT);
    // The level started before the failed attempts stays current.
    EXPECT_EQ(FB_LevelManager::getCurrentIndex(), 1);
    EXPECT_EQ(FB_LevelManager::getCurrentLevelName(), "01");
}

TEST_F(LevelManagerTest, CheatsBlockNextAfterANeverCompletedLevelAndRecordNothing)
{
    addLevels(FB_CATEGORY_RACE, 3, FB_MODE_RACE);
    FB_LevelManager::playRaceLevel(0);
    switched();
    // The results file's bytes before any completion, to tell whether a completion wrote to it.
    const fbtest::Bytes before = fbtest::readFile(resultsPath());
    fakes().anyCheat = true;
    // With no hoops required the race completes at once; 5 seconds is the play time it is judged
    // on.
    FB_RaceGoals::setRequiredHoops(0);
    fakes().playTime = 5;
    EXPECT_TRUE(FB_LevelGoal::checkComplete());
    // A completion with a cheat on leaves the results file unchanged.
    EXPECT_EQ(fbtest::readFile(resultsPath()), before);
    FB_LevelManager::playNextLevel();
    EXPECT_EQ(switched(), FB_STATE_LEVEL_SELECT);
    // Completed once without cheats: next goes on even with a cheat on.
    fakes().anyCheat = false;
    EXPECT_TRUE(FB_LevelGoal::checkComplete());
    EXPECT_NE(fbtest::readFile(resultsPath()), before);
    fakes().anyCheat = true;
    FB_LevelManager::playNextLevel();
    EXPECT_EQ(switched(), FB_STATE_GAME);
    EXPECT_EQ(FB_LevelManager::getCurrentLevelName(), "01");
}

TEST_F(LevelManagerTest, ResultsGoToTheStartedLevelAfterTheListsChange)
{
    addLevels(FB_CATEGORY_CUSTOM, 3);
    FB_LevelManager::playCustomLevel(2);
    switched();
    // The list shrinks and shifts while the level is played.
    remove((levelsFolder(FB_CATEGORY_CUSTOM) + "00.lvl").c_str());
    remove((levelsFolder(FB_CATEGORY_CUSTOM) + "01.lvl").c_str());
    addLevel(FB_CATEGORY_CUSTOM, "zz.lvl");
    FB_LevelManager::buildLevelLists();
    // The player stands on the exit point, so the action level completes.
    fakes().playerX = fakes().playerY = 0;
    FB_LevelGoal::setExitPoint(0, 0);
    ASSERT_TRUE(FB_LevelGoal::checkComplete());
    // Category 3 is the custom list; its one record names the level that was started, not the file
    // now at index 2.
    const std::vector<FB_LevelRecord>& custom = FB_LevelStats::getList(3);
    ASSERT_EQ(custom.size(), 1u);
    EXPECT_EQ(custom[0].name, "02");
    EXPECT_TRUE(custom[0].completed);
    // Next follows the level's new place in the list.
    FB_LevelManager::playNextLevel();
    EXPECT_EQ(switched(), FB_STATE_GAME);
    EXPECT_EQ(FB_LevelManager::getCurrentLevelName(), "zz");
    // zz.lvl is the last in the new list, so next goes back to level select.
    FB_LevelManager::playNextLevel();
    EXPECT_EQ(switched(), FB_STATE_LEVEL_SELECT);
}

TEST_F(LevelManagerTest, TheLastActionLevelLeadsToTheFinalComic)
{
    // Index 1 of two action levels is the last one.
    addLevels(FB_CATEGORY_ACTION, 2);
    FB_LevelManager::playActionLevel(1, true);
    ASSERT_EQ(switched(), FB_STATE_GAME);
    FB_LevelGoal::setExitPoint(0, 0);
    ASSERT_TRUE(FB_LevelGoal::checkComplete());
    EXPECT_EQ(fakes().comic, 4);
    // Comic 4 with next -1: after the final comic no level follows.
    EXPECT_EQ(fakes().comicNext, -1);
    FB_LevelManager::playNextLevel();
    EXPECT_EQ(switched(), FB_STATE_COMIC);
}

} // namespace
