// FB_PlayerRemovals: one listener for the base removal hook, one for the torpedo's.
#include "FB_PlayerRemovals.h"

#include "FB_AIDolphinManual.h"
#include "FB_EntityDolphin.h"
#include "FB_EntityTorpedo1.h"
#include "FB_TorpedoLocks.h"

namespace {

void torpedoLeft(FB_EntityTorpedo1* torpedo) { FB_TorpedoLocks::removeTorpedo(torpedo); }

} // namespace

namespace FB_PlayerRemovals {

void connect()
{
    FB_Entity::setRemovalListener(entityLeft);
    FB_EntityTorpedo1::setLockRelease(torpedoLeft);
}

void entityLeft(FB_Entity* entity)
{
    FB_TorpedoLocks::removeTarget(entity);
    if (FB_EntityDolphin* dolphin = FB_EntityDolphin::getPlayerDolphin()) {
        dolphin->forgetHoop(entity);
        dolphin->getManual()->forgetSword(entity);
    }
}

} // namespace FB_PlayerRemovals
