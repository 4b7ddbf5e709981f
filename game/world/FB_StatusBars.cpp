// FB_StatusBars: the two bars, their easing and their colours.
#include "FB_StatusBars.h"

#include <algorithm>

#include "FB_AIDolphinManual.h"
#include "FB_EntityDolphin.h"
#include "FB_FrameTimer.h"
#include "FB_GameScreen.h"
#include "FB_SpriteBank.h"
#include "FB_SpriteSheet.h"
#include "FB_Utils.h"
#include "FB_UtilsScreen.h"
#include "ZGraphic.h"

namespace {

// g_shownHealth and g_weaponShown are the eased values that get drawn. g_healthFraction and
// g_weaponValue are the targets read from the dolphin in update.
double g_shownHealth = 1.0;
double g_healthFraction = 1.0;
double g_weaponShown = 0.0;
double g_weaponValue = 0.0;
bool g_healthChanging = false;

const float HEALTH_LENGTH = 250.0f;
const float WEAPON_LENGTH = 100.0f;
const float LEFT = 10.0f;

struct Band {
    float top, bottom;
    float bright[3], dim[3];
};

// There are three horizontal stripes spanning y 15 to 30, each lighter at the top than the one
// below. Each stripe uses its bright colour while the health is changing and its dim colour
// otherwise.
const Band BANDS[3] = {
    {15, 18, {0.9f, 0.9f, 1.0f}, {0.5f, 0.5f, 1.0f}},
    {18, 27, {0.8f, 0.8f, 1.0f}, {0.3f, 0.3f, 1.0f}},
    {27, 30, {0.7f, 0.7f, 1.0f}, {0.1f, 0.1f, 0.7f}},
};

void drawHealthBar(ZGraphic* g)
{
    // This is the right edge of the filled part. For example, a shown health of 0.5 gives 0.5·250
    // + 10 = 135.
    const float w = static_cast<float>(g_shownHealth) * HEALTH_LENGTH + LEFT;
    for (const Band& band : BANDS) {
        const float* c = g_healthChanging ? band.bright : band.dim;
        g->fillRect(LEFT, band.top, w, band.bottom, c[0], c[1], c[2], 1.0f);
    }
    // The rest of the bar's length, from the fill edge to the end, is covered with translucent
    // black.
    g->fillRect(w, 15, LEFT + HEALTH_LENGTH, 30, 0, 0, 0, 0.5f);
    drawRectOutline(LEFT, 15, LEFT + HEALTH_LENGTH, 30, 0, 0, 0, 1.0f);
}

void drawWeaponBar(ZGraphic* g, FB_AIDolphinManual* manual)
{
    // The same mapping is used on a 100 px bar. For example, 0.4 gives 50.
    const float e = static_cast<float>(g_weaponShown) * WEAPON_LENGTH + LEFT;
    float r, gr, b;
    manual->getWeaponBarColour(r, gr, b);
    g->fillRect(LEFT, 33, e, 40, r, gr, b, 1.0f);
    g->fillRect(e, 33, LEFT + WEAPON_LENGTH, 40, 0, 0, 0, 0.5f);
    drawRectOutline(LEFT, 33, LEFT + WEAPON_LENGTH, 40, 0, 0, 0, 1.0f);
}

} // namespace

namespace FB_StatusBars {

void reset()
{
    g_shownHealth = 1.0;
    g_healthFraction = 1.0;
    g_weaponShown = 0.0;
    g_weaponValue = 0.0;
    g_healthChanging = false;
}

void update()
{
    const FB_EntityDolphin* dolphin = FB_EntityDolphin::getPlayerDolphin();
    if (!dolphin)
        return;
    const double dt = FB_FrameTimer::frameDelta();
    const double previous = g_healthFraction;
    g_healthFraction = std::max(0.0, dolphin->getHealthFraction());
    // The shown value moves toward the real fraction by 10·dt of the gap each frame, so it never
    // jumps. For example, shown 1.0, target 0.5 and dt 0.02 give 1.0 + (−0.5)·0.2 = 0.9.
    g_shownHealth += (g_healthFraction - g_shownHealth) * 10.0 * dt;
    // The bar lights while the shown value still lags more than 0.01 above the target, or on any
    // frame the target moved. A rise in health therefore lights it only on the frame the value
    // changes.
    g_healthChanging = (g_shownHealth - g_healthFraction > 0.01) || g_healthFraction != previous;
    g_weaponValue = dolphin->getManual()->getWeaponBarValue();
    // The value is clamped to 0..1 so the fill never runs past the outline.
    clampDouble(g_weaponValue, 0.0, 1.0);
    g_weaponShown += (g_weaponValue - g_weaponShown) * 15.0 * dt;
}

void draw()
{
    FB_EntityDolphin* dolphin = FB_EntityDolphin::getPlayerDolphin();
    ZGraphic* g = getPrimitiveGraphic();
    if (!dolphin || !g)
        return;
    // Easing happens here, so the bars only move on frames where they are drawn.
    update();
    if (FB_SpriteSheet* head = FB_SpriteBank::get(FB_SHEET_HEALTHHEAD))
        head->drawFrame(0, 10, 23, false, false);
    int32_t iconFrame = 0;
    // getWeaponIcon writes the frame to draw into iconFrame. When it answers null, no icon is
    // drawn.
    if (FB_SpriteSheet* icon = dolphin->getManual()->getWeaponIcon(iconFrame))
        icon->drawFrame(iconFrame, 80, 43, false, false);
    drawHealthBar(g);
    drawWeaponBar(g, dolphin->getManual());
}

double getShownHealth() { return g_shownHealth; }
double getWeaponShown() { return g_weaponShown; }
bool isHealthChanging() { return g_healthChanging; }

} // namespace FB_StatusBars
