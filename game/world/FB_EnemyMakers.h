// FB_EnemyMakers: the entity factory's makers of the ten enemies. Each makes the body, gives it
// its controller with the placement variables it reads, then the enemy cheats. They sit here,
// above the entities and the AI, because a body's controller lives above the body's library.
#pragma once

#include "FB_EntityFactory.h"

namespace FB_EnemyMakers {

FB_Entity* makeLaserFish(const FB_EntityFactory::Args& a);
FB_Entity* makeTurret(const FB_EntityFactory::Args& a);
FB_Entity* makeMine(const FB_EntityFactory::Args& a);
FB_Entity* makeAutoGun(const FB_EntityFactory::Args& a);
FB_Entity* makeBird(const FB_EntityFactory::Args& a);
FB_Entity* makeEel(const FB_EntityFactory::Args& a);
FB_Entity* makeTntTurtle(const FB_EntityFactory::Args& a);
FB_Entity* makeEvilDolphin(const FB_EntityFactory::Args& a);
FB_Entity* makeRoboShark(const FB_EntityFactory::Args& a);
FB_Entity* makeDrone(const FB_EntityFactory::Args& a);

} // namespace FB_EnemyMakers
