// FB_LevelSelect: building the level buttons, the screen's frame, and the pop-up hosting.
#include "FB_LevelSelect.h"

#include "FB_ButtonSprite.h"
#include "FB_ChooseDifficultyWindow.h"
#include "FB_CodeEntry.h"
#include "FB_EscapeKey.h"
#include "FB_Fonts.h"
#include "FB_FrameTimer.h"
#include "FB_GameScreen.h"
#include "FB_LevelSelectButton.h"
#include "FB_LevelStats.h"
#include "FB_MenuBackdrop.h"
#include "FB_MenuButtons.h"
#include "FB_PlayLevelWindow.h"
#include "FB_Program.h"
#include "FB_Sprite.h"
#include "FB_SpriteButton.h"
#include "FB_SpriteSheet.h"
#include "FB_TiledBackground.h"
#include "FB_Utils.h"
#include "ZLog.h"
#include "ZText.h"

namespace {

// The screen positions of the action map's places, one per action level index. Places with no
// level get disabled fillers in buildActionButtons.
const int32_t MAP_POSITIONS[FB_LevelSelect::MAP_PLACES][2] = {
    {85, 232},  {28, 252},  {19, 163},  {70, 131},  {128, 140}, {186, 146}, {243, 135}, {290, 168}, {277, 216},
    {247, 255}, {199, 281}, {157, 288}, {109, 292}, {70, 306},  {60, 355},  {100, 378}, {148, 387}, {207, 377},
    {250, 354}, {285, 326}, {336, 332}, {367, 360}, {414, 342}, {403, 285}, {467, 304}, {447, 376}, {375, 415},
    {394, 468}, {475, 425}, {495, 353}, {457, 222}, {446, 147}, {494, 175}, {513, 247}, {556, 214}, {530, 146},
    {515, 82},  {576, 93},  {613, 148}, {618, 207}, {568, 340}, {585, 407}, {628, 370}, {629, 310}, {673, 286},
    {703, 325}, {680, 373}, {644, 414}, {668, 468}, {724, 448},
};
// Both coordinates are set to this value for an index outside the map table.
const int32_t OFF_MAP = 500;
const char* const NO_LEVEL = "No Level";

// The back-button sheet's six rectangles; frames 4 and 5 are the select-game button.
const int32_t BACK_FRAMES[6][4] = {
    {0, 0, 104, 38}, {0, 38, 104, 76}, {0, 76, 118, 114}, {0, 114, 118, 152}, {118, 0, 190, 38}, {118, 38, 190, 76},
};

const char* const TITLES[FB_CATEGORY_COUNT] = {"Action", "Stunt", "Race", "Custom"};

// Looks up the saved record by level name. Any category other than action, stunt or race reads the
// custom records.
FB_LevelRecord storedRecord(int32_t category, const std::string& name)
{
    switch (category) {
    case FB_CATEGORY_ACTION: return FB_LevelStats::getActionRecord(name);
    case FB_CATEGORY_STUNT: return FB_LevelStats::getStuntRecord(name);
    case FB_CATEGORY_RACE: return FB_LevelStats::getRaceRecord(name);
    default: return FB_LevelStats::getCustomRecord(name);
    }
}

// Categories past race read the custom list, as the level manager plays them.
int32_t listOf(int32_t category) { return category >= 0 && category <= FB_CATEGORY_RACE ? category : FB_CATEGORY_CUSTOM; }

// Grid cursor: x steps by step until it passes limit, then wraps to the next row.
void advance(int32_t& x, int32_t& y, int32_t startX, int32_t step, int32_t limit, int32_t rowStep)
{
    // The test comes before the step, so x moves past limit once before wrapping. With start 90,
    // step 140 and limit 570 (an 800-wide screen), x runs 90, 230, 370, 510, 650, then returns to
    // 90 on the next row, giving five per row.
    if (x > limit) {
        x = startX;
        y += rowStep;
    } else {
        x += step;
    }
}

} // namespace

std::string displayLevelName(const std::string& levelName)
{
    // The name passes through stripNumberPrefix first. After that, one level alone is shown under
    // a different name.
    std::string shown = stripNumberPrefix(levelName);
    return shown == "Minesweeper" ? std::string("Sweeping Mines") : shown;
}

