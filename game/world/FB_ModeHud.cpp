// FB_ModeHud: the boxes follow the screen width; the texts stand at fixed positions, moved left
// only as far as keeps them inside their box.
#include "FB_ModeHud.h"

#include <algorithm>
#include <string>

#include "FB_Fonts.h"
#include "FB_GameEngine.h"
#include "FB_GameMode.h"
#include "FB_GameScreen.h"
#include "FB_LevelRecord.h"
#include "FB_LevelStats.h"
#include "FB_Medals.h"
#include "FB_Program.h"
#include "FB_Utils.h"
#include "FB_UtilsScreen.h"
#include "ZGraphic.h"
#include "ZText.h"

namespace {

const int64_t DEFAULT_ENCODING = -1;
// Room kept between a line's end and the box's right edge.
const int32_t BOX_PADDING = 6;

void drawBox(double x1, double x2, double y2)
{
    if (ZGraphic* g = getPrimitiveGraphic())
        g->fillRect((float)x1, 18.0f, (float)x2, (float)y2, 0.0f, 0.0f, 0.2f, 0.7f);
    drawRectOutline(x1, 18.0, x2, y2, 0.7, 0.7, 0.9, 1.0);
}

// A line starts at its place in the box, or further left when it would otherwise run into
// the box's right edge (long times and scores).
void text(ZText* font, const std::string& s, int32_t x, int32_t y, int32_t boxRight)
{
    const int32_t width = truncateToInt32(font->getStringWidth(s.c_str(), DEFAULT_ENCODING, 1.0f, 1.0f));
    font->drawString(s.c_str(), std::min(x, boxRight - BOX_PADDING - width), y, DEFAULT_ENCODING, 1.0f);
}

} // namespace

namespace FB_ModeHud {

void draw()
{
    const int32_t mode = FB_GameMode::getMode();
    if (mode != FB_MODE_RACE && mode != FB_MODE_STUNT)
        return;
    ZText* font = FB_Fonts::getFont(FB_FONT_HUD);
    const FB_GameEngine* game = getGameEngine();
    const double playTime = game ? game->getPlayTime() : 0.0;
    const int32_t w = getScreenWidth();
    const FB_LevelRecord record = FB_LevelStats::getCurrentLevelRecord();
    if (mode == FB_MODE_RACE) {
        drawBox(w - 215, w - 10, 78);
        if (!font)
            return;
        text(font, "Time: " + formatTime(playTime), 642, 28, w - 10);
        text(font, "Best Time: " + formatTime(record.bestTime), 593, 52, w - 10);
        return;
    }
    drawBox(w - 230, w - 10, 100);
    if (!font)
        return;
    const int32_t score = game ? game->getScore() : 0;
    text(font, "Score: " + formatThousands(score), 625, 25, w - 10);
    text(font, "Best Score: " + formatThousands(std::max(score, record.bestScore)), 576, 49, w - 10);
    text(font, "Time Left: " + formatTime(std::max(0.0, FB_Medals::getTimeLimit() - playTime)), 585, 74, w - 10);
}

} // namespace FB_ModeHud
