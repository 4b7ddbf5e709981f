// The joystick half of ZInput: 16 slots keyed by SDL instance id. SDL reports an arrival by
// device index and a departure by instance id, and repeats the devices present at start-up as
// arrivals, so an arrival whose instance already has a slot is ignored. A departed device leaves
// its slot (and the game's open flag) for the next arrival.
#include <SDL.h>

#include "ZHidDevice.h"
#include "ZInput.h"
#include "ZInputPlatform.h"
#include "ZInputState.h"
#include "ZLog.h"
#include "ZWindow.h"

namespace {

// The slot arrays' size: once all 16 slots have been taken and none has been freed, any further
// arrival is closed again.
const int MAX_JOYSTICKS = 16;
// The midpoint of 0..AXIS_MAX (65535 / 2, rounded down). An absent device or axis reads as this
// centred value.
const int32_t NEUTRAL_AXIS = 32767;
const int64_t AXIS_MAX = 65535;

struct JoystickState {
    // Counts every slot ever taken, freed ones included: a departed device leaves a null entry
    // below count, not a gap at the end.
    int32_t count = -1;  // -1: not searched yet
    ZHidDevice* devices[MAX_JOYSTICKS] = {};
    // The game's own flag, set and cleared only by openJoystick and closeJoystick. Arrivals and
    // departures never touch it.
    bool open[MAX_JOYSTICKS] = {};
    bool subsystem = false;
};

JoystickState j;

// The device of an opened, attached joystick, or null: checked before any SDL call.
ZHidDevice* device(int8_t n)
{
    // Range and open flag come first, so a slot whose device has departed but is still open also
    // yields null.
    if (n < 0 || n >= j.count || !j.open[n])
        return nullptr;
    return j.devices[n];
}

int32_t axis(int8_t n, int64_t usage)
{
    ZHidDevice* d = device(n);
    if (!d)
        return NEUTRAL_AXIS;
    int64_t counter = 0;
    ZHidElement* e = ZHid::findElement(d->tree, -1, usage, &counter, 0);
    // Only when the device has an element with this usage is its value scaled to 0..AXIS_MAX;
    // otherwise the axis reads as centred.
    return e ? static_cast<int32_t>(ZHid::getScaledValue(d, e, NEUTRAL_AXIS, 0, AXIS_MAX)) : NEUTRAL_AXIS;
}

}  // namespace

