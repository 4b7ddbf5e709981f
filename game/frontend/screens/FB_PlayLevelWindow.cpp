// FB_PlayLevelWindow: title, result rows by category, and the "Play" button.
#include "FB_PlayLevelWindow.h"

#include <string>

#include "FB_GameScreen.h"
#include "FB_LevelSelect.h"
#include "FB_Mouse.h"
#include "FB_Program.h"
#include "FB_TextButton2.h"
#include "FB_TrueTypeFont.h"
#include "FB_TrueTypeFonts.h"
#include "FB_Utils.h"
#include "FB_WindowFrame.h"
#include "ZGraphic.h"

namespace {

// Shown for any value that has no result yet.
const std::string DASH = "-";

// Medal 0, 1 and 2 give Bronze, Silver and Gold; any other value, for example -1, shows a dash.
std::string medalText(int32_t medal)
{
    switch (medal) {
    case 0: return "Bronze";
    case 1: return "Silver";
    case 2: return "Gold";
    default: return DASH;
    }
}

// Null when no font registry exists or it lacks the font; drawRows and draw then skip the text.
FB_TrueTypeFont* trueTypeFont(int32_t index)
{
    return FB_TrueTypeFonts::instance() ? FB_TrueTypeFonts::instance()->getFont(index) : nullptr;
}

} // namespace

// The screen size is read once here. On 800 x 600 the window spans x 150-650 and y 123-477, and
// the 300-wide button starts at (300 + 500) / 2 - 150 = 250, so it is centred from 250 to 550 at y
// 327.
FB_PlayLevelWindow::FB_PlayLevelWindow()
{
    left = (getScreenWidth() - width) / 2;
    right = left + width;
    top = (getScreenHeight() - height) / 2;
    bottom = top + height;
    playButton = new FB_TextButton2((2 * left + width) / 2 - 150, top + 204, 300);
    playButton->setCaption("Play");
}

FB_PlayLevelWindow::~FB_PlayLevelWindow() { delete playButton; }

void FB_PlayLevelWindow::enter() { FB_WindowFrame::load(); }
void FB_PlayLevelWindow::leave() { FB_WindowFrame::unload(); }

void FB_PlayLevelWindow::setLevel(int32_t category_, int32_t index_)
{
    category = category_;
    index = index_;
}

bool FB_PlayLevelWindow::contains(int32_t x, int32_t y) const
{
    return left < x && x < right && top < y && y < bottom;
}

void FB_PlayLevelWindow::update()
{
    FB_LevelSelect* levelSelect = getLevelSelect();
    // Both actions only ask the level select, and they do nothing when it is missing. A press
    // outside closes the pop-up even if the button is also clicked in the same update.
    if (FB_Mouse::leftPressed() && !contains(FB_Mouse::getX(), FB_Mouse::getY()) && levelSelect)
        levelSelect->requestClosePopup();
    playButton->update(false);
    if (playButton->isClicked() && levelSelect)
        levelSelect->requestPlay(category, index);
}

// Parallel arrays of count items. Each label is right-aligned to end at labelX and each value
// starts at valueX, ten pixels further right.
void FB_PlayLevelWindow::drawRows(int32_t labelX, int32_t valueX, const char* const* labels,
                                  const std::string* values, const int32_t* ys, int32_t count)
{
    FB_TrueTypeFont* text = trueTypeFont(FB_TTFONT_TEXT);
    if (!text)
        return;
    text->setColour(1, 1, 1, 1);
    for (int32_t i = 0; i < count; ++i) {
        text->drawTextRight(labels[i], labelX, ys[i]);
        text->drawText(values[i], valueX, ys[i]);
    }
}

void FB_PlayLevelWindow::draw()
{
    // Dims everything behind the pop-up to a quarter of its brightness.
    if (ZGraphic* g = getPrimitiveGraphic())
        g->fillRect(0, 0, (float)getScreenWidth(), (float)getScreenHeight(), 0, 0, 0, 0.75f);
    FB_WindowFrame::draw(left, top, width, height);
    FB_LevelSelect* levelSelect = getLevelSelect();
    if (levelSelect) {
        const FB_LevelEntry entry = levelSelect->getLevelEntry(category, index);
        const FB_LevelRecord r = levelSelect->getLevelRecord(category, index);
        if (FB_TrueTypeFont* title = trueTypeFont(FB_TTFONT_TITLE)) {
            title->setColour(1, 1, 1, 1);
            title->drawTextCentred(displayLevelName(levelNameFromFileName(entry.fileName)), left, right, top + 20);
        }
        // The best time is always formatted. The enemy percentage and gold count show a dash until
        // the level is completed, for example "3 out of " followed by FB_GOLD_PER_LEVEL.
        if (category == FB_CATEGORY_ACTION) {
            const char* const labels[3] = {"Best Time:", "Enemies:", "Gold Dolphins:"};
            const std::string values[3] = {
                formatTime(r.bestTime), r.completed ? intToString(r.enemiesDestroyedPercent) + "%" : DASH,
                r.completed ? intToString(r.goldDolphins) + " out of " + intToString(FB_GOLD_PER_LEVEL) : DASH};
            const int32_t ys[3] = {top + 82, top + 122, top + 162};
            drawRows(left + 250, left + 260, labels, values, ys, 3);
        } else if (category == FB_CATEGORY_STUNT) {
            const char* const labels[3] = {"Best Score:", "Best Trick:", "Medal Awarded:"};
            // The best trick shows only when it is above zero, independent of completion.
            const std::string values[3] = {r.completed ? formatThousands(r.bestScore) : DASH,
                                           r.bestTrick > 0 ? formatThousands(r.bestTrick) : DASH,
                                           medalText(r.medal)};
            const int32_t ys[3] = {top + 82, top + 122, top + 162};
            drawRows(left + 270, left + 280, labels, values, ys, 3);
        } else if (category == FB_CATEGORY_RACE) {
            // Only two rows, set lower (top + 100 and + 140) to fill the same space. Any other
            // category shows only the title.
            const char* const labels[2] = {"Best Time:", "Medal Awarded:"};
            const std::string values[2] = {formatTime(r.bestTime), medalText(r.medal)};
            const int32_t ys[2] = {top + 100, top + 140};
            drawRows(left + 270, left + 280, labels, values, ys, 2);
        }
    }
    playButton->draw(1.0);
}
