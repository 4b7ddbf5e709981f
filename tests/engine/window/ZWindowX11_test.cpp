// The game window on a real X server of 800 x 600 (the test command starts its own Xvfb):
// full screen fills the screen, keys and clicks typed with xdotool reach the game's callback
// as engine codes, and closing the program's window ends it with status 0.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_opengl.h>
#include <SDL_syswm.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

#include "RunCommand.h"
#include "ZFactory.h"
#include "ZInput.h"
#include "ZLog.h"
#include "ZWindowGL.h"
#include "ZGLRecord.h"

namespace {

std::vector<ZEvent> g_events;

bool record(ZEvent* e)
{
    g_events.push_back(*e);
    return true;
}

unsigned long xWindowOf(ZWindow* window)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo((SDL_Window*)window->getNativeWindow(), &info))
        return 0;
    return (unsigned long)info.info.x11.window;
}

// Pumps the window until the callback has seen the wanted number of records (or 10 s pass).
void pumpUntil(ZWindow* window, size_t count)
{
    for (int i = 0; i < 1000 && g_events.size() < count; ++i) {
        window->processEvents();
        SDL_Delay(10);
    }
}

std::vector<int> keyDowns()
{
    std::vector<int> codes;
    for (const ZEvent& e : g_events) {
        if (e.type == Z_EVENT_KEY_DOWN)
            codes.push_back(e.keyCode);
    }
    return codes;
}

// The top-level window whose name is the given title, searched through the whole tree.
Window findWindow(Display* display, Window root, const char* title)
{
    char* name = nullptr;
    if (XFetchName(display, root, &name) && name) {
        bool match = std::strcmp(name, title) == 0;
        XFree(name);
        if (match)
            return root;
    }
    Window parent, rootReturn, *children = nullptr;
    unsigned int count = 0;
    Window found = 0;
    if (XQueryTree(display, root, &rootReturn, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !found; ++i)
            found = findWindow(display, children[i], title);
        if (children)
            XFree(children);
    }
    return found;
}

// What a window manager's close button does: a WM_DELETE_WINDOW message.
void requestClose(Display* display, Window window)
{
    XEvent e;
    std::memset(&e, 0, sizeof e);
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = (long)XInternAtom(display, "WM_DELETE_WINDOW", False);
    e.xclient.data.l[1] = CurrentTime;
    XSendEvent(display, window, False, NoEventMask, &e);
    XFlush(display);
}

std::string programPath()
{
    const char* build = std::getenv("FINBOLT_TEST_BUILD");
    return std::string(build ? build : ".") + "/finbolt";
}

} // namespace

