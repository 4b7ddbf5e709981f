// SDL events into the window's native events: scancodes to the Mac virtual key codes of a US
// keyboard (so the engine's key table stays literal), SDL modifiers to Mac-style flags,
// UTF-8 text to UTF-16 units, and the characters the desktop reports for non-text keys.
#include <SDL.h>

#include "ZEvent.h"
#include "ZNativeEvent.h"

namespace {

// Pairs an SDL scancode with the Mac virtual key code it stands for; codes fit in a byte, and 255
// is kept for keys that have no entry.
struct ScancodeMac {
    SDL_Scancode scancode;
    uint8_t mac;
};

// Physical keys by position on a US keyboard.
const ScancodeMac kKeyTable[] = {
    {SDL_SCANCODE_A, 0}, {SDL_SCANCODE_S, 1}, {SDL_SCANCODE_D, 2}, {SDL_SCANCODE_F, 3},
    {SDL_SCANCODE_H, 4}, {SDL_SCANCODE_G, 5}, {SDL_SCANCODE_Z, 6}, {SDL_SCANCODE_X, 7},
    {SDL_SCANCODE_C, 8}, {SDL_SCANCODE_V, 9}, {SDL_SCANCODE_NONUSBACKSLASH, 10}, {SDL_SCANCODE_B, 11},
    {SDL_SCANCODE_Q, 12}, {SDL_SCANCODE_W, 13}, {SDL_SCANCODE_E, 14}, {SDL_SCANCODE_R, 15},
    {SDL_SCANCODE_Y, 16}, {SDL_SCANCODE_T, 17}, {SDL_SCANCODE_1, 18}, {SDL_SCANCODE_2, 19},
    {SDL_SCANCODE_3, 20}, {SDL_SCANCODE_4, 21}, {SDL_SCANCODE_6, 22}, {SDL_SCANCODE_5, 23},
    {SDL_SCANCODE_EQUALS, 24}, {SDL_SCANCODE_9, 25}, {SDL_SCANCODE_7, 26}, {SDL_SCANCODE_MINUS, 27},
    {SDL_SCANCODE_8, 28}, {SDL_SCANCODE_0, 29}, {SDL_SCANCODE_RIGHTBRACKET, 30}, {SDL_SCANCODE_O, 31},
    {SDL_SCANCODE_U, 32}, {SDL_SCANCODE_LEFTBRACKET, 33}, {SDL_SCANCODE_I, 34}, {SDL_SCANCODE_P, 35},
    {SDL_SCANCODE_RETURN, 36}, {SDL_SCANCODE_L, 37}, {SDL_SCANCODE_J, 38}, {SDL_SCANCODE_APOSTROPHE, 39},
    {SDL_SCANCODE_K, 40}, {SDL_SCANCODE_SEMICOLON, 41}, {SDL_SCANCODE_BACKSLASH, 42}, {SDL_SCANCODE_COMMA, 43},
    {SDL_SCANCODE_SLASH, 44}, {SDL_SCANCODE_N, 45}, {SDL_SCANCODE_M, 46}, {SDL_SCANCODE_PERIOD, 47},
    {SDL_SCANCODE_TAB, 48}, {SDL_SCANCODE_SPACE, 49}, {SDL_SCANCODE_GRAVE, 50}, {SDL_SCANCODE_BACKSPACE, 51},
    {SDL_SCANCODE_ESCAPE, 53}, {SDL_SCANCODE_RGUI, 54}, {SDL_SCANCODE_LGUI, 55}, {SDL_SCANCODE_LSHIFT, 56},
    {SDL_SCANCODE_CAPSLOCK, 57}, {SDL_SCANCODE_LALT, 58}, {SDL_SCANCODE_LCTRL, 59}, {SDL_SCANCODE_RSHIFT, 60},
    {SDL_SCANCODE_RALT, 61}, {SDL_SCANCODE_RCTRL, 62}, {SDL_SCANCODE_F17, 64},
    {SDL_SCANCODE_KP_PERIOD, 65}, {SDL_SCANCODE_KP_MULTIPLY, 67}, {SDL_SCANCODE_KP_PLUS, 69},
    {SDL_SCANCODE_NUMLOCKCLEAR, 71}, {SDL_SCANCODE_VOLUMEUP, 72}, {SDL_SCANCODE_VOLUMEDOWN, 73},
    {SDL_SCANCODE_MUTE, 74}, {SDL_SCANCODE_KP_DIVIDE, 75}, {SDL_SCANCODE_KP_ENTER, 76},
    {SDL_SCANCODE_KP_MINUS, 78}, {SDL_SCANCODE_F18, 79}, {SDL_SCANCODE_F19, 80}, {SDL_SCANCODE_KP_EQUALS, 81},
    {SDL_SCANCODE_KP_0, 82}, {SDL_SCANCODE_KP_1, 83}, {SDL_SCANCODE_KP_2, 84}, {SDL_SCANCODE_KP_3, 85},
    {SDL_SCANCODE_KP_4, 86}, {SDL_SCANCODE_KP_5, 87}, {SDL_SCANCODE_KP_6, 88}, {SDL_SCANCODE_KP_7, 89},
    {SDL_SCANCODE_F20, 90}, {SDL_SCANCODE_KP_8, 91}, {SDL_SCANCODE_KP_9, 92}, {SDL_SCANCODE_F5, 96},
    {SDL_SCANCODE_F6, 97}, {SDL_SCANCODE_F7, 98}, {SDL_SCANCODE_F3, 99}, {SDL_SCANCODE_F8, 100},
    {SDL_SCANCODE_F9, 101}, {SDL_SCANCODE_F11, 103}, {SDL_SCANCODE_F13, 105}, {SDL_SCANCODE_F16, 106},
    {SDL_SCANCODE_F14, 107}, {SDL_SCANCODE_F10, 109}, {SDL_SCANCODE_F12, 111}, {SDL_SCANCODE_F15, 113},
    {SDL_SCANCODE_INSERT, 114}, {SDL_SCANCODE_HOME, 115}, {SDL_SCANCODE_PAGEUP, 116},
    {SDL_SCANCODE_DELETE, 117}, {SDL_SCANCODE_F4, 118}, {SDL_SCANCODE_END, 119}, {SDL_SCANCODE_F2, 120},
    {SDL_SCANCODE_PAGEDOWN, 121}, {SDL_SCANCODE_F1, 122}, {SDL_SCANCODE_LEFT, 123},
    {SDL_SCANCODE_RIGHT, 124}, {SDL_SCANCODE_DOWN, 125}, {SDL_SCANCODE_UP, 126},
};

// The range holds every modifier entry of the key table, from right command (54) to right control
// (62), with Caps Lock at 57; 63 has no entry, so no scancode reaches it.
bool isModifierKey(int64_t mac)
{
    return mac >= 54 && mac <= 63;
}

// Device bit of each modifier key, as the flags carry it.
uint64_t deviceBit(int64_t mac)
{
    // Caps Lock (57) falls to the default and gets no device bit: its state comes only from SDL's
    // lock flag.
    switch (mac) {
    case 54: return Z_MOD_RCOMMAND;
    case 55: return Z_MOD_LCOMMAND;
    case 56: return Z_MOD_LSHIFT;
    case 58: return Z_MOD_LOPTION;
    case 59: return Z_MOD_LCONTROL;
    case 60: return Z_MOD_RSHIFT;
    case 61: return Z_MOD_ROPTION;
    case 62: return Z_MOD_RCONTROL;
    default: return 0;
    }
}

// The device-independent bits follow the device bits.
uint64_t withSideBits(uint64_t flags)
{
    // The general bits are cleared first and rebuilt from the side bits, so releasing left shift
    // while right shift is held keeps shift set, and releasing the last one clears it.
    flags &= ~(Z_MOD_SHIFT | Z_MOD_CONTROL | Z_MOD_OPTION | Z_MOD_COMMAND);
    if (flags & (Z_MOD_LSHIFT | Z_MOD_RSHIFT))
        flags |= Z_MOD_SHIFT;
    if (flags & (Z_MOD_LCONTROL | Z_MOD_RCONTROL))
        flags |= Z_MOD_CONTROL;
    if (flags & (Z_MOD_LOPTION | Z_MOD_ROPTION))
        flags |= Z_MOD_OPTION;
    if (flags & (Z_MOD_LCOMMAND | Z_MOD_RCOMMAND))
        flags |= Z_MOD_COMMAND;
    return flags;
}

// Coordinates are taken as SDL reports them, in window pixels with y down.
void setPosition(ZNativeEvent* out, int32_t x, int32_t y)
{
    out->hasPosition = true;
    out->windowX = x;
    out->windowY = y;
}

// A windowId of 0 accepts events from any window; otherwise events for other windows are dropped.
bool translateWindowEvent(const SDL_WindowEvent& w, uint32_t windowId, ZNativeEvent* out)
{
    // Returning false here lets the caller skip the event without reading out.
    if (windowId != 0 && w.windowID != windowId)
        return false;
    // Only these window events matter to the window; resizes, moves and the rest are dropped.
    switch (w.event) {
    case SDL_WINDOWEVENT_CLOSE: out->type = Z_NATIVE_QUIT; return true;
    case SDL_WINDOWEVENT_FOCUS_GAINED: out->type = Z_NATIVE_FOCUS_GAINED; return true;
    case SDL_WINDOWEVENT_FOCUS_LOST: out->type = Z_NATIVE_FOCUS_LOST; return true;
    case SDL_WINDOWEVENT_MINIMIZED: out->type = Z_NATIVE_MINIMISED; return true;
    case SDL_WINDOWEVENT_ENTER:
        out->type = Z_NATIVE_MOUSE_ENTERED;
        out->trackingNumber = Z_NATIVE_TRACKING_TAG;
        return true;
    case SDL_WINDOWEVENT_LEAVE:
        out->type = Z_NATIVE_MOUSE_EXITED;
        out->trackingNumber = Z_NATIVE_TRACKING_TAG;
        return true;
    default: return false;
    }
}

// A key press becomes a flags change for modifier keys and a key down or up for all others; only
// presses carry characters.
bool translateKey(const SDL_KeyboardEvent& k, const char* nextText, ZNativeEvent* out)
{
    bool down = k.type == SDL_KEYDOWN;
    // A scancode with no entry gives 255, yet the event is still sent.
    int64_t mac = ZNativeEventSDL::macKeyCodeFromScancode(k.keysym.scancode);
    uint64_t flags = ZNativeEventSDL::flagsFromSdlModifiers(k.keysym.mod);
    out->keyCode = mac;
    // For a modifier the key's own device bit is set or cleared from the press or release itself,
    // on top of the state SDL reports with it.
    if (isModifierKey(mac)) {
        // Caps Lock reports its lock state: down when it locks, up when it unlocks, nothing
        // on the physical release.
        if (mac == 57 && !down)
            return false;
        // Caps Lock keeps whatever lock flag SDL reports; every other modifier adds its side bit
        // on press and drops it on release.
        if (mac != 57)
            flags = down ? (flags | deviceBit(mac)) : (flags & ~deviceBit(mac));
        out->type = Z_NATIVE_FLAGS_CHANGED;
        out->modifierFlags = withSideBits(flags);
        return true;
    }
    out->type = down ? Z_NATIVE_KEY_DOWN : Z_NATIVE_KEY_UP;
    out->modifierFlags = withSideBits(flags);
    // Text from the following text-input event wins over the function-key character; a key with
    // neither, or any release, has a character count of 0.
    if (down) {
        if (nextText)
            out->characterCount = ZNativeEventSDL::utf8ToUtf16(nextText, out->characters, 16);
        else if (int32_t c = ZNativeEventSDL::functionKeyCharacter(mac)) {
            // Every value functionKeyCharacter returns fits in one UTF-16 unit.
            out->characters[0] = (uint16_t)c;
            out->characterCount = 1;
        }
    }
    return true;
}

// Mouse events that SDL makes up from touches are dropped so a touch is not counted twice.
bool translateButton(const SDL_MouseButtonEvent& b, ZNativeEvent* out)
{
    if (b.which == SDL_TOUCH_MOUSEID)
        return false;
    bool down = b.type == SDL_MOUSEBUTTONDOWN;
    // SDL numbers buttons from 1 (left 1, middle 2, right 3, side buttons 4 and 5); native numbers
    // start at 0 for left.
    switch (b.button) {
    case SDL_BUTTON_LEFT: out->type = down ? Z_NATIVE_LEFT_DOWN : Z_NATIVE_LEFT_UP; out->buttonNumber = 0; break;
    case SDL_BUTTON_RIGHT: out->type = down ? Z_NATIVE_RIGHT_DOWN : Z_NATIVE_RIGHT_UP; out->buttonNumber = 1; break;
    default:
        // Example: the first side button, SDL 4, becomes 3; the middle, SDL 2, is caught by the
        // test before the subtraction would make it 1.
        out->type = down ? Z_NATIVE_OTHER_DOWN : Z_NATIVE_OTHER_UP;
        // Middle is button number 2; the side buttons follow.
        out->buttonNumber = b.button == SDL_BUTTON_MIDDLE ? 2 : (int64_t)b.button - 1;
        break;
    }
    // Clicks counts the presses in a quick run as SDL judges it, so a double click's second press
    // carries 2.
    out->clickCount = b.clicks;
    setPosition(out, b.x, b.y);
    return true;
}

// With several buttons held, left wins over right, and right over any other button.
bool translateMotion(const SDL_MouseMotionEvent& m, ZNativeEvent* out)
{
    if (m.which == SDL_TOUCH_MOUSEID)
        return false;
    if (m.state & SDL_BUTTON_LMASK)
        out->type = Z_NATIVE_LEFT_DRAGGED;
    else if (m.state & SDL_BUTTON_RMASK)
        out->type = Z_NATIVE_RIGHT_DRAGGED;
    else if (m.state)
        out->type = Z_NATIVE_OTHER_DRAGGED;
    else
        out->type = Z_NATIVE_MOUSE_MOVED;
    // Deltas are relative motion, so they stay meaningful when the pointer is at the window edge.
    out->deltaX = m.xrel;
    out->deltaY = m.yrel;
    setPosition(out, m.x, m.y);
    return true;
}

} // namespace

