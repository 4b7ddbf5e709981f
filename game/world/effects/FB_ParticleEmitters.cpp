// FB_ParticleSystem emitters: the sprays of the game's events. Most follow the burst rule: n
// times, draw a direction in angle +- spread, then one speed for x and another for y (which
// gives a spray its ragged shape), and spawn at (x, y) with the base velocity added. The order
// of the random draws is part of the design, so a seeded game sprays the same way every time.
#include "FB_ParticleSystem.h"

#include <cmath>
#include <cstdlib>

#include "FB_Particle.h"
#include "FB_Utils.h"

namespace {

// An unknown kind spawns nothing, but the caller's direction and speed draws have already been
// made.
void spawnKind(int32_t kind, double x, double y, double vx, double vy)
{
    if (const FB_ParticleKind* k = FB_ParticleSystem::getKind(kind))
        k->spawn(x, y, vx, vy);
}

// Angle and spread are in degrees; the base velocity is added to every particle.
struct Burst {
    double x, y, baseVx, baseVy, angle, spread;
};

// One particle of a burst with its own direction and its two speeds.
void burstOne(const Burst& b, int32_t kind, double direction, double s0, double s1)
{
    // Separate x and y speeds: direction 0 with a = 300 gives vx = base + 300 and vy = base,
    // whatever c is. Direction 90 moves toward smaller y.
    const double a = randomRange(s0, s1);
    const double c = randomRange(s0, s1);
    spawnKind(kind, b.x, b.y, b.baseVx + cosDeg(direction) * a, b.baseVy - sinDeg(direction) * c);
}

void burst(const Burst& b, int32_t kind, int32_t count, double s0, double s1)
{
    for (int32_t i = 0; i < count; ++i) {
        // Per particle the direction is drawn first, then two speeds, then scale, fade start and
        // life inside spawn when the pool has room.
        const double d = randomAngle(b.angle, b.spread);
        burstOne(b, kind, d, s0, s1);
    }
}

// Each direction carries two particles of different kinds, each with its own two speeds.
void pairedBurst(const Burst& b, int32_t first, int32_t second, int32_t count, double s0, double s1)
{
    // The two kinds share the direction but each draws its own two speeds, so each direction costs
    // five draws here.
    for (int32_t i = 0; i < count; ++i) {
        const double d = randomAngle(b.angle, b.spread);
        burstOne(b, first, d, s0, s1);
        burstOne(b, second, d, s0, s1);
    }
}

void drift(int32_t kind, double x, double y)
{
    // A slow random drift of up to 25 px/s per axis, x drawn first.
    const double vx = randomRange(-25.0, 25.0);
    const double vy = randomRange(-25.0, 25.0);
    spawnKind(kind, x, y, vx, vy);
}

void spray(int32_t kind, int32_t count, double x, double y, double angle, double speed)
{
    // The angle is wrapped once, before the loop.
    wrapAngle(angle);
    for (int32_t i = 0; i < count; ++i) {
        // Directions stay within 10 degrees, and each axis is scaled by its own 0.1 to 1; a speed
        // of 300 gives axis speeds of 30 to 300 times cosine or sine.
        const double d = randomAngle(angle, 10.0);
        const double r1 = randomRange(0.1, 1.0);
        const double r2 = randomRange(0.1, 1.0);
        spawnKind(kind, x, y, cosDeg(d) * speed * r1, -sinDeg(d) * speed * r2);
    }
}

// Sparks fly at 0 to 600 px/s and pickups at 350 to 400. Glow uses 100 for both ends, so every
// glow particle moves at exactly 100 px/s.
const double SPARK_MIN = 0.0, SPARK_MAX = 600.0;
const double PICKUP_MIN = 350.0, PICKUP_MAX = 400.0;
const double GLOW_SPEED = 100.0;

} // namespace

