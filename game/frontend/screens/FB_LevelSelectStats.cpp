// FB_LevelSelect's statistics panel: the stored results of the level under the mouse, faded
// in and out at the bottom of the screen.
#include "FB_LevelSelect.h"

#include <cfloat>

#include "FB_Fonts.h"
#include "FB_GameScreen.h"
#include "FB_LevelStats.h"
#include "FB_Utils.h"
#include "FB_UtilsScreen.h"
#include "ZGraphic.h"
#include "ZText.h"

namespace {

// Lives across frames and visits: the panel fades out still showing the last level.
int32_t g_panelKind = 0;

// Indexed by highestDifficulty 0 to 4; difficultyName returns an empty string for any other value.
const char* const DIFFICULTY_NAMES[5] = {"Very Easy", "Easy", "Medium", "HARD", "Extreme"};
const char* const MEDAL_NAMES[3] = {"Bronze", "Silver", "Gold"};
const std::string DASH = "-";

std::string difficultyName(int32_t d) { return d >= 0 && d < 5 ? DIFFICULTY_NAMES[d] : ""; }

// A medal outside 0 to 2, including -1 for none, shows as a dash.
std::string medalName(int32_t medal) { return medal >= 0 && medal < 3 ? MEDAL_NAMES[medal] : DASH; }

// Any category that is not action, stunt or race reads the custom results.
FB_LevelRecord recordOf(int32_t category, const std::string& name)
{
    switch (category) {
    case FB_CATEGORY_ACTION: return FB_LevelStats::getActionRecord(name);
    case FB_CATEGORY_STUNT: return FB_LevelStats::getStuntRecord(name);
    case FB_CATEGORY_RACE: return FB_LevelStats::getRaceRecord(name);
    default: return FB_LevelStats::getCustomRecord(name);
    }
}

} // namespace

// Reads the panel kind kept at file scope, so its value lasts after the screen is left.
int32_t FB_LevelSelect::getPanelKind() { return g_panelKind; }

// The label is drawn at x and the value at valueX on the same line y. The font is not checked
// here; drawStats returns before any row when the font is missing.
void FB_LevelSelect::drawRow(const char* label, int32_t x, int32_t y, int32_t valueX, const std::string& value)
{
    ZText* font = FB_Fonts::getFont(FB_FONT_MENU);
    font->drawString(label, x, y, -1, 0.0f);
    font->drawString(value.c_str(), valueX, y, -1, 0.0f);
}

// The action panel is a fixed box from 15,536 to 375,581 with two columns. The best time always
// shows; the other three values are dashes until the level is completed.
void FB_LevelSelect::drawActionStats()
{
    const float a = (float)m_panelAlpha;
    if (ZGraphic* g = getPrimitiveGraphic())
        g->fillRect(15, 536, 375, 581, 0.0627f, 0.098f, 0.133f, a);
    drawRectOutline(15, 536, 375, 581, 1, 1, 1, a);
    // The title is centred between x 30 and 370 at y 520, above the box.
    const std::string title = "\"" + displayLevelName(m_shownRecord.name) + "\" Level Stats";
    ZText* font = FB_Fonts::getFont(FB_FONT_MENU);
    font->drawStringCentered(title.c_str(), 30, 370, 520, 0.0f);
    const FB_LevelRecord& r = m_shownRecord;
    drawRow("Best Time: ", 20, 539, 89, formatTime(r.bestTime));
    drawRow("Highest Difficulty: ", 20, 561, 134, r.completed ? difficultyName(r.highestDifficulty) : DASH);
    drawRow("Enemies Destroyed: ", 215, 539, 339, r.completed ? intToString(r.enemiesDestroyedPercent) + "%" : DASH);
    drawRow("Gold Dolphins: ", 215, 561, 302,
            r.completed ? intToString(r.goldDolphins) + " out of " + intToString(FB_GOLD_PER_LEVEL) : DASH);
}

// With a name, the record and the panel kind are reloaded. An empty name keeps the last record, so
// the panel can fade out still showing it. For custom levels, the kind is the record's gameMode
// once anything is stored, else -1.
void FB_LevelSelect::drawStats(const std::string& name)
{
    if (!name.empty()) {
        m_shownRecord = recordOf(m_category, name);
        if (m_category >= FB_CATEGORY_ACTION && m_category <= FB_CATEGORY_RACE) {
            g_panelKind = m_category;
        } else {
            const FB_LevelRecord& r = m_shownRecord;
            // A level counts as played if it was completed, has a score above 0, or has a best
            // time below DBL_MAX.
            const bool played = r.completed || r.bestScore > 0 || r.bestTime < DBL_MAX;
            g_panelKind = played ? r.gameMode : -1;
        }
    }
    // The positions are reset on every draw because each case moves m_panelY down. Example: stunt
    // rows fall at 525, 545 and 565, race rows at 545 and 565, and "No Stats Available" at 565.
    m_panelY = 505;
    m_panelStep = 20;
    m_panelX = 20;
    m_panelValueX = 150;
    ZText* font = FB_Fonts::getFont(FB_FONT_MENU);
    if (!font)
        return;
    // The whole panel text fades with m_panelAlpha; the colour is reset to opaque at the end.
    font->setColour(1, 1, 1, (float)m_panelAlpha);
    const FB_LevelRecord& r = m_shownRecord;
    switch (g_panelKind) {
    case 0: drawActionStats(); break;
    case 1:
        m_panelY += m_panelStep;
        drawRow("Best Score: ", m_panelX, m_panelY, m_panelValueX, r.bestScore > 0 ? formatThousands(r.bestScore) : DASH);
        m_panelY += m_panelStep;
        drawRow("Best Trick: ", m_panelX, m_panelY, m_panelValueX, r.bestTrick > 0 ? formatThousands(r.bestTrick) : DASH);
        m_panelY += m_panelStep;
        drawRow("Medal Awarded: ", m_panelX, m_panelY, m_panelValueX, medalName(r.medal));
        break;
    case 2:
        m_panelY += 2 * m_panelStep;
        drawRow("Best Time: ", m_panelX, m_panelY, m_panelValueX, formatTime(r.bestTime));
        m_panelY += m_panelStep;
        drawRow("Medal Awarded: ", m_panelX, m_panelY, m_panelValueX, medalName(r.medal));
        break;
    default:
        m_panelY += 3 * m_panelStep;
        font->drawString("No Stats Available", m_panelX, m_panelY, -1, 0.0f);
        break;
    }
    font->setColour(1, 1, 1, 1);
}
