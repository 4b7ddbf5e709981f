// FB_ParticleSystem: the particle pool and the particle kinds cut from the sprite bank; made at start-up after the sprite bank.
#pragma once

namespace FB_ParticleSystem {

void init();
void shutdown();

} // namespace FB_ParticleSystem