namespace ZNativeEventSDL {

// A linear search over the table; it runs once per key event.
int64_t macKeyCodeFromScancode(int32_t scancode)
{
    for (const ScancodeMac& k : kKeyTable) {
        if (k.scancode == scancode)
            return k.mac;
    }
    // 255 is also what text-only events carry, so both read as a key with no code.
    return 255;
}

// Caps Lock maps to its own flag with no side bit; other SDL modifiers such as Num Lock are
// dropped.
uint64_t flagsFromSdlModifiers(uint32_t mod)
{
    uint64_t flags = 0;
    if (mod & KMOD_LCTRL) flags |= Z_MOD_LCONTROL;
    if (mod & KMOD_RCTRL) flags |= Z_MOD_RCONTROL;
    if (mod & KMOD_LSHIFT) flags |= Z_MOD_LSHIFT;
    if (mod & KMOD_RSHIFT) flags |= Z_MOD_RSHIFT;
    if (mod & KMOD_LALT) flags |= Z_MOD_LOPTION;
    if (mod & KMOD_RALT) flags |= Z_MOD_ROPTION;
    if (mod & KMOD_LGUI) flags |= Z_MOD_LCOMMAND;
    if (mod & KMOD_RGUI) flags |= Z_MOD_RCOMMAND;
    if (mod & KMOD_CAPS) flags |= Z_MOD_CAPSLOCK;
    return withSideBits(flags);
}

// Keys not listed answer 0, which translateKey reads as having no character.
int32_t functionKeyCharacter(int64_t mac)
{
    switch (mac) {
    case 36: return 13;      // return
    case 76: return 3;       // keypad enter
    case 48: return 9;       // tab
    case 51: return 127;     // backspace
    case 53: return 27;      // escape
    case 126: return 0xF700; // up
    case 125: return 0xF701; // down
    case 123: return 0xF702; // left
    case 124: return 0xF703; // right
    case 122: return 0xF704; // F1
    case 120: return 0xF705;
    case 99: return 0xF706;
    case 118: return 0xF707;
    case 96: return 0xF708;
    case 97: return 0xF709;
    case 98: return 0xF70A;
    case 100: return 0xF70B;
    case 101: return 0xF70C;
    case 109: return 0xF70D;
    case 103: return 0xF70E;
    case 111: return 0xF70F; // F12
    case 117: return 0xF728; // forward delete
    case 115: return 0xF729; // home
    case 119: return 0xF72B; // end
    case 116: return 0xF72C; // page up
    case 121: return 0xF72D; // page down
    default: return 0;
    }
}

// Decodes one sequence per step: the lead byte gives its length, continuation bytes add six bits
// each; stops at the end of the text or when out is full.
int32_t utf8ToUtf16(const char* text, uint16_t* out, int32_t max)
{
    int32_t n = 0;
    const unsigned char* p = (const unsigned char*)text;
    while (*p && n < max) {
        // Example: é is C3 A9; the lead gives 0x03, the continuation 0x29, and (0x03 << 6) | 0x29
        // is 0xE9.
        uint32_t cp = 0xFFFD;
        int extra = 0;
        if (*p < 0x80) {
            cp = *p;
        } else if ((*p & 0xE0) == 0xC0) {
            cp = *p & 0x1F;
            extra = 1;
        } else if ((*p & 0xF0) == 0xE0) {
            cp = *p & 0x0F;
            extra = 2;
        } else if ((*p & 0xF8) == 0xF0) {
            cp = *p & 0x07;
            extra = 3;
        } else {
            // A stray continuation byte or a lead byte of F8 and above becomes one U+FFFD and uses
            // just that byte.
            ++p;
            out[n++] = 0xFFFD;
            continue;
        }
        ++p;
        bool bad = false;
        for (int i = 0; i < extra; ++i) {
            // A missing continuation byte, the text's terminating zero included, ends the
            // sequence; p stays on that byte, so it is read again as the next lead.
            if ((*p & 0xC0) != 0x80) {
                bad = true;
                break;
            }
            cp = (cp << 6) | (*p & 0x3F);
            ++p;
        }
        // Overlong forms (C0 80 gives 0 where at least 0x80 is needed), values past U+10FFFF and
        // surrogate halves all become U+FFFD.
        static const uint32_t kMinimum[4] = {0, 0x80, 0x800, 0x10000};
        if (bad || cp < kMinimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            cp = 0xFFFD;
        // Example: U+1F600 less 0x10000 is 0xF600, written as 0xD83D then 0xDE00.
        if (cp >= 0x10000) {
            // A pair that would not fit is left out whole, so out never ends on half a pair.
            if (n + 2 > max)
                break;
            cp -= 0x10000;
            out[n++] = (uint16_t)(0xD800 + (cp >> 10));
            out[n++] = (uint16_t)(0xDC00 + (cp & 0x3FF));
        } else {
            out[n++] = (uint16_t)cp;
        }
    }
    return n;
}

// Decides on SDL's event type and hands each kind to its helper; false means the window should
// ignore the event.
bool translate(const SDL_Event& event, const char* nextText, uint32_t windowId, ZNativeEvent* out)
{
    *out = ZNativeEvent();
    // Source points at the caller's event, so it is only good while that event lives.
    out->source = &event;
    switch (event.type) {
    case SDL_QUIT:
        out->type = Z_NATIVE_QUIT;
        return true;
    case SDL_WINDOWEVENT:
        return translateWindowEvent(event.window, windowId, out);
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return translateKey(event.key, nextText, out);
    // Text that came without its own key press, as from an input method, becomes a key down with
    // no key code and the current modifier state.
    case SDL_TEXTINPUT:
        out->type = Z_NATIVE_KEY_DOWN;
        out->textOnly = true;
        out->keyCode = 255;
        out->modifierFlags = flagsFromSdlModifiers(SDL_GetModState());
        out->characterCount = utf8ToUtf16(event.text.text, out->characters, 16);
        return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return translateButton(event.button, out);
    case SDL_MOUSEMOTION:
        return translateMotion(event.motion, out);
    // SDL's precise values keep fractional turns of smooth wheels and touchpads.
    case SDL_MOUSEWHEEL:
        out->type = Z_NATIVE_SCROLL_WHEEL;
        out->deltaY = event.wheel.preciseY;
        out->deltaX = event.wheel.preciseX;
        // Flipped wheels report inverted values; negating them gives every device the same
        // direction.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
            out->deltaY = -out->deltaY;
            out->deltaX = -out->deltaX;
        }
        setPosition(out, event.wheel.mouseX, event.wheel.mouseY);
        return true;
    // All other SDL events, such as controller or drop events, have no meaning for the window.
    default:
        return false;
    }
}

} // namespace ZNativeEventSDL
