// FB_EntityRoboShark: the shark's row and sprite (swimming, rest, jaws open, jaws close).
#include "FB_EntityRoboShark.h"

#include "FB_Sprite.h"
#include "FB_SpriteBank.h"

namespace {

// Six circles; TRAITS carries the matching count 6.
const FB_EnemyCircle CIRCLES[] = {{18, 47, 10}, {19, 14, 4}, {7, 8, -22}, {15, -18, 4}, {13, -42, 5}, {10, -54, 2}};
// This row gives no death emitter (nullptr), unlike the mine and the turret.
const FB_EnemyTraits TRAITS = {128, 64, -1, -1, 1, 1.0, 0.3, 1.2, 1.0, 1.0, true, true, false, false, 100000, 0, true,
                           false, 0.1, false, false, CIRCLES, 6, FB_ENEMY_DEATH_DESTROY, nullptr};

} // namespace

FB_EntityRoboShark::FB_EntityRoboShark(double x, double y, double vx, double vy, double angle)
    : FB_EnemyEntity(TRAITS, x, y, vx, vy, angle)
{
    // Drawn in front, and flashing is switched off.
    drawnInFront = true;
    flashEnabled = false;
    makeSprite(FB_SHEET_SHARK, -1);
    // The swim cycle goes from frame 3 up to 5, down to 0 and back up to 2, so looping to 3 again
    // continues the back-and-forth smoothly.
    const Step swim[] = {{3}, {4}, {5}, {4}, {3}, {2}, {1}, {0}, {1}, {2}};
    const Step rest[] = {{3}};
    // The jaws snap open and then hold.
    const Step open[] = {{3, false, false, 0.05}, {6, false, false, 0.05}, {7, false, false, 3.0}};
    // Closing runs back through the open animation's last two frames, 7 and then 6.
    const Step close[] = {{7}, {6}};
    // Indices in order: 0 swim, 1 rest, 2 open, 3 close. The shark starts at rest.
    addAnimation(1.5, swim);
    addAnimation(1.0, rest);
    addAnimation(3.0, open);
    addAnimation(0.3, close);
    sprite->setAnimation(1);
    makeCircles(CIRCLES);
}
