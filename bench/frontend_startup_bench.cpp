// Start-up to the main menu: from the program's start (initProgram: folders, options, window,
// sprite bank, fonts, sounds, music list, states) to the first frame that shows the main menu's
// background, the logo skipped as a key press would. The reference is the first frame of an
// empty window made and flipped in the same program. Needs a display (run under xvfb-run) and
// the baked data in the build folder. Shutdown is not measured. Also the longest frame of the
// switch from the logo to the main menu. Every measurement is timed by hand: a start that fails
// on a loaded machine is tried again with the clock stopped.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <sys/resource.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include "BenchRatio.h"
#include "FB_GameScreen.h"
#include "FB_Program.h"
#include "FB_ProgramMain.h"
#include "ZFactory.h"
#include "ZLog.h"
#include "ZMiscTools.h"
#include "ZSound.h"
#include "ZWindow.h"

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// Processor seconds of the whole process (every thread: the GL driver's and the sound's too).
double processorSeconds()
{
    struct rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Each measurement's processor time beside its wall time, by benchmark; only the last attempt
// of a retried one counts.
std::map<std::string, std::vector<double>> g_processor;
double g_attemptProcessor = 0;

int removeEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

// Each iteration's own time by benchmark: the summary takes the fastest of the five, which on a
// machine shared with other work moves least; the mean Google Benchmark prints moves with it.
std::map<std::string, std::vector<double>> g_times;

// A start that fails on a loaded machine (the X server slow to take a new client) is tried
// again, untimed, up to this many times; every retry is logged and counted.
const int ATTEMPTS = 5;

// One window made and its first frame flipped, timed; false (the log says why) when the window
// could not be made.
bool emptyWindowFirstFrame(double* seconds)
{
    const Clock::time_point t0 = Clock::now();
    ZWindow* window = ZFactory::createWindow(Z_RENDERER_OPENGL, false);
    const bool made = window && window->createGameWindow(800, 600, 32, true, "Finbolt bench", nullptr);
    if (made) {
        window->processEvents();
        window->flipBackBuffer(false);
        *seconds = secondsSince(t0);
    }
    delete window;
    return made;
}

// The program started and brought to the main menu; the time of its first frame there.
bool startUpToMainMenuFrame(double* seconds)
{
    const Clock::time_point t0 = Clock::now();
    if (!initProgram())
        return false;
    requestState(FB_STATE_MAIN_MENU, FB_SWITCH_LEAVE_AND_ENTER);
    getGameWindow()->processEvents();
    updateProgram();
    renderProgram();
    getGameWindow()->flipBackBuffer(false);
    *seconds = secondsSince(t0);
    shutdownProgram();
    return true;
}

// The longest frame of the switch from the logo to the main menu (the logo skipped as a key
// press would), each frame being events, update, draw and flip.
bool logoToMainMenuLongestFrame(double* seconds)
{
    if (!initProgram())
        return false;
    auto frame = [] {
        const Clock::time_point t0 = Clock::now();
        getGameWindow()->processEvents();
        updateProgram();
        renderProgram();
        getGameWindow()->flipBackBuffer(false);
        return secondsSince(t0);
    };
    for (int i = 0; i < 3; ++i)
        frame();
    requestState(FB_STATE_MAIN_MENU, FB_SWITCH_LEAVE_AND_ENTER);
    double longest = 0;
    for (int i = 0; i < 10; ++i)
        longest = std::max(longest, frame());
    *seconds = longest;
    shutdownProgram();
    return true;
}

// Runs one measurement per iteration, each retried after a pause when it could not start.
void measure(benchmark::State& state, const char* name, bool (*once)(double*), const char* failure)
{
    int retries = 0;
    for (auto _ : state) {
        double seconds = 0;
        bool done = false;
        for (int attempt = 0; attempt < ATTEMPTS && !done; ++attempt) {
            const double p0 = processorSeconds();
            done = once(&seconds);
            g_attemptProcessor = processorSeconds() - p0;
            if (!done && attempt + 1 < ATTEMPTS) {
                ++retries;
                std::fprintf(stderr, "%s: %s, trying again\n", name, failure);
                usleep(500000);
            }
        }
        if (!done) {
            state.SkipWithError(failure);
            break;
        }
        state.SetIterationTime(seconds);
        g_times[name].push_back(seconds * 1000.0);
        g_processor[name].push_back(g_attemptProcessor * 1000.0);
    }
    state.counters["retries"] = retries;
}

void BM_LogoToMainMenuLongestFrame(benchmark::State& state)
{
    measure(state, "BM_LogoToMainMenuLongestFrame", logoToMainMenuLongestFrame, "the program did not start");
}

void BM_EmptyWindowFirstFrame(benchmark::State& state) { measure(state, "BM_EmptyWindowFirstFrame", emptyWindowFirstFrame, "no window"); }

void BM_StartUpToMainMenuFrame(benchmark::State& state)
{
    measure(state, "BM_StartUpToMainMenuFrame", startUpToMainMenuFrame, "the program did not start");
}

// Fastest and median of a benchmark's iterations in ms; 0 when it has none.
void fastestAndMedian(const std::string& name, double* fastest, double* median,
                      std::map<std::string, std::vector<double>>& from = g_times)
{
    std::vector<double> t = from[name];
    std::sort(t.begin(), t.end());
    *fastest = t.empty() ? 0 : t.front();
    *median = t.empty() ? 0 : t[t.size() / 2];
}

} // namespace