// Both pop-ups are built once here and live until the destructor. The screen's enter and leave
// only open and close them.
FB_LevelSelect::FB_LevelSelect()
    : m_playLevelWindow(new FB_PlayLevelWindow()), m_difficultyWindow(new FB_ChooseDifficultyWindow())
{
}

FB_LevelSelect::~FB_LevelSelect()
{
    delete m_playLevelWindow;
    delete m_difficultyWindow;
}

FB_LevelSelectButton* FB_LevelSelect::getButton(int32_t index) const
{
    // An index outside m_buttons returns null.
    return index >= 0 && index < getButtonCount() ? m_buttons[static_cast<size_t>(index)] : nullptr;
}

void FB_LevelSelect::getMapPosition(int32_t index, int32_t& x, int32_t& y)
{
    if (index < 0 || index >= MAP_PLACES) {
        x = y = OFF_MAP;
        return;
    }
    x = MAP_POSITIONS[index][0];
    y = MAP_POSITIONS[index][1];
}

void FB_LevelSelect::playLevel(int32_t category, int32_t index)
{
    // Only action levels pass the extra true. Any category other than action, stunt or race plays
    // from the custom list.
    switch (category) {
    case FB_CATEGORY_ACTION: FB_LevelManager::playActionLevel(index, true); break;
    case FB_CATEGORY_STUNT: FB_LevelManager::playStuntLevel(index); break;
    case FB_CATEGORY_RACE: FB_LevelManager::playRaceLevel(index); break;
    default: FB_LevelManager::playCustomLevel(index); break;
    }
}

void FB_LevelSelect::requestPlay(int32_t category, int32_t index)
{
    // The play runs at the next update, after the screen's buttons and before the pop-up. A second
    // request made before then replaces the first.
    m_playPending = true;
    m_pendingCategory = category;
    m_pendingIndex = index;
}

void FB_LevelSelect::openPlayLevelWindow(int32_t category, int32_t index)
{
    // Only one pop-up can be open at a time, so this call is ignored while another is open. The
    // window is entered first and given its level afterwards.
    if (m_openPopup)
        return;
    m_openPopup = m_playLevelWindow;
    m_openPopup->enter();
    m_playLevelWindow->setLevel(category, index);
}

void FB_LevelSelect::openDifficultyWindow()
{
    if (m_openPopup)
        return;
    m_openPopup = m_difficultyWindow;
    m_openPopup->enter();
}

FB_LevelEntry FB_LevelSelect::getLevelEntry(int32_t category, int32_t index) const
{
    const std::vector<FB_LevelEntry>& list = FB_LevelManager::getList(listOf(category));
    // An index outside the list is logged and returns a default entry. getLevelRecord treats that
    // entry's empty file name as having no record.
    if (index < 0 || static_cast<size_t>(index) >= list.size()) {
        ZLog::write("Level select: no level %d in category %d, ERROR", (int)index, (int)category);
        return FB_LevelEntry();
    }
    return list[static_cast<size_t>(index)];
}

FB_LevelRecord FB_LevelSelect::getLevelRecord(int32_t category, int32_t index) const
{
    const FB_LevelEntry entry = getLevelEntry(category, index);
    if (entry.fileName.empty())
        return FB_LevelRecord();
    return storedRecord(category, levelNameFromFileName(entry.fileName));
}

void FB_LevelSelect::enter()
{
    // The pop-up state is reset before loading, so no pop-up from an earlier visit is updated or
    // drawn. m_category is read below, so the category must be set before the screen is entered.
    // Action uses 39-pixel map buttons and the map background; the other categories use 64-pixel
    // grid buttons.
    m_openPopup = nullptr;
    m_closeRequested = false;
    m_headingSheet = new FB_SpriteSheet("selectlevelheading.png", true, true);
    m_headingSheet->addFrameGrid(256, 128, -1);
    if (m_category != FB_CATEGORY_ACTION) {
        m_buttonSheet = new FB_SpriteSheet("levelbuttons.png", true, true);
        m_buttonSheet->addFrameGrid(64, 64, -1);
    } else {
        m_buttonSheet = new FB_SpriteSheet("mapbutton.png", true, true);
        m_buttonSheet->addFrameGrid(39, 39, -1);
    }
    m_medalSheet = new FB_SpriteSheet("medals.png", true, true);
    m_medalSheet->addFrameGrid(32, 32, -1);
    if (m_category == FB_CATEGORY_ACTION) {
        m_mapBackground = new FB_TiledBackground();
        m_mapBackground->load("map");
    }
    FB_MenuButtons::load();
    m_holdsMenuButtons = true;
    m_backSheet = new FB_SpriteSheet("menubuttons2.png", true, true);
    for (const auto& f : BACK_FRAMES)
        m_backSheet->addFrame(f[0], f[1], f[2], f[3]);
    buildButtons();
}

