// The real program's window on the X server, driven and read as a player would: found for a
// ProgramProcess and awaited until shown, keys held and clicks made over several frames with
// xdotool, pixels read back, and the window saved as a PPM picture in the build folder.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "ProgramProcess.h"

namespace fbtest {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

class ProgramWindow {
public:
    // Saved pictures are named <build folder>/<savePrefix><name>.ppm.
    explicit ProgramWindow(const std::string& savePrefix) : m_prefix(savePrefix) {}
    ~ProgramWindow()
    {
        if (m_display)
            XCloseDisplay(m_display);
    }
    ProgramWindow(const ProgramWindow&) = delete;
    ProgramWindow& operator=(const ProgramWindow&) = delete;

    // Finds the started program's window and waits until it is shown: a key sent to a window
    // not yet shown is lost. Whether it is there to drive.
    bool open(ProgramProcess& program)
    {
        m_window = program.waitForWindow(30);
        if (!waitUntilViewable(m_window, 60))
            m_window.clear();
        if (!m_display)
            m_display = XOpenDisplay(nullptr);
        return !m_window.empty() && m_display;
    }
    const std::string& id() const { return m_window; }

    // A key held over several frames: the game looks at the keys when a frame begins. Shorter
    // than the X server's key repeat delay, so a held key types once.
    void key(const char* name)
    {
        runCommand({"xdotool", "windowfocus", "--sync", m_window, "keydown", name, "sleep", "0.4", "keyup", name});
        usleep(300000);
    }
    // A click at a point of the game window, the button held over several frames. Other
    // programs' windows may sit over this one on the shared display: it is raised first.
    void click(int x, int y)
    {
        runCommand({"xdotool", "windowraise", m_window});
        runCommand({"xdotool", "mousemove", "--window", m_window, "--sync", std::to_string(x), std::to_string(y)});
        usleep(300000);
        clickHere();
    }
    // A click wherever the mouse is, without moving it.
    void clickHere()
    {
        runCommand({"xdotool", "mousedown", "1", "sleep", "0.4", "mouseup", "1"});
        usleep(400000);
    }

    Rgb pixel(int x, int y)
    {
        XImage* image = XGetImage(m_display, windowId(), x, y, 1, 1, AllPlanes, ZPixmap);
        if (!image)
            return {-1, -1, -1};
        const unsigned long p = XGetPixel(image, 0, 0);
        XDestroyImage(image);
        return {static_cast<int>((p >> 16) & 255), static_cast<int>((p >> 8) & 255), static_cast<int>(p & 255)};
    }
    // The window's size once it is the expected width (a switch takes a few frames).
    void geometry(int& w, int& h, int expectedWidth)
    {
        w = h = 0;
        waitUntil([&] {
            XWindowAttributes a;
            if (XGetWindowAttributes(m_display, windowId(), &a)) {
                w = a.width;
                h = a.height;
            }
            return w == expectedWidth;
        });
    }
    // The whole window as it is now.
    void save(const std::string& name)
    {
        XWindowAttributes a;
        if (!XGetWindowAttributes(m_display, windowId(), &a))
            return;
        XImage* image = XGetImage(m_display, windowId(), 0, 0, a.width, a.height, AllPlanes, ZPixmap);
        if (!image)
            return;
        if (FILE* f = std::fopen((buildFolder() + "/" + m_prefix + name + ".ppm").c_str(), "wb")) {
            std::fprintf(f, "P6\n%d %d\n255\n", a.width, a.height);
            for (int y = 0; y < a.height; ++y)
                for (int x = 0; x < a.width; ++x) {
                    const unsigned long p = XGetPixel(image, x, y);
                    const unsigned char rgb[3] = {static_cast<unsigned char>(p >> 16),
                                                  static_cast<unsigned char>(p >> 8), static_cast<unsigned char>(p)};
                    std::fwrite(rgb, 1, 3, f);
                }
            std::fclose(f);
        }
        XDestroyImage(image);
    }

    // Polls until the check holds; false after the time is up. The sanitizer build on a loaded
    // machine draws a frame or two a second and takes seconds to load a screen, and the game's
    // clock runs slower than the wall's below 20 frames a second, so the bound is generous.
    template <typename Check>
    bool waitUntil(Check check, int seconds = 60)
    {
        for (int i = 0; i < seconds * 10; ++i) {
            if (check())
                return true;
            usleep(100000);
        }
        return check();
    }

private:
    Window windowId() const { return static_cast<Window>(std::stoul(m_window)); }

    std::string m_prefix;
    std::string m_window;
    Display* m_display = nullptr;
};

} // namespace fbtest
