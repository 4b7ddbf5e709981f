// FB_PlayerMakers: the entity factory's makers of the player's dolphin, every projectile and the
// laser sword. Each reads only the constructor arguments its class uses.
#pragma once

#include "FB_EntityFactory.h"

namespace FB_PlayerMakers {

FB_Entity* makeDolphin(const FB_EntityFactory::Args& a);
FB_Entity* makeLaser1(const FB_EntityFactory::Args& a);
FB_Entity* makeLaser2(const FB_EntityFactory::Args& a);
FB_Entity* makeMissile1(const FB_EntityFactory::Args& a);
FB_Entity* makeTurretLaser(const FB_EntityFactory::Args& a);
FB_Entity* makeBomb(const FB_EntityFactory::Args& a);
FB_Entity* makeEvilLaser1(const FB_EntityFactory::Args& a);
FB_Entity* makeTorpedo1(const FB_EntityFactory::Args& a);
FB_Entity* makeLaserSword(const FB_EntityFactory::Args& a);
FB_Entity* makeBullet(const FB_EntityFactory::Args& a);
FB_Entity* makePowerLaser(const FB_EntityFactory::Args& a);

} // namespace FB_PlayerMakers
