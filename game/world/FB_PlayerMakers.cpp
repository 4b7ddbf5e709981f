// FB_PlayerMakers: one line per class.
#include "FB_PlayerMakers.h"

#include "FB_EntityBomb.h"
#include "FB_EntityBullet.h"
#include "FB_EntityDolphin.h"
#include "FB_EntityEvilLaser1.h"
#include "FB_EntityLaser1.h"
#include "FB_EntityLaser2.h"
#include "FB_EntityLaserSword.h"
#include "FB_EntityMissile1.h"
#include "FB_EntityPowerLaser.h"
#include "FB_EntityTorpedo1.h"
#include "FB_EntityTurretLaser.h"

namespace FB_PlayerMakers {

// Short name for the factory's argument pack, used by every maker below.
typedef FB_EntityFactory::Args Args;

// Each maker here passes position, motion and angle; the factory makes the dolphin the player and
// the camera's target after this returns.
FB_Entity* makeDolphin(const Args& a) { return new FB_EntityDolphin(a.x, a.y, a.vx, a.vy, a.angle); }
FB_Entity* makeLaser1(const Args& a) { return new FB_EntityLaser1(a.x, a.y, a.vx, a.vy, a.angle); }
// The only maker in this file that passes a placement variable, var1, to its class.
FB_Entity* makeLaser2(const Args& a) { return new FB_EntityLaser2(a.x, a.y, a.vx, a.vy, a.angle, a.var1); }
FB_Entity* makeMissile1(const Args& a) { return new FB_EntityMissile1(a.x, a.y, a.vx, a.vy, a.angle); }
FB_Entity* makeTurretLaser(const Args& a) { return new FB_EntityTurretLaser(a.x, a.y, a.vx, a.vy, a.angle); }
FB_Entity* makeBomb(const Args& a) { return new FB_EntityBomb(a.x, a.y, a.vx, a.vy, a.angle); }
FB_Entity* makeEvilLaser1(const Args& a) { return new FB_EntityEvilLaser1(a.x, a.y, a.vx, a.vy, a.angle); }
FB_Entity* makeTorpedo1(const Args& a) { return new FB_EntityTorpedo1(a.x, a.y, a.vx, a.vy, a.angle); }
FB_Entity* makeLaserSword(const Args& a) { return new FB_EntityLaserSword(a.x, a.y, a.vx, a.vy, a.angle); }
FB_Entity* makeBullet(const Args& a) { return new FB_EntityBullet(a.x, a.y, a.vx, a.vy, a.angle); }
// No maker in this file attaches a controller or applies cheats, unlike the enemy makers.
FB_Entity* makePowerLaser(const Args& a) { return new FB_EntityPowerLaser(a.x, a.y, a.vx, a.vy, a.angle); }

} // namespace FB_PlayerMakers
