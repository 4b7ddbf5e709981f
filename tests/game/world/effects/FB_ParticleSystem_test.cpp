// The particle pool: a full pool makes every emitter a no-op, the free list is a stack, reset
// returns everything; the spawn counts of the emitters and the splash, the fade formula, the
// ends of drops and bubbles; and no allocation while spraying, moving and drawing.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "FB_Particle.h"
#include "game/world/WorldClock.h"

namespace {

// The empty fixture gives every particle test the map and world clock that MapFixture sets up; the
// drop and bubble test below paints substances into that map.
class ParticleTest : public MapFixture {};

// One row of the spawn-count table: the name printed when a check fails, the number of particles
// the emitter should make in an empty pool, and a closure that fires it.
struct Emitter {
    const char* name;
    int32_t count;
    std::function<void()> fire;
};

// Builds a new table on each call. Each lambda captures x and y by value, so every emitter fires
// at (500, 500) no matter when the closure runs.
std::vector<Emitter> emitters()
{
    namespace P = FB_ParticleSystem;
    const double x = 500, y = 500;
    return {
        {"laserSparks", 10, [=] { P::laserSparks(x, y, 0, 0, 0, 360); }},
        {"powerLaserSparks", 10, [=] { P::powerLaserSparks(x, y, 0, 0, 0, 360); }},
        {"bombSparks", 10, [=] { P::bombSparks(x, y, 0, 0, 0, 360); }},
        {"bulletSparks", 5, [=] { P::bulletSparks(x, y, 0, 0, 0, 360); }},
        {"enemyShotSparks", 10, [=] { P::enemyShotSparks(x, y, 0, 0, 0, 360); }},
        {"chargePuffs", 2, [=] { P::chargePuffs(x, y, 0, 0); }},
        {"puffBurst", 20, [=] { P::puffBurst(x, y, 0, 0, 0, 360); }},
        {"torpedoBurst", 15, [=] { P::torpedoBurst(x, y, 0, 0, 0, 360); }},
        {"droneExhaust", 8, [=] { P::droneExhaust(x, y, 0, 0, 0, 360); }},
        {"mineExplosion", 20, [=] { P::mineExplosion(x, y, 0, 0, 0, 360); }},
        {"puffSpray", 7, [=] { P::puffSpray(7, x, y, 0, 0, 0, 360); }},
        {"smokePuff", 1, [=] { P::smokePuff(x, y); }},
        {"torpedoTrail", 1, [=] { P::torpedoTrail(x, y); }},
        {"bigExplosion", 70, [=] { P::bigExplosion(x, y, 0, 0, 0, 360); }},
        {"birdExplosion", 40, [=] { P::birdExplosion(x, y, 0, 0, 0, 360); }},
        {"droneExplosion", 40, [=] { P::droneExplosion(x, y, 0, 0, 0, 360); }},
        {"turtleExplosion", 40, [=] { P::turtleExplosion(x, y, 0, 0, 0, 360); }},
        {"eelExplosion", 40, [=] { P::eelExplosion(x, y, 0, 0, 0, 360); }},
        {"machineExplosion", 40, [=] { P::machineExplosion(x, y, 0, 0, 0, 360); }},
        {"waterDrops", 3, [=] { P::waterDrops(3, x, y, 400, 100); }},
        {"bubbles", 4, [=] { P::bubbles(4, x, y, -30, 100); }},
        {"surfaceRipple", 10, [=] { P::surfaceRipple(x, y, 200); }},
        {"splash", 32, [=] { P::splash(x, y, 0, 700, 45); }}, // speed held at 600: 4 x 7 and 2 ripple pairs
        {"torpedoPowerupGlow", 8, [=] { P::torpedoPowerupGlow(x, y, 0, 0, 0, 360); }},
        {"gunPowerupGlow", 8, [=] { P::gunPowerupGlow(x, y, 0, 0, 0, 360); }},
        {"swordPowerupGlow", 8, [=] { P::swordPowerupGlow(x, y, 0, 0, 0, 360); }},
        {"powerLaserPowerupGlow", 8, [=] { P::powerLaserPowerupGlow(x, y, 0, 0, 0, 360); }},
        {"goldSparkle", 5, [=] { P::goldSparkle(x, y, 0, 0, 0, 360); }},
        {"goldBurst", 40, [=] { P::goldBurst(x, y, 0, 0, 0, 360); }},
        {"torpedoPickupBurst", 40, [=] { P::torpedoPickupBurst(x, y, 0, 0, 0, 360); }},
        {"gunPickupBurst", 40, [=] { P::gunPickupBurst(x, y, 0, 0, 0, 360); }},
        {"swordPickupBurst", 40, [=] { P::swordPickupBurst(x, y, 0, 0, 0, 360); }},
        {"powerLaserPickupBurst", 40, [=] { P::powerLaserPickupBurst(x, y, 0, 0, 0, 360); }},
        {"sharkPuffs", 10, [=] { P::sharkPuffs(x, y); }},
    };
}

TEST_F(ParticleTest, EmitterCountsAndAFullPool)
{
    // Resetting before each emitter makes countActive report only that emitter's particles;
    // without it the counts would add up down the table.
    for (const Emitter& e : emitters()) {
        FB_ParticleSystem::reset();
        e.fire();
        EXPECT_EQ(e.count, FB_ParticleSystem::countActive()) << e.name;
    }
    FB_ParticleSystem::reset();
    // take() is called until it returns null, so every slot counts as active even though none was
    // started.
    while (FB_ParticleSystem::take()) {
    }
    ASSERT_EQ(FB_ParticleSystem::POOL_SIZE, FB_ParticleSystem::countActive());
    // With no free slot, each emitter must leave both counts as they were: it spawns nothing
    // rather than taking over live particles.
    for (const Emitter& e : emitters()) {
        e.fire();
        EXPECT_EQ(FB_ParticleSystem::POOL_SIZE, FB_ParticleSystem::countActive()) << e.name;
        EXPECT_EQ(0, FB_ParticleSystem::countFree()) << e.name;
    }
    // Reset also returns slots that were taken but never started.
    FB_ParticleSystem::reset();
    EXPECT_EQ(0, FB_ParticleSystem::countActive());
    EXPECT_EQ(FB_ParticleSystem::POOL_SIZE, FB_ParticleSystem::countFree());
}

TEST_F(ParticleTest, SplashAndRippleCounts)
{
    // The count is four sprays times the particles per spray plus two per ripple pair: 4 x 1 + 0 =
    // 4, 4 x 2 + 2 = 10, 4 x 20 + 10 = 90.
    struct Case { double vx, vy, size; int32_t count; const char* what; } cases[] = {
        {0, 100, 5, 0, "small and slow: nothing"},
        {0, 100, 10, 4, "size 10 entering: one of each spray, no ripple"},
        {0, -400, 30, 10, "leaving at 400, size 30: n = 5, m = 2 per spray, one ripple pair"},
        {0, 5000, 1000, 90, "held at 20 per spray and five ripple pairs"},
    };
    for (const Case& c : cases) {
        FB_ParticleSystem::reset();
        FB_ParticleSystem::splash(500, 500, c.vx, c.vy, c.size);
        EXPECT_EQ(c.count, FB_ParticleSystem::countActive()) << c.what;
    }
    FB_ParticleSystem::reset();
    // A size-10 ripple adds nothing, while a size-200 one adds five pairs. Active slots are
    // indexed in spawn order, and the two members of a pair have mirrored vx.
    FB_ParticleSystem::surfaceRipple(0, 0, 10);
    EXPECT_EQ(0, FB_ParticleSystem::countActive());
    FB_ParticleSystem::surfaceRipple(0, 0, 200);
    ASSERT_EQ(10, FB_ParticleSystem::countActive());
    EXPECT_EQ(0, FB_ParticleSystem::getActive(0)->vx); // the first pair at rest
    EXPECT_EQ(0, FB_ParticleSystem::getActive(1)->vx);
    EXPECT_EQ(400, FB_ParticleSystem::getActive(8)->vx);
    EXPECT_EQ(-400, FB_ParticleSystem::getActive(9)->vx);
}

TEST_F(ParticleTest, FreeListIsAStackAndFinishedParticlesReturn)
{
    FB_ParticleSystem::take(); // taken but never started: it ends at the next update
    clock.frame();
    FB_ParticleSystem::update();
    FB_ParticleSystem::draw();
    // After one update the unstarted particle is back on the free list, and the draw call that
    // follows leaves it there.
    EXPECT_EQ(0, FB_ParticleSystem::countActive());
    FB_Particle* a = FB_ParticleSystem::take();
    FB_Particle* b = FB_ParticleSystem::take();
    const FB_ParticleKind* flash = FB_ParticleSystem::getKind(FB_PARTICLE_FRAME0_FLASH);
    // The last argument is the end time. The 0.01 given to b is shorter than a frame, so after one
    // update b is finished while a, with 10, is still active.
    a->start(flash, 0, 0, 0, 0, 1, 0, 10);
    b->start(flash, 0, 0, 0, 0, 1, 0, 0.01);
    clock.frame();
    FB_ParticleSystem::update();
    EXPECT_EQ(1, FB_ParticleSystem::countActive());
    // Because a is still active, b sits on top of the free stack.
    EXPECT_EQ(b, FB_ParticleSystem::take()); // freed last, reused first
}

TEST_F(ParticleTest, FadeFormula)
{
    FB_Particle p;
    // Alpha holds at 1 up to the fade start of 0.1 and then falls linearly to 0 at the end time of
    // 0.2. At age 0.15, halfway through the fade, that gives 1 - 0.05 / 0.1 = 0.5.
    struct Case { double age, alpha; } cases[] = {{0.05, 1}, {0.1, 1}, {0.15, 0.5}, {0.2, 0}};
    for (const Case& c : cases) {
        // The particle is restarted for each case so that only its age differs. alphaOf reads only
        // the particle, so no kind is passed.
        p.start(nullptr, 0, 0, 0, 0, 1, 0.1, 0.2);
        p.age = c.age;
        EXPECT_NEAR(c.alpha, FB_ParticleKind::alphaOf(p), 1e-6) << c.age;
    }
}

TEST_F(ParticleTest, DropsEndInWaterAndBubblesInAir)
{
    // Air above row 10, water from row 10 down.
    for (int32_t c = 0; c < 20; ++c)
        for (int32_t r = 0; r < 10; ++r)
            setSubstance(c, r, FB_SUBSTANCE_AIR);
    // Rows are 64 px tall, so y below 640 is air and y from 640 down is water.
    const FB_ParticleKind* drop = FB_ParticleSystem::getKind(FB_PARTICLE_WATER_DROP);
    const FB_ParticleKind* bubble = FB_ParticleSystem::getKind(FB_PARTICLE_BUBBLE);
    FB_Particle p;
    // A drop starting under water and moving up lives while it rises.
    p.start(drop, 300, 700, 0, -300, 1, 3, 7);
    // The 200-frame cap turns a particle that never finishes into a failed check instead of an
    // endless loop.
    int frames = 0;
    while (!p.finished && frames < 200) {
        clock.frame();
        drop->updateParticle(p);
        ++frames;
    }
    // The drop starts at y 700 moving up at 300 px/s. It must end within 20 frames with vy no
    // longer negative, once it stops rising and before it reaches the air at 640.
    EXPECT_GE(p.vy, 0.0);
    EXPECT_LT(frames, 20);
    // One that reaches the air falls back and ends when it enters the water again.
    p.start(drop, 300, 660, 0, -1000, 1, 3, 7);
    bool wasInAir = false;
    for (frames = 0; !p.finished && frames < 200; ++frames) {
        clock.frame();
        drop->updateParticle(p);
        // Records whether the drop was in air on any frame, because at the end it must have come
        // back down into water.
        wasInAir = wasInAir || FB_World::getSubstanceAt(p.x, p.y) == FB_SUBSTANCE_AIR;
    }
    EXPECT_TRUE(wasInAir);
    EXPECT_EQ(FB_SUBSTANCE_WATER, FB_World::getSubstanceAt(p.x, p.y));
    // A bubble rises at most 1000 px/s and ends on reaching the air.
    p.start(bubble, 300, 1200, 0, 0, 1, 3, 7);
    for (frames = 0; !p.finished && frames < 200; ++frames) {
        clock.frame();
        bubble->updateParticle(p);
        // Negative vy is upward, so this checks on every frame that the bubble never rises faster
        // than 1000 px/s.
        ASSERT_GE(p.vy, -1000.0);
    }
    EXPECT_EQ(FB_SUBSTANCE_AIR, FB_World::getSubstanceAt(p.x, p.y));
}

// Over 100 frames, new explosions and splashes are added to particles that are already aging,
// updating and drawing, so spawning, reuse and drawing all happen between the start and stop of
// the count.
TEST_F(ParticleTest, SprayingMovingAndDrawingAllocateNothing)
{
    startCountingAllocations();
    for (int frame = 0; frame < 100; ++frame) {
        FB_ParticleSystem::bigExplosion(500, 500, 0, 0, 0, 360);
        FB_ParticleSystem::splash(500, 500, 0, 300, 30);
        clock.frame();
        FB_ParticleSystem::update();
        FB_ParticleSystem::draw();
    }
    EXPECT_EQ(0, stopCountingAllocations());
}

} // namespace
