// ZHidDevice: one joystick, game pad or multi-axis controller as a record of its properties and
// a tree of its elements (axes, buttons, hats), built from what SDL reports: SDL's game-
// controller mapping where it knows the device (so the second stick is the right stick), its
// raw joystick otherwise. Elements are found by usage and read with calibration: an axis scales
// by the range it has actually covered once that is at least 60 % of its declared range.
// Main thread only.
#pragma once

#include <cstdint>

struct _SDL_Joystick;
struct _SDL_GameController;

// HID usages used by the engine.
enum : int64_t {
    Z_HID_PAGE_DESKTOP = 1,
    Z_HID_PAGE_BUTTON = 9,
    Z_HID_USAGE_JOYSTICK = 4,
    Z_HID_USAGE_GAMEPAD = 5,
    Z_HID_USAGE_MULTIAXIS = 8,
    Z_HID_USAGE_X = 48,
    Z_HID_USAGE_Y = 49,
    Z_HID_USAGE_Z = 50,
    Z_HID_USAGE_RX = 51,
    Z_HID_USAGE_RY = 52,
    Z_HID_USAGE_RZ = 53,
    Z_HID_USAGE_SLIDER = 54,
    Z_HID_USAGE_DIAL = 55,
    Z_HID_USAGE_WHEEL = 56,
    Z_HID_USAGE_HAT = 57,
};

enum : int64_t { Z_HID_TYPE_INPUT_BUTTON = 2, Z_HID_TYPE_INPUT_AXIS = 3, Z_HID_TYPE_COLLECTION = 513 };

struct ZHidElement {
    // Where SDL keeps the value: which call reads it, and the index it takes.
    enum Source { NONE, JOYSTICK_AXIS, JOYSTICK_BUTTON, JOYSTICK_HAT, CONTROLLER_AXIS, CONTROLLER_BUTTON };

    int64_t type = 0;
    int64_t usagePage = 0, usage = 0;
    int64_t cookie = 0;  // the SDL index of the axis, button or hat
    int64_t minimum = 0, maximum = 0;
    int64_t observedMinimum = 0, observedMaximum = 0;
    int64_t depth = 0;
    Source source = NONE;
    ZHidElement* back = nullptr;
    ZHidElement* child = nullptr;
    ZHidElement* next = nullptr;
};

struct ZHidDevice {
    enum { TEXT_SIZE = 256 };

    _SDL_Joystick* joystick = nullptr;
    _SDL_GameController* controller = nullptr;
    int32_t instanceId = -1;
    int64_t vendorId = 0, productId = 0, version = 0;
    char product[TEXT_SIZE] = {};
    char manufacturer[TEXT_SIZE] = {};
    char serialNumber[TEXT_SIZE] = {};
    int64_t usagePage = 0, usage = 0;
    int64_t elements = 0, inputs = 0, collections = 0;
    int64_t axes = 0, buttons = 0, hats = 0, sliders = 0, dials = 0, wheels = 0;
    ZHidElement* tree = nullptr;
};


namespace ZHid {

// Opens SDL's device at the index and builds its record; null when SDL cannot open it.
ZHidDevice* open(int deviceIndex);
// Frees the element tree, closes the SDL device and frees the record.
void close(ZHidDevice* device);
// The index-th (from 0) element matching the usage page (usage -1), the usage (page -1) or
// both, searching each element's children before the element itself.
ZHidElement* findElement(ZHidElement* first, int64_t usagePage, int64_t usage, int64_t* counter, int64_t index);
// The element's value clamped to its declared range, or failure when it cannot be read.
int64_t getRawValue(ZHidDevice* device, ZHidElement* element, int64_t failure);
// The value mapped onto low..high with calibration, or failure when it cannot be read.
int64_t getScaledValue(ZHidDevice* device, ZHidElement* element, int64_t failure, int64_t low, int64_t high);
// The calibration arithmetic on its own: updates the observed range and answers the scaled
// value of v (already clamped).
int64_t scale(ZHidElement* element, int64_t v, int64_t low, int64_t high);
// Copies text into out (size bytes with the NUL), cutting at a UTF-8 character boundary.
void copyText(char* out, int size, const char* text);

}  // namespace ZHid
