// The level select: its buttons' hit areas, pulse, label and badges; the layout of the four
// categories with the lock, badge and medal rules; the statistics panel; the pop-up windows
// it hosts; and a level that fails to load, which leaves the player where they were.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <sys/stat.h>

#include "FB_ChooseDifficultyWindow.h"
#include "FB_Fonts.h"
#include "FB_LevelSelectButton.h"
#include "FB_MenuButtons.h"
#include "FB_PlayLevelWindow.h"
#include "FB_TextButton2.h"
#include "ScreensFixture.h"

using screentest::ScreensFixture;
using widgettest::Op;
using widgettest::TestSprite;

namespace {

// A stored result for a level name; a completed one gets a best time of 75 s, which the panel
// shows as 01:15:000, and a medal of -1 is what the buttons report as none.
FB_LevelRecord record(const std::string& name, bool completed, int32_t gold = 0, int32_t medal = -1)
{
    FB_LevelRecord r(name);
    r.completed = completed;
    r.goldDolphins = gold;
    r.medal = medal;
    if (completed)
        r.bestTime = 75.0;
    return r;
}

class LevelButtonTest : public ScreensFixture {
protected:
    // Look sheets: a 39-pixel map icon and a 64-pixel square icon with four entries each, and a
    // medal sheet of three 32-pixel entries.
    TestSprite mapLook{{{39, 39}, {39, 39}, {39, 39}, {39, 39}}};
    TestSprite squareLook{{{64, 64}, {64, 64}, {64, 64}, {64, 64}}};
    TestSprite medals{{{32, 32}, {32, 32}, {32, 32}}};
};

} // namespace

TEST_F(LevelButtonTest, CircularAndSquareHitAreasAreTheSameWhileHeld)
{
    FB_LevelSelectButton round(0, 0, &mapLook.sprite, false, "01. One", medals.sheet, 0, false, false);
    round.setCircular(true);
    // The centre of a 39-pixel button is 19 pixels from its corner.
    const struct {
        int32_t x, y;
        bool inside;
    } roundCases[] = {{19, 19, true},  {38, 19, true},  {39, 19, false}, {19, 0, true},   {19, -1, false},
                      {33, 33, true},  {31, 35, false}, {7, 3, false},   {33, 5, true},   {5, 33, true}};
    // Distances from (19, 19): (38, 19) at 19 and (33, 33) at about 19.8 are inside, while (39,
    // 19), (31, 35) and (7, 3) at 20 are outside.
    for (const auto& c : roundCases) {
        const double d = std::hypot(c.x - 19.0, c.y - 19.0);
        EXPECT_EQ(c.inside, round.hitTest(c.x, c.y)) << c.x << "," << c.y << " at " << d;
        EXPECT_EQ(c.inside, round.hitTestHeld(c.x, c.y)) << c.x << "," << c.y;
    }
    // The square at (90, 200) answers only in the inner band from 100 to 143 across and 210 to 253
    // down, ten pixels in from each side; its own corner misses.
    FB_LevelSelectButton square(90, 200, &squareLook.sprite, false, "Loop", medals.sheet, 0, false, false);
    const struct {
        int32_t x, y;
        bool inside;
    } squareCases[] = {{100, 210, true}, {143, 253, true}, {99, 230, false}, {144, 230, false},
                       {120, 209, false}, {120, 254, false}, {90, 200, false}, {153, 263, false}};
    for (const auto& c : squareCases) {
        EXPECT_EQ(c.inside, square.hitTest(c.x, c.y)) << c.x << "," << c.y;
        EXPECT_EQ(c.inside, square.hitTestHeld(c.x, c.y)) << c.x << "," << c.y;
    }
}