namespace FB_ParticleSystem {

void laserSparks(double x, double y, double bvx, double bvy, double angle, double spread)
{
    burst({x, y, bvx, bvy, angle, spread}, FB_PARTICLE_FRAME0_FLASH, 10, SPARK_MIN, SPARK_MAX);
}

void powerLaserSparks(double x, double y, double bvx, double bvy, double angle, double spread)
{
    burst({x, y, bvx, bvy, angle, spread}, FB_PARTICLE_FRAME5_FLASH, 10, SPARK_MIN, SPARK_MAX);
}

void bombSparks(double x, double y, double bvx, double bvy, double angle, double spread)
{
    burst({x, y, bvx, bvy, angle, spread}, FB_PARTICLE_FRAME3_FLASH, 10, SPARK_MIN, SPARK_MAX);
}

void bulletSparks(double x, double y, double bvx, double bvy, double angle, double spread)
{
    // Same kind as the bomb sparks, with half as many.
    burst({x, y, bvx, bvy, angle, spread}, FB_PARTICLE_FRAME3_FLASH, 5, SPARK_MIN, SPARK_MAX);
}

void enemyShotSparks(double x, double y, double bvx, double bvy, double angle, double spread)
{
    burst({x, y, bvx, bvy, angle, spread}, FB_PARTICLE_FRAME1_FLASH, 10, SPARK_MIN, SPARK_MAX);
}

void chargePuffs(double x, double y, double bvx, double bvy)
{
    // Two puffs at 90 plus or minus 15 degrees, at up to 100 px/s.
    burst({x, y, bvx, bvy, 90.0, 15.0}, FB_PARTICLE_FRAME0_PUFF, 2, 0.0, 100.0);
}

void puffBurst(double x, double y, double bvx, double bvy, double angle, double spread)
{
    burst({x, y, bvx, bvy, angle, spread}, FB_PARTICLE_FRAME0_PUFF, 20, SPARK_MIN, SPARK_MAX);
}

void torpedoBurst(double x, double y, double bvx, double bvy, double angle, double spread)
{
    const Burst b = {x, y, bvx, bvy, angle, spread};
    for (int32_t i = 0; i < 15; ++i) {
        const double d = randomAngle(angle, spread);
        // The kind is drawn after the direction.
        const int32_t kind = (std::rand() % 2 == 1) ? FB_PARTICLE_FRAME3_FLASH : FB_PARTICLE_FRAME4_FLASH;
        burstOne(b, kind, d, SPARK_MIN, SPARK_MAX);
    }
}

void droneExhaust(double x, double y, double bvx, double bvy, double angle, double spread)
{
    const Burst b = {x, y, bvx, bvy, angle, spread};
    // Six fast flashes at 200 to 300 px/s, then two slower ones at 100 to 200 px/s.
    burst(b, FB_PARTICLE_FRAME1_FLASH, 6, 200.0, 300.0);
    burst(b, FB_PARTICLE_FRAME3_FLASH, 2, 100.0, 200.0);
}

void mineExplosion(double x, double y, double bvx, double bvy, double angle, double spread)
{
    const Burst b = {x, y, bvx, bvy, angle, spread};
    burst(b, FB_PARTICLE_FRAME0_BLAST, 10, SPARK_MIN, SPARK_MAX);
    burst(b, FB_PARTICLE_FRAME3_PUFF, 10, SPARK_MIN, SPARK_MAX);
}

void puffSpray(int32_t count, double x, double y, double bvx, double bvy, double angle, double spread)
{
    burst({x, y, bvx, bvy, angle, spread}, FB_PARTICLE_FRAME0_PUFF, count, 300.0, 600.0);
}

void smokePuff(double x, double y) { drift(FB_PARTICLE_FRAME0_PUFF, x, y); }

void torpedoTrail(double x, double y) { drift(FB_PARTICLE_FRAME4_FLASH, x, y); }

void bigExplosion(double x, double y, double bvx, double bvy, double angle, double spread)
{
    // Fifty puffs in the given cone. The two jets of 10 at 180 and 0 degrees (plus or minus 5) at
    // 600 to 1200 px/s ignore the given angle.
    burst({x, y, bvx, bvy, angle, spread}, FB_PARTICLE_FRAME3_PUFF, 50, SPARK_MIN, SPARK_MAX);
    burst({x, y, bvx, bvy, 180.0, 5.0}, FB_PARTICLE_FRAME0_PUFF, 10, 600.0, 1200.0);
    burst({x, y, bvx, bvy, 0.0, 5.0}, FB_PARTICLE_FRAME0_PUFF, 10, 600.0, 1200.0);
}

void birdExplosion(double x, double y, double bvx, double bvy, double angle, double spread)
{
    const Burst b = {x, y, bvx, bvy, angle, spread};
    burst(b, FB_PARTICLE_FRAME0_PUFF, 20, SPARK_MIN, SPARK_MAX);
    burst(b, FB_PARTICLE_FRAME3_PUFF, 20, SPARK_MIN, SPARK_MAX);
}

void droneExplosion(double x, double y, double bvx, double bvy, double angle, double spread)
{
    const Burst b = {x, y, bvx, bvy, angle, spread};
    burst(b, FB_PARTICLE_FRAME1_PUFF, 20, SPARK_MIN, SPARK_MAX);
    burst(b, FB_PARTICLE_FRAME0_PUFF, 20, SPARK_MIN, SPARK_MAX);
}

void turtleExplosion(double x, double y, double bvx, double bvy, double angle, double spread)
{
    const Burst b = {x, y, bvx, bvy, angle, spread};
    burst(b, FB_PARTICLE_FRAME0_PUFF, 20, SPARK_MIN, SPARK_MAX);
    burst(b, FB_PARTICLE_FRAME1_PUFF, 20, SPARK_MIN, SPARK_MAX);
}

void eelExplosion(double x, double y, double bvx, double bvy, double angle, double spread)
{
    const Burst b = {x, y, bvx, bvy, angle, spread};
    burst(b, FB_PARTICLE_FRAME1_PUFF, 20, SPARK_MIN, SPARK_MAX);
    burst(b, FB_PARTICLE_FRAME3_PUFF, 20, SPARK_MIN, SPARK_MAX);
}

void machineExplosion(double x, double y, double bvx, double bvy, double angle, double spread)
{
    const Burst b = {x, y, bvx, bvy, angle, spread};
    burst(b, FB_PARTICLE_FRAME1_PUFF, 10, SPARK_MIN, SPARK_MAX);
    burst(b, FB_PARTICLE_FRAME0_BLAST, 10, SPARK_MIN, SPARK_MAX);
    burst(b, FB_PARTICLE_FRAME4_PUFF, 10, SPARK_MIN, SPARK_MAX);
    burst(b, FB_PARTICLE_FRAME3_PUFF, 10, SPARK_MIN, SPARK_MAX);
}

void waterDrops(int32_t count, double x, double y, double angle, double speed)
{
    spray(FB_PARTICLE_WATER_DROP, count, x, y, angle, speed);
}

void bubbles(int32_t count, double x, double y, double angle, double speed)
{
    spray(FB_PARTICLE_BUBBLE, count, x, y, angle, speed);
}

void surfaceRipple(double x, double y, double size)
{
    // One pair per 20 of size, at most 5. Size 45 gives 2 pairs, at 0 and plus or minus 100 px/s,
    // and the i = 0 pair stays still. Sizes under 20 give none.
    const int32_t n = minInt(truncateToInt32(size / 20.0), 5);
    for (int32_t i = 0; i < n; ++i) {
        spawnKind(FB_PARTICLE_FRAME3_PUFF, x, y, 100.0 * i, 0.0);
        spawnKind(FB_PARTICLE_FRAME3_PUFF, x, y, -100.0 * i, 0.0);
    }
}

void splash(double x, double y, double vx, double vy, double size)
{
    double speed = std::sqrt(vx * vx + vy * vy);
    // The speed is capped at 600.
    if (speed > 600.0)
        speed = 600.0;
    // Negating vy matches the minus-sine convention: vx 0 and vy -300 give a heading of 90.
    double heading = atan2Deg(-vy, vx);
    wrapAngle(heading);
    // For example, speed 500 and size 25 give 2 + 2 = 4; the count is capped at 20.
    const int32_t n = minInt(truncateToInt32(speed / 200.0) + truncateToInt32(size / 10.0), 20);
    if (vy < 0.0) {
        // Leaving the water: drops fly on along the motion, bubbles go back down.
        const int32_t m = n / 2;
        waterDrops(m, x, y, heading + 30.0, speed / 2.0);
        waterDrops(m, x, y, heading - 30.0, speed / 2.0);
        // Adding 210 and 150 points back along the heading, plus or minus 30 degrees.
        bubbles(m, x, y, heading + 210.0, speed / 2.0);
        bubbles(m, x, y, heading + 150.0, speed / 2.0);
    } else {
        // Entering: bubbles follow the dive, drops spray back up.
        bubbles(n, x, y, heading + 30.0, speed);
        bubbles(n, x, y, heading - 30.0, speed);
        waterDrops(n, x, y, heading + 210.0, speed);
        waterDrops(n, x, y, heading + 150.0, speed);
    }
    // The ripple is added in both directions of travel.
    surfaceRipple(x, y, size);
}

void torpedoPowerupGlow(double x, double y, double bvx, double bvy, double angle, double spread)
{
    // Eight glow particles, all at exactly 100 px/s.
    burst({x, y, bvx, bvy, angle, spread}, FB_PARTICLE_FRAME4_LINGER, 8, GLOW_SPEED, GLOW_SPEED);
}

void gunPowerupGlow(double x, double y, double bvx, double bvy, double angle, double spread)
{
    burst({x, y, bvx, bvy, angle, spread}, FB_PARTICLE_FRAME3_LINGER, 8, GLOW_SPEED, GLOW_SPEED);
}

void swordPowerupGlow(double x, double y, double bvx, double bvy, double angle, double spread)
{
    burst({x, y, bvx, bvy, angle, spread}, FB_PARTICLE_FRAME1_LINGER, 8, GLOW_SPEED, GLOW_SPEED);
}

void powerLaserPowerupGlow(double x, double y, double bvx, double bvy, double angle, double spread)
{
    burst({x, y, bvx, bvy, angle, spread}, FB_PARTICLE_FRAME5_LINGER, 8, GLOW_SPEED, GLOW_SPEED);
}

void goldSparkle(double x, double y, double bvx, double bvy, double angle, double spread)
{
    // Like the glows, but with 5 particles.
    burst({x, y, bvx, bvy, angle, spread}, FB_PARTICLE_FRAME4_LINGER, 5, GLOW_SPEED, GLOW_SPEED);
}

void goldBurst(double x, double y, double bvx, double bvy, double angle, double spread)
{
    // Twenty directions, each carrying a gold linger and a puff, for 40 particles in all.
    pairedBurst({x, y, bvx, bvy, angle, spread}, FB_PARTICLE_FRAME4_LINGER, FB_PARTICLE_FRAME3_PUFF, 20, PICKUP_MIN,
                PICKUP_MAX);
}

void torpedoPickupBurst(double x, double y, double bvx, double bvy, double angle, double spread)
{
    // Identical to the gold burst.
    goldBurst(x, y, bvx, bvy, angle, spread);
}

void gunPickupBurst(double x, double y, double bvx, double bvy, double angle, double spread)
{
    // Forty particles of one kind, matching the particle count of the paired bursts.
    burst({x, y, bvx, bvy, angle, spread}, FB_PARTICLE_FRAME3_LINGER, 40, PICKUP_MIN, PICKUP_MAX);
}

void swordPickupBurst(double x, double y, double bvx, double bvy, double angle, double spread)
{
    pairedBurst({x, y, bvx, bvy, angle, spread}, FB_PARTICLE_FRAME1_LINGER, FB_PARTICLE_FRAME3_PUFF, 20, PICKUP_MIN,
                PICKUP_MAX);
}

void powerLaserPickupBurst(double x, double y, double bvx, double bvy, double angle, double spread)
{
    burst({x, y, bvx, bvy, angle, spread}, FB_PARTICLE_FRAME5_LINGER, 40, PICKUP_MIN, PICKUP_MAX);
}

void sharkPuffs(double x, double y)
{
    // A full circle (0 plus or minus 180 degrees) with no base velocity.
    burst({x, y, 0.0, 0.0, 0.0, 180.0}, FB_PARTICLE_FRAME0_PUFF, 10, 0.0, 200.0);
}

} // namespace FB_ParticleSystem
