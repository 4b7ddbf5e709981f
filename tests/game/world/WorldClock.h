// The frame clock of the world tests: frames of any length from the engine clock, so frame
// times such as 1/32 s and 1/64 s are exact binary fractions. MapFixture adds a seeded random
// generator, the default empty map (all water unless a test paints it) and an empty particle
// pool, started with any modules a fixture adds.
#pragma once

#include <cstdint>
#include <cstdlib>

#include <gtest/gtest.h>

#include "FB_ByteGrid.h"
#include "FB_FrameTimer.h"
#include "FB_Modules.h"
#include "FB_ParticleSystem.h"
#include "FB_World.h"
#include "ZMiscTools.h"

// Frames of any length from the engine clock: each frame is a clamped 50 ms step times a time
// scale, so 1/32 s and 1/64 s come out exact (0.05 x 0.625 rounds to 2^-5 exactly).
class WorldClock {
public:
    WorldClock()
    {
        s_ns = 1000000000ull;
        ZMiscTools::setClockSource(read);
        FB_FrameTimer::reset();
        FB_FrameTimer::start();
        setFrame(1.0 / 32.0);
        frame();
    }
    ~WorldClock()
    {
        ZMiscTools::setClockSource(nullptr);
        FB_FrameTimer::reset();
    }
    WorldClock(const WorldClock&) = delete;
    WorldClock& operator=(const WorldClock&) = delete;

    void setFrame(double seconds) { FB_FrameTimer::setTimeScale(seconds / 0.05); }
    // Ticks the timer once: the next frame's delta.
    void frame()
    {
        s_ns += 50000000ull;
        FB_FrameTimer::tick();
    }

private:
    static uint64_t read() { return s_ns; }
    static inline uint64_t s_ns = 0;
};

class MapFixture : public ::testing::Test {
protected:
    MapFixture() { modules.modules = FB_Modules::WORLD | FB_Modules::PARTICLES; }

    void SetUp() override
    {
        std::srand(1234);
        beforeStart();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(FB_Modules::start(modules));
    }
    void TearDown() override
    {
        FB_Modules::stop();
        FB_World::setCheatQuery(nullptr);
    }
    // What must hold before the modules start, for a fixture that adds modules (the engine's
    // system before the folders, the size pictures load at before the sprite bank).
    virtual void beforeStart() {}

    static void setSubstance(int32_t c, int32_t r, uint8_t v) { FB_World::getSubstanceGrid()->set(c, r, v); }
    static void fillSubstance(uint8_t v) { FB_World::getSubstanceGrid()->fill(v); }
    static void setShape(int32_t c, int32_t r, uint8_t v) { FB_World::getCollisionGrid()->set(c, r, v); }

    WorldClock clock;
    // The modules the test runs on, started together in the program's order: the world and
    // the particles here; a fixture adds its own, and what stands in for them, in its
    // constructor.
    FB_Modules::Setup modules;
};
