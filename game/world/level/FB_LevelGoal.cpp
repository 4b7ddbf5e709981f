// FB_LevelGoal: the exit, the mode rules and the exit arrow.
#include "FB_LevelGoal.h"

#include "FB_FrameTimer.h"
#include "FB_Camera.h"
#include "FB_GameMode.h"
#include "FB_LevelHooks.h"
#include "FB_LevelManager.h"
#include "FB_Medals.h"
#include "FB_RaceGoals.h"
#include "FB_SpriteBank.h"
#include "FB_SpriteSheet.h"
#include "FB_Utils.h"

namespace {

// The player's centre must come within this distance of the exit.
const double EXIT_REACH = 150.0;
// Within this distance, the arrow is shown again on every update.
const double ARROW_NEAR = 800.0;
// Action mode fails after this many seconds spent dead in total.
const double DEAD_LIMIT = 3.0;
// Fade-in and fade-out length inside each showing of SHOW_LENGTH seconds.
const double FADE_TIME = 0.25;
const double SHOW_LENGTH = 4.0;

double g_exitX = 0, g_exitY = 0;
double g_deadTime = 0;
// Seconds since the last shot, since the arrow was last shown or drawn, and into the current
// showing.
double g_sinceShot = 0, g_sinceShown = 0, g_showTime = 0;
bool g_arrowShown = false;
double g_arrowAlpha = 0;

// The player's distance to the exit; false without a player.
bool playerDistance(double& d, double& px, double& py, double& radius)
{
    // The dead flag is ignored here, so a dead player still has a distance.
    bool dead = false;
    if (!FB_LevelHook::player(px, py, radius, dead))
        return false;
    d = distance(px, py, g_exitX, g_exitY);
    return true;
}

bool actionComplete()
{
    double d = 0, px = 0, py = 0, r = 0;
    // A dead player whose centre reaches the exit still completes the level.
    return playerDistance(d, px, py, r) && d < EXIT_REACH;
}

} // namespace

namespace FB_LevelGoal {

bool checkComplete()
{
    bool done = false;
    // Only action mode uses the exit. Stunt and race modes complete on their bronze goal, and any
    // other mode value never completes.
    switch (FB_GameMode::getMode()) {
    case FB_MODE_ACTION: done = actionComplete(); break;
    case FB_MODE_STUNT: done = FB_Medals::hasBronze(); break;
    case FB_MODE_RACE: done = FB_RaceGoals::hasBronze(); break;
    default: break;
    }
    if (!done)
        return false;
    FB_LevelManager::onLevelComplete();
    FB_LevelManager::checkLastLevel();
    return true;
}

bool checkFailed()
{
    bool failed = false;
    switch (FB_GameMode::getMode()) {
    case FB_MODE_RACE: failed = FB_RaceGoals::isTooSlow(); break;
    case FB_MODE_STUNT: failed = FB_Medals::isTimeUpWithoutMedal(); break;
    // Action mode and any unknown mode go straight to the death timer, without calling
    // onLevelFailed here.
    default: return isPlayerDeadLong();
    }
    if (failed)
        FB_LevelManager::onLevelFailed();
    return failed;
}

bool isPlayerDeadLong()
{
    double x, y, r;
    bool dead = false;
    // Only onLevelLoaded resets this total, so separate deaths add up. For example, 2 s dead and
    // then 1.5 s dead reach 3.5 s, and the level fails.
    if (FB_LevelHook::player(x, y, r, dead) && dead)
        g_deadTime += FB_FrameTimer::frameDelta();
    return g_deadTime >= DEAD_LIMIT;
}

double getExitX() { return g_exitX; }
double getExitY() { return g_exitY; }

void setExitPoint(double x, double y)
{
    g_exitX = x;
    g_exitY = y;
}

void onLevelLoaded(double exitX, double exitY)
{
    g_deadTime = 0;
    setExitPoint(exitX, exitY);
}

void showExitArrow()
{
    g_sinceShot = 0;
    g_sinceShown = 0;
    // Shown already: skip a fresh fade-in.
    g_showTime = g_arrowShown ? (g_showTime < FADE_TIME ? g_showTime : FADE_TIME) : 0;
    g_arrowShown = true;
}

void resetShotTimer() { g_sinceShot = 0; }

void updateExitArrow()
{
    const double dt = FB_FrameTimer::frameDelta();
    g_sinceShot += dt;
    g_sinceShown += dt;
    double d = 0, px, py, r;
    const bool near = playerDistance(d, px, py, r) && d < ARROW_NEAR;
    // The arrow is shown again after 60 s without a draw, near the exit, or after 10 s without a
    // shot.
    if (g_sinceShown > 60.0 || near || g_sinceShot > 10.0)
        showExitArrow();
}

void drawExitArrow()
{
    if (FB_GameMode::getMode() != FB_MODE_ACTION || !g_arrowShown)
        return;
    // Each draw restarts the 60-second count, so that trigger only fires while the arrow is
    // hidden.
    g_sinceShown = 0;
    g_showTime += FB_FrameTimer::frameDelta();
    // For example, 0.1 s into a showing gives alpha 0.4, and 3.9 s gives 1 - (3.9 - 3.75) / 0.25 =
    // 0.4. Past 4 s the arrow hides.
    if (g_showTime < FADE_TIME)
        g_arrowAlpha = g_showTime / FADE_TIME;
    else if (g_showTime > SHOW_LENGTH) {
        g_arrowShown = false;
        g_arrowAlpha = 0;
    } else if (g_showTime > SHOW_LENGTH - FADE_TIME)
        g_arrowAlpha = 1.0 - (g_showTime - (SHOW_LENGTH - FADE_TIME)) / FADE_TIME;
    else
        g_arrowAlpha = 1.0;

    double d = 0, px = 0, py = 0, r = 0;
    FB_SpriteSheet* sheet = FB_SpriteBank::get(FB_SHEET_ARROW);
    if (!g_arrowShown || !playerDistance(d, px, py, r) || !sheet)
        return;
    const double a = angleTo(px, py, g_exitX, g_exitY);
    // The arrow sits r + 32 out from the player's centre along the angle to the exit, then is made
    // screen-relative with the camera.
    const double sx = px + cosDeg(a) * (r + 32.0) - FB_Camera::getX() - 32.0;
    const double sy = py - sinDeg(a) * (r + 32.0) - FB_Camera::getY() - 32.0;
    sheet->drawFrameRotated(0, truncateToInt32(sx), truncateToInt32(sy), false, false, a, 1.0, g_arrowAlpha);
}

double getArrowAlpha() { return g_arrowAlpha; }
bool isArrowShown() { return g_arrowShown; }

} // namespace FB_LevelGoal