BENCHMARK(BM_LogoToMainMenuLongestFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_EmptyWindowFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_StartUpToMainMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();

int main(int argc, char** argv)
{
    char prefs[] = "/tmp/finbolt-frontend-bench-XXXXXX";
    if (!mkdtemp(prefs))
        return 1;
    setenv("XDG_CONFIG_HOME", prefs, 1);
    setenv("FINBOLT_BASE", FINBOLT_BUILD_DIR, 1);
    ZMiscTools::initSystem();
    SDL_SetMainReady();
    SDL_Init(SDL_INIT_EVENTS);
    // The engine's log on standard error: a start that fails says why.
    ZLog::setEcho(true);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    double startUp = 0, startUpMedian = 0, empty = 0, emptyMedian = 0, logo = 0, logoMedian = 0;
    fastestAndMedian("BM_StartUpToMainMenuFrame", &startUp, &startUpMedian);
    fastestAndMedian("BM_EmptyWindowFirstFrame", &empty, &emptyMedian);
    fastestAndMedian("BM_LogoToMainMenuLongestFrame", &logo, &logoMedian);
    if (startUp > 0 && empty > 0)
        std::printf("\n  start-up to the main menu's first frame: fastest %.1f ms (median %.1f), x%.2f of an empty "
                    "window's first frame (fastest %.1f ms, median %.1f)\n",
                    startUp, startUpMedian, startUp / empty, empty, emptyMedian);
    double startUpCpu = 0, startUpCpuMedian = 0, emptyCpu = 0, emptyCpuMedian = 0;
    fastestAndMedian("BM_StartUpToMainMenuFrame", &startUpCpu, &startUpCpuMedian, g_processor);
    fastestAndMedian("BM_EmptyWindowFirstFrame", &emptyCpu, &emptyCpuMedian, g_processor);
    if (startUpCpu > 0 && emptyCpu > 0)
        std::printf("  processor time (all threads), start-up: fastest %.1f ms (median %.1f), x%.2f of an empty "
                    "window's (fastest %.1f ms, median %.1f)\n",
                    startUpCpu, startUpCpuMedian, startUpCpu / emptyCpu, emptyCpu, emptyCpuMedian);
    if (logo > 0 && empty > 0)
        std::printf("  logo to main menu, longest frame: fastest %.1f ms (median %.1f), x%.2f of an empty window's "
                    "first frame\n",
                    logo, logoMedian, logo / empty);
    benchmark::Shutdown();
    ZSound::releaseAll();
    ZFactory::shutdown();
    SDL_Quit();
    nftw(prefs, removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    return 0;
}
