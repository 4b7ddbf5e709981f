// FB_EnemyShots: making the enemies' shots.
#include "FB_EnemyShots.h"

#include "FB_EntityBomb.h"
#include "FB_EntityEvilLaser1.h"
#include "FB_EntityGrid.h"
#include "FB_EntityMissile1.h"
#include "FB_EntityTurretLaser.h"
#include "FB_Utils.h"

namespace FB_EnemyShots {

FB_Entity* fire(FB_EnemyShot shot, double x, double y, double vx, double vy, double angle)
{
    // Made at whole pixels, as the factory makes every entity.
    const double sx = truncateToInt32(x), sy = truncateToInt32(y);
    FB_Entity* entity = nullptr;
    switch (shot) {
    case FB_SHOT_MISSILE:
        entity = new FB_EntityMissile1(sx, sy, vx, vy, angle);
        break;
    case FB_SHOT_TURRET_LASER:
        entity = new FB_EntityTurretLaser(sx, sy, vx, vy, angle);
        break;
    case FB_SHOT_BOMB:
        entity = new FB_EntityBomb(sx, sy, vx, vy, angle);
        break;
    case FB_SHOT_EVIL_LASER:
        entity = new FB_EntityEvilLaser1(sx, sy, vx, vy, angle);
        break;
    }
    if (entity && !FB_EntityGrid::addPending(entity)) {
        delete entity;
        return nullptr;
    }
    return entity;
}

} // namespace FB_EnemyShots
