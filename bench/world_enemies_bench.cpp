// The enemies' minds and the path search. One frame of 200 enemies in view (twenty of each
// class, made by the factory, with a player among them they see and chase, fire at, zap and
// bite) against the same frame of 200 entities without a mind, with the heap allocations per
// frame and per frame without a shot (the shots they fire must be the only ones). And path searches on the default 10000 x 5000
// level, a long serpentine path and a blocked goal that makes the search visit every cell,
// against the plain list search in the same program.
#include <benchmark/benchmark.h>

#include "BenchModules.h"
#include "BenchRatio.h"
#include "QuietProcessor.h"

#include <cstdio>
#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "FB_ByteGrid.h"
#include "FB_Camera.h"
#include "FB_CollisionCircle.h"
#include "FB_Entity.h"
#include "FB_EntityFactory.h"
#include "FB_EntityGrid.h"
#include "FB_FrameTimer.h"
#include "FB_Modules.h"
#include "FB_PathFinder.h"
#include "FB_PlayerRef.h"
#include "FB_Waypoints.h"
#include "FB_World.h"
#include "ZMiscTools.h"
#include "game/world/map/PlainPathSearch.h"

namespace {

uint64_t g_clockNs = 1000000000ull;
uint64_t benchClock() { return g_clockNs; }
void tick()
{
    g_clockNs += 16000000ull;
    FB_FrameTimer::tick();
}

double unit(uint32_t& seed)
{
    seed = seed * 1664525u + 1013904223u;
    return (seed >> 8) / 16777216.0;
}

// A body without a mind of its own: the reference frame's entities and the player.
class Body : public FB_Entity {
public:
    Body(double x, double y, double health)
        : FB_Entity(128, 64, -1, -1, 0, x, y, 0, 0, 0, 0, 1, 0.2, 0.6, 2, 1, 0, 1, true, true, true, true, health, 0,
                    false, false, true, true, false, false, 0, 1, 0.1)
    {
        circles.push_back(new FB_CollisionCircle(16, 0, 0));
        syncCircles();
    }
};

const double CAM_X = 1000, CAM_Y = 1000;
const int32_t ENEMY_TYPES[] = {3, 6, 8, 9, 10, 12, 13, 14, 16, 17};

std::vector<std::unique_ptr<FB_Entity>> makeBodies(bool enemies)
{
    std::vector<std::unique_ptr<FB_Entity>> out;
    uint32_t seed = 11;
    for (int i = 0; i < 200; ++i) {
        const double x = CAM_X + 50 + unit(seed) * 700, y = CAM_Y + 50 + unit(seed) * 500;
        const double angle = unit(seed) * 360;
        if (enemies)
            out.emplace_back(FB_EntityFactory::create(ENEMY_TYPES[i % 10], static_cast<int32_t>(x),
                                                      static_cast<int32_t>(y), 0, 0, 0, 0, 0, angle, 0));
        else
            out.emplace_back(new Body(x, y, 100));
    }
    return out;
}

void BM_Frame200(benchmark::State& state)
{
    const bool enemies = state.range(0) != 0;
    FB_EntityGrid::clear();
    FB_Camera::setPosition(CAM_X, CAM_Y);
    // A player that cannot die, in the middle of the view.
    std::unique_ptr<Body> player(new Body(CAM_X + 400, CAM_Y + 300, 1e12));
    FB_PlayerRef::setPlayer(player.get());
    std::vector<std::unique_ptr<FB_Entity>> bodies = makeBodies(enemies);
    long allocations = 0, quietAllocations = 0;
    int64_t shots = 0, quietFrames = 0;
    for (auto _ : state) {
        tick();
        const int32_t before = FB_EntityGrid::countPending();
        startCountingAllocations();
        for (auto& e : bodies)
            e->update();
        const long made = stopCountingAllocations();
        allocations += made;
        const int32_t fired = FB_EntityGrid::countPending() - before;
        shots += fired;
        // A frame in which nobody fired shows what the minds themselves allocate.
        if (fired == 0) {
            quietAllocations += made;
            ++quietFrames;
        }
        if (FB_EntityGrid::countPending() > 2000) {
            state.PauseTiming();
            FB_EntityGrid::clear();
            state.ResumeTiming();
        }
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["allocs/quiet"] =
        quietFrames > 0 ? static_cast<double>(quietAllocations) / static_cast<double>(quietFrames) : 0.0;
    state.counters["shots/frame"] = static_cast<double>(shots) / static_cast<double>(state.iterations());
    bodies.clear();
    FB_EntityGrid::clear();
    FB_PlayerRef::setPlayer(nullptr);
}
BENCHMARK(BM_Frame200)
    ->ArgNames({"enemies"})
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMicrosecond)
    ->Setup(settleOnQuietProcessor);

// The default level's cells, with the serpentine's walls or with one blocked goal cell.
void paint(bool serpentine, int32_t& goalColumn, int32_t& goalRow)
{
    FB_ByteGrid& g = *FB_World::getCollisionGrid();
    g.fill(0);
    if (serpentine) {
        for (int32_t r = 1; r < g.rows; r += 2)
            for (int32_t c = 0; c < g.columns; ++c)
                if (c != ((r / 2) % 2 == 0 ? g.columns - 1 : 0))
                    g.set(c, r, 1);
        goalRow = (g.rows - 1) / 2 * 2;
        goalColumn = goalRow / 2 % 2 == 0 ? 0 : g.columns - 1;
    } else {
        goalColumn = g.columns / 2;
        goalRow = g.rows / 2;
        g.set(goalColumn, goalRow, 1);
    }
}

void BM_PathSearch(benchmark::State& state)
{
    const bool serpentine = state.range(0) != 0;
    const bool plain = state.range(1) != 0;
    int32_t gc = 0, gr = 0;
    paint(serpentine, gc, gr);
    const FB_ByteGrid& g = *FB_World::getCollisionGrid();
    FB_PathFinder::createGrid(g.columns, g.rows);
    PlainPathSearch list(g.columns, g.rows);
    FB_Waypoints w;
    for (auto _ : state) {
        const bool found = plain ? list.findPath(w, 32, 32, gc * 64 + 32, gr * 64 + 32)
                                 : FB_PathFinder::findPath(w, 32, 32, gc * 64 + 32, gr * 64 + 32);
        benchmark::DoNotOptimize(found);
    }
    state.counters["waypoints"] = static_cast<double>(w.size());
    FB_PathFinder::destroyGrid();
    FB_World::getCollisionGrid()->fill(0);
}
BENCHMARK(BM_PathSearch)
    ->ArgNames({"serpentine", "plainLists"})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Unit(benchmark::kMillisecond)
    ->Setup(settleOnQuietProcessor);

} // namespace

