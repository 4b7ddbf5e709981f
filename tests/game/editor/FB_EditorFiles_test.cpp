// The Special panel's level size and the editor's save and load: sizes held within the map's
// caps, saving to the custom folder with the name rule, atomic failures that keep the dialog
// open, all-or-nothing loads, the start map, and the property dialog closed by every load and
// save that may rebuild the placement list.
#include <cstdint>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "EditorFixture.h"
#include "FB_LevelName.h"
#include "KillMidSave.h"
#include "FB_TileLayer.h"
#include "game/framework/base/FB_TestFiles.h"

using namespace editortest;

namespace {

// Screen points of the Special panel on the 800 x 600 screen.
const int32_t SAVE_TOGGLE_X = 30, FILE_TOGGLE_Y = 575, LOAD_TOGGLE_X = 100;
const int32_t NAME_X = 300, NAME_Y = 278;
const int32_t DIALOG_BUTTON_X = 530, DIALOG_BUTTON_Y = 328;

class EditorFilesTest : public EditorFixture {
protected:
    std::string custom(const std::string& name) const { return FB_Paths::getCustomLevelsFolder() + name; }
    bool listed(const std::string& fileName) const
    {
        for (const FB_LevelEntry& e : FB_LevelManager::getList(FB_CATEGORY_CUSTOM))
            if (e.fileName == fileName)
                return true;
        return false;
    }
    int32_t countType(int32_t type) const
    {
        int32_t n = 0;
        for (int32_t i = 0; i < FB_PlacementList::count(); ++i)
            n += FB_PlacementList::get(i)->type == type;
        return n;
    }
    // Opens the save (or load) dialog in mode 5, types the name and clicks its button.
    void saveOrLoadThroughDialog(int32_t toggleX, const std::string& name)
    {
        chooseRow(11);
        click(toggleX, FILE_TOGGLE_Y);
        fill(NAME_X, NAME_Y, name, 42);
        click(DIALOG_BUTTON_X, DIALOG_BUTTON_Y);
    }
};

TEST_F(EditorFilesTest, LevelSizeFieldsAreHeldWithinTheCaps)
{
    chooseRow(11);
    fill(200, 25, "500");
    fill(200, 45, "0");
    click(100, 72);   // "Set Level Dimensions"
    EXPECT_EQ(FB_World::getLevelWidth(), 800);
    EXPECT_EQ(FB_World::getLevelHeight(), 600);
    EXPECT_EQ(fblevel::fakes().gridWidth, 0);   // the grid is resized directly, not through the reader's hook
    struct Case {
        int32_t w, h, expectW, expectH;
    } cases[] = {{999999, 700, 65536, 700}, {2147483647, -5, 65536, 600}, {-2147483647 - 1, 1000, 800, 1000}};
    for (const Case& c : cases) {
        EXPECT_TRUE(editor->setLevelDimensions(c.w, c.h));
        EXPECT_EQ(FB_World::getLevelWidth(), c.expectW);
        EXPECT_EQ(FB_World::getLevelHeight(), c.expectH);
    }
}

TEST_F(EditorFilesTest, GameModeClipAndBoundsDialogsApplyWhatIsTyped)
{
    FB_RaceGoals::setBronzeTime(20.9);
    chooseRow(11);
    click(100, 517);            // "Game Mode" opens with the level's values
    click(530, 155);            // "Race Mode"
    click(530, 155);            // clicking the one that is on keeps it on
    fill(240, 320, "15");       // gold time
    click(530, 453);            // "OK"
    EXPECT_EQ(FB_GameMode::getMode(), FB_MODE_RACE);
    EXPECT_EQ(FB_RaceGoals::getBronzeTime(), 20.0);   // whole seconds
    EXPECT_EQ(FB_RaceGoals::getGoldTime(), 15.0);
    EXPECT_EQ(FB_Medals::getTimeLimit(), 60.0);       // the hidden stunt fields are stored as they were

    fill(150, 135, "");         // an empty clip field sets the water line to 0
    click(70, 163);
    EXPECT_EQ(FB_World::getClipLevel(), 0);

    click(70, 548);             // "Level Bounds"
    fill(300, 245, "64");       // left
    fill(200 + 250, 245, "700");  // right
    click(480, 378);            // "Set Bounds"
    EXPECT_EQ(FB_World::getBoundLeft(), 64);
    EXPECT_EQ(FB_World::getBoundRight(), 700);
    EXPECT_EQ(FB_World::getBoundBottom(), 5000);

    // Inverted bounds are set as typed: the level reader takes them back as they are.
    click(70, 548);
    fill(300, 245, "900");
    click(480, 378);
    EXPECT_EQ(FB_World::getBoundLeft(), 900);
    EXPECT_EQ(FB_World::getBoundRight(), 700);
}

TEST_F(EditorFilesTest, SavingTheDefaultLevelWritesItToTheCustomList)
{
    saveOrLoadThroughDialog(SAVE_TOGGLE_X, "t1");
    EXPECT_EQ(editor->getDialogMessage(), "");
    EXPECT_EQ(fbtest::readFile(custom("t1.lvl")).size(), 142804u);
    EXPECT_TRUE(listed("t1.lvl"));
    EXPECT_EQ(countType(0), 1);
    // Saving again replaces the file; loading it back gives the same level.
    FB_World::getFront1Layer()->setTile(3, 3, 17);
    EXPECT_TRUE(editor->saveLevelAs("t1"));
    FB_World::getFront1Layer()->setTile(3, 3, 0);
    EXPECT_TRUE(editor->loadLevelNamed("t1"));
    EXPECT_EQ(FB_World::getFront1Layer()->getTile(3, 3), 17);
}

TEST_F(EditorFilesTest, PlayerStartAddedInsideASmallLevel)
{
    ASSERT_TRUE(editor->setLevelDimensions(800, 600));
    ASSERT_TRUE(editor->saveLevelAs("small"));
    ASSERT_EQ(countType(0), 1);
    EXPECT_TRUE(FB_PlacementList::get(0)->isInsideLevel());
    FB_PlacementList::clear();
    ASSERT_TRUE(editor->loadLevelNamed("small"));
    EXPECT_EQ(countType(0), 1);
}

TEST_F(EditorFilesTest, NameRule)
{
    struct Case {
        const char* name;
        bool valid;
    } cases[] = {{"t1", true},   {"My Level 2", true}, {"v1.2", true},  {"a.", true},    {"", false},
                 {".", false},   {"..", false},        {".hidden", false}, {" . ", false}, {"   ", false},
                 {"a/b", false}, {"../x", false},      {"a\\b", false}, {"x-y", false}};
    for (const Case& c : cases)
        EXPECT_EQ(isValidLevelName(c.name), c.valid) << "'" << c.name << "'";
    EXPECT_TRUE(isValidLevelName(std::string(40, 'a')));
    EXPECT_FALSE(isValidLevelName(std::string(41, 'a')));
    EXPECT_FALSE(editor->saveLevelAs(".."));
    EXPECT_EQ(editor->getDialogMessage(), "Not a valid level name");
    EXPECT_FALSE(editor->loadLevelNamed(".."));
    struct stat st;
    EXPECT_NE(stat(custom("...lvl").c_str(), &st), 0);
}

TEST_F(EditorFilesTest, TypedNameRefusedKeepsTheDialogOpen)
{
    saveOrLoadThroughDialog(SAVE_TOGGLE_X, "..");
    EXPECT_EQ(editor->getDialogMessage(), "Not a valid level name");
    // Still open: a valid name typed now saves.
    fill(NAME_X, NAME_Y, "ok", 4);
    click(DIALOG_BUTTON_X, DIALOG_BUTTON_Y);
    EXPECT_EQ(editor->getDialogMessage(), "");
    EXPECT_TRUE(listed("ok.lvl"));
}

TEST_F(EditorFilesTest, FailedLoadsChangeNothing)
{
    ASSERT_TRUE(editor->setLevelDimensions(1600, 1200));
    FB_World::getFront1Layer()->setTile(2, 2, 40);
    FB_PlacementList::add(3, 100, 100);
    mkdir(custom("").c_str(), 0700);
    ASSERT_TRUE(fbtest::writeFile(custom("bad.lvl"), fbtest::Bytes(300, 0x7f)));
    for (const char* name : {"nosuch", "bad"}) {
        saveOrLoadThroughDialog(LOAD_TOGGLE_X, name);
        EXPECT_EQ(editor->getDialogMessage(), "Could not load the level") << name;
        EXPECT_EQ(FB_World::getLevelWidth(), 1600);
        EXPECT_EQ(FB_World::getFront1Layer()->getTile(2, 2), 40);
        EXPECT_EQ(FB_PlacementList::count(), 1);
        click(LOAD_TOGGLE_X, FILE_TOGGLE_Y);   // close it for the next round
    }
}

TEST_F(EditorFilesTest, FailedSaveReportsAndKeepsWhatIsThere)
{
    mkdir(custom("").c_str(), 0700);
    ASSERT_EQ(mkdir(custom("blocked.lvl").c_str(), 0700), 0);
    saveOrLoadThroughDialog(SAVE_TOGGLE_X, "blocked");
    EXPECT_EQ(editor->getDialogMessage(), "Could not save the level");
    struct stat st;
    ASSERT_EQ(stat(custom("blocked.lvl").c_str(), &st), 0);
    EXPECT_TRUE(S_ISDIR(st.st_mode));
    EXPECT_FALSE(listed("blocked.lvl"));
}

// A link planted in the custom folder under a level's name: the save replaces the link with
// the level, and the file it pointed to outside the folder stays as it was.
TEST_F(EditorFilesTest, SavingOverAPlantedLinkKeepsTheLevelInTheCustomFolder)
{
    mkdir(custom("").c_str(), 0700);
    const std::string outside = FB_Paths::getUserFolder() + "outside.txt";
    const fbtest::Bytes kept = {'k', 'e', 'p', 't'};
    ASSERT_TRUE(fbtest::writeFile(outside, kept));
    ASSERT_EQ(symlink(outside.c_str(), custom("planted.lvl").c_str()), 0);
    saveOrLoadThroughDialog(SAVE_TOGGLE_X, "planted");
    EXPECT_EQ(editor->getDialogMessage(), "");
    EXPECT_EQ(fbtest::readFile(outside), kept);
    struct stat st;
    ASSERT_EQ(lstat(custom("planted.lvl").c_str(), &st), 0);
    EXPECT_TRUE(S_ISREG(st.st_mode));
    EXPECT_EQ(fbtest::readFile(custom("planted.lvl")).size(), 142804u);
    EXPECT_TRUE(listed("planted.lvl"));
}

// A level save killed before the new file is in place keeps the old level whole; the
// temporary file it leaves (named at that point) is gone after the next save.
TEST_F(EditorFilesTest, AKilledSaveKeepsTheOldLevelAndTheNextSaveLeavesNoTemporary)
{
    ASSERT_TRUE(editor->saveLevelAs("kept"));
    const fbtest::Bytes old = fbtest::readFile(custom("kept.lvl"));
    for (bool namedOnly : {false, true}) {
        FB_World::getFront1Layer()->setTile(3, 3, 17);
        ASSERT_TRUE(fbtest::killedMidSave(ZAtomicFile::STEP_NAMED, [this] { editor->saveLevelAs("kept"); }, namedOnly));
        EXPECT_EQ(old, fbtest::readFile(custom("kept.lvl"))) << namedOnly;
        EXPECT_EQ(2u, fbtest::entriesOf(custom(""), "kept.lvl").size()) << namedOnly;
        FB_World::getFront1Layer()->setTile(3, 3, 0);
        ASSERT_TRUE(editor->saveLevelAs("kept"));
        EXPECT_EQ(std::vector<std::string>{"kept.lvl"}, fbtest::entriesOf(custom(""), "kept.lvl")) << namedOnly;
        EXPECT_EQ(old, fbtest::readFile(custom("kept.lvl"))) << namedOnly;
    }
}

TEST_F(EditorFilesTest, MissingOrDamagedStartMapKeepsTheWorld)
{
    const std::string start = FB_Paths::getLevelsFolder() + "default.lvl";
    editor->loadDefaultLevel();
    EXPECT_EQ(FB_World::getLevelWidth(), 10000);
    ASSERT_TRUE(fbtest::writeFile(start, fbtest::Bytes(64, 0xff)));
    editor->loadDefaultLevel();
    EXPECT_EQ(FB_World::getLevelHeight(), 5000);
    // A good start map is read.
    ASSERT_TRUE(editor->setLevelDimensions(900, 700));
    ASSERT_TRUE(FB_LevelManager::writeLevelFile(start));
    ASSERT_TRUE(editor->setLevelDimensions(1000, 1000));
    editor->loadDefaultLevel();
    EXPECT_EQ(FB_World::getLevelWidth(), 900);
}

// Under ASan this shows that nothing writes through a placement the list no longer holds.
TEST_F(EditorFilesTest, PropertyDialogClosedByLoadAndSave)
{
    FB_PlacementList::add(3, 400, 850);
    ASSERT_TRUE(editor->saveLevelAs("one"));
    for (int32_t round = 0; round < 2; ++round) {
        chooseRow(10);
        click(400, 300);
        ASSERT_TRUE(editor->isEntityDialogOpen());
        fill(230, 130, "77");
        if (round == 0) {
            ASSERT_TRUE(editor->loadLevelNamed("one"));
        } else {
            // The save adds a player start, which may move every placement of the list.
            FB_PlacementList::clear();
            FB_PlacementList::add(3, 400, 850);
            editor->saveLevelAs("two");
        }
        EXPECT_FALSE(editor->isEntityDialogOpen());
        EXPECT_EQ(editor->getEditedPlacement(), nullptr);
        chooseRow(10);
        click(510, 520);   // where "Accept" was
        click(270, 520);   // where "DELETE" was
        EXPECT_EQ(FB_PlacementList::get(0)->x == 77, false);
    }
    EXPECT_EQ(FB_PlacementList::count(), 2);
}

} // namespace
