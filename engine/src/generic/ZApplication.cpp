// The engine's process shell: the game's init, the main loop (plain or fixed-step) and the
// game's shutdown, in that order; quit requests only end the loop after its pass.
#include "ZApplication.h"

#include <cstdio>
#include <cstring>

#include "ZGameEntry.h"
#include "ZMiscTools.h"
#include "ZWindow.h"

namespace {
ZApplication::FixedStepState g_fixedStep = {0, 0, 0, 0};
} // namespace

namespace ZApplication {

bool buildCommandLine(int argc, const char* const* argv, char* out)
{
    out[0] = 0;
    size_t length = 0;
    for (int i = 0; i < argc; ++i) {
        const char* arg = argv[i] ? argv[i] : "";
        size_t n = std::strlen(arg) + (i > 0 ? 1 : 0);
        if (length + n > COMMAND_LINE_SIZE - 1) {
            out[0] = 0;
            return false;
        }
        if (i > 0)
            out[length++] = ' ';
        std::memcpy(out + length, arg, n - (i > 0 ? 1 : 0));
        length += n - (i > 0 ? 1 : 0);
        out[length] = 0;
    }
    return true;
}

void runPlainLoop(ZWindow* window)
{
    // The quit test follows the flip, so a quit requested during init still gets one pass.
    do {
        window->processEvents();
        gameEntryUpdate();
        gameEntryRender();
        window->flipBackBuffer(false);
    } while (!window->isQuitRequested());
}

void fixedStepPass(ZWindow* window, FixedStepState* s)
{
    window->processEvents();
    bool first = s->passes == 0;
    if (first)
        s->previousTime = ZMiscTools::getTimeMs();
    int64_t now = ZMiscTools::getTimeMs();
    s->accumulator += now - s->previousTime;
    s->previousTime = now;
    int64_t step = window->getStepTime();
    if (first || s->accumulator >= step) {
        s->accumulator -= step;
        gameEntryUpdate();
        ++s->pendingUpdates;
    }
    // A stall of more than 300 ms is forgotten except for one more step.
    if (s->accumulator < 0)
        s->accumulator = 0;
    else if (s->accumulator > 300)
        s->accumulator = step + 1;
    int64_t maxSteps = window->getMaxStepsPerFrame();
    if (s->pendingUpdates > 0 && (first || s->pendingUpdates >= maxSteps || s->accumulator <= step)) {
        gameEntryRender();
        s->pendingUpdates = 0;
        window->flipBackBuffer(false);
    }
    ++s->passes;
}

void runFixedStepLoop(ZWindow* window)
{
    do {
        fixedStepPass(window, &g_fixedStep);
    } while (!window->isQuitRequested());
}

int runApplication(int argc, const char* const* argv)
{
    char commandLine[COMMAND_LINE_SIZE];
    if (!buildCommandLine(argc, argv, commandLine))
        std::fprintf(stderr, "Command line buffer too small\n");
    ZWindow* window = gameEntryInit(commandLine);
    // The game has shown its alert already; a start that failed is not a success.
    if (!window)
        return 1;
    if (window->isFixedStep())
        runFixedStepLoop(window);
    else
        runPlainLoop(window);
    gameEntryShutdown();
    return 0;
}

const char* getApplicationName(const char* argv0)
{
    if (!argv0 || !*argv0)
        return "Finbolt";
    const char* slash = std::strrchr(argv0, '/');
    return slash ? slash + 1 : argv0;
}

} // namespace ZApplication
