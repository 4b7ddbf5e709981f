// FB_EnemyShots: how the enemy controllers fire. The shot is made by the entity factory
// (through the entity maker it installs, since the factory sits above the AI) at the muzzle
// point truncated to whole pixels, with the given velocity and angle, and handed to the entity
// grid's pending list.
#pragma once

#include <cstdint>

class FB_Entity;

enum FB_EnemyShot {
    FB_SHOT_MISSILE,      // entity type 4, the missile fish's
    FB_SHOT_TURRET_LASER, // entity type 7, the turret's, the auto gun's and the drone's
    FB_SHOT_BOMB,         // entity type 11, the bird's
    FB_SHOT_EVIL_LASER    // entity type 15, the evil dolphin's
};

namespace FB_EnemyShots {

// The new shot, or null when none was made or the grid refused it (it is then deleted). The
// grid owns what it accepted.
FB_Entity* fire(FB_EnemyShot shot, double x, double y, double vx, double vy, double angle);

} // namespace FB_EnemyShots
