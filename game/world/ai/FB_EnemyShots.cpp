// FB_EnemyShots: making the enemies' shots. The projectile classes arrive with the player's
// module; until then no shot is made.
#include "FB_EnemyShots.h"

namespace FB_EnemyShots {

FB_Entity* fire(FB_EnemyShot, double, double, double, double, double) { return nullptr; }

} // namespace FB_EnemyShots