void FB_LevelSelect::applyRecord(FB_LevelSelectButton* button, const FB_LevelRecord& record, bool locks,
                                 bool& nextFound)
{
    // A level with FB_GOLD_PER_LEVEL or more gold dolphins gets the badge. When locks is on and
    // the unlock code is not entered, the first uncompleted level in list order is marked next to
    // play, and every later uncompleted one is disabled. Completed levels stay enabled. The medal
    // is set in every case.
    if (record.goldDolphins >= FB_GOLD_PER_LEVEL)
        button->setGoldBadge(true);
    if (locks && !record.completed && !FB_CodeEntry::instance()->isUnlocked()) {
        if (!nextFound) {
            button->setNextToPlay(true);
            nextFound = true;
        } else {
            button->setDisabled(true);
        }
    }
    button->setMedal(record.medal);
}

void FB_LevelSelect::addFillers(int32_t count, int32_t& x, int32_t& y, bool onMap)
{
    // Each filler is a disabled "No Level" button. On the map, a filler takes the place whose
    // index is the current button count. In the grid, it takes the cursor position and then
    // advances it.
    for (int32_t i = 0; i < count; ++i) {
        if (onMap)
            getMapPosition(getButtonCount(), x, y);
        FB_LevelSelectButton* filler =
            new FB_LevelSelectButton(x, y, m_buttonSprite, false, NO_LEVEL, m_medalSheet, 0, false, false);
        filler->setGoldBadge(false);
        filler->setNextToPlay(false);
        filler->setDisabled(true);
        m_buttons.push_back(filler);
        if (!onMap)
            advance(x, y, 90, 140, getScreenWidth() - 230, 120);
    }
}

void FB_LevelSelect::buildActionButtons()
{
    const std::vector<FB_LevelEntry>& list = FB_LevelManager::getList(FB_CATEGORY_ACTION);
    bool nextFound = false;
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string name = levelNameFromFileName(list[i].fileName);
        int32_t x, y;
        // Action levels sit at map places by list index. An index of MAP_PLACES or more gets the
        // off-map position (500, 500).
        getMapPosition(static_cast<int32_t>(i), x, y);
        FB_LevelSelectButton* button =
            new FB_LevelSelectButton(x, y, m_buttonSprite, false, name, m_medalSheet, 0, false, false);
        button->setCircular(true);
        m_buttons.push_back(button);
        applyRecord(button, FB_LevelStats::getActionRecord(name), true, nextFound);
    }
    int32_t x = 0, y = 0;
    // Fillers bring the map's buttons up to MAP_PLACES. A list already that long gets none.
    if (getButtonCount() < MAP_PLACES)
        addFillers(MAP_PLACES - getButtonCount(), x, y, true);
}

void FB_LevelSelect::buildGridButtons(int32_t category)
{
    const std::vector<FB_LevelEntry>& list = FB_LevelManager::getList(category);
    bool nextFound = false;
    // The grid starts at (90, 200), with cells 140 wide and rows 120 apart. The cursor advances
    // after each button takes its position.
    int32_t x = 90, y = 200;
    for (const FB_LevelEntry& entry : list) {
        const std::string name = levelNameFromFileName(entry.fileName);
        FB_LevelSelectButton* button =
            new FB_LevelSelectButton(x, y, m_buttonSprite, false, name, m_medalSheet, 0, false, false);
        m_buttons.push_back(button);
        advance(x, y, 90, 140, getScreenWidth() - 230, 120);
        applyRecord(button, storedRecord(category, name), true, nextFound);
    }
    // A short list is padded with fillers up to GRID_FILL buttons.
    if (getButtonCount() < GRID_FILL)
        addFillers(GRID_FILL - getButtonCount(), x, y, false);
}

