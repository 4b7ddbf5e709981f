// FB_PlayerRemovals: what the player's modules do when an entity leaves play: the torpedo
// locks drop the pairs on it (or of it, for a torpedo) and the player's dolphin forgets it as
// a hoop to draw. connect installs these on the entities' removal hooks; it is idempotent and
// runs whenever a dolphin is made or a lock is added.
#pragma once

class FB_Entity;

namespace FB_PlayerRemovals {

void connect();
void entityLeft(FB_Entity* entity);

} // namespace FB_PlayerRemovals
