// FB_EnemyShots: making the enemies' shots through the entity maker.
#include "FB_EnemyShots.h"

#include "FB_Entity.h"
#include "FB_EntityGrid.h"
#include "FB_EntityMaker.h"
#include "FB_Utils.h"

namespace {

// Every enumerator has a case; -1 is returned only for a value outside the enum.
int32_t typeOf(FB_EnemyShot shot)
{
    switch (shot) {
    case FB_SHOT_MISSILE:
        return FB_TYPE_MISSILE1;
    case FB_SHOT_TURRET_LASER:
        return FB_TYPE_TURRET_LASER;
    case FB_SHOT_BOMB:
        return FB_TYPE_BOMB;
    case FB_SHOT_EVIL_LASER:
        return FB_TYPE_EVIL_LASER1;
    }
    return -1;
}

} // namespace

namespace FB_EnemyShots {

FB_Entity* fire(FB_EnemyShot shot, double x, double y, double vx, double vy, double angle)
{
    // The position is truncated to whole pixels, so 12.9 becomes 12 and -3.7 becomes -3; the
    // velocity and angle pass through as given.
    FB_Entity* entity = FB_EntityMaker::make(typeOf(shot), truncateToInt32(x), truncateToInt32(y), vx, vy, angle);
    // A null from the maker is returned as is. Only a shot the grid refuses is deleted here,
    // because the grid takes ownership only of what it accepts.
    if (entity && !FB_EntityGrid::addPending(entity)) {
        delete entity;
        return nullptr;
    }
    return entity;
}

} // namespace FB_EnemyShots
