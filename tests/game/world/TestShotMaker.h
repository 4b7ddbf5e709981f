// Stands in for the entity factory, which sits above the libraries these tests link: the ten
// kinds of entity made during play, made directly, each request's type recorded. The fixtures
// install it; a test of the real game installs the factory instead.
#pragma once

#include <cstdint>
#include <vector>

#include "FB_EntityBomb.h"
#include "FB_EntityBullet.h"
#include "FB_EntityEvilLaser1.h"
#include "FB_EntityLaser1.h"
#include "FB_EntityLaser2.h"
#include "FB_EntityLaserSword.h"
#include "FB_EntityMaker.h"
#include "FB_EntityMissile1.h"
#include "FB_EntityPowerLaser.h"
#include "FB_EntityTorpedo1.h"
#include "FB_EntityTurretLaser.h"

namespace testshots {

// The type of every request, in order.
inline std::vector<int32_t>& requested()
{
    static std::vector<int32_t> types;
    return types;
}

inline FB_Entity* make(int32_t type, int32_t x, int32_t y, int32_t var1, int32_t, int32_t, double vx, double vy,
                       double angle, int32_t, int32_t, int32_t, int32_t, int32_t)
{
    requested().push_back(type);
    switch (type) {
    case FB_TYPE_LASER1: return new FB_EntityLaser1(x, y, vx, vy, angle);
    case FB_TYPE_LASER2: return new FB_EntityLaser2(x, y, vx, vy, angle, var1);
    case FB_TYPE_MISSILE1: return new FB_EntityMissile1(x, y, vx, vy, angle);
    case FB_TYPE_TURRET_LASER: return new FB_EntityTurretLaser(x, y, vx, vy, angle);
    case FB_TYPE_BOMB: return new FB_EntityBomb(x, y, vx, vy, angle);
    case FB_TYPE_EVIL_LASER1: return new FB_EntityEvilLaser1(x, y, vx, vy, angle);
    case FB_TYPE_TORPEDO1: return new FB_EntityTorpedo1(x, y, vx, vy, angle);
    case FB_TYPE_LASER_SWORD: return new FB_EntityLaserSword(x, y, vx, vy, angle);
    case FB_TYPE_BULLET: return new FB_EntityBullet(x, y, vx, vy, angle);
    case FB_TYPE_POWER_LASER: return new FB_EntityPowerLaser(x, y, vx, vy, angle);
    default: return nullptr;
    }
}

inline void install()
{
    requested().clear();
    FB_EntityMaker::install(make);
}

} // namespace testshots
