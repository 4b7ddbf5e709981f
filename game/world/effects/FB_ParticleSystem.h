// FB_ParticleSystem: every spark, puff, explosion, trail, glow, water drop and bubble of the
// game, drawn from one fixed pool of 500 particles made at start-up. Eighteen particle kinds
// describe the looks and motions; the emitters below spray them for the game's events. The
// effects are fire-and-forget: when the pool is empty a spawn silently does nothing. Nothing
// allocates after init: particles only move between the free and the active list.
//
// Emitters with the burst arguments (x, y, baseVx, baseVy, angle, spread) spray their kinds
// from (x, y): each particle flies in a direction drawn from angle +- spread (360 for all
// directions) with two independent speeds for its two components, plus the base velocity.
#pragma once

#include <cstdint>

class FB_Particle;
class FB_ParticleKind;

enum {
    FB_PARTICLE_FRAME0_FLASH = 0,
    FB_PARTICLE_FRAME0_PUFF,
    FB_PARTICLE_FRAME0_BLAST,
    FB_PARTICLE_FRAME1_FLASH,
    FB_PARTICLE_FRAME1_PUFF,
    FB_PARTICLE_FRAME1_LINGER,
    FB_PARTICLE_FRAME2_FLASH,
    FB_PARTICLE_FRAME2_PUFF,
    FB_PARTICLE_FRAME3_FLASH,
    FB_PARTICLE_FRAME3_PUFF,
    FB_PARTICLE_FRAME3_LINGER,
    FB_PARTICLE_FRAME4_FLASH,
    FB_PARTICLE_FRAME4_PUFF,
    FB_PARTICLE_FRAME4_LINGER,
    FB_PARTICLE_FRAME5_FLASH,
    FB_PARTICLE_FRAME5_LINGER,
    FB_PARTICLE_WATER_DROP,
    FB_PARTICLE_BUBBLE,
    FB_PARTICLE_KIND_COUNT
};

namespace FB_ParticleSystem {

const int32_t POOL_SIZE = 500;

// Start-up, after the sprite bank and the world: the pool on the free list, then the kinds
// (their sheets taken from the sprite bank). Again after shutdown (tests).
void init();
// Deletes the kinds and the particles.
void shutdown();
// Every active particle back to the free list (entering the game).
void reset();
// The particle freed last, moved to the end of the active list; null when none is free.
FB_Particle* take();
// Moves every active particle; the finished ones go back to the free list.
void update();
// Every active particle, in order, at the camera's view.
void draw();

const FB_ParticleKind* getKind(int32_t kind);
int32_t countActive();
int32_t countFree();
// The active particle at index (in order), or null.
const FB_Particle* getActive(int32_t index);

// Emitters.
void laserSparks(double x, double y, double baseVx, double baseVy, double angle, double spread);
void powerLaserSparks(double x, double y, double baseVx, double baseVy, double angle, double spread);
void bombSparks(double x, double y, double baseVx, double baseVy, double angle, double spread);
void bulletSparks(double x, double y, double baseVx, double baseVy, double angle, double spread);
void enemyShotSparks(double x, double y, double baseVx, double baseVy, double angle, double spread);
void chargePuffs(double x, double y, double baseVx, double baseVy);
void puffBurst(double x, double y, double baseVx, double baseVy, double angle, double spread);
void torpedoBurst(double x, double y, double baseVx, double baseVy, double angle, double spread);
void droneExhaust(double x, double y, double baseVx, double baseVy, double angle, double spread);
void mineExplosion(double x, double y, double baseVx, double baseVy, double angle, double spread);
void puffSpray(int32_t count, double x, double y, double baseVx, double baseVy, double angle, double spread);
void smokePuff(double x, double y);
void torpedoTrail(double x, double y);
void bigExplosion(double x, double y, double baseVx, double baseVy, double angle, double spread);
void birdExplosion(double x, double y, double baseVx, double baseVy, double angle, double spread);
void droneExplosion(double x, double y, double baseVx, double baseVy, double angle, double spread);
void turtleExplosion(double x, double y, double baseVx, double baseVy, double angle, double spread);
void eelExplosion(double x, double y, double baseVx, double baseVy, double angle, double spread);
void machineExplosion(double x, double y, double baseVx, double baseVy, double angle, double spread);
void waterDrops(int32_t count, double x, double y, double angle, double speed);
void bubbles(int32_t count, double x, double y, double angle, double speed);
void surfaceRipple(double x, double y, double size);
// The spray of a medium change at the surface point; size is the entity's bounding radius.
void splash(double x, double y, double vx, double vy, double size);
void torpedoPowerupGlow(double x, double y, double baseVx, double baseVy, double angle, double spread);
void gunPowerupGlow(double x, double y, double baseVx, double baseVy, double angle, double spread);
void swordPowerupGlow(double x, double y, double baseVx, double baseVy, double angle, double spread);
void powerLaserPowerupGlow(double x, double y, double baseVx, double baseVy, double angle, double spread);
void goldSparkle(double x, double y, double baseVx, double baseVy, double angle, double spread);
void goldBurst(double x, double y, double baseVx, double baseVy, double angle, double spread);
void torpedoPickupBurst(double x, double y, double baseVx, double baseVy, double angle, double spread);
void gunPickupBurst(double x, double y, double baseVx, double baseVy, double angle, double spread);
void swordPickupBurst(double x, double y, double baseVx, double baseVy, double angle, double spread);
void powerLaserPickupBurst(double x, double y, double baseVx, double baseVy, double angle, double spread);
void sharkPuffs(double x, double y);

} // namespace FB_ParticleSystem
