// A frame of the first action level in play, shown in full screen scaled between bars, against
// the same frame in an 800 x 600 window as the reference; each frame is update, draw, flip and
// glFinish, with no frame cap. Needs a display of another shape than the game's (run under
// xvfb-run -s "-screen 0 1280x1024x24") and the baked data in the build folder.
#include <benchmark/benchmark.h>

#include <GL/gl.h>
#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <ftw.h>

#include "BenchRatio.h"
#include "FB_LevelManager.h"
#include "FB_Program.h"
#include "FB_ProgramMain.h"
#include "ZFactory.h"
#include "ZMiscTools.h"
#include "ZSound.h"
#include "ZWindow.h"

namespace {

int removeEntry(const char* path, const struct stat*, int, struct FTW*) { return remove(path); }

void runFrame()
{
    ZWindow* window = getGameWindow();
    window->processEvents();
    updateProgram();
    renderProgram();
    window->flipBackBuffer(false);
    glFinish();
}

void levelFrames(benchmark::State& state, bool fullScreen)
{
    ZWindow* window = getGameWindow();
    if (!window || !window->setFullScreen(fullScreen)) {
        state.SkipWithError("no window of that kind");
        return;
    }
    window->setMaxFrameRate(-1);
    for (int i = 0; i < 20; ++i)
        runFrame();
    for (auto _ : state)
        runFrame();
}

void BM_LevelFrameWindowed(benchmark::State& state) { levelFrames(state, false); }
void BM_LevelFrameFullScreen(benchmark::State& state) { levelFrames(state, true); }

} // namespace

BENCHMARK(BM_LevelFrameWindowed)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(BM_LevelFrameFullScreen)->Unit(benchmark::kMillisecond)->Iterations(300);

int main(int argc, char** argv)
{
    char prefs[] = "/tmp/finbolt-fullscreen-bench-XXXXXX";
    if (!mkdtemp(prefs))
        return 1;
    setenv("XDG_CONFIG_HOME", prefs, 1);
    setenv("FINBOLT_BASE", FINBOLT_BUILD_DIR, 1);
    ZMiscTools::initSystem();
    SDL_SetMainReady();
    SDL_Init(SDL_INIT_EVENTS);
    benchmark::Initialize(&argc, argv);
    int status = 1;
    if (initProgram()) {
        FB_LevelManager::playActionLevel(0, false);
        RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks(&reporter);
        std::printf("\n");
        reporter.printRatio("BM_LevelFrameFullScreen/iterations:300", "BM_LevelFrameWindowed/iterations:300", 38, 36);
        shutdownProgram();
        status = 0;
    }
    benchmark::Shutdown();
    // As the program's own exit does: the sound device closed before the factory goes.
    ZSound::releaseAll();
    ZFactory::shutdown();
    SDL_Quit();
    nftw(prefs, removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    return status;
}
