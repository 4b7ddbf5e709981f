// FB_AIMine: near or far.
#include "FB_AIMine.h"

#include "FB_Entity.h"
#include "FB_PlayerRef.h"
#include "FB_Utils.h"

FB_AIMine::FB_AIMine(FB_Entity* owner, int32_t armoredValue) : FB_AI(owner), armored(armoredValue) {}

void FB_AIMine::think()
{
    const FB_Entity* player = FB_PlayerRef::getPlayer();
    // Without a player, near is false. The distance test is strict: at exactly 250 px the mine is
    // far.
    near = player && distance(player->getX(), player->getY(), owner->getX(), owner->getY()) < nearDistance;
    // Armored mines use animations 0 (far) and 1 (near); the others use 2 (far) and 3 (near).
    if (armored != 0)
        owner->playAnimation(near ? 1 : 0);
    else
        owner->playAnimation(near ? 3 : 2);
}
