// The window's native event: what the platform layer reports, in the shape the window's
// translation rules are written for (Mac virtual key codes of a US keyboard, Mac-style
// modifier flags, UTF-16 characters, click counts). ZNativeEventSDL turns SDL events into
// these; the translation into ZEvent records never sees an SDL type.
#pragma once

#include <cstdint>

union SDL_Event;

enum ZNativeEventType : int32_t {
    Z_NATIVE_NONE = 0,
    Z_NATIVE_LEFT_DOWN = 1,
    Z_NATIVE_LEFT_UP = 2,
    Z_NATIVE_RIGHT_DOWN = 3,
    Z_NATIVE_RIGHT_UP = 4,
    Z_NATIVE_MOUSE_MOVED = 5,
    Z_NATIVE_LEFT_DRAGGED = 6,
    Z_NATIVE_RIGHT_DRAGGED = 7,
    Z_NATIVE_MOUSE_ENTERED = 8,
    Z_NATIVE_MOUSE_EXITED = 9,
    Z_NATIVE_KEY_DOWN = 10,
    Z_NATIVE_KEY_UP = 11,
    Z_NATIVE_FLAGS_CHANGED = 12,
    Z_NATIVE_SCROLL_WHEEL = 22,
    Z_NATIVE_OTHER_DOWN = 25,
    Z_NATIVE_OTHER_UP = 26,
    Z_NATIVE_OTHER_DRAGGED = 27,
    // Window-level notifications that have no mouse or key meaning.
    Z_NATIVE_QUIT = 1000,
    Z_NATIVE_FOCUS_GAINED = 1001,
    Z_NATIVE_FOCUS_LOST = 1002,
    Z_NATIVE_MINIMISED = 1003,
};

// The tracking number every enter and exit of the window's content area carries.
enum { Z_NATIVE_TRACKING_TAG = 1 };

struct ZNativeEvent {
    int32_t type = Z_NATIVE_NONE;
    double deltaX = 0, deltaY = 0; // mouse motion (x right, y down) or wheel turn
    uint16_t characters[16] = {};  // UTF-16 units typed with a key press
    int32_t characterCount = 0;
    int64_t keyCode = 0;           // Mac virtual key code
    uint64_t modifierFlags = 0;
    int64_t buttonNumber = 0;      // 0 left, 1 right, 2 middle, 3... further buttons
    int64_t clickCount = 0;
    int64_t trackingNumber = 0;
    bool textOnly = false;         // typed text without a key press of its own (input methods)
    bool hasPosition = false;      // the mouse position came with the event:
    int32_t windowX = 0, windowY = 0; // in window pixels, y down
    const void* source = nullptr;  // the platform event it came from
};

namespace ZNativeEventSDL {

// Mac virtual key code of an SDL scancode on a US keyboard; 255 when the key has none.
int64_t macKeyCodeFromScancode(int32_t scancode);
// Modifier flags from SDL's modifier state.
uint64_t flagsFromSdlModifiers(uint32_t sdlMod);
// The characters the desktop reports for keys that type no text (return, arrows, ...).
int32_t functionKeyCharacter(int64_t macKeyCode);
// UTF-8 into UTF-16 units; answers the number of units written (at most max). Malformed
// bytes become U+FFFD.
int32_t utf8ToUtf16(const char* text, uint16_t* out, int32_t max);

// Turns one SDL event (and, for a key press, the text event that follows it, when given)
// into a native event. false when the event has no meaning for the window.
// nextText: the UTF-8 text of the SDL text-input event that belongs to this key press, or null.
bool translate(const SDL_Event& event, const char* nextText, uint32_t windowId, ZNativeEvent* out);

} // namespace ZNativeEventSDL
