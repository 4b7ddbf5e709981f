// The engine's process shell: hands control to the game through its four entry functions and
// runs the main loop until the window reports that quitting was requested. Platform-free: the
// platform's main sets up the system layer and calls runApplication.
#pragma once

#include <cstddef>
#include <cstdint>

class ZWindow;

namespace ZApplication {

enum { COMMAND_LINE_SIZE = 512 };

// Joins the arguments with single blanks into out (COMMAND_LINE_SIZE bytes). A text of more
// than 511 bytes leaves out empty and answers false.
bool buildCommandLine(int argc, const char* const* argv, char* out);

// The game's whole life: init, the loop, shutdown. Answers the process exit status: 0 after a
// normal run, 1 when the game failed to start (no window).
int runApplication(int argc, const char* const* argv);

// One of the two loops on a window, until isQuitRequested answers true after a pass.
void runPlainLoop(ZWindow* window);

// The fixed-step loop's state; lives for the whole process, starts at 0.
struct FixedStepState {
    int64_t previousTime;
    int64_t accumulator;
    int64_t pendingUpdates;
    int64_t passes;
};
// One pass of the fixed-step loop.
void fixedStepPass(ZWindow* window, FixedStepState* state);
void runFixedStepLoop(ZWindow* window);

// The application's name: the program's file name ("Finbolt" when there is none).
const char* getApplicationName(const char* argv0);

} // namespace ZApplication
