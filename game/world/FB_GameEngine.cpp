// FB_GameEngine: the frame of a running level in a fixed order (camera, tiles, entities,
// particles, exit arrow, clock) and its drawing in layers, with the overlays on top.
#include "FB_GameEngine.h"

#include "FB_CameraTarget.h"
#include "FB_Cheats.h"
#include "FB_Entity.h"
#include "FB_EntityGrid.h"
#include "FB_EscapeKey.h"
#include "FB_FrameTimer.h"
#include "FB_GoldCounter.h"
#include "FB_HelpOverlay.h"
#include "FB_HurtSound.h"
#include "FB_LevelGoal.h"
#include "FB_LevelHooks.h"
#include "FB_ModeHud.h"
#include "FB_StuntScore.h"
#include "FB_Mouse.h"
#include "FB_ParticleSystem.h"
#include "FB_PlayerRef.h"
#include "FB_SoundFX.h"
#include "FB_StatusBars.h"
#include "FB_TorpedoLocks.h"
#include "FB_Utils.h"
#include "FB_World.h"
#include "FB_WorldHooks.h"

FB_GameEngine::FB_GameEngine(FB_ProgramState* pauseMenu, FB_ProgramState* completeMenu,
                             FB_ProgramState* failedMenu, FB_HelpOverlay* helpScreen)
    : m_pauseMenu(pauseMenu), m_completeMenu(completeMenu), m_failedMenu(failedMenu), m_helpScreen(helpScreen)
{
    FB_WorldHooks::install();
}

FB_GameEngine::~FB_GameEngine()
{
    // The level hooks are emptied before the overlays are deleted; deleting a null overlay does
    // nothing.
    FB_LevelHooksStore::install(FB_LevelHooks());
    delete m_pauseMenu;
    delete m_completeMenu;
    delete m_failedMenu;
    delete m_helpScreen;
}

FB_ProgramState* FB_GameEngine::getHelpScreen() const { return m_helpScreen; }

void FB_GameEngine::enter()
{
    // Each entry resets every per-level module; a help page requested with showHelpOnEnter opens
    // only after the resets, and the flag is cleared so later entries start without it.
    FB_HurtSound::reset();
    FB_TorpedoLocks::clear();
    FB_StatusBars::reset();
    FB_LevelGoal::showExitArrow();
    FB_ParticleSystem::reset();
    FB_StuntScore::reset();
    m_activeOverlay = nullptr;
    m_closeOverlayRequested = false;
    m_playTime = 0;
    m_score = 0;
    if (m_helpOnEnter) {
        m_helpOnEnter = false;
        openOverlay(m_helpScreen);
    }
}

void FB_GameEngine::leave()
{
    // An open overlay gets its leave here and is dropped, so the next enter starts with the level
    // running.
    FB_TorpedoLocks::removeAll();
    FB_HurtSound::onLeave();
    FB_StuntScore::onLeave();
    if (m_activeOverlay)
        m_activeOverlay->leave();
    m_activeOverlay = nullptr;
}

void FB_GameEngine::openOverlay(FB_ProgramState* overlay)
{
    // A null overlay is ignored; reopening the overlay that is already open calls its enter again
    // without a leave.
    if (!overlay)
        return;
    // Only one overlay is open: one opened before it in this frame is closed properly.
    if (m_activeOverlay && m_activeOverlay != overlay)
        m_activeOverlay->leave();
    m_activeOverlay = overlay;
    overlay->enter();
}

void FB_GameEngine::runWorld()
{
    // Camera first, so the entity grid steps around this frame's camera position; play time stops
    // growing while the no-time-limit cheat is on.
    FB_Camera::update();
    FB_World::updateTileAnimations();
    FB_EntityGrid::step(FB_Camera::getX(), FB_Camera::getY());
    FB_ParticleSystem::update();
    FB_LevelGoal::updateExitArrow();
    FB_Mouse::setCrosshairCursor();
    FB_StuntScore::update();
    FB_HurtSound::update();
    if (!FB_Cheats::isOn(FB_CHEAT_NO_TIME_LIMIT))
        m_playTime += FB_FrameTimer::frameDelta();
}

