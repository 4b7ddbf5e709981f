// FB_AIDrone: the timed shot, the square and the bobbing push.
#include "FB_AIDrone.h"

#include "FB_AIAutoGun.h"
#include "FB_EnemyEntity.h"
#include "FB_FrameTimer.h"
#include "FB_ParticleSystem.h"
#include "FB_Utils.h"

namespace {

const double DEFAULT_TRAVEL = 25.0;
const double DEFAULT_INTERVAL = 0.75;
const double PUSH = 600.0;
const double EXHAUST_SPREAD = 40.0;

} // namespace

// Values of at most 1 fall back to the defaults. For example, travel 0 gives 25, so the box spans
// 50 units around the start centre.
FB_AIDrone::FB_AIDrone(FB_EnemyEntity* owner, double travel, double interval)
    : FB_AI(owner), body(owner), fireInterval(interval <= 1.0 ? DEFAULT_INTERVAL : interval)
{
    const double d = travel <= 1.0 ? DEFAULT_TRAVEL : travel;
    minX = owner->getX() - d;
    maxX = owner->getX() + d;
    minY = owner->getY() - d;
    maxY = owner->getY() + d;
}

void FB_AIDrone::getBox(double& x0, double& x1, double& y0, double& y1) const
{
    x0 = minX;
    x1 = maxX;
    y0 = minY;
    y1 = maxY;
}

void FB_AIDrone::think()
{
    const double dt = FB_FrameTimer::frameDelta();
    fireTimer += dt;
    if (fireTimer > fireInterval) {
        FB_fireAlongAngle(body, shotSpeed);
        fireTimer = 0.0;
    }
    const double x = body->getX(), y = body->getY();
    // direction flips only on the frame the drone leaves its box. Tracking outside stops it
    // flipping again on every frame while it is still out.
    if (x < minX || x > maxX || y < minY || y > maxY) {
        if (!outside)
            direction = 1 - direction;
        outside = true;
    } else {
        outside = false;
    }
    // up and down are the two directions perpendicular to the facing, wrapped back into the angle
    // range.
    double up = body->getAngle() + 90.0;
    double down = body->getAngle() - 90.0;
    wrapAngle(up);
    wrapAngle(down);
    double h1x, h1y, h2x, h2y;
    body->getHotspotPosition(1, h1x, h1y);
    body->getHotspotPosition(2, h2x, h2y);
    // For a mirrored sprite, hotspots 1 and 2 trade places, so the exhaust uses the other hotspot.
    if (body->isMirrored()) {
        const double tx = h1x, ty = h1y;
        h1x = h2x;
        h1y = h2y;
        h2x = tx;
        h2y = ty;
    }
    exhaustTimer += dt;
    // The exhaust puffs at most once per 0.1 s, while the push is applied on every frame.
    const bool puff = exhaustTimer >= exhaustInterval;
    if (puff)
        exhaustTimer = 0.0;
    // Direction 1 pushes toward up, with the exhaust from hotspot 2 pointing down. Direction 0 is
    // the mirror case.
    if (direction == 1) {
        body->addForceAtAngle(up, PUSH);
        if (puff)
            FB_ParticleSystem::droneExhaust(h2x, h2y, body->getVX(), body->getVY(), down, EXHAUST_SPREAD);
    } else {
        body->addForceAtAngle(down, PUSH);
        if (puff)
            FB_ParticleSystem::droneExhaust(h1x, h1y, body->getVX(), body->getVY(), up, EXHAUST_SPREAD);
    }
}