TEST(WindowX11, FullScreenFillsTheScreen)
{
    ZLog::reset();
    ZWindowGL* window = static_cast<ZWindowGL*>(ZFactory::createWindow(Z_RENDERER_OPENGL, false));
    window->setAspectCorrection(true);
    ASSERT_TRUE(window->createGameWindow(800, 600, 32, false, "Finbolt full screen", nullptr));
    EXPECT_TRUE(window->fullScreen);
    EXPECT_NE(0u, SDL_GetWindowFlags((SDL_Window*)window->getNativeWindow()) & SDL_WINDOW_FULLSCREEN);
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize((SDL_Window*)window->getNativeWindow(), &w, &h);
    EXPECT_EQ(800, w);
    EXPECT_EQ(600, h);
    EXPECT_EQ(800, window->getActualWidth());
    EXPECT_NE(nullptr, std::strstr(ZLog::getMemoryText(), "OpenGL: switched to 800x600x32"));
    // In full screen the pointer is confined to the window and the input module keeps the
    // game's cursor from its positions (ZWindowFullScreenMouse_test moves and clicks).
    EXPECT_NE(0u, SDL_GetWindowFlags((SDL_Window*)window->getNativeWindow()) & SDL_WINDOW_MOUSE_GRABBED);
    EXPECT_FALSE(SDL_GetRelativeMouseMode());
    // Back to a window and into full screen again, from the options screen's switch. The game
    // hid the system cursor: leaving full screen must not show it behind the input module.
    ZInput::hideCursor();
    EXPECT_TRUE(window->setFullScreen(false));
    EXPECT_FALSE(window->fullScreen);
    EXPECT_EQ(0u, SDL_GetWindowFlags((SDL_Window*)window->getNativeWindow()) & SDL_WINDOW_MOUSE_GRABBED);
    EXPECT_EQ(SDL_DISABLE, SDL_ShowCursor(SDL_QUERY));
    ZInput::showCursor();
    EXPECT_EQ(SDL_ENABLE, SDL_ShowCursor(SDL_QUERY));
    EXPECT_TRUE(window->setFullScreen(true));
    EXPECT_TRUE(window->fullScreen);
    EXPECT_NE(nullptr, std::strstr(ZLog::getMemoryText(), "OpenGL: toggled to fullscreen mode, 800x600x32"));
    window->resetWorldView();
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    uint8_t p[4] = {};
    glReadPixels(799, 599, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    EXPECT_EQ(255, p[0]);
    // An alert suspends full screen; the next flip comes back to it.
    window->suspendFullScreen();
    EXPECT_FALSE(window->fullScreen);
    window->flipBackBuffer(false);
    EXPECT_TRUE(window->fullScreen);
    delete window;
}

TEST(WindowX11, FullScreenWithoutAMatchingModeOpensAWindow)
{
    ZLog::reset();
    ZWindowGL* window = static_cast<ZWindowGL*>(ZFactory::createWindow(Z_RENDERER_OPENGL, false));
    ASSERT_TRUE(window->createGameWindow(640, 480, 32, false, "Finbolt no mode", nullptr));
    EXPECT_FALSE(window->fullScreen);
    EXPECT_FALSE(window->barsActive);
    EXPECT_EQ(640, window->getActualWidth());
    std::string log = ZLog::getMemoryText();
    EXPECT_NE(std::string::npos, log.find("OpenGL: no suitable mode found for 640x480x32, ERROR"));
    EXPECT_NE(std::string::npos, log.find("OpenGL: failed to switch to fullscreen, continuing in windowed mode"));
    EXPECT_TRUE(window->setFullScreen(false)); // already windowed: nothing to do
    delete window;
}

TEST(WindowX11, TypedKeysAndClicksReachTheCallback)
{
    ZWindowGL* window = static_cast<ZWindowGL*>(ZFactory::createWindow(Z_RENDERER_OPENGL, false));
    ASSERT_TRUE(window->createGameWindow(800, 600, 32, true, "Finbolt keys", nullptr));
    window->setEventCallback(record);
    std::string id = std::to_string(xWindowOf(window));
    ASSERT_NE("0", id);
    // The window takes the keyboard once the server has mapped it.
    bool focused = false;
    for (int i = 0; i < 100 && !focused; ++i) {
        window->processEvents();
        focused = runCommand({"xdotool", "windowfocus", "--sync", id}) == 0;
        if (!focused)
            SDL_Delay(50);
    }
    ASSERT_TRUE(focused);
    window->processEvents();
    g_events.clear();
    ASSERT_EQ(0, runCommand({"xdotool", "key", "--delay", "20", "a", "Left", "shift+b", "Escape"}));
    pumpUntil(window, 14);
    EXPECT_EQ((std::vector<int>{Z_KEY_A, Z_KEY_LEFT, Z_KEY_LSHIFT, Z_KEY_B, Z_KEY_ESCAPE}), keyDowns());
    // The letter's characters come first, in the designed order.
    ASSERT_GE(g_events.size(), 3u);
    EXPECT_EQ(Z_EVENT_UNICODE_CHAR, g_events[0].type);
    EXPECT_EQ('a', g_events[0].unicodeChar);
    EXPECT_EQ(Z_EVENT_CHAR, g_events[1].type);
    EXPECT_EQ(Z_EVENT_KEY_DOWN, g_events[2].type);

    g_events.clear();
    ASSERT_EQ(0, runCommand({"xdotool", "mousemove", "--window", id, "--sync", "200", "150", "click", "1"}));
    for (int i = 0; i < 1000; ++i) {
        window->processEvents();
        bool released = false;
        for (const ZEvent& e : g_events)
            released = released || e.type == Z_EVENT_MOUSE_UP;
        if (released)
            break;
        SDL_Delay(10);
    }
    const ZEvent* down = nullptr;
    for (const ZEvent& e : g_events) {
        if (e.type == Z_EVENT_MOUSE_DOWN)
            down = &e;
    }
    ASSERT_NE(nullptr, down);
    EXPECT_EQ(1, down->button);
    EXPECT_EQ(200, down->mouseX);
    EXPECT_EQ(150, down->mouseY);
    delete window;
}

// Starts the program, waits for its window, asks it to end in the given way and answers its
// exit status (-1 when it did not end within ten seconds).
int runProgramAndEndIt(Display* display, bool closeWindow, int signalNumber)
{
    std::string path = programPath();
    char* argv[] = {const_cast<char*>(path.c_str()), nullptr};
    // In the sanitizer build leak checking stays on: a leak report would change the status.
    pid_t pid;
    if (posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv, environ) != 0)
        return -1;
    Window target = 0;
    for (int i = 0; i < 1000 && !target; ++i) {
        target = findWindow(display, DefaultRootWindow(display), "Finbolt");
        if (!target)
            usleep(10000);
    }
    int status = 0;
    bool ended = false;
    if (target) {
        usleep(200000); // let the loop run a few frames
        if (closeWindow)
            requestClose(display, target);
        else
            kill(pid, signalNumber);
        for (int i = 0; i < 1000 && !ended; ++i) {
            ended = waitpid(pid, &status, WNOHANG) == pid;
            if (!ended)
                usleep(10000);
        }
    }
    if (!ended) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(WindowX11, ClosingOrInterruptingEndsTheProgramWithStatusZero)
{
    Display* display = XOpenDisplay(nullptr);
    ASSERT_NE(nullptr, display);
    // The window tree is walked while the program creates and destroys windows: a window that
    // vanishes between listing and asking is no error of the test (Xlib's default handler would
    // end the test process, and with it the X server under the running program).
    XErrorHandler oldHandler = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    struct Case {
        const char* name;
        bool closeWindow;
        int signalNumber;
    } cases[] = {{"window closed", true, 0},
                 {"SIGTERM", false, SIGTERM},
                 {"SIGINT", false, SIGINT},
                 {"SIGHUP", false, SIGHUP}};
    for (const Case& c : cases)
        EXPECT_EQ(0, runProgramAndEndIt(display, c.closeWindow, c.signalNumber)) << c.name;
    XSetErrorHandler(oldHandler);
    XCloseDisplay(display);
}

TEST(WindowX11, ProgramWithoutADisplayEndsWithFailure)
{
    std::string path = programPath();
    EXPECT_EQ(1, runCommand({"env", "-u", "DISPLAY", "SDL_VIDEODRIVER=x11", path}));
}
