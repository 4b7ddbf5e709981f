// FB_PickupHooks: the installed hooks; an empty one does nothing.
#include "FB_PickupHooks.h"

namespace {

// This starts out default-built with every pointer null, so every forwarder does nothing until
// install is called.
FB_PickupHooks::Hooks g_hooks;

} // namespace

namespace FB_PickupHooks {

// The whole set is copied, so installing a set that has only one hook clears all the others.
void install(const Hooks& hooks) { g_hooks = hooks; }

void collectGold()
{
    // Each forwarder checks only its own pointer, so hooks can be left out one at a time.
    if (g_hooks.collectGold)
        g_hooks.collectGold();
}

void grantWeapon(int32_t weapon, double seconds)
{
    if (g_hooks.grantWeapon)
        g_hooks.grantWeapon(weapon, seconds);
}

void addHoop(FB_Entity* hoop, FB_HoopHalves* halves)
{
    if (g_hooks.addHoop)
        g_hooks.addHoop(hoop, halves);
}

void hoopPassed()
{
    if (g_hooks.hoopPassed)
        g_hooks.hoopPassed();
}

} // namespace FB_PickupHooks