void FB_LevelSelect::buildCustomButtons()
{
    const std::vector<FB_LevelEntry>& list = FB_LevelManager::getList(FB_CATEGORY_CUSTOM);
    bool nextFound = false;
    // Custom levels use a tighter 50-pixel grid from (30, 100). They get no fillers, and they are
    // never locked because locks is false.
    int32_t x = 30, y = 100;
    for (const FB_LevelEntry& entry : list) {
        const std::string name = levelNameFromFileName(entry.fileName);
        FB_LevelSelectButton* button =
            new FB_LevelSelectButton(x, y, m_buttonSprite, false, name, m_medalSheet, 0, false, false);
        m_buttons.push_back(button);
        advance(x, y, 30, 50, getScreenWidth() - 80, 50);
        applyRecord(button, FB_LevelStats::getCustomRecord(name), false, nextFound);
    }
}

void FB_LevelSelect::buildBackButtons()
{
    const int32_t w = getScreenWidth();
    // The select-game sprite owns nothing but frame references. freeButtons deletes it, while
    // m_backSheet lives until leave.
    m_selectGameSprite = makeStepSprite(m_backSheet, 4, 2);
    m_selectGameButton =
        new FB_SpriteButton(w - 82, 510, m_selectGameSprite, 0, false, false, FB_BUTTON_STYLE_SPRITE);
    m_selectGameButton->setTooltip("Go to the Select Game screen");
    m_selectGameButton->setHitHeight(26);
    m_selectGameButton->setY(518);
    m_mainMenuButton = new FB_SpriteButton(w - 147, 550, FB_MenuButtons::mainMenuSprite(), 0, false, false,
                                           FB_BUTTON_STYLE_SPRITE);
    m_mainMenuButton->setTooltip("Go to the Main Menu");
    m_mainMenuButton->setHitHeight(26);
    m_mainMenuButton->setY(552);
}

void FB_LevelSelect::buildButtons()
{
    // Four animations over the button sheet, one showing each of its first four frame references.
    m_buttonSprite = makeSheetSprite(m_buttonSheet, 4);
    switch (m_category) {
    case FB_CATEGORY_ACTION: buildActionButtons(); break;
    case FB_CATEGORY_STUNT:
    case FB_CATEGORY_RACE: buildGridButtons(m_category); break;
    case FB_CATEGORY_CUSTOM: buildCustomButtons(); break;
    default: break;
    }
    buildBackButtons();
    // Every build also hides the hover stats panel and drops any pending play request.
    m_panelAlpha = 0.0;
    m_playPending = false;
    m_pendingCategory = m_pendingIndex = 0;
}

void FB_LevelSelect::freeButtons()
{
    // Frees only what buildButtons made. The sheets and menu buttons stay loaded, so
    // rebuildButtons can build again from them.
    delete m_mainMenuButton;
    m_mainMenuButton = nullptr;
    delete m_selectGameButton;
    m_selectGameButton = nullptr;
    delete m_selectGameSprite;
    m_selectGameSprite = nullptr;
    for (FB_LevelSelectButton* button : m_buttons)
        delete button;
    m_buttons.clear();
    delete m_buttonSprite;
    m_buttonSprite = nullptr;
}

void FB_LevelSelect::rebuildButtons()
{
    // The difficulty window calls this after storing a choice, so locks, badges and medals are
    // read again.
    freeButtons();
    buildButtons();
}

void FB_LevelSelect::leave()
{
    freeButtons();
    delete m_backSheet;
    m_backSheet = nullptr;
    delete m_medalSheet;
    m_medalSheet = nullptr;
    if (m_holdsMenuButtons)
        FB_MenuButtons::unload();
    m_holdsMenuButtons = false;
    delete m_mapBackground;
    m_mapBackground = nullptr;
    delete m_buttonSheet;
    m_buttonSheet = nullptr;
    delete m_headingSheet;
    m_headingSheet = nullptr;
    // A pop-up still open is left last, after the screen's own resources are freed.
    if (m_openPopup) {
        m_openPopup->leave();
        m_openPopup = nullptr;
    }
}

