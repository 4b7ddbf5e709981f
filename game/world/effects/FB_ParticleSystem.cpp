// FB_ParticleSystem: nothing to build until levels can be played.
#include "FB_ParticleSystem.h"

namespace FB_ParticleSystem {

void init() {}
void shutdown() {}

} // namespace FB_ParticleSystem