TEST_F(LevelButtonTest, TheNextLevelPulsesAndFollowsTheHoverWhileHovered)
{
    FB_LevelSelectButton button(90, 200, &squareLook.sprite, false, "02.Next", medals.sheet, 0, false, false);
    button.setNextToPlay(true);
    // The "02." before the name is dropped from the label.
    EXPECT_EQ("Next", button.getLabel());
    // 20 ms frames, 0.08 a frame: full after 13 frames (0.25 s from 0), then down again.
    for (int k = 1; k <= 13; ++k) {
        frame(400, 500, false);
        button.update(false);
        EXPECT_NEAR(k < 13 ? 0.08 * k : 1.0, button.getPulse(), 1e-9) << k;
        EXPECT_DOUBLE_EQ(button.getPulse(), button.getHoverFade());
        EXPECT_DOUBLE_EQ(0.0, button.getLabelAlpha());
    }
    // Past the top the pulse turns: 1.0 - 0.08 = 0.92.
    frame(400, 500, false);
    button.update(false);
    EXPECT_NEAR(0.92, button.getPulse(), 1e-9);
    // Hovered: the pulse follows the hover fade (up by 0.2 a frame) and the label fades in.
    frame(120, 230, false);
    button.update(false);
    EXPECT_TRUE(button.isHovered());
    EXPECT_NEAR(1.0, button.getPulse(), 1e-9);
    EXPECT_NEAR(0.2, button.getLabelAlpha(), 1e-9);
    // Left again: the pulse goes on from there in the direction it last had, down.
    frame(400, 500, false);
    button.update(false);
    EXPECT_NEAR(0.92, button.getPulse(), 1e-9);
    EXPECT_NEAR(0.0, button.getLabelAlpha(), 1e-9);
}

