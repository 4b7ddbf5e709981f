// Xlib's error handlers for the game's connection: a protocol error is logged and turned into
// a quit request, a lost connection ends the process through the ending the entry set.
#include "ZDisplayErrors.h"

#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>

#include "ZLog.h"

namespace {

// A window destroyed from outside makes every later request on it fail (each flip, and the
// shutdown's own teardown): one line says so. Of other errors the first few are told.
const int LOGGED_ERRORS = 3;

std::atomic<unsigned long> g_window{0};
std::atomic<bool> g_pending{false};
std::atomic<bool> g_other{false};
std::atomic<bool> g_windowGone{false};
std::atomic<int> g_logged{0};
ZDisplayErrors::Ending g_ending = nullptr;

int onProtocolError(Display* display, XErrorEvent* e)
{
    const unsigned long window = g_window.load();
    const bool onWindow = window != 0 && e->resourceid == window;
    g_pending = true;
    if (onWindow ? g_windowGone.exchange(true) : g_logged.fetch_add(1) >= LOGGED_ERRORS)
        return 0;
    if (!onWindow)
        g_other = true;
    char text[128];
    text[0] = 0;
    XGetErrorText(display, e->error_code, text, sizeof text);
    if (onWindow)
        ZLog::write("Window: the game window was closed from outside (X error %s on request %d.%d), quitting", text,
                    (int)e->request_code, (int)e->minor_code);
    else
        ZLog::write("X: error %s on request %d.%d for 0x%lx, quitting, ERROR", text, (int)e->request_code,
                    (int)e->minor_code, e->resourceid);
    return 0;
}

[[noreturn]] void endWithoutDisplay()
{
    // Only once: the ending's own work must not bring the process back here.
    static std::atomic<bool> ending{false};
    if (!ending.exchange(true)) {
        ZLog::write("X: the connection to the display was lost, saving and ending");
        if (g_ending)
            g_ending();
    }
    _exit(ZDisplayErrors::EXIT_DISPLAY_LOST);
}

int onConnectionLost(Display*) { endWithoutDisplay(); }

void onConnectionLostExit(Display*, void*) { endWithoutDisplay(); }

} // namespace

namespace ZDisplayErrors {

void install(_XDisplay* display, unsigned long window)
{
    if (window)
        g_window = window;
    XSetErrorHandler(onProtocolError);
    XSetIOErrorHandler(onConnectionLost);
    // Xlib calls this after the handler above returns; another library may have put in one
    // that does.
    if (display)
        XSetIOErrorExitHandler(display, onConnectionLostExit, nullptr);
}

void setEnding(Ending ending) { g_ending = ending; }

bool takeError() { return g_pending.exchange(false); }

bool sawOtherError() { return g_other.load(); }

} // namespace ZDisplayErrors
