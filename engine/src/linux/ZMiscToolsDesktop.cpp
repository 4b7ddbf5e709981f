// Alerts and the desktop openers. Alerts are SDL message boxes; with FINBOLT_NONINTERACTIVE=1
// or no display they go to the log and standard error and answer their default at once, so
// tests and headless runs never block. Files and addresses go to xdg-open as one argument of
// a program started directly (fork + exec), never through a shell.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <SDL.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "ZLog.h"
#include "ZMiscTools.h"
#include "ZMiscToolsState.h"
#include "ZWindow.h"

namespace {

bool canShowAlerts()
{
    const char* noninteractive = std::getenv("FINBOLT_NONINTERACTIVE");
    if (noninteractive && std::strcmp(noninteractive, "1") == 0)
        return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && x11[0]) || (wayland && wayland[0]);
}

void reportAlert(const char* title, const char* message, const char* answer)
{
    ZLog::write("System: alert \"%s\": %s (answered \"%s\")", title, message, answer);
    // An echoing log has put the line on standard error already.
    if (!ZLog::isEchoing())
        std::fprintf(stderr, "Finbolt alert \"%s\": %s (answered \"%s\")\n", title, message, answer);
}

// Shows the box; answers the index of the chosen button, or the default one when no box
// could be shown.
int runAlert(const char* title, const char* message, const char* const* buttons, int count, int defaultButton)
{
    title = title ? title : "";
    message = message ? message : "";
    ZWindow* window = ZMiscToolsState::window;
    void (*focusHook)(bool) = ZMiscToolsState::focusHook;
    // The alert takes the focus: the game hears it go (and pauses), and hears it come back
    // only when its window had it.
    bool hadFocus = window && window->hasFocus();
    if (focusHook)
        focusHook(false);
    if (window) {
        window->suspendFullScreen();
        window->processEvents();
    }
    if (SDL_WasInit(SDL_INIT_VIDEO))
        SDL_ShowCursor(SDL_ENABLE);
    int chosen = defaultButton;
    bool shown = false;
    if (canShowAlerts()) {
        SDL_MessageBoxButtonData data[2] = {};
        for (int i = 0; i < count; ++i) {
            data[i].buttonid = i;
            data[i].text = buttons[i];
            if (i == defaultButton)
                data[i].flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
            if (i == 0)
                data[i].flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
        }
        SDL_MessageBoxData box = {};
        box.flags = SDL_MESSAGEBOX_INFORMATION;
        box.title = title;
        box.message = message;
        box.numbuttons = count;
        box.buttons = data;
        int answer = -1;
        if (SDL_ShowMessageBox(&box, &answer) == 0) {
            shown = true;
            // Closing the box counts as the escape button.
            chosen = (answer >= 0 && answer < count) ? answer : 0;
        } else {
            ZLog::write("System: cannot show an alert (%s), WARNING", SDL_GetError());
        }
    }
    if (!shown)
        reportAlert(title, message, buttons[chosen]);
    if (hadFocus && focusHook)
        focusHook(true);
    if (window)
        window->processEvents();
    return chosen;
}

// Starts xdg-open with one argument and does not wait for it: a middle child starts the
// opener and leaves at once, so the opener never becomes a zombie of this process.
void launchOpener(const char* argument)
{
    ZWindow* window = ZMiscToolsState::window;
    if (window)
        window->suspendFullScreen();
    pid_t child = fork();
    if (child < 0) {
        ZLog::write("System: cannot start xdg-open, ERROR");
        return;
    }
    if (child == 0) {
        if (fork() == 0) {
            int devNull = open("/dev/null", O_RDONLY);
            if (devNull >= 0)
                dup2(devNull, STDIN_FILENO);
            char* const args[] = {const_cast<char*>("xdg-open"), const_cast<char*>(argument), nullptr};
            execvp("xdg-open", args);
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}

}  // namespace

void ZMiscTools::messageBox(const char* title, const char* message)
{
    const char* buttons[] = {"OK"};
    runAlert(title, message, buttons, 1, 0);
}

int64_t ZMiscTools::alertBox(const char* title, const char* message, const char* button1, const char* button2)
{
    if (!button1)
        button1 = "OK";
    if (!button2) {
        const char* buttons[] = {button1};
        runAlert(title, message, buttons, 1, 0);
        return 0;
    }
    // The second button is the default one.
    const char* buttons[] = {button1, button2};
    return runAlert(title, message, buttons, 2, 1) == 1 ? 1 : 0;
}

void ZMiscTools::openFile(const char* path)
{
    if (!path || !path[0])
        return;
    // A relative name that starts with '-' must not read as an option of the opener.
    std::string argument = path[0] == '-' ? std::string("./") + path : std::string(path);
    launchOpener(argument.c_str());
}

void ZMiscTools::openUrl(const char* address, const char*)
{
    if (!address || !address[0])
        return;
    if (address[0] == '-') {
        ZLog::write("System: refused to open the address \"%s\", ERROR", address);
        return;
    }
    launchOpener(address);
}
