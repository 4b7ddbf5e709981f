// The entity grid's step (update, tile, removal, edge ring, pending and pair passes) with 50,
// 200 and 1,000 entities spread over a level, and with 200 entities crowded into one 144-px
// cell, where the pair pass meets every pair. Two levels: one the outer window covers whole
// (2800 x 2400 px: every entity swims, bounces, is updated and paired, and the density grows
// with the count) and the default 10000 x 5000 level with resting entities and the camera in
// its middle (the window bounds the work: entities outside it are frozen). Entities swim with drag, bounce off the level's edges, belong to
// both sides and touch each other, so every pass does its full work. Prints the time per step,
// its growth against the 50-entity run of the same program, and the heap allocations per step
// (there must be none).
#include <benchmark/benchmark.h>

#include "BenchModules.h"
#include "BenchRatio.h"
#include "QuietProcessor.h"

#include <cstdio>
#include <cstdlib>

#include "AllocationCounter.h"
#include "FB_AI.h"
#include "FB_CollisionCircle.h"
#include "FB_Entity.h"
#include "FB_EntityGrid.h"
#include "FB_FrameTimer.h"
#include "FB_Modules.h"
#include "FB_World.h"
#include "ZMiscTools.h"

namespace {

double g_levelWidth = 2800, g_levelHeight = 2400;

uint64_t g_clockNs = 1000000000ull;
uint64_t benchClock() { return g_clockNs; }

// Keeps its owner inside the level by turning its velocity round at the edges.
class Bounce : public FB_AI {
public:
    explicit Bounce(FB_Entity* owner) : FB_AI(owner) {}
    void think() override
    {
        if ((owner->getX() < 100 && owner->getVX() < 0) || (owner->getX() > g_levelWidth - 100 && owner->getVX() > 0))
            owner->setVX(-owner->getVX());
        if ((owner->getY() < 100 && owner->getVY() < 0) || (owner->getY() > g_levelHeight - 100 && owner->getVY() > 0))
            owner->setVY(-owner->getVY());
        owner->addForceAtAngle(owner->getVelocityHeading(), 50);
    }
};

class Swimmer : public FB_Entity {
public:
    // A swimmer thrusts along its motion and bounces off the level's edges; a resting one has
    // no controller of its own.
    Swimmer(double x, double y, double vx, double vy, bool enemy, bool swims)
        : FB_Entity(64, 32, -1, -1, 0, x, y, vx, vy, 0, 0, 1, 0.2, 0.6, 2, 1, 0, 1, true, true, true, true, 100, 0,
                    false, false, enemy, true, true, false, 0, 1, 0.1)
    {
        circles.push_back(new FB_CollisionCircle(16, 16, 0));
        circles.push_back(new FB_CollisionCircle(16, -16, 0));
        gravityEnabled = false;
        syncCircles();
        if (swims)
            setController(new Bounce(this));
    }
};

double unit(uint32_t& seed)
{
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / 16777216.0;
}

// A fresh level with `count` entities, spread or in the one cell at (1000, 1000).
void setUpLevel(int count, bool oneCell, bool large)
{
    FB_EntityGrid::clear();
    g_levelWidth = large ? 10000 : 2800;
    g_levelHeight = large ? 5000 : 2400;
    FB_World::setLevelSize(g_levelWidth, g_levelHeight);
    FB_EntityGrid::resize(g_levelWidth, g_levelHeight);
    uint32_t seed = 7;
    for (int i = 0; i < count; ++i) {
        double x, y, vx = 0, vy = 0;
        const bool swims = !large;
        if (oneCell) {
            x = 1008 + unit(seed) * 128;
            y = 1008 + unit(seed) * 128;
        } else {
            x = 150 + unit(seed) * (g_levelWidth - 300);
            y = 150 + unit(seed) * (g_levelHeight - 300);
            if (swims) {
                vx = unit(seed) * 400 - 200;
                vy = unit(seed) * 400 - 200;
            }
        }
        FB_EntityGrid::add(new Swimmer(x, y, vx, vy, i % 2 == 0, swims));
    }
}

void tick()
{
    g_clockNs += 16000000ull;
    FB_FrameTimer::tick();
}


void BM_GridStep(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const bool oneCell = state.range(1) != 0;
    const bool large = state.range(2) != 0;
    setUpLevel(count, oneCell, large);
    const double camX = large ? 4600 : 1000, camY = large ? 2200 : 900;
    for (int i = 0; i < 30; ++i) { // settle the cells the entities swim into
        tick();
        FB_EntityGrid::step(camX, camY);
    }
    long allocations = 0;
    for (auto _ : state) {
        tick();
        startCountingAllocations();
        FB_EntityGrid::step(camX, camY);
        allocations += stopCountingAllocations();
    }
    state.counters["allocs/step"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["entities"] = FB_EntityGrid::countAll();
}

BENCHMARK(BM_GridStep)
    ->ArgNames({"entities", "oneCell", "largeLevel"})
    ->Args({50, 0, 0})
    ->Args({200, 0, 0})
    ->Args({1000, 0, 0})
    ->Args({200, 1, 0})
    ->Args({50, 0, 1})
    ->Args({200, 0, 1})
    ->Args({1000, 0, 1})
    ->Unit(benchmark::kMicrosecond)
    ->Setup(settleOnQuietProcessor);

} // namespace

int main(int argc, char** argv)
{
    ZMiscTools::setClockSource(benchClock);
    FB_Modules::Setup setup;
    setup.modules = FB_Modules::FRAME_TIMER | FB_Modules::WORLD | FB_Modules::ENTITY_GRID | FB_Modules::PARTICLES;
    if (!startBenchModules(setup))
        return 1;
    std::vector<char*> args = withRepetitions(argc, argv, 5);
    int count = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    reporter.cpuTime = true;
    settleOnQuietProcessorAndSay();
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const char* const small = "BM_GridStep/entities:50/oneCell:0/largeLevel:0";
    const char* const large = "BM_GridStep/entities:50/oneCell:0/largeLevel:1";
    const struct { const char* name; const char* base; } rows[] = {
        {"BM_GridStep/entities:200/oneCell:0/largeLevel:0", small},
        {"BM_GridStep/entities:1000/oneCell:0/largeLevel:0", small},
        {"BM_GridStep/entities:200/oneCell:1/largeLevel:0", small},
        {"BM_GridStep/entities:200/oneCell:0/largeLevel:1", large},
        {"BM_GridStep/entities:1000/oneCell:0/largeLevel:1", large},
    };
    std::printf("\nGrowth against 50 spread entities on the same level (fastest of five, processor time):\n");
    for (const auto& r : rows) {
        const double t = reporter.times[r.name], b = reporter.times[r.base];
        if (t > 0 && b > 0)
            std::printf("  %-50s %8.1f us  x%.2f  (reference %.1f us)\n", r.name, t, t / b, b);
    }
    FB_Modules::stop();
    benchmark::Shutdown();
    return 0;
}
