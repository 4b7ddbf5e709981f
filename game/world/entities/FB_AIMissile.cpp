// FB_AIMissile: steer inside the forward cone, then thrust.
#include "FB_AIMissile.h"

#include "FB_Entity.h"
#include "FB_PlayerRef.h"
#include "FB_Utils.h"

void FB_AIMissile::think()
{
    const FB_Entity* player = FB_PlayerRef::getPlayer();
    // Without a player the missile only thrusts and never turns.
    if (player) {
        const double a = angleTo(owner->getX(), owner->getY(), player->getX(), player->getY());
        const double d = distance(player->getX(), player->getY(), owner->getX(), owner->getY());
        // Both tests are strict, so a player at exactly 800 px or at exactly 45 degrees off the
        // facing is ignored. The sign of the angle difference is dropped.
        if (d < range && absDouble(angleDiff(owner->getAngle(), a)) < halfAngle)
            owner->turnToward(a, 1000.0);
    }
    const double thrust = owner->isInAir() ? 250.0 : 1000.0;
    owner->addForceX(cosDeg(owner->getAngle()) * thrust);
    // The y force is negated, so a facing of 90 degrees pushes toward negative y.
    owner->addForceY(-sinDeg(owner->getAngle()) * thrust);
}