// The hovered name goes whole across the icon's top (y' + 5), on its plate, kept on screen, and
// only when the screen asks for it after drawing every button: in the grids the next row's icons
// sit close below, and the icon's own art under the name would run through it without the plate.
TEST_F(LevelButtonTest, AHoveredNameIsWholeAcrossTheIconsTopOnItsPlateAndDrawnLast)
{
    ZText* font = FB_Fonts::getFont(FB_FONT_MENU);
    RecordingGraphic* page = static_cast<RecordingGraphic*>(font->getPageGraphic(0));
    const std::string longName = "A Very Long Level Name For The Edge";
    const std::string customName = "Kelp Forest Maze of the Deep Reef";
    // Widths at scale 1 give the expected left edges: the text ends at 795, starts no further left
    // than 5, or is centred on the icon's middle x + 32, e.g. 368 + 32 = 400 and 130 + 32 = 162.
    const int32_t longWidth = (int32_t)font->getStringWidth(longName.c_str(), -1, 1.0f, 1.0f);
    const int32_t customWidth = (int32_t)font->getStringWidth(customName.c_str(), -1, 1.0f, 1.0f);
    ASSERT_GT(longWidth, 150);
    ASSERT_GT(customWidth, 100) << "wider than two custom columns";
    const struct {
        const char* what;
        int32_t x, y;
        const std::string& name;
        int32_t width, expectedLeft;
    } cases[] = {
        {"at the right edge", 650, 200, longName, longWidth, 795 - longWidth},
        {"at the left edge", 0, 200, longName, longWidth, 5},
        {"centred", 368, 200, longName, longWidth, 400 - longWidth / 2},
        {"a custom row", 130, 100, customName, customWidth, 162 - customWidth / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FB_LevelSelectButton button(c.x, c.y, &squareLook.sprite, false, c.name, medals.sheet, 0, false, false);
        // The mouse at (x + 32, y + 30) is inside the hover area, and 30 updates bring the label
        // fully in.
        stage.frame(c.x + 32, c.y + 30, false);
        for (int i = 0; i < 30; ++i)
            button.update(false);
        ASSERT_DOUBLE_EQ(1.0, button.getLabelAlpha());
        // Reading the text once empties what earlier cases recorded.
        stage.text(FB_FONT_MENU);
        stage.primitive.ops.clear();
        button.draw();
        EXPECT_TRUE(stage.text(FB_FONT_MENU).empty()) << "not with the button";
        EXPECT_TRUE(stage.primitive.only('F').empty());
        // Cleared so that the first blit is the label's first glyph.
        page->blits.clear();
        button.drawLabel();
        ASSERT_FALSE(page->blits.empty());
        EXPECT_EQ(c.expectedLeft, (int32_t)page->blits.front().x);
        EXPECT_EQ(c.y + 5, (int32_t)page->blits.front().y);
        EXPECT_EQ(std::vector<std::string>{c.name}, stage.text(FB_FONT_MENU));
        const std::vector<widgettest::Op> plates = stage.primitive.only('F');
        ASSERT_EQ(1u, plates.size());
        // The plate reaches past both ends of the text and runs 16 pixels down from the text's
        // top.
        EXPECT_LE(plates[0].x1, c.expectedLeft);
        EXPECT_GE(plates[0].x2, c.expectedLeft + c.width);
        EXPECT_EQ(c.y + 5, plates[0].y1);
        EXPECT_EQ(c.y + 5 + 16, plates[0].y2) << "the plate ends above the next custom row's icons";
    }
}

TEST_F(LevelButtonTest, NoNameWithoutTheMouseOverASquareButton)
{
    const std::string name = "Reef";
    FB_LevelSelectButton away(90, 200, &squareLook.sprite, false, name, medals.sheet, 0, false, false);
    // Each button is checked alone: away from the mouse, round with the mouse at its centre (368 +
    // 19, 200 + 19), and locked with the mouse at (262, 230), inside its hit band of 240 to 283
    // across.
    FB_LevelSelectButton round(368, 200, &mapLook.sprite, false, name, medals.sheet, 0, false, false);
    round.setCircular(true);
    FB_LevelSelectButton locked(230, 200, &squareLook.sprite, false, name, medals.sheet, 0, false, false);
    locked.setDisabled(true);
    const struct {
        const char* what;
        FB_LevelSelectButton& button;
        int32_t mouseX, mouseY;
    } cases[] = {
        {"the mouse elsewhere", away, 700, 500},
        {"a round map button", round, 387, 219},
        {"a locked button", locked, 262, 230},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        stage.frame(c.mouseX, c.mouseY, false);
        for (int i = 0; i < 30; ++i)
            c.button.update(false);
        stage.text(FB_FONT_MENU);
        stage.primitive.ops.clear();
        c.button.draw();
        c.button.drawLabel();
        EXPECT_TRUE(stage.text(FB_FONT_MENU).empty());
        EXPECT_TRUE(stage.primitive.only('F').empty());
    }
}

TEST_F(LevelButtonTest, ALockedButtonShowsTheDisabledLookWithItsBadgeAndMedal)
{
    FB_LevelSelectButton button(90, 200, &squareLook.sprite, false, "Locked", medals.sheet, 0, false, false);
    button.setDisabled(true);
    button.setGoldBadge(true);
    button.setMedal(0);
    // (120, 230) is inside the hit band, yet the disabled button does not count as hovered.
    stage.frame(120, 230, false);
    button.update(false);
    EXPECT_FALSE(button.isHovered());
    squareLook.picture()->ops.clear();
    medals.picture()->ops.clear();
    button.draw();
    // Frames sit side by side in the test sheet, so a frame is told by its source left edge;
    // the recording keeps the destination and size, and the colour order tells the frame.
    std::vector<Op> looks = squareLook.picture()->only('B');
    ASSERT_EQ(2u, looks.size()); // the disabled look, then the gold badge
    for (const Op& op : looks) {
        EXPECT_EQ(90, op.x1);
        EXPECT_EQ(200, op.y1);
    }
    std::vector<Op> medal = medals.picture()->only('B');
    ASSERT_EQ(1u, medal.size());
    // The medal is drawn 17 pixels right of and below the button's corner.
    EXPECT_EQ(107, medal[0].x1);
    EXPECT_EQ(217, medal[0].y1);
}

TEST_F(ScreensFixture, ActionMapLocksLevelsAfterTheFirstUncompletedOneAndFillsFiftyPlaces)
{
    // Levels "00. Level.lvl" to "05. Level.lvl"; levels 0, 1, 2 and 5 are completed, level 1 with
    // five gold, level 2 with medal 2, the others with two gold.
    for (int i = 0; i < 6; ++i)
        addLevel(FB_CATEGORY_ACTION, "0" + std::to_string(i) + ". Level.lvl");
    start();
    for (int i : {0, 1, 2, 5})
        FB_LevelStats::updateActionRecord(record("0" + std::to_string(i) + ". Level", true, i == 1 ? 5 : 2, i == 2 ? 2 : -1));
    levelSelect->setCategory(FB_CATEGORY_ACTION);
    show(FB_STATE_LEVEL_SELECT);
    ASSERT_EQ(50, levelSelect->getButtonCount());
    const struct {
        bool next, disabled, gold;
        int32_t medal;
    } expected[] = {{false, false, false, -1}, {false, false, true, -1}, {false, false, false, 2},
                    {true, false, false, -1},  {false, true, false, -1}, {false, false, false, -1}};
    for (int i = 0; i < 6; ++i) {
        FB_LevelSelectButton* b = levelSelect->getButton(i);
        EXPECT_EQ(expected[i].next, b->isNextToPlay()) << i;
        EXPECT_EQ(expected[i].disabled, b->isDisabled()) << i;
        EXPECT_EQ(expected[i].gold, b->hasGoldBadge()) << i;
        EXPECT_EQ(expected[i].medal, b->getMedal()) << i;
        EXPECT_TRUE(b->isCircular()) << i;
    }
    // Places 6 to 49 are locked square fillers, every one at its map position.
    for (int i = 0; i < 50; ++i) {
        int32_t x, y;
        FB_LevelSelect::getMapPosition(i, x, y);
        EXPECT_EQ(x, levelSelect->getButton(i)->getX()) << i;
        EXPECT_EQ(y, levelSelect->getButton(i)->getY()) << i;
        if (i >= 6) {
            EXPECT_TRUE(levelSelect->getButton(i)->isDisabled()) << i;
            EXPECT_FALSE(levelSelect->getButton(i)->isCircular()) << i;
        }
    }
    int32_t x, y;
    // Indexes outside 0 to 49 still give a position: x 500 for 50 and y 500 for -1.
    FB_LevelSelect::getMapPosition(50, x, y);
    EXPECT_EQ(500, x);
    FB_LevelSelect::getMapPosition(-1, x, y);
    EXPECT_EQ(500, y);
    // Leaving removes every button and gives back the shared menu buttons.
    levelSelect->leave();
    EXPECT_EQ(0, levelSelect->getButtonCount());
    EXPECT_EQ(0, FB_MenuButtons::userCount());
}

TEST_F(ScreensFixture, GridsOfTheOtherCategories)
{
    // The screen draws the hovered button's name across the icon's top (y' + 5) in every list.
    auto hoveredNameTop = [this](int32_t index) {
        FB_LevelSelectButton* button = levelSelect->getButton(index);
        const std::string& name = button->getLabel();
        for (int i = 0; i < 30; ++i) {
            frame(button->getX() + 32, button->getY() + 30, false);
            levelSelect->update();
        }
        RecordingGraphic* page = static_cast<RecordingGraphic*>(FB_Fonts::getFont(FB_FONT_MENU)->getPageGraphic(0));
        page->blits.clear();
        levelSelect->draw();
        const std::vector<RecordedBlit> glyphs = page->blits;
        const std::vector<std::string> lines = stage.text(FB_FONT_MENU);
        EXPECT_NE(lines.end(), std::find(lines.begin(), lines.end(), name)) << name;
        int32_t top = -1;
        for (const RecordedBlit& glyph : glyphs)
            if (glyph.y >= button->getY() && glyph.y < button->getY() + 64)
                top = (int32_t)glyph.y - button->getY();
        return top;
    };

    for (int i = 0; i < 12; ++i)
        addLevel(FB_CATEGORY_STUNT, (i < 10 ? "0" : "") + std::to_string(i) + ". Stunt.lvl");
    for (int i = 0; i < 3; ++i)
        addLevel(FB_CATEGORY_RACE, std::to_string(i) + ". Race.lvl");
    mkdir(folder.file("prefs").c_str(), 0700);
    start();
    // Custom levels are added only after start, so the lists are rebuilt to take them in.
    for (int i = 0; i < 16; ++i)
        addLevel(FB_CATEGORY_CUSTOM, "c" + std::to_string(10 + i) + ".lvl");
    FB_LevelManager::buildLevelLists();

    // Stunt: twelve levels in rows at 200, 320 and 440, five to a row, no filler.
    levelSelect->setCategory(FB_CATEGORY_STUNT);
    show(FB_STATE_LEVEL_SELECT);
    ASSERT_EQ(12, levelSelect->getButtonCount());
    // Stunt columns are 140 apart from 90 and rows 120 apart: level 11 sits at (230, 440).
    const int32_t columns[] = {90, 230, 370, 510, 650};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(columns[i % 5], levelSelect->getButton(i)->getX()) << i;
        EXPECT_EQ(200 + 120 * (i / 5), levelSelect->getButton(i)->getY()) << i;
        EXPECT_FALSE(levelSelect->getButton(i)->isCircular());
    }
    // With no records the first stunt level is next and the second locked.
    EXPECT_TRUE(levelSelect->getButton(0)->isNextToPlay());
    EXPECT_TRUE(levelSelect->getButton(1)->isDisabled());
    EXPECT_EQ(5, hoveredNameTop(0));
    levelSelect->leave();

    // Race: three levels and seven disabled fillers following the same cursor.
    levelSelect->setCategory(FB_CATEGORY_RACE);
    show(FB_STATE_LEVEL_SELECT);
    ASSERT_EQ(10, levelSelect->getButtonCount());
    // Fillers continue the same cursor: filler 7 is in column 7 % 5 = 2, at x 370.
    for (int i = 3; i < 10; ++i) {
        EXPECT_TRUE(levelSelect->getButton(i)->isDisabled()) << i;
        EXPECT_FALSE(levelSelect->getButton(i)->isNextToPlay()) << i;
        EXPECT_EQ(columns[i % 5], levelSelect->getButton(i)->getX()) << i;
    }
    EXPECT_EQ(5, hoveredNameTop(0));
    levelSelect->leave();

    // Custom: fifteen columns 50 apart, never locked, never pulsing, no fillers.
    levelSelect->setCategory(FB_CATEGORY_CUSTOM);
    show(FB_STATE_LEVEL_SELECT);
    ASSERT_EQ(16, levelSelect->getButtonCount());
    for (int i = 0; i < 16; ++i) {
        // Index 15 wraps to the second row, at (30, 150).
        EXPECT_EQ(30 + 50 * (i % 15), levelSelect->getButton(i)->getX()) << i;
        EXPECT_EQ(100 + 50 * (i / 15), levelSelect->getButton(i)->getY()) << i;
        EXPECT_FALSE(levelSelect->getButton(i)->isDisabled()) << i;
        EXPECT_FALSE(levelSelect->getButton(i)->isNextToPlay()) << i;
    }
    EXPECT_EQ(5, hoveredNameTop(15));
    levelSelect->leave();

    // A category the game select never sets: no level buttons, an empty title, working back buttons.
    levelSelect->setCategory(7);
    show(FB_STATE_LEVEL_SELECT);
    EXPECT_EQ(0, levelSelect->getButtonCount());
    stage.text(FB_FONT_HUD);
    levelSelect->draw();
    EXPECT_TRUE(stage.text(FB_FONT_HUD).empty());
    // A click at (700, 560) on this empty screen still leads to the main menu.
    click(levelSelect, 700, 560);
    EXPECT_EQ(&mainMenu, switched());
}

