// FB_AISight: looking, remembering and being shot.
#include "FB_AISight.h"

#include "FB_Entity.h"
#include "FB_FrameTimer.h"
#include "FB_GameScreen.h"
#include "FB_LineOfSight.h"
#include "FB_PlayerRef.h"
#include "FB_Utils.h"
#include "FB_World.h"
#include "ZGraphic.h"

namespace {

const int32_t CHEAT_CLOAKED_DOLPHIN = 9;
const int32_t CHEAT_ENEMIES_RUN_AWAY = 12;
const double REACHED_DISTANCE = 50.0;
const double HIT_CHASE_DISTANCE = 200.0;
const double CLOAK_DIVISOR = 6.0;

// A single callback shared by every sight; while it is null, every cheat reads as off.
FB_AISight::CheatQuery g_cheatQuery = nullptr;

bool cheatOn(int32_t cheat) { return g_cheatQuery != nullptr && g_cheatQuery(cheat); }

void square(ZGraphic* g, double x, double y, float r, float gr, float b)
{
    g->fillRect(static_cast<float>(x - 20.0), static_cast<float>(y - 20.0), static_cast<float>(x + 20.0),
                static_cast<float>(y + 20.0), r, gr, b, 1.0f);
}

} // namespace

void FB_AISight::setCheatQuery(CheatQuery query) { g_cheatQuery = query; }

FB_AISight::FB_AISight(FB_Entity* owner, double range, double halfAngle)
    : m_owner(owner), m_range(range), m_halfAngle(halfAngle)
{
}

void FB_AISight::update()
{
    // player is only dereferenced when m_seesPlayer is true, and canSeePlayer() returns false
    // without one.
    const FB_Entity* player = FB_PlayerRef::getPlayer();
    m_seesPlayer = canSeePlayer();
    if (m_seesPlayer) {
        m_tracking = true;
        m_timeSinceSeen = 0.0;
        m_chaseX = player->getX();
        m_chaseY = player->getY();
        m_lastVX = player->getVX();
        m_lastVY = player->getVY();
        m_lastSeenX = m_chaseX;
        m_lastSeenY = m_chaseY;
    } else if (m_tracking) {
        const double dt = FB_FrameTimer::frameDelta();
        m_timeSinceSeen += dt;
        const double oldX = m_chaseX, oldY = m_chaseY;
        if (m_timeSinceSeen < m_memoryTime) {
            m_chaseX += m_lastVX * dt;
            m_chaseY += m_lastVY * dt;
        }
        // The remembered player never swims into rock.
        if (FB_World::isSolidAt(m_chaseX, m_chaseY)) {
            m_chaseX = oldX;
            m_chaseY = oldY;
        }
    }
}

bool FB_AISight::canSeePlayer()
{
    const FB_Entity* player = FB_PlayerRef::getPlayer();
    if (!player)
        return false;
    const double a = angleTo(m_owner->getX(), m_owner->getY(), player->getX(), player->getY());
    const double d = distance(player->getX(), player->getY(), m_owner->getX(), m_owner->getY());
    // With the cloak cheat on, a 2000 px sight reaches about 333 px.
    double r = m_range;
    if (cheatOn(CHEAT_CLOAKED_DOLPHIN))
        r = m_range / CLOAK_DIVISOR;
    // The negated comparison also rejects a NaN distance.
    if (!(d < r))
        return false;
    // Range is tested first, then the view cone, then the line-of-sight query.
    if (!isAngleWithin(a, m_owner->getAngle(), m_halfAngle))
        return false;
    if (!lineOfSightClear(player->getX(), player->getY(), m_owner->getX(), m_owner->getY()))
        return false;
    // Each sighting reopens the approach to the last-seen point for the next time the player is
    // lost.
    m_reachedLastSeen = false;
    return true;
}

void FB_AISight::getChasePoint(double& x, double& y)
{
    if (cheatOn(CHEAT_ENEMIES_RUN_AWAY)) {
        // The chase point is mirrored through the owner. For example, an owner at (100, 0) with a
        // chase point at (150, 0) gets (50, 0).
        x = 2.0 * m_owner->getX() - m_chaseX;
        y = 2.0 * m_owner->getY() - m_chaseY;
        return;
    }
    // After losing the player the owner first heads for where he was last seen. Within 50 px that
    // point counts as reached, and the dead-reckoned point is returned from then on.
    if (!m_seesPlayer && !m_reachedLastSeen) {
        if (distance(m_lastSeenX, m_lastSeenY, m_owner->getX(), m_owner->getY()) <= REACHED_DISTANCE) {
            m_reachedLastSeen = true;
            x = m_chaseX;
            y = m_chaseY;
            return;
        }
        x = m_lastSeenX;
        y = m_lastSeenY;
        return;
    }
    x = m_chaseX;
    y = m_chaseY;
}

void FB_AISight::onHit(double angle)
{
    // While the player is in view, a hit changes nothing.
    if (m_seesPlayer)
        return;
    // The guessed point is 200 px from the owner in the hit's direction. For example, an angle of
    // 90 places it 200 px toward smaller y.
    m_chaseX = m_owner->getX() + HIT_CHASE_DISTANCE * cosDeg(angle);
    m_chaseY = m_owner->getY() - HIT_CHASE_DISTANCE * sinDeg(angle);
    m_lastSeenX = m_chaseX;
    m_lastSeenY = m_chaseY;
    m_reachedLastSeen = false;
    m_tracking = true;
    m_timeSinceSeen = 0.0;
    // A zero velocity keeps dead reckoning from moving the guessed point.
    m_lastVX = m_lastVY = 0.0;
}

void FB_AISight::getLastVelocity(double& vx, double& vy) const
{
    vx = m_lastVX;
    vy = m_lastVY;
}

void FB_AISight::getLastSeenPoint(double& x, double& y) const
{
    x = m_lastSeenX;
    y = m_lastSeenY;
}

void FB_AISight::debugDraw(double camX, double camY)
{
    ZGraphic* g = getPrimitiveGraphic();
    if (!g)
        return;
    // White marks a seen player, red a remembered chase point, and black a sight that never
    // tracked. Green marks the last-seen point.
    if (m_seesPlayer)
        square(g, m_chaseX - camX, m_chaseY - camY, 1, 1, 1);
    else if (m_tracking)
        square(g, m_chaseX - camX, m_chaseY - camY, 1, 0, 0);
    else
        square(g, m_chaseX - camX, m_chaseY - camY, 0, 0, 0);
    square(g, m_lastSeenX - camX, m_lastSeenY - camY, 0, 1, 0);
    if (!m_seesPlayer) {
        double x = 0.0, y = 0.0;
        // This calls the real getChasePoint(), so drawing can mark the last-seen point as reached.
        // The yellow square shows where the owner is heading.
        getChasePoint(x, y);
        square(g, x - camX, y - camY, 1, 1, 0);
    }
}
