// ZEvent: the fixed-size input record the game window hands to the game's one event
// callback. The window fills a zeroed record and passes it by address; the record is valid
// only during the call. Copies of a record copy it whole.
#pragma once

#include <cstdint>

enum ZEventType : int64_t {
    Z_EVENT_NONE = 0,
    Z_EVENT_MOUSE_MOVE = 1,
    Z_EVENT_MOUSE_UP = 2,
    Z_EVENT_MOUSE_DOWN = 3,
    Z_EVENT_CHAR = 5,
    Z_EVENT_KEY_DOWN = 6,
    Z_EVENT_KEY_UP = 7,
    Z_EVENT_DOUBLE_CLICK = 8,
    Z_EVENT_WHEEL = 11,
    Z_EVENT_ACTIVATED = 13,
    Z_EVENT_DEACTIVATED = 14,
    Z_EVENT_UNICODE_CHAR = 50,
    Z_EVENT_TOUCH = 100,
    Z_EVENT_ACCELEROMETER = 101,
    Z_EVENT_DOUBLE_TAP = 106,
};

struct ZEvent {
    int64_t type;            // a ZEventType; 0 means no event
    int64_t mouseX;          // game coordinates at the time of the event
    int64_t mouseY;          // game coordinates, y down
    int64_t button;          // 1 left, 2 right, 3 middle
    int16_t wheelDelta;      // vertical scroll x 1000
    uint8_t character;       // Z_EVENT_CHAR
    int64_t nativeKeyCode;   // Mac virtual key code of the key
    int64_t reserved0;
    int32_t keyCode;         // engine key code; 100 means no key
    uint64_t modifiers;      // Mac-style modifier flags at the time of the event
    int64_t unicodeChar;     // Z_EVENT_UNICODE_CHAR: one UTF-16 code unit
    int64_t touchPhase;      // 0 began, 1 moved, 2 ended
    int64_t touchReserved[3];
    int64_t touchX, touchY;
    int64_t previousTouchX, previousTouchY;
    int64_t reserved1;
    float accelX, accelY, accelZ;
    uint8_t reservedSpace[64];
};

// Modifier flag bits as the key events carry them (device-dependent low bits, then the
// device-independent ones).
enum : uint64_t {
    Z_MOD_LCONTROL = 1ull << 0,
    Z_MOD_LSHIFT = 1ull << 1,
    Z_MOD_RSHIFT = 1ull << 2,
    Z_MOD_LCOMMAND = 1ull << 3,
    Z_MOD_RCOMMAND = 1ull << 4,
    Z_MOD_LOPTION = 1ull << 5,
    Z_MOD_ROPTION = 1ull << 6,
    Z_MOD_RCONTROL = 1ull << 13,
    Z_MOD_CAPSLOCK = 1ull << 16,
    Z_MOD_SHIFT = 1ull << 17,
    Z_MOD_CONTROL = 1ull << 18,
    Z_MOD_OPTION = 1ull << 19,
    Z_MOD_COMMAND = 1ull << 20,
    Z_MOD_FUNCTION = 1ull << 23,
};

// The game's event callback; the answer matters only under touch emulation.
typedef bool (*ZEventCallback)(ZEvent* event);