void FB_LevelSelect::updateButtons()
{
    // All buttons update before any click is handled. Buttons were pushed in list order with
    // fillers after, so a clicked button's position is its level index. Only the first click
    // plays.
    for (FB_LevelSelectButton* button : m_buttons)
        button->update(false);
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        if (m_buttons[i]->isClicked()) {
            playLevel(m_category, static_cast<int32_t>(i));
            break;
        }
    }
    if (m_selectGameButton) {
        m_selectGameButton->update(false);
        if (m_selectGameButton->isClicked())
            requestState(FB_STATE_GAME_SELECT, FB_SWITCH_LEAVE_AND_ENTER);
    }
    if (m_mainMenuButton) {
        m_mainMenuButton->update(false);
        if (m_mainMenuButton->isClicked())
            requestState(FB_STATE_MAIN_MENU, FB_SWITCH_LEAVE_AND_ENTER);
    }
    // Escape leads back to the game select, like the select-game button.
    if (FB_EscapeKey::wasReleased())
        requestState(FB_STATE_GAME_SELECT, FB_SWITCH_LEAVE_AND_ENTER);
}

void FB_LevelSelect::update()
{
    // While a pop-up is open, the screen's buttons and Escape are not updated; only the pop-up is.
    if (!m_openPopup)
        updateButtons();
    if (m_playPending) {
        m_playPending = false;
        playLevel(m_pendingCategory, m_pendingIndex);
    }
    if (m_openPopup) {
        m_openPopup->update();
        // A close requested during the pop-up's own update takes effect just after that update
        // returns, so the pop-up is never left partway through its update.
        if (m_closeRequested && m_openPopup) {
            m_openPopup->leave();
            m_openPopup = nullptr;
            m_closeRequested = false;
        }
    }
}

void FB_LevelSelect::drawButtons(int32_t& hovered)
{
    // Ends as the index of the last hovered button in list order, or -1 when none is hovered.
    hovered = -1;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        m_buttons[i]->draw();
        if (m_buttons[i]->isHovered())
            hovered = static_cast<int32_t>(i);
    }
    // The hovered name over every icon, so no later row or column covers it.
    for (FB_LevelSelectButton* button : m_buttons)
        button->drawLabel();
}

void FB_LevelSelect::draw()
{
    const int32_t w = getScreenWidth();
    int32_t hovered = -1;
    // An unknown category draws no backdrop, level buttons or title. It shows only the back
    // buttons and the heading.
    const bool known = m_category >= FB_CATEGORY_ACTION && m_category <= FB_CATEGORY_CUSTOM;
    if (known) {
        if (m_category == FB_CATEGORY_ACTION) {
            if (m_mapBackground)
                m_mapBackground->draw();
            drawMenuBackdrop(75, 89, false, true, true);
        } else {
            drawMenuBackdrop(75, 89, true, true, true);
        }
        drawButtons(hovered);
    }
    if (m_selectGameButton)
        m_selectGameButton->draw();
    ZText* hud = FB_Fonts::getFont(FB_FONT_HUD);
    if (hud && known)
        hud->drawString(TITLES[m_category], (w - 512) / 2 + 294, 11, -1, 1.0f);
    if (m_headingSheet) {
        m_headingSheet->drawFrame(0, (w - 512) / 2, -15, false, false);
        m_headingSheet->drawFrame(1, (w - 512) / 2 + 256, -15, false, false);
    }
    // The stats panel fades in at 2 per second while a button is hovered and fades out otherwise,
    // held within 0..1. From 0, it is fully shown after half a second.
    m_panelAlpha += (hovered >= 0 ? 2.0 : -2.0) * FB_FrameTimer::frameDelta();
    clampDouble(m_panelAlpha, 0.0, 1.0);
    if (m_mainMenuButton)
        m_mainMenuButton->draw();
    // Disabled buttons are never hovered, so a hovered index always names a listed level.
    drawStats(hovered >= 0 ? levelNameFromFileName(getLevelEntry(m_category, hovered).fileName) : std::string());
    // An open pop-up is drawn last, over the whole screen.
    if (m_openPopup)
        m_openPopup->draw();
}
