// ZInput: the engine's mouse, cursor and keyboard state. One module-level state written by the
// game window as native events arrive and read by the game once per frame. It also owns the
// engine's arrow cursor picture, drawn by the flip where the system cursor cannot be used.
// Positions handed to the game are game units (x right, y down) as signed 16-bit values.
// Main thread only.
#pragma once

#include <cstdint>

class ZWindow;

// Engine key codes; the key state is a 256-entry array indexed by them.
enum ZKeyCode : int32_t {
    Z_KEY_LEFT = 0, Z_KEY_UP, Z_KEY_DOWN, Z_KEY_RIGHT, Z_KEY_SPACE,
    Z_KEY_LSHIFT, Z_KEY_RSHIFT, Z_KEY_RETURN, Z_KEY_RCONTROL, Z_KEY_LCONTROL,
    Z_KEY_F1, Z_KEY_F2, Z_KEY_F3, Z_KEY_F4, Z_KEY_F5, Z_KEY_F6, Z_KEY_F7, Z_KEY_F8, Z_KEY_F9,
    Z_KEY_F10, Z_KEY_F11, Z_KEY_F12,
    Z_KEY_BACKSPACE, Z_KEY_TAB, Z_KEY_ESCAPE,
    Z_KEY_A, Z_KEY_B, Z_KEY_C, Z_KEY_D, Z_KEY_E, Z_KEY_F, Z_KEY_G, Z_KEY_H, Z_KEY_I, Z_KEY_J,
    Z_KEY_K, Z_KEY_L, Z_KEY_M, Z_KEY_N, Z_KEY_O, Z_KEY_P, Z_KEY_Q, Z_KEY_R, Z_KEY_S, Z_KEY_T,
    Z_KEY_U, Z_KEY_V, Z_KEY_W, Z_KEY_X, Z_KEY_Y, Z_KEY_Z,
    Z_KEY_0, Z_KEY_1, Z_KEY_2, Z_KEY_3, Z_KEY_4, Z_KEY_5, Z_KEY_6, Z_KEY_7, Z_KEY_8, Z_KEY_9,
    Z_KEY_KEYPAD0, Z_KEY_KEYPAD1, Z_KEY_KEYPAD2, Z_KEY_KEYPAD3, Z_KEY_KEYPAD4, Z_KEY_KEYPAD5,
    Z_KEY_KEYPAD6, Z_KEY_KEYPAD7, Z_KEY_KEYPAD8, Z_KEY_KEYPAD9,
    Z_KEY_KEYPAD_MULTIPLY, Z_KEY_KEYPAD_PLUS, Z_KEY_KEYPAD_MINUS, Z_KEY_KEYPAD_DECIMAL,
    Z_KEY_KEYPAD_DIVIDE, Z_KEY_KEYPAD_CLEAR,
    Z_KEY_COMMAND, Z_KEY_LALT, Z_KEY_RALT, Z_KEY_CAPSLOCK, Z_KEY_F14,
    Z_KEY_SEMICOLON, Z_KEY_EQUALS, Z_KEY_COMMA, Z_KEY_MINUS, Z_KEY_PERIOD, Z_KEY_SLASH,
    Z_KEY_GRAVE, Z_KEY_LBRACKET, Z_KEY_BACKSLASH, Z_KEY_RBRACKET, Z_KEY_QUOTE,
    Z_KEY_END, Z_KEY_HOME, Z_KEY_DELETE,
    Z_KEY_PAGEUP = 98, Z_KEY_PAGEDOWN = 99,
    Z_KEY_NONE = 100,
};

