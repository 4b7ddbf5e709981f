// FB_PickupMakers: the entity factory's makers of the gold dolphin, the powerup, the ornament and
// the hoop. Each reads only the constructor arguments its class uses.
#pragma once

#include "FB_EntityFactory.h"

namespace FB_PickupMakers {

FB_Entity* makeGoldFish(const FB_EntityFactory::Args& a);
// Null, with one log line, for a kind outside 0-3: such a powerup would grant nothing.
FB_Entity* makePowerup(const FB_EntityFactory::Args& a);
FB_Entity* makeOrnament(const FB_EntityFactory::Args& a);
FB_Entity* makeHoop(const FB_EntityFactory::Args& a);

} // namespace FB_PickupMakers
