// SIGHUP only sets a flag: nothing else is safe inside a signal handler.
#include "ZQuitSignals.h"

#include <signal.h>

#include <cstring>

namespace {

volatile sig_atomic_t g_caught = 0;

void onSignal(int) { g_caught = 1; }

} // namespace

namespace ZQuitSignals {

void install()
{
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGHUP, &action, nullptr);
}

bool take()
{
    if (!g_caught)
        return false;
    g_caught = 0;
    return true;
}

} // namespace ZQuitSignals
