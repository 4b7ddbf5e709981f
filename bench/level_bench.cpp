// The level: loading the editor's start map (10000 x 5000) and a level of the largest width
// (65,536 x 8,192), each against reading the same file's bytes whole (the floor any reader
// pays), with the peak memory a load adds; and one in-game update of a level with 300
// entities against the entity grid's step alone, with the heap allocations per frame (there
// must be none).
#include <benchmark/benchmark.h>

#include "BenchModules.h"
#include "BenchRatio.h"
#include "QuietProcessor.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "AllocationCounter.h"
#include "FB_Camera.h"
#include "FB_CollisionCircle.h"
#include "FB_Entity.h"
#include "FB_EntityGrid.h"
#include "FB_EscapeKey.h"
#include "FB_FrameTimer.h"
#include "FB_GameEngine.h"
#include "FB_LevelFile.h"
#include "FB_Modules.h"
#include "FB_PlacementList.h"
#include "FB_Program.h"
#include "FB_ProgramStates.h"
#include "FB_World.h"
#include "ZMiscTools.h"

namespace {

uint64_t g_clockNs = 1000000000ull;
uint64_t benchClock() { return g_clockNs; }
void tick()
{
    g_clockNs += 16000000ull;
    FB_FrameTimer::tick();
}

std::string g_folder;
std::string levelPath(const char* name) { return g_folder + "/" + name; }

bool writeLevel(const char* name, double width, double height)
{
    FB_World::init();
    FB_PlacementList::clear();
    if (!FB_World::setLevelSize(width, height))
        return false;
    return FB_LevelFile::write(levelPath(name).c_str());
}

long maxRssKb()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The memory one load adds at its peak, measured in a child process so that earlier runs do
// not hide it: the child's peak resident size after the load minus before it.
long loadPeakKb(const char* name)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        FB_World::init();
        const long before = maxRssKb();
        const bool ok = FB_LevelFile::read(levelPath(name).c_str());
        const long grown = ok ? maxRssKb() - before : -1;
        if (write(pipeFds[1], &grown, sizeof grown) != sizeof grown)
            _exit(1);
        _exit(0);
    }
    long grown = -1;
    close(pipeFds[1]);
    if (read(pipeFds[0], &grown, sizeof grown) != sizeof grown)
        grown = -1;
    close(pipeFds[0]);
    waitpid(child, nullptr, 0);
    return grown;
}

// The floor any reader pays: open, pread of the whole file into a buffer, close, in processor
// time. The buffer is mapped, touched, locked and kept out of huge pages before the timing, and
// reused, so that no run pays page faults and every process gets the same kind of pages; the
// file is read once first so that it is in the page cache. What still moves the time between
// processes is the memory bandwidth other work leaves to a copy of 1.5 MB.
void BM_ReadBytes(benchmark::State& state, const char* name)
{
    struct stat info;
    if (stat(levelPath(name).c_str(), &info) != 0) {
        state.SkipWithError("no file");
        return;
    }
    const size_t size = static_cast<size_t>(info.st_size);
    const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    const size_t length = (size + page) / page * page;
    void* memory = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) {
        state.SkipWithError("no buffer");
        return;
    }
    madvise(memory, length, MADV_NOHUGEPAGE);
    std::memset(memory, 1, length);
    mlock(memory, length);
    char* buffer = static_cast<char*>(memory);
    auto readAll = [&]() -> size_t {
        const int fd = open(levelPath(name).c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return 0;
        size_t done = 0;
        while (done < size) {
            const ssize_t n = pread(fd, buffer + done, size - done, static_cast<off_t>(done));
            if (n <= 0)
                break;
            done += static_cast<size_t>(n);
        }
        close(fd);
        return done;
    };
    if (readAll() != size)
        state.SkipWithError("short read");
    for (auto _ : state) {
        const size_t n = readAll();
        benchmark::DoNotOptimize(n);
        benchmark::ClobberMemory();
    }
    munlock(memory, length);
    munmap(memory, length);
}

void BM_LoadLevel(benchmark::State& state, const char* name)
{
    for (auto _ : state) {
        if (!FB_LevelFile::read(levelPath(name).c_str()))
            state.SkipWithError("load failed");
    }
}

// The reference is short and sets every ratio: more repetitions, of which the fastest is kept.
BENCHMARK_CAPTURE(BM_ReadBytes, default, "default.lvl")
    ->Unit(benchmark::kMillisecond)
    ->Setup(settleOnQuietProcessor)
    ->Repetitions(15);
BENCHMARK_CAPTURE(BM_LoadLevel, default, "default.lvl")
    ->Unit(benchmark::kMillisecond)
    ->Setup(settleOnQuietProcessor);
BENCHMARK_CAPTURE(BM_ReadBytes, full, "full.lvl")
    ->Unit(benchmark::kMillisecond)
    ->Setup(settleOnQuietProcessor)
    ->Repetitions(15);
BENCHMARK_CAPTURE(BM_LoadLevel, full, "full.lvl")
    ->Unit(benchmark::kMillisecond)
    ->Setup(settleOnQuietProcessor);

