// FB_PickupMakers: one line per class, and the powerup's kind check.
#include "FB_PickupMakers.h"

#include "FB_EntityGoldFish.h"
#include "FB_EntityHoop.h"
#include "FB_EntityOrnament.h"
#include "FB_EntityPowerup.h"
#include "ZLog.h"

namespace FB_PickupMakers {

typedef FB_EntityFactory::Args Args;

// Reads only position, so the motion the factory zeroes for this type never reaches the class.
FB_Entity* makeGoldFish(const Args& a) { return new FB_EntityGoldFish(a.x, a.y); }

FB_Entity* makePowerup(const Args& a)
{
    // A refused kind makes the factory's create return null as well.
    if (!FB_EntityPowerup::isValidKind(a.var1)) {
        ZLog::write("Powerup: kind %d at %d,%d is not 0-3, refused, ERROR", a.var1, a.x, a.y);
        return nullptr;
    }
    return new FB_EntityPowerup(a.x, a.y, a.vx, a.vy, a.angle, a.var1, a.var2);
}

// The ornament takes var1; the hoop takes no placement variables.
FB_Entity* makeOrnament(const Args& a) { return new FB_EntityOrnament(a.x, a.y, a.vx, a.vy, a.angle, a.var1); }
FB_Entity* makeHoop(const Args& a) { return new FB_EntityHoop(a.x, a.y, a.vx, a.vy, a.angle); }

} // namespace FB_PickupMakers
