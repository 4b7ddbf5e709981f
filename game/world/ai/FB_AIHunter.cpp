// FB_AIHunter: patrol, search, the state choice and moving.
#include "FB_AIHunter.h"

#include <cmath>

#include "FB_AISight.h"
#include "FB_EnemyEntity.h"
#include "FB_GameScreen.h"
#include "FB_PlayerRef.h"
#include "FB_Utils.h"
#include "FB_Wander.h"
#include "ZGraphic.h"

namespace {

// Seconds since the player was last seen during which act() keeps choosing the chase; from then on
// it searches.
const double CHASE_MEMORY = 3.0;
const double FACING_TOLERANCE = 15.0;
const double DEFAULT_PATH_HALF = 100.0;
const double NO_PATH = 0.1;

} // namespace

FB_AIHunter::FB_AIHunter(FB_EnemyEntity* owner, const FB_HunterTraits& traits, double p1x, double p1y, double p2x,
                         double p2y)
    : FB_AI(owner), body(owner), sight(new FB_AISight(owner, traits.sightRange, traits.sightHalfAngle)),
      drift(new FB_Wander(traits.drift)), thrust(traits.thrust), torque(traits.torque),
      halvedOutsideChase(traits.halvedOutsideChase), path1X(p1x), path1Y(p1y), path2X(p2x), path2Y(p2y)
{
    // Each of the four values must be within 0.1 of zero. For example, an owner at (400, 300) gets
    // a path from (300, 300) to (500, 300).
    if (std::fabs(p1x) < NO_PATH && std::fabs(p1y) < NO_PATH && std::fabs(p2x) < NO_PATH && std::fabs(p2y) < NO_PATH) {
        path1X = owner->getX() - DEFAULT_PATH_HALF;
        path1Y = owner->getY();
        path2X = owner->getX() + DEFAULT_PATH_HALF;
        path2Y = owner->getY();
    }
}

FB_AIHunter::~FB_AIHunter()
{
    delete drift;
    delete sight;
}

void FB_AIHunter::getPathPoint(int32_t index, double& x, double& y) const
{
    // Index 1 selects point 1; any other index selects point 2.
    x = index == 1 ? path1X : path2X;
    y = index == 1 ? path1Y : path2Y;
}

void FB_AIHunter::act()
{
    // Tracking is checked first because a sight that never tracked has no meaningful time since
    // seen.
    if (!sight->isTracking()) {
        state = FB_HUNTER_PATROL;
        patrol();
    } else if (sight->getTimeSinceSeen() < CHASE_MEMORY) {
        state = FB_HUNTER_CHASE;
        chase();
    } else {
        state = FB_HUNTER_SEARCH;
        searchStep();
    }
}

void FB_AIHunter::patrol()
{
    double tx, ty;
    getPathPoint(pathIndex, tx, ty);
    moveTo(tx, ty);
    // The point switches only after this frame's move, once the centre is within 100 px, so the
    // hunter swings back and forth between the two points.
    if (distance(tx, ty, body->getX(), body->getY()) < arriveDistance)
        pathIndex = pathIndex == 1 ? 2 : 1;
}

void FB_AIHunter::searchStep()
{
    double tx, ty;
    // In a frame spent drawing a candidate nothing moves, and afterMove() is not called.
    if (search.update(body, tx, ty))
        moveTo(tx, ty);
}

void FB_AIHunter::moveTo(double x, double y)
{
    body->turnToward(body->steerToward(x, y), torque);
    if (body->isInWater() && !body->isTurnPlaying()) {
        // act() sets state before the state runs, so only a chase moves at full strength. For
        // example, a patrolling hunter with thrust 1000 pushes with 500.
        const double k = halvedOutsideChase && state != FB_HUNTER_CHASE ? 0.5 : 1.0;
        body->addForceAtAngle(body->getAngle(), thrust * k);
        // Both drift values push along x: the drift never moves a hunter vertically.
        body->addForceX(drift->getX() * k);
        body->addForceX(drift->getY() * k);
    }
    afterMove();
}

bool FB_AIHunter::facingPlayer() const
{
    const FB_Entity* player = FB_PlayerRef::getPlayer();
    if (!player)
        return false;
    const double to = angleTo(body->getX(), body->getY(), player->getX(), player->getY());
    // Uses the player's true position rather than the sight's chase point, and fails during a
    // turn-around even when the angle matches.
    return std::fabs(angleDiff(body->getAngle(), to)) < FACING_TOLERANCE && !body->isTurnPlaying();
}

void FB_AIHunter::onHit(double angle) { sight->onHit(angle); }

void FB_AIHunter::debugDraw(double camX, double camY)
{
    sight->debugDraw(camX, camY);
    ZGraphic* g = getPrimitiveGraphic();
    if (!g)
        return;
    g->drawLine(static_cast<float>(body->getX() - camX), static_cast<float>(body->getY() - camY),
                static_cast<float>(search.getX() - camX), static_cast<float>(search.getY() - camY), 1, 0, 0, 1);
}

// For example, with nearDistance 225: a seen player whose chase point is 300 px away is
// approached; at 200 px the hunter backs off. Unseen, it always approaches and never fires.
void FB_AIHunter::chaseKeepingAway(double nearDistance)
{
    double px, py;
    sight->getChasePoint(px, py);
    if (!sight->seesPlayer()) {
        moveTo(px, py);
        return;
    }
    if (distance(body->getX(), body->getY(), px, py) > nearDistance) {
        moveTo(px, py);
        fireIfFacing();
        return;
    }
    // It keeps turning toward the point while the push goes the opposite way, so it reverses
    // without losing its aim.
    double toward = angleTo(body->getX(), body->getY(), px, py);
    wrapAngle(toward);
    double away = toward + 180.0;
    wrapAngle(away);
    body->turnToward(toward, torque);
    // Full thrust backwards, without drift, even during a turn-around.
    if (body->isInWater())
        body->addForceAtAngle(away, thrust);
    fireIfFacing();
    // Only the back-off branch calls afterBackOff(); the approach goes through moveTo(), which
    // calls afterMove().
    afterBackOff();
}
