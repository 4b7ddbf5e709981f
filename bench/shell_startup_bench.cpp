// Start-up to the first frame: initProgram (folders, options, window, sprite bank, fonts, sound
// effects, music list, states) then one pass of the main loop (events, update, render, flip),
// on the baked data in the build folder. Needs a display (run under xvfb-run). Shutdown is
// not measured.
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <cstdlib>
#include <ftw.h>
#include <string>
#include <unistd.h>

#include "FB_GameScreen.h"
#include "FB_Program.h"
#include "FB_ProgramMain.h"
#include "ZFactory.h"
#include "ZMiscTools.h"
#include "ZWindow.h"

namespace {

int removeEntry(const char* path, const struct stat*, int, struct FTW*)
{
    return remove(path);
}

void BM_StartUpToFirstFrame(benchmark::State& state)
{
    char prefs[] = "/tmp/finbolt-bench-XXXXXX";
    if (!mkdtemp(prefs)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    setenv("XDG_CONFIG_HOME", prefs, 1);
    setenv("FINBOLT_BASE", FINBOLT_BUILD_DIR, 1);
    ZMiscTools::initSystem();
    SDL_SetMainReady();
    SDL_Init(SDL_INIT_EVENTS);
    for (auto _ : state) {
        if (!initProgram()) {
            state.SkipWithError("the program did not start");
            break;
        }
        getGameWindow()->processEvents();
        updateProgram();
        renderProgram();
        getGameWindow()->flipBackBuffer(false);
        state.PauseTiming();
        shutdownProgram();
        state.ResumeTiming();
    }
    ZFactory::shutdown();
    SDL_Quit();
    nftw(prefs, removeEntry, 16, FTW_DEPTH | FTW_PHYS);
}

} // namespace

BENCHMARK(BM_StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
