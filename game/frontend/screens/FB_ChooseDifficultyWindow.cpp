// FB_ChooseDifficultyWindow: three difficulty buttons over the dimmed level select.
#include "FB_ChooseDifficultyWindow.h"

#include "FB_GameScreen.h"
#include "FB_LevelSelect.h"
#include "FB_Mouse.h"
#include "FB_Options.h"
#include "FB_Program.h"
#include "FB_TextButton2.h"
#include "FB_WindowFrame.h"
#include "ZGraphic.h"

namespace {

// Paired by index with DIFFICULTIES: button i shows CAPTIONS[i] and stores DIFFICULTIES[i].
const char* const CAPTIONS[3] = {"Easy", "Normal", "Hard"};
// What each button stores: the game's three lowest difficulties.
const int32_t DIFFICULTIES[3] = {FB_DIFFICULTY_VERY_EASY, FB_DIFFICULTY_EASY, FB_DIFFICULTY_MEDIUM};

} // namespace

FB_ChooseDifficultyWindow::FB_ChooseDifficultyWindow()
{
    // The window's edges are fixed when it is built, from the screen size at that moment. An 800 x
    // 600 screen gives left 242, right 558, top 92 and bottom 508.
    left = (getScreenWidth() - width) / 2;
    right = left + width;
    top = (getScreenHeight() - height) / 2;
    bottom = top + height;
    for (int32_t i = 0; i < 3; ++i) {
        // Each 250-wide button is centred on the window's middle column, starting 20 below the
        // top, with 120 between rows. With the figures above, the buttons sit at x 275 and y 112,
        // 232 and 352.
        buttons[i] = new FB_TextButton2((left + right) / 2 - 125, top + 20 + 120 * i, 250);
        buttons[i]->setCaption(CAPTIONS[i]);
    }
}

FB_ChooseDifficultyWindow::~FB_ChooseDifficultyWindow()
{
    for (FB_TextButton2* button : buttons)
        delete button;
}

FB_TextButton2* FB_ChooseDifficultyWindow::getButton(int32_t index) const
{
    // An index outside 0..2 returns null instead of reading past the array.
    return index >= 0 && index < 3 ? buttons[index] : nullptr;
}

void FB_ChooseDifficultyWindow::enter() { FB_WindowFrame::load(); }
void FB_ChooseDifficultyWindow::leave() { FB_WindowFrame::unload(); }

bool FB_ChooseDifficultyWindow::contains(int32_t x, int32_t y) const
{
    return left < x && x < right && top < y && y < bottom;
}

void FB_ChooseDifficultyWindow::update()
{
    FB_LevelSelect* levelSelect = getLevelSelect();
    // A left press outside the window only asks the level select to close the pop-up. The buttons
    // below are still updated this frame.
    if (FB_Mouse::leftPressed() && !contains(FB_Mouse::getX(), FB_Mouse::getY()) && levelSelect)
        levelSelect->requestClosePopup();
    for (FB_TextButton2* button : buttons)
        button->update(false);
    // Only the first clicked button is acted on; the break stops the loop after storing one
    // difficulty. The option is saved before the level select is told, its buttons rebuilt and the
    // pop-up closed. Without a level select, only the stored option changes.
    for (int32_t i = 0; i < 3; ++i) {
        if (!buttons[i]->isClicked())
            continue;
        FB_Options::setDifficulty(DIFFICULTIES[i]);
        saveOptions();
        if (levelSelect) {
            levelSelect->onDifficultyChosen();
            levelSelect->rebuildButtons();
            levelSelect->requestClosePopup();
        }
        break;
    }
}

void FB_ChooseDifficultyWindow::draw()
{
    if (ZGraphic* g = getPrimitiveGraphic())
        g->fillRect(0, 0, (float)getScreenWidth(), (float)getScreenHeight(), 0, 0, 0, 0.75f);
    FB_WindowFrame::draw(left, top, width, height);
    for (FB_TextButton2* button : buttons)
        button->draw(1.0);
}
