// FB_EntityFactory: one maker per type number, from the player, enemy, projectile and pickup
// modules.
#include "FB_EntityFactory.h"

#include "FB_CameraTarget.h"
#include "FB_EnemyMakers.h"
#include "FB_EntityTypes.h"
#include "FB_PickupMakers.h"
#include "FB_PlayerMakers.h"
#include "FB_PlayerRef.h"

namespace {

// Indexed by type number.
using namespace FB_PlayerMakers;
using namespace FB_EnemyMakers;
using namespace FB_PickupMakers;
// Position in this array is the type number, so the order must follow the type numbering: slot 0
// is the dolphin and slot 5 the gold dolphin, which the two constants below rely on; any slot past
// the listed entries up to FB_ENTITY_TYPE_COUNT is zero-initialized, that is null.
const FB_EntityFactory::Maker MAKERS[FB_ENTITY_TYPE_COUNT] = {
    makeDolphin, makeLaser1, makeLaser2, makeLaserFish, makeMissile1, makeGoldFish, makeTurret, makeTurretLaser,
    makeMine, makeAutoGun, makeBird, makeBomb, makeEel, makeTntTurtle, makeEvilDolphin, makeEvilLaser1,
    makeRoboShark, makeDrone, makeOrnament, makeTorpedo1, makeLaserSword, makeBullet, makePowerup, makePowerLaser,
    makeHoop,
};

const int32_t TYPE_DOLPHIN = 0;
// The gold dolphin rests where it is placed, whatever the placement's motion says.
const int32_t TYPE_GOLD_FISH = 5;

} // namespace

namespace FB_EntityFactory {

Maker getMaker(int32_t type)
{
    // A negative type, or one at FB_ENTITY_TYPE_COUNT or above, returns null before the array is
    // indexed.
    return type >= 0 && type < FB_ENTITY_TYPE_COUNT ? MAKERS[type] : nullptr;
}

FB_Entity* create(int32_t type, int32_t x, int32_t y, int32_t var1, int32_t var2, int32_t var3, double vx,
                  double vy, double angle, int32_t var4, int32_t, int32_t, int32_t, int32_t)
{
    const Maker maker = getMaker(type);
    if (!maker)
        return nullptr;
    Args args{x, y, var1, var2, var3, vx, vy, angle, var4};
    // The motion is cleared after the arguments are packed, so the gold dolphin's maker sees zeros
    // whatever the placement held.
    if (type == TYPE_GOLD_FISH)
        args.vx = args.vy = args.angle = 0;
    FB_Entity* entity = maker(args);
    // Only a dolphin that was actually made is registered, first as the player and then as the
    // camera's target.
    if (entity && type == TYPE_DOLPHIN) {
        FB_PlayerRef::setPlayer(entity);
        FB_Camera::setTarget(entity);
    }
    return entity;
}

const char* getTypeName(int32_t type) { return FB_EntityTypes::getTypeName(type); }
const char* getVarLabel(int32_t type, int32_t index) { return FB_EntityTypes::getVarLabel(type, index); }

} // namespace FB_EntityFactory