TEST_F(ScreensFixture, StatisticsPanelShowsTheHoveredLevelsResultsAndFades)
{
    addLevel(FB_CATEGORY_ACTION, "01.Minesweeper.lvl");
    addLevel(FB_CATEGORY_STUNT, "01. Loops.lvl");
    mkdir(folder.file("prefs").c_str(), 0700);
    start();
    addLevel(FB_CATEGORY_CUSTOM, "mine.lvl");
    addLevel(FB_CATEGORY_CUSTOM, "played.lvl");
    FB_LevelManager::buildLevelLists();
    FB_LevelRecord mines = record("01.Minesweeper", true, 3);
    mines.enemiesDestroyedPercent = 80;
    mines.highestDifficulty = 3;
    FB_LevelStats::updateActionRecord(mines);
    FB_LevelRecord loops("01. Loops");
    loops.bestScore = 12345;
    loops.medal = 1;
    FB_LevelStats::updateStuntRecord(loops);
    FB_LevelRecord played("played");
    played.gameMode = 1;
    played.bestScore = 50;
    FB_LevelStats::updateCustomRecord(played);

    struct Case {
        int32_t category;
        int32_t x, y;
        const char* text;
        int32_t kind;
    } cases[] = {
        {FB_CATEGORY_ACTION, 104, 251,
         "\"SweepingMines\"LevelStats|BestTime:01:15:000|HighestDifficulty:HARD|EnemiesDestroyed:80%|GoldDolphins:3outof5|",
         0},
        {FB_CATEGORY_STUNT, 122, 232, "BestScore:12,345|BestTrick:-|MedalAwarded:Silver|", 1},
        {FB_CATEGORY_CUSTOM, 62, 132, "NoStatsAvailable|", -1},
        {FB_CATEGORY_CUSTOM, 112, 132, "BestScore:50|BestTrick:-|MedalAwarded:-|", 1},
    };
    // The cases hover, in turn, the action map button, the first stunt button, and the first and
    // second custom buttons; only "played" has a custom record, so "mine" reports no stats.
    for (const Case& c : cases) {
        levelSelect->setCategory(c.category);
        show(FB_STATE_LEVEL_SELECT);
        // Each time the screen is shown the panel starts hidden.
        EXPECT_DOUBLE_EQ(0.0, levelSelect->getPanelAlpha());
        // 20 ms frames: the panel is fully shown after 0.5 s.
        for (int i = 0; i < 25; ++i) {
            frame(c.x, c.y, false);
            levelSelect->update();
            stage.text(FB_FONT_MENU);
            levelSelect->draw();
        }
        EXPECT_DOUBLE_EQ(1.0, levelSelect->getPanelAlpha()) << c.text;
        // Kind 0 comes with the action panel, 1 with the score panels and -1 with no stats; it
        // stays set after the fade-out below.
        EXPECT_EQ(c.kind, FB_LevelSelect::getPanelKind()) << c.text;
        std::string text = screentest::drawnText(stage, FB_FONT_MENU);
        EXPECT_NE(std::string::npos, text.find(c.text)) << text;
        // Off the buttons the panel fades out in 0.5 s, still showing the last level.
        for (int i = 0; i < 25; ++i) {
            frame(400, 40, false);
            levelSelect->update();
            levelSelect->draw();
        }
        EXPECT_DOUBLE_EQ(0.0, levelSelect->getPanelAlpha());
        EXPECT_EQ(c.kind, FB_LevelSelect::getPanelKind());
        levelSelect->leave();
    }
}

