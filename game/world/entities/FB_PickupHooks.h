// FB_PickupHooks: what the pickups, ornaments and hoops need from modules above the entities:
// the gold counter, the player's weapons, the dolphin's hoop drawing, the race goals and the
// stunt scoring. The in-game state installs them; without a hook nothing is told.
#pragma once

#include <cstdint>

class FB_Entity;
class FB_HoopHalves;

namespace FB_PickupHooks {

struct Hooks {
    // A gold dolphin was collected (the counter plays its own sound).
    void (*collectGold)() = nullptr;
    // The player's controller takes the weapon for the given seconds.
    void (*grantWeapon)(int32_t weapon, double seconds) = nullptr;
    // The player draws this hoop around itself in its next draw.
    void (*addHoop)(FB_Entity* hoop, FB_HoopHalves* halves) = nullptr;
    // The player swam through a hoop for the first time.
    void (*hoopPassed)() = nullptr;
};

// Replaces every hook at once; a default-built value removes them.
void install(const Hooks& hooks);

void collectGold();
void grantWeapon(int32_t weapon, double seconds);
void addHoop(FB_Entity* hoop, FB_HoopHalves* halves);
void hoopPassed();

} // namespace FB_PickupHooks
