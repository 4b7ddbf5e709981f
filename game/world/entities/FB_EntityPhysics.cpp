// FB_Entity physics: drag along and across the facing, gravity in air and the entity's own
// weight in water, semi-implicit Euler integration with the speed limits, and the splash when
// the centre crosses the water surface. A handful of floating-point operations per entity and
// frame; nothing here allocates.
#include "FB_Entity.h"

#include <cmath>

#include "FB_ParticleSystem.h"
#include "FB_SoundFX.h"
#include "FB_Utils.h"
#include "FB_World.h"

namespace {

const double MAX_SPEED = 2000.0;        // px/s, each velocity component
const double MAX_SPIN = 1000.0;         // degrees/s

} // namespace

double FB_Entity::limitSpeed(double v)
{
    clampDouble(v, -MAX_SPEED, MAX_SPEED);
    return v;
}

void FB_Entity::applyDrag()
{
    const double speed = std::sqrt(vx * vx + vy * vy);
    double heading = atan2Deg(-vy, vx);
    wrapAngle(heading);
    // 0 when moving along the facing line (either way), 90 when moving sideways.
    double d = std::fabs(angleDiff(heading, angle));
    if (d > 90.0)
        d = std::fabs(d - 180.0);
    const double k = (1.0 - d / 90.0) * dragAlong + (d / 90.0) * dragAcross;
    const bool inAir = medium == FB_SUBSTANCE_AIR;
    const double c = inAir ? FB_World::getAirDrag() : FB_World::getWaterDrag();
    double drag = k * c * speed * speed;
    if (inAir)
        drag *= airDragFactor;
    if (speed != 0.0) {
        forceX -= drag * vx / speed;
        forceY -= drag * vy / speed;
    }
    double spinDrag = c * angularDrag * angularVelocity * angularVelocity;
    if (inAir)
        spinDrag *= airDragFactor;
    if (angularVelocity > 0.0)
        torque -= spinDrag;
    else
        torque += spinDrag;
}

void FB_Entity::applyGravity()
{
    // Gravity does not reach under water; there the entity's own weight (negative: it floats).
    if (medium == FB_SUBSTANCE_AIR)
        forceY += mass * FB_World::getGravity();
    else
        forceY += mass * waterWeight;
}

void FB_Entity::integrate(double dt)
{
    if (dynamic) {
        ax = forceX / mass;
        ay = forceY / mass;
        vx += ax * dt;
        vy += ay * dt;
        angularAcceleration = torque / inertia;
        angularVelocity += angularAcceleration * dt;
        clampDouble(vx, -MAX_SPEED, MAX_SPEED);
        clampDouble(vy, -MAX_SPEED, MAX_SPEED);
        clampDouble(angularVelocity, -MAX_SPIN, MAX_SPIN);
    }
    left += vx * dt;
    top += vy * dt;
    placeFromCorner();
    angle += angularVelocity * dt;
    wrapAngle(angle);
    syncCircles();
}

void FB_Entity::splash()
{
    double sx = x, sy = y;
    FB_World::findSurface(x, y, sx, sy);
    FB_ParticleSystem::splash(sx, sy, vx, vy, boundingRadius);
    playSplashSound(sx, sy, vx, vy, boundingRadius);
}
