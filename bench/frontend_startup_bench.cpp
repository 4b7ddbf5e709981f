// Start-up to the main menu: from the program's start (initProgram: folders, options, window,
// sprite bank, fonts, sounds, music list, states) to the first frame that shows the main menu's
// background, the logo skipped as a key press would. The reference is the first frame of an
// empty window made and flipped in the same program. Needs a display (run under xvfb-run) and
// the baked data in the build folder. Shutdown is not measured. Also the longest frame of the
// switch from the logo to the main menu.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <string>

#include "BenchRatio.h"
#include "FB_GameScreen.h"
#include "FB_Program.h"
#include "FB_ProgramMain.h"
#include "ZFactory.h"
#include "ZMiscTools.h"
#include "ZWindow.h"

namespace {

int removeEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

void BM_EmptyWindowFirstFrame(benchmark::State& state)
{
    for (auto _ : state) {
        ZWindow* window = ZFactory::createWindow(Z_RENDERER_OPENGL, false);
        if (!window || !window->createGameWindow(800, 600, 32, true, "Finbolt bench", nullptr)) {
            state.SkipWithError("no window");
            delete window;
            break;
        }
        window->processEvents();
        window->flipBackBuffer(false);
        state.PauseTiming();
        delete window;
        state.ResumeTiming();
    }
}

void BM_StartUpToMainMenuFrame(benchmark::State& state)
{
    for (auto _ : state) {
        if (!initProgram()) {
            state.SkipWithError("the program did not start");
            break;
        }
        requestState(FB_STATE_MAIN_MENU, FB_SWITCH_LEAVE_AND_ENTER);
        getGameWindow()->processEvents();
        updateProgram();
        renderProgram();
        getGameWindow()->flipBackBuffer(false);
        state.PauseTiming();
        shutdownProgram();
        state.ResumeTiming();
    }
}

// The longest frame of the switch from the logo to the main menu (the logo skipped as a key
// press would), each frame being events, update, draw and flip. Reported as the time.
void BM_LogoToMainMenuLongestFrame(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        if (!initProgram()) {
            state.SkipWithError("the program did not start");
            break;
        }
        auto frame = [] {
            const Clock::time_point t0 = Clock::now();
            getGameWindow()->processEvents();
            updateProgram();
            renderProgram();
            getGameWindow()->flipBackBuffer(false);
            return std::chrono::duration<double>(Clock::now() - t0).count();
        };
        for (int i = 0; i < 3; ++i)
            frame();
        requestState(FB_STATE_MAIN_MENU, FB_SWITCH_LEAVE_AND_ENTER);
        double longest = 0;
        for (int i = 0; i < 10; ++i)
            longest = std::max(longest, frame());
        state.SetIterationTime(longest);
        state.PauseTiming();
        shutdownProgram();
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_LogoToMainMenuLongestFrame)->Unit(benchmark::kMillisecond)->Iterations(5)->UseManualTime();
BENCHMARK(BM_EmptyWindowFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_StartUpToMainMenuFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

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
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double startUp = reporter.times["BM_StartUpToMainMenuFrame/iterations:5"];
    const double empty = reporter.times["BM_EmptyWindowFirstFrame/iterations:5"];
    if (startUp > 0 && empty > 0)
        std::printf("\n  start-up to the main menu's first frame: %.1f ms, x%.2f of an empty window's first frame "
                    "(%.1f ms)\n",
                    startUp, startUp / empty, empty);
    const double logo = reporter.times["BM_LogoToMainMenuLongestFrame/iterations:5/manual_time"];
    if (logo > 0 && empty > 0)
        std::printf("  logo to main menu, longest frame: %.1f ms, x%.2f of an empty window's first frame\n", logo,
                    logo / empty);
    benchmark::Shutdown();
    ZFactory::shutdown();
    SDL_Quit();
    nftw(prefs, removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    return 0;
}