TEST_F(ScreensFixture, RecordsAndEntriesAreLookedUpByTheirOwnCategoryAndIndexChecked)
{
    addLevel(FB_CATEGORY_ACTION, "01. Shared.lvl");
    addLevel(FB_CATEGORY_STUNT, "01. Shared.lvl");
    start();
    // "01. Shared" is both an action and a stunt level; each record must be found in its own
    // category only.
    FB_LevelStats::updateActionRecord(record("01. Shared", true, 4));
    FB_LevelRecord stunt("01. Shared");
    stunt.bestScore = 900;
    FB_LevelStats::updateStuntRecord(stunt);
    levelSelect->setCategory(FB_CATEGORY_ACTION);
    show(FB_STATE_LEVEL_SELECT);
    EXPECT_EQ(900, levelSelect->getLevelRecord(FB_CATEGORY_STUNT, 0).bestScore);
    EXPECT_EQ(4, levelSelect->getLevelRecord(FB_CATEGORY_ACTION, 0).goldDolphins);
    EXPECT_EQ("01. Shared.lvl", levelSelect->getLevelEntry(FB_CATEGORY_STUNT, 0).fileName);
    // Index -1, 1 (past the single level) and 1000 give empty values and a log line; the log is
    // reset before each so every index must log on its own.
    for (int32_t index : {-1, 1, 1000}) {
        ZLog::reset();
        EXPECT_TRUE(levelSelect->getLevelEntry(FB_CATEGORY_ACTION, index).fileName.empty()) << index;
        EXPECT_TRUE(levelSelect->getLevelRecord(FB_CATEGORY_CUSTOM, index).name.empty()) << index;
        EXPECT_NE(nullptr, std::strstr(ZLog::getMemoryText(), "Level select: no level")) << index;
    }
}