int main(int argc, char** argv)
{
    ZMiscTools::setClockSource(benchClock);
    FB_Modules::Setup setup;
    setup.modules = FB_Modules::FRAME_TIMER | FB_Modules::WORLD | FB_Modules::ENTITY_GRID | FB_Modules::PARTICLES;
    if (!startBenchModules(setup))
        return 1;
    // Five repetitions, each one's fastest: a run the host slowed is not the one kept.
    std::vector<char*> args = withRepetitions(argc, argv, 5);
    int count = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    settleOnQuietProcessorAndSay();
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const struct { const char* what; const char* name; const char* base; } rows[] = {
        {"200 enemies' frame against 200 mindless bodies", "BM_Frame200/enemies:1", "BM_Frame200/enemies:0"},
        {"long path: plain lists against the heap", "BM_PathSearch/serpentine:1/plainLists:1",
         "BM_PathSearch/serpentine:1/plainLists:0"},
        {"blocked goal: plain lists against the heap", "BM_PathSearch/serpentine:0/plainLists:1",
         "BM_PathSearch/serpentine:0/plainLists:0"},
    };
    std::printf("\n");
    for (const auto& r : rows) {
        const double t = reporter.times[r.name], b = reporter.times[r.base];
        if (t > 0 && b > 0)
            std::printf("  %-52s x%.2f\n", r.what, t / b);
    }
    FB_Modules::stop();
    FB_PlayerRef::shutdown();
    benchmark::Shutdown();
    return 0;
}
