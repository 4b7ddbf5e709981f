// FB_TorpedoLocks: which torpedo chases which target, and the corner-bracket marker drawn
// around every locked target. The list holds plain pointers, so a pair lives only while both
// entities are in play: a torpedo leaving play or being deleted drops its pair, a target
// leaving play drops every pair on it and tells those torpedoes to forget it, and clearing the
// entity grid does both for everything. Nothing here ever reads a freed entity.
#pragma once

#include <cstdint>

class FB_Entity;
class FB_EntityTorpedo1;

struct FB_TorpedoLock {
    FB_EntityTorpedo1* torpedo;
    FB_Entity* target;
};

namespace FB_TorpedoLocks {

// Game state enter: forget every pair.
void clear();
// Game state leave: delete every pair, last first.
void removeAll();
// A torpedo launched at a target. Connects the removal hooks of the entities on first use.
void add(FB_EntityTorpedo1* torpedo, FB_Entity* target);
// The first pair of this torpedo.
void removeTorpedo(FB_EntityTorpedo1* torpedo);
// Every pair on this target; their torpedoes forget it.
void removeTarget(FB_Entity* entity);
// The markers, in list order.
void draw(double camX, double camY);

int32_t count();
const FB_TorpedoLock* get(int32_t index);

} // namespace FB_TorpedoLocks