TEST_F(ScreensFixture, ACustomLevelThatFailsToLoadKeepsThePlayerOnLevelSelect)
{
    mkdir(folder.file("prefs").c_str(), 0700);
    start();
    addLevel(FB_CATEGORY_CUSTOM, "broken.lvl");
    FB_LevelManager::buildLevelLists();
    levelSelect->setCategory(FB_CATEGORY_CUSTOM);
    show(FB_STATE_LEVEL_SELECT);
    ZLog::reset();
    // (62, 132) lies on the one custom button.
    click(levelSelect, 62, 132);
    EXPECT_EQ(levelSelect, switched());
    // The failed start leaves the game unentered, no current level (-1), the category with its one
    // button, and a single log line.
    EXPECT_EQ(0, game.enters);
    EXPECT_EQ(-1, FB_LevelManager::getCurrentIndex());
    EXPECT_EQ(FB_CATEGORY_CUSTOM, levelSelect->getCategory());
    EXPECT_EQ(1, levelSelect->getButtonCount());
    const std::string log = ZLog::getMemoryText();
    EXPECT_NE(std::string::npos, log.find("Level: cannot load")) << log;
    EXPECT_EQ(log.find('\n'), log.rfind('\n')) << "one line: " << log;
}

TEST_F(ScreensFixture, EscapeLeadsToGameSelectAndWinsOverALevelClickInTheSameFrame)
{
    addLevel(FB_CATEGORY_STUNT, "01. Open.lvl");
    start();
    levelSelect->setCategory(FB_CATEGORY_STUNT);
    show(FB_STATE_LEVEL_SELECT);
    frame(120, 230, false);
    levelSelect->update();
    frame(120, 230, true);
    levelSelect->update();
    // The click's release and the Escape press share this frame; Escape's release in the next
    // frame leads to game select, and the level never starts.
    frame(120, 230, false, true);
    levelSelect->update();
    frame(120, 230, false, false);
    levelSelect->update();
    EXPECT_EQ(&gameSelect, switched());
    EXPECT_EQ(0, game.enters);
}