namespace ZInput {

// Read by the game. In a frame that shows a button's press or release, the position where it
// was made; otherwise where the pointer is.
int16_t getMouseX();
int16_t getMouseY();
bool isLeftButtonDown();
bool isRightButtonDown();
bool isMiddleButtonDown();
// The stored wheel delta (vertical scroll x 1000), cleared by the read.
int16_t getWheelDelta();
// Keys and buttons read as down while held; a press let go before anything read it stays down
// until the end of the frame, and a press that follows within the same frame is shown after
// one frame of "up" (a handful wait; more are dropped). So every press reaches the game once
// whatever the frame rate.
bool isKeyDown(uint32_t keyCode);
// Pumps the window's events until the key is up.
void waitForKeyRelease(uint32_t keyCode);
void hideCursor();
void showCursor();
bool isCursorHidden();
void setMousePosition(int64_t x, int64_t y);
// The program's screen changes: presses waiting to be shown, and those shown only since the
// frame began, are dropped, so none made for one screen acts on the next.
void dropUnactedPresses();

// Written by the window.
void init(ZWindow* window, void* nativeWindow, int64_t viewX, int64_t viewY, bool captured, int64_t capturedX,
          int64_t capturedY, float scale);
void release();
// Mac virtual key code (US keyboard) to engine key code; Z_KEY_NONE for codes above 255.
int32_t translateKeyCode(int64_t macKeyCode);
void setKeyState(int64_t keyCode, bool down);
void setButtonState(int64_t button, bool down);
void setWheelDelta(int16_t delta);
// The frame's reads are over (the window calls it at the flip, before taking the next
// frame's events): presses shown in it are spent.
void endFrame();
// Where the pointer is now, ignoring touch emulation and the frame's press position.
int16_t readMouseX();
int16_t readMouseY();
void setSystemCursorHidden(bool hidden);
void drawCursor();
void setTouchEmulation(bool on);
void setTouchState(int64_t x, int64_t y, int64_t phase);

// Joysticks: up to 16 slots, filled as devices appear (the first open searches them) and kept
// by number while the game runs. n is a signed 8-bit joystick number; every read of an invalid,
// unopened or detached joystick answers false, or 32767 for the axes, and "none" for texts.
bool openJoystick(int8_t n);
void closeJoystick(int8_t n);
// The Y (up, down) or X (left, right) axis scaled to 0..65535 is below 11 or above 65525.
bool isJoystickUp(int8_t n);
bool isJoystickDown(int8_t n);
bool isJoystickLeft(int8_t n);
bool isJoystickRight(int8_t n);
// button 0-31; any other answers false.
bool isJoystickButtonDown(int8_t n, int32_t button);
// X (second stick: Rz) and Y (second stick: slider) scaled to 0..getJoystickAxisMax.
int32_t getJoystickAxisX(int8_t n, bool secondStick);
int32_t getJoystickAxisY(int8_t n, bool secondStick);
int32_t getJoystickAxisMax();
// Pumps the window's events until the button is up; ends at once without a window or once
// quitting is requested.
void waitForJoystickButtonRelease(int8_t n, int32_t button);
const char* getJoystickName(int8_t n);
const char* getJoystickManufacturer(int8_t n);
// Searches the devices; the window's event pump reports arrivals (SDL's device index) and
// departures (SDL's instance id) afterwards.
void initJoysticks();
void releaseJoysticks();
void onJoystickAdded(int32_t deviceIndex);
void onJoystickRemoved(int32_t instanceId);

// Captured position in screen pixels, y upward (full screen keeps the mouse itself).
// setCapturedPosition places it where the pointer is and keeps it on the drawing area.
void setCapturedPosition(int64_t x, int64_t yUp);
int64_t getCapturedX();
int64_t getCapturedY();

// Game units from a raw pixel point: out-of-range and NaN values convert safely (NaN is 0;
// values beyond the 64-bit range clamp), then wrap to 16 bits as the position has always done.
int16_t gameUnitsFromPixels(double scale, double raw, double view);

} // namespace ZInput

// Moves the captured position by a mouse delta (dx right, dy down) and keeps it on the
// drawing area.
void updateCapturedMouse(int64_t dx, int64_t dy);
