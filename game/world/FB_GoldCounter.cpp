// FB_GoldCounter: the panel's slide, its pulse and its frames.
#include "FB_GoldCounter.h"

#include "FB_EntityDolphin.h"
#include "FB_FrameTimer.h"
#include "FB_GameMode.h"
#include "FB_GameScreen.h"
#include "FB_SoundFX.h"
#include "FB_SpriteBank.h"
#include "FB_SpriteSheet.h"
#include "FB_Utils.h"

namespace {

// Reset moves it to 125 px left of the screen's right edge, e.g. 675 on an 800-wide screen.
double g_panelX = 675.0;
// g_slideY moves at a constant SLIDE_SPEED toward its target; g_drawY, the edge actually drawn,
// eases after it.
double g_drawY = 10.0;
double g_slideY = 10.0;
const double HIDDEN_Y = -64.0;
const double SHOWN_Y = 10.0;
const double SLIDE_SPEED = 250.0;
bool g_shown = true;
const double SHOW_TIME = 3.0;
double g_shownTimer = 0.0;
int32_t g_count = 0;
// g_pulseValue swings between about 0.8 and 1.2; g_zoom follows it and is the scale the full panel
// is drawn at.
double g_pulseValue = 1.0;
bool g_pulseGrowing = true;
double g_zoom = 1.0;

const int32_t FULL = 5;
const int32_t PANEL_FRAME = 6;
// The frame of each count 0-5.
const int32_t COUNT_FRAMES[FULL + 1] = {2, 3, 4, 5, 0, 1};

} // namespace

namespace FB_GoldCounter {

// Only the count, the horizontal place and the drawn edge are reset; the slide target, the shown
// flag and the pulse keep their values.
void reset()
{
    g_panelX = getScreenWidth() - 125;
    g_drawY = 10.0;
    g_count = 0;
}

void collect()
{
    if (g_count < INT32_MAX)
        ++g_count;
    g_shown = true;
    g_shownTimer = 0.0;
    // Counts 1-4 get LAUGH2, the fifth and any later one LAUGH1.
    if (const FB_Entity* player = FB_EntityDolphin::getPlayerDolphin())
        playSoundAt(g_count <= 4 ? FB_SFX_LAUGH2 : FB_SFX_LAUGH1, player->getX(), player->getY(), 1.0);
}

void show()
{
    g_shown = true;
    g_shownTimer = 0.0;
}

int32_t getCount() { return g_count; }

void animate()
{
    const double dt = FB_FrameTimer::frameDelta();
    if (g_shown) {
        if (g_slideY < SHOWN_Y)
            g_slideY += SLIDE_SPEED * dt;
        // Hidden to shown is 74 px at 250 px/s, about 0.3 s; the 3 s timer runs from the pickup,
        // so it counts the slide-in too.
        g_shownTimer += dt;
        if (g_shownTimer >= SHOW_TIME)
            g_shown = false;
    } else if (g_slideY > HIDDEN_Y) {
        g_slideY -= SLIDE_SPEED * dt;
    }
    // Easing by 15 * dt: at 60 frames a second the drawn edge closes a quarter of the remaining
    // gap each frame.
    g_drawY += (g_slideY - g_drawY) * 15.0 * dt;
    if (g_count == FULL && g_slideY > HIDDEN_Y) {
        if (g_pulseValue < 0.8)
            g_pulseGrowing = true;
        if (g_pulseValue > 1.2)
            g_pulseGrowing = false;
        g_pulseValue += (g_pulseGrowing ? 3.0 : -3.0) * dt;
        g_zoom += (g_pulseValue - g_zoom) * 15.0 * dt;
    } else {
        g_zoom = 1.0;
    }
}

void draw()
{
    if (FB_GameMode::getMode() != FB_MODE_ACTION)
        return;
    animate();
    // The check uses the slide position, so the panel vanishes once g_slideY reaches hidden even
    // if the eased edge is still on screen.
    if (g_slideY <= HIDDEN_Y)
        return;
    FB_SpriteSheet* sheet = FB_SpriteBank::get(FB_SHEET_GOLDENFISHHUD);
    if (!sheet)
        return;
    const int32_t x = truncateToInt32(g_panelX), y = truncateToInt32(g_drawY);
    if (g_count > 4)
        sheet->drawFrameRotated(PANEL_FRAME, x, y, false, false, 0.0, g_zoom, 1.0);
    else
        sheet->drawFrame(PANEL_FRAME, x, y, false, false);
    // Only counts 0-5 have an icon; this guard keeps the COUNT_FRAMES index in range.
    if (g_count < 0 || g_count > FULL)
        return;
    const int32_t frame = COUNT_FRAMES[g_count];
    if (g_count == FULL)
        sheet->drawFrameRotated(frame, x + 75, y + 5, false, false, 0.0, g_zoom, 1.0);
    else
        sheet->drawFrame(frame, x + 75, y + 5, false, false);
}

double getDrawY() { return g_drawY; }
double getSlideY() { return g_slideY; }
double getZoom() { return g_zoom; }

} // namespace FB_GoldCounter
