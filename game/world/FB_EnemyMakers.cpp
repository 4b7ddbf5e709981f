// FB_EnemyMakers: body, controller, cheats.
#include "FB_EnemyMakers.h"

#include "FB_AIAutoGun.h"
#include "FB_AIBird.h"
#include "FB_AIDrone.h"
#include "FB_AIEel.h"
#include "FB_AIEvilDolphin.h"
#include "FB_AILaserFish.h"
#include "FB_AIMine.h"
#include "FB_AIRoboShark.h"
#include "FB_AITntTurtle.h"
#include "FB_AITurret.h"
#include "FB_Cheats.h"
#include "FB_EntityAutoGun.h"
#include "FB_EntityBird.h"
#include "FB_EntityDrone.h"
#include "FB_EntityEel.h"
#include "FB_EntityEvilDolphin.h"
#include "FB_EntityLaserFish.h"
#include "FB_EntityMine.h"
#include "FB_EntityRoboShark.h"
#include "FB_EntityTntTurtle.h"
#include "FB_EntityTurret.h"

namespace {

// Shared tail of every enemy maker: the controller is attached first, then the four enemy cheat
// flags are read once, at this moment, and handed to the body together; the body goes back as its
// FB_Entity base, the type the factory table expects.
FB_Entity* finish(FB_EnemyEntity* e, FB_AI* controller)
{
    e->setController(controller);
    FB_EnemyCheats cheats;
    cheats.mini = FB_Cheats::isOn(FB_CHEAT_MINI_ENEMIES);
    cheats.big = FB_Cheats::isOn(FB_CHEAT_BIG_ENEMIES);
    cheats.invincible = FB_Cheats::isOn(FB_CHEAT_INVINCIBLE_ENEMIES);
    cheats.cloaked = FB_Cheats::isOn(FB_CHEAT_CLOAKED_ENEMIES);
    e->applyCheats(cheats);
    return e;
}

} // namespace

namespace FB_EnemyMakers {

FB_Entity* makeLaserFish(const FB_EntityFactory::Args& a)
{
    FB_EntityLaserFish* e = new FB_EntityLaserFish(a.x, a.y, a.vx, a.vy, a.angle);
    // The laser fish's controller gets all four placement variables; the body itself takes only
    // position, motion and angle.
    return finish(e, new FB_AILaserFish(e, a.var1, a.var2, a.var3, a.var4));
}

FB_Entity* makeTurret(const FB_EntityFactory::Args& a)
{
    FB_EntityTurret* e = new FB_EntityTurret(a.x, a.y, a.vx, a.vy, a.angle);
    // Turret, auto gun and eel pass no placement variables to either the body or the controller,
    // so those values are not read here.
    return finish(e, new FB_AITurret(e));
}

FB_Entity* makeMine(const FB_EntityFactory::Args& a)
{
    // var1 is used twice: the body gets it as a flag (nonzero or not) and the controller gets the
    // raw number, so a var1 of 3 gives the body true and the controller 3.
    FB_EntityMine* e = new FB_EntityMine(a.x, a.y, a.vx, a.vy, a.angle, a.var1 != 0);
    return finish(e, new FB_AIMine(e, a.var1));
}

FB_Entity* makeAutoGun(const FB_EntityFactory::Args& a)
{
    FB_EntityAutoGun* e = new FB_EntityAutoGun(a.x, a.y, a.vx, a.vy, a.angle);
    return finish(e, new FB_AIAutoGun(e));
}

FB_Entity* makeBird(const FB_EntityFactory::Args& a)
{
    FB_EntityBird* e = new FB_EntityBird(a.x, a.y, a.vx, a.vy, a.angle);
    // The bird's controller takes only var1.
    return finish(e, new FB_AIBird(e, a.var1));
}

FB_Entity* makeEel(const FB_EntityFactory::Args& a)
{
    FB_EntityEel* e = new FB_EntityEel(a.x, a.y, a.vx, a.vy, a.angle);
    return finish(e, new FB_AIEel(e));
}

FB_Entity* makeTntTurtle(const FB_EntityFactory::Args& a)
{
    FB_EntityTntTurtle* e = new FB_EntityTntTurtle(a.x, a.y, a.vx, a.vy, a.angle);
    return finish(e, new FB_AITntTurtle(e, a.var1, a.var2, a.var3, a.var4));
}

FB_Entity* makeEvilDolphin(const FB_EntityFactory::Args& a)
{
    FB_EntityEvilDolphin* e = new FB_EntityEvilDolphin(a.x, a.y, a.vx, a.vy, a.angle);
    return finish(e, new FB_AIEvilDolphin(e, a.var1, a.var2, a.var3, a.var4));
}

FB_Entity* makeRoboShark(const FB_EntityFactory::Args& a)
{
    FB_EntityRoboShark* e = new FB_EntityRoboShark(a.x, a.y, a.vx, a.vy, a.angle);
    // The order differs from the placement's: var2, turned into a flag, comes before var1 in the
    // controller's arguments.
    return finish(e, new FB_AIRoboShark(e, a.var2 != 0, a.var1));
}

FB_Entity* makeDrone(const FB_EntityFactory::Args& a)
{
    FB_EntityDrone* e = new FB_EntityDrone(a.x, a.y, a.vx, a.vy, a.angle);
    // The drone passes var1 and var2; var3 and var4 are not read.
    return finish(e, new FB_AIDrone(e, a.var1, a.var2));
}

} // namespace FB_EnemyMakers
