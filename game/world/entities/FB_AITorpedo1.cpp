// FB_AITorpedo1: lead the target, then thrust.
#include "FB_AITorpedo1.h"

#include <cmath>

#include "FB_Entity.h"
#include "FB_Utils.h"

void FB_AITorpedo1::think()
{
    if (target) {
        // The speed has a floor of 400, so a torpedo at rest still computes an intercept as if it
        // moved at 400.
        double speed = std::sqrt(owner->getVX() * owner->getVX() + owner->getVY() * owner->getVY());
        if (speed < 400.0)
            speed = 400.0;
        const double aim = interceptAngle(target->getX(), target->getY(), target->getVX(), target->getVY(),
                                          owner->getX(), owner->getY(), speed);
        owner->turnTowardAtRate(owner->steerAngle(aim), 400.0);
    }
    // Half thrust in the air, 500 against 1000.
    const double thrust = owner->isInAir() ? 500.0 : 1000.0;
    owner->addForceX(cosDeg(owner->getAngle()) * thrust);
    owner->addForceY(-sinDeg(owner->getAngle()) * thrust);
}