namespace ZInput {

bool openJoystick(int8_t n)
{
    // The first open runs the device search itself, so a game can open joysticks without calling
    // initJoysticks.
    if (j.count == -1)
        initJoysticks();
    if (n < 0 || n >= j.count)
        return false;
    j.open[n] = true;
    return true;
}

void closeJoystick(int8_t n)
{
    if (n >= 0 && n < j.count)
        j.open[n] = false;
}

bool isJoystickUp(int8_t n)
{
    // Only the outer 11 values at each end count as pushed. For example, 5 is up and 32767 is
    // neither up nor down; the Down and Right tests use 65526..65535.
    return device(n) && axis(n, Z_HID_USAGE_Y) < 11;
}

bool isJoystickDown(int8_t n)
{
    return device(n) && axis(n, Z_HID_USAGE_Y) > 65525;
}

bool isJoystickLeft(int8_t n)
{
    return device(n) && axis(n, Z_HID_USAGE_X) < 11;
}

bool isJoystickRight(int8_t n)
{
    return device(n) && axis(n, Z_HID_USAGE_X) > 65525;
}

bool isJoystickButtonDown(int8_t n, int32_t button)
{
    ZHidDevice* d = device(n);
    // Only buttons 0..31 are looked up.
    if (!d || button < 0 || button > 31)
        return false;
    int64_t counter = 0;
    ZHidElement* e = ZHid::findElement(d->tree, Z_HID_PAGE_BUTTON, -1, &counter, button);
    return e && ZHid::getRawValue(d, e, 0) != 0;
}

int32_t getJoystickAxisX(int8_t n, bool secondStick)
{
    return axis(n, secondStick ? Z_HID_USAGE_RZ : Z_HID_USAGE_X);
}

int32_t getJoystickAxisY(int8_t n, bool secondStick)
{
    return axis(n, secondStick ? Z_HID_USAGE_SLIDER : Z_HID_USAGE_Y);
}

int32_t getJoystickAxisMax()
{
    return static_cast<int32_t>(AXIS_MAX);
}

void waitForJoystickButtonRelease(int8_t n, int32_t button)
{
    // Pumping the window's events between checks is what lets the button's state change. The loop
    // also ends if the window is gone or a quit is asked for.
    for (;;) {
        ZWindow* window = currentWindow();
        if (!window || window->isQuitRequested() || !isJoystickButtonDown(n, button))
            return;
        ZInputPlatform::sleepMicroseconds(1);
        window->processEvents();
    }
}

const char* getJoystickName(int8_t n)
{
    ZHidDevice* d = device(n);
    return d ? d->product : "none";
}

const char* getJoystickManufacturer(int8_t n)
{
    ZHidDevice* d = device(n);
    return d ? d->manufacturer : "none";
}

void initJoysticks()
{
    // Drops devices from an earlier search first. releaseJoysticks quits the SDL subsystem, so it
    // is started again just below.
    releaseJoysticks();
    j.count = 0;
    if (!j.subsystem) {
        if (SDL_InitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER) != 0) {
            ZLog::write("Input: SDL joystick initialization failed (%s), WARNING", SDL_GetError());
            return;
        }
        j.subsystem = true;
    }
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        onJoystickAdded(i);
    ZLog::write("Input: joysticks initialized, %d device%s detected", j.count, j.count == 1 ? "" : "s");
}

void releaseJoysticks()
{
    if (j.count == -1)
        return;
    for (int i = 0; i < MAX_JOYSTICKS; ++i) {
        ZHid::close(j.devices[i]);
        j.devices[i] = nullptr;
    }
    if (j.subsystem) {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK | SDL_INIT_GAMECONTROLLER);
        j.subsystem = false;
    }
    ZLog::write("Input: joysticks released");
}

void onJoystickAdded(int32_t deviceIndex)
{
    // Arrivals before the first search, or after releaseJoysticks, are ignored.
    if (j.count == -1 || !j.subsystem)
        return;
    SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    // SDL repeats the devices present at start-up as added events; a known instance id means the
    // device already has a slot.
    for (int i = 0; i < j.count; ++i) {
        if (j.devices[i] && j.devices[i]->instanceId == instance)
            return;
    }
    ZHidDevice* d = ZHid::open(deviceIndex);
    if (!d)
        return;
    bool usable = d->usagePage == Z_HID_PAGE_DESKTOP &&
                  (d->usage == Z_HID_USAGE_JOYSTICK || d->usage == Z_HID_USAGE_GAMEPAD || d->usage == Z_HID_USAGE_MULTIAXIS);
    int slot = -1;
    // The first freed slot is reused before count grows. For example, with slots 0 and 1 taken and
    // 0 departed, the arrival takes slot 0 and inherits its open flag.
    for (int i = 0; i < j.count && slot < 0; ++i) {
        if (!j.devices[i])
            slot = i;
    }
    // count grows here even for a device that is closed just below; that slot stays null and the
    // next arrival reuses it.
    if (slot < 0 && j.count < MAX_JOYSTICKS)
        slot = j.count++;
    if (!usable || slot < 0) {
        ZHid::close(d);
        return;
    }
    j.devices[slot] = d;
    ZLog::write("Input: joystick %d installed", slot);
}

void onJoystickRemoved(int32_t instanceId)
{
    // Only the device is closed. The open flag stays, so the next arrival in this slot is open at
    // once.
    for (int i = 0; i < j.count; ++i) {
        if (j.devices[i] && j.devices[i]->instanceId == instanceId) {
            ZHid::close(j.devices[i]);
            j.devices[i] = nullptr;
            ZLog::write("Input: joystick %d removed", i);
        }
    }
}

}  // namespace ZInput
