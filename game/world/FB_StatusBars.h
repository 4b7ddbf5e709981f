// FB_StatusBars: the health and weapon bars at the top left of a running level, each easing
// toward the value it shows. The health bar lights up while it drains; the weapon bar shows the
// laser's charge or the time left of a powerup weapon in the weapon's colour, with its icon.
// Without a player nothing is drawn and nothing eases.
#pragma once

namespace FB_StatusBars {

// Game state enter.
void reset();
// The easing step; run by draw.
void update();
void draw();

double getShownHealth();
double getWeaponShown();
bool isHealthChanging();

} // namespace FB_StatusBars
