// State the system-tools files share inside the engine (never included by the game).
#pragma once

class ZWindow;

struct ZMiscToolsState {
    // The window alerts, waits and openers talk to; null until the window exists.
    static ZWindow* window;
    // The factory's focus notification for alerts; null until a window exists.
    static void (*focusHook)(bool active);
};