void FB_GameEngine::update()
{
    // Escape, completion and failure may each open an overlay, a later one replacing an earlier
    // one: Escape released in the frame the level fails gives the pause menu an enter and a leave
    // and leaves the failed menu open. A frame that opens an overlay does not run the world, and
    // the new overlay gets its first update in that same frame.
    if (!m_activeOverlay) {
        if (FB_EscapeKey::wasReleased())
            openOverlay(m_pauseMenu);
        // Completion first: when both fire, the completion is recorded and the failure shows.
        if (FB_LevelGoal::checkComplete())
            openOverlay(m_completeMenu);
        if (FB_LevelGoal::checkFailed())
            openOverlay(m_failedMenu);
        if (!m_activeOverlay)
            runWorld();
    }
    if (m_activeOverlay) {
        m_activeOverlay->update();
        // A close requested during the overlay's own update takes effect right after it; inside
        // this block the request is cleared either way.
        if (m_closeOverlayRequested && m_activeOverlay) {
            m_activeOverlay->leave();
            m_activeOverlay = nullptr;
        }
        m_closeOverlayRequested = false;
    }
}

void FB_GameEngine::draw()
{
    const double cx = FB_Camera::getX(), cy = FB_Camera::getY();
    // Back to front: world layers, back entities, particles, front tile layers 3-4, front
    // entities, then the HUD; an open overlay is drawn last, over a level that still draws but no
    // longer runs.
    FB_World::drawBackLayers(cx, cy);
    FB_World::drawMidLayers(cx, cy);
    FB_World::drawFrontLayers1And2(cx, cy);
    FB_EntityGrid::drawBack(cx, cy);
    FB_ParticleSystem::draw();
    FB_World::drawFrontLayers3And4(cx, cy);
    FB_EntityGrid::drawFront(cx, cy);
    FB_TorpedoLocks::draw(cx, cy);
    FB_StatusBars::draw();
    FB_GoldCounter::draw();
    FB_ModeHud::draw();
    FB_LevelGoal::drawExitArrow();
    FB_StuntScore::draw();
    FB_Cheats::drawNotice();
    if (m_activeOverlay)
        m_activeOverlay->draw();
}

void FB_GameEngine::requestCloseOverlay() { m_closeOverlayRequested = true; }

std::string FB_GameEngine::getPlayTimeText() const { return formatTime(m_playTime); }

int32_t FB_GameEngine::enemiesDestroyedPercent() const
{
    const int32_t remaining = FB_EntityGrid::countCountedEnemies();
    // Example: 8 counted at load with 2 still in the grid gives (1 - 2/8) * 100 = 75; a total of 0
    // returns 100 before the division.
    if (remaining == 0 || m_enemyTotal == 0)
        return 100;
    return roundToInt((1.0 - static_cast<double>(remaining) / m_enemyTotal) * 100.0);
}

void FB_GameEngine::addScore(int32_t points)
{
    // Example: a score of INT32_MAX - 10 plus 100 is held at INT32_MAX instead of wrapping.
    int64_t sum = static_cast<int64_t>(m_score) + points;
    if (sum > INT32_MAX)
        sum = INT32_MAX;
    if (sum < INT32_MIN)
        sum = INT32_MIN;
    m_score = static_cast<int32_t>(sum);
    int32_t cheer = -1;
    // The cheer depends on this award alone: 501-5000 points LAUGH3, 5001-20000 LAUGH2, 20001 and
    // up LAUGH1; smaller or negative awards, or no player, stay silent.
    if (points >= 20001)
        cheer = FB_SFX_LAUGH1;
    else if (points >= 5001)
        cheer = FB_SFX_LAUGH2;
    else if (points >= 501)
        cheer = FB_SFX_LAUGH3;
    const FB_Entity* player = FB_PlayerRef::getPlayer();
    if (cheer >= 0 && player)
        playSoundAt(cheer, player->getX(), player->getY(), 1.0);
}

void FB_GameEngine::countEnemy()
{
    if (m_enemyTotal < INT32_MAX)
        ++m_enemyTotal;
}

void FB_GameEngine::clearEntities()
{
    FB_EntityGrid::clear();
    m_enemyTotal = 0;
}

void FB_GameEngine::showHelpOnEnter(int32_t helpType)
{
    if (m_helpScreen)
        m_helpScreen->setType(helpType);
    // With no help screen nothing can open, so the flag stays false.
    m_helpOnEnter = m_helpScreen != nullptr;
}

void FB_GameEngine::onEvent(ZEvent*) {}

void FB_GameEngine::onFocusLost()
{
    // An overlay already open, pause included, stays as it is.
    if (!m_activeOverlay)
        openOverlay(m_pauseMenu);
}