// A swimming body that turns round at the level's edges.
class Swimmer : public FB_Entity {
public:
    Swimmer(double x, double y, double vx, double vy, bool enemy)
        : FB_Entity(64, 32, -1, -1, 0, x, y, vx, vy, 0, 0, 1, 0.2, 0.6, 2, 1, 0, 1, true, true, true, true, 100, 0,
                    false, false, enemy, true, true, false, 0, 1, 0.1)
    {
        circles.push_back(new FB_CollisionCircle(16, 0, 0));
        gravityEnabled = false;
        countedEnemy = enemy;
        syncCircles();
    }
    void update() override
    {
        if ((x < 100 && vx < 0) || (x > 2700 && vx > 0))
            vx = -vx;
        if ((y < 100 && vy < 0) || (y > 2300 && vy > 0))
            vy = -vy;
        FB_Entity::update();
    }
};

// 300 entities over a level the update window covers whole.
void setUpCrowdedLevel()
{
    FB_EntityGrid::clear();
    FB_World::init();
    FB_World::setLevelSize(2800, 2400);
    FB_EntityGrid::resize(2800, 2400);
    uint32_t seed = 11;
    auto unit = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / 16777216.0;
    };
    for (int i = 0; i < 300; ++i)
        FB_EntityGrid::add(new Swimmer(150 + unit() * 2500, 150 + unit() * 2100, unit() * 400 - 200,
                                       unit() * 400 - 200, i % 3 == 0));
}

void BM_GridStepOnly(benchmark::State& state)
{
    setUpCrowdedLevel();
    for (int i = 0; i < 30; ++i) {
        tick();
        FB_EntityGrid::step(1000, 900);
    }
    for (auto _ : state) {
        tick();
        FB_EntityGrid::step(1000, 900);
    }
}

void BM_GameUpdate(benchmark::State& state)
{
    setUpCrowdedLevel();
    FB_GameEngine* game = getGameEngine();
    // The view where the grid-only run puts it (no target: the camera stands still).
    FB_Camera::setPosition(1000, 900);
    game->enter();
    for (int i = 0; i < 30; ++i) {
        tick();
        FB_EscapeKey::update();
        game->update();
    }
    long allocations = 0;
    for (auto _ : state) {
        tick();
        FB_EscapeKey::update();
        startCountingAllocations();
        game->update();
        allocations += stopCountingAllocations();
    }
    state.counters["allocs/frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["entities"] = FB_EntityGrid::countAll();
    game->leave();
}

BENCHMARK(BM_GridStepOnly)->Unit(benchmark::kMicrosecond)->Setup(settleOnQuietProcessor);
BENCHMARK(BM_GameUpdate)->Unit(benchmark::kMicrosecond)->Setup(settleOnQuietProcessor);

} // namespace

int main(int argc, char** argv)
{
    char folder[] = "/tmp/finbolt-level-bench-XXXXXX";
    if (!mkdtemp(folder))
        return 1;
    g_folder = folder;
    ZMiscTools::setClockSource(benchClock);
    FB_Modules::Setup setup;
    setup.modules = FB_Modules::FRAME_TIMER | FB_Modules::WORLD | FB_Modules::ENTITY_GRID | FB_Modules::PARTICLES |
                    FB_Modules::ESCAPE_KEY;
    if (!startBenchModules(setup))
        return 1;
    if (!writeLevel("default.lvl", 10000, 5000) || !writeLevel("full.lvl", 65536, 8192)) {
        std::fprintf(stderr, "cannot write the levels\n");
        return 1;
    }
    const long defaultPeak = loadPeakKb("default.lvl"), fullPeak = loadPeakKb("full.lvl");
    FB_GameEngine* game = new FB_GameEngine(nullptr, nullptr, nullptr, nullptr);
    FB_ProgramStates::setScreens(game, nullptr, nullptr, nullptr);

    // The repetitions of all the benchmarks in random order: the reference's then sample the whole
    // run, as the loads' do, not one stretch of it (on a shared machine the memory bandwidth left
    // to a copy of 1.5 MB changes from one minute to the next).
    std::vector<char*> args = withRepetitions(argc, argv, 5);
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    args.insert(args.begin() + (argc > 0 ? 1 : 0), interleave);
    int count = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    reporter.cpuTime = true;
    settleOnQuietProcessorAndSay();
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const struct { const char* name; const char* base; const char* what; const char* unit; } rows[] = {
        {"BM_LoadLevel/default", "BM_ReadBytes/default/repeats:15", "load 10000 x 5000 vs reading its bytes", "ms"},
        {"BM_LoadLevel/full", "BM_ReadBytes/full/repeats:15", "load 65536 x 8192 vs reading its bytes", "ms"},
        {"BM_GameUpdate", "BM_GridStepOnly", "in-game update (300 entities) vs grid step", "us"},
    };
    std::printf("\n");
    for (const auto& r : rows) {
        const double t = reporter.times[r.name], b = reporter.times[r.base];
        if (t > 0 && b > 0)
            std::printf("  %-48s x%.2f  (reference %.4g %s)\n", r.what, t / b, b, r.unit);
    }
    std::printf("  peak memory added by a load: default %ld KiB, full %ld KiB\n", defaultPeak, fullPeak);

    FB_ProgramStates::clear();
    delete game;
    FB_Modules::stop();
    std::remove(levelPath("default.lvl").c_str());
    std::remove(levelPath("full.lvl").c_str());
    rmdir(folder);
    benchmark::Shutdown();
    return 0;
}