TEST_F(ScreensFixture, PopUpsCloseOnAPressOutsideAndActOnTheirButtons)
{
    addLevel(FB_CATEGORY_STUNT, "01. Open.lvl");
    mkdir(folder.file("prefs").c_str(), 0700);
    start();
    levelSelect->setCategory(FB_CATEGORY_STUNT);
    show(FB_STATE_LEVEL_SELECT);
    FB_PlayLevelWindow* play = levelSelect->getPlayLevelWindow();
    // The window spans (150, 123) - (650, 477); its edge line counts as outside.
    EXPECT_TRUE(play->contains(151, 124));
    // x 150 is the edge line and so outside; y 477 likewise.
    EXPECT_FALSE(play->contains(150, 300));
    EXPECT_FALSE(play->contains(400, 477));

    levelSelect->openPlayLevelWindow(FB_CATEGORY_STUNT, 0);
    EXPECT_EQ(play, levelSelect->getOpenPopup());
    EXPECT_EQ(FB_CATEGORY_STUNT, play->getCategory());
    levelSelect->openDifficultyWindow(); // one at a time
    EXPECT_EQ(play, levelSelect->getOpenPopup());
    // While open, the level buttons and Escape are not looked at.
    frame(120, 230, false, true);
    levelSelect->update();
    frame(120, 230, false, false);
    levelSelect->update();
    EXPECT_FALSE(FB_ProgramStates::isRequestPending());
    // A press inside keeps it; one on the edge line closes it.
    frame(300, 200, true);
    levelSelect->update();
    frame(300, 200, false);
    levelSelect->update();
    EXPECT_EQ(play, levelSelect->getOpenPopup());
    // A press on the edge line closes the window on the press itself, before any release.
    frame(150, 200, true);
    levelSelect->update();
    EXPECT_EQ(nullptr, levelSelect->getOpenPopup());
    frame(150, 200, false);
    levelSelect->update();

    // "Play" asks for the level; the start fails on this file and the screen stays.
    levelSelect->openPlayLevelWindow(FB_CATEGORY_STUNT, 0);
    click(levelSelect, 400, 397);
    frame(400, 397, false);
    levelSelect->update();
    EXPECT_EQ(levelSelect, switched());
    EXPECT_EQ(0, game.enters);
    EXPECT_EQ(nullptr, levelSelect->getOpenPopup()); // the screen's leave closed it

    // "Hard" stores difficulty 2, writes the options file, rebuilds and closes.
    FB_Options::setDifficulty(4);
    levelSelect->openDifficultyWindow();
    FB_ChooseDifficultyWindow* difficulty = levelSelect->getDifficultyWindow();
    EXPECT_EQ(difficulty, levelSelect->getOpenPopup());
    EXPECT_FALSE(difficulty->contains(242, 300));
    EXPECT_TRUE(difficulty->contains(243, 93));
    FB_LevelSelectButton* before = levelSelect->getButton(0);
    // The options file is removed first, so stat proves the click wrote it.
    std::remove((FB_Paths::getUserFolder() + "options").c_str());
    click(levelSelect, 400, 422);
    EXPECT_EQ(2, FB_Options::getDifficulty());
    struct stat info;
    EXPECT_EQ(0, stat((FB_Paths::getUserFolder() + "options").c_str(), &info));
    EXPECT_EQ(nullptr, levelSelect->getOpenPopup());
    // After the rebuild the one stunt level is joined by nine locked fillers, ten as in the race
    // grid.
    EXPECT_EQ(10, levelSelect->getButtonCount());
    (void)before;
    levelSelect->leave();
    EXPECT_EQ(0, FB_MenuButtons::userCount());
}
