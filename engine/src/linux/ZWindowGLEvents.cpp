// Game window: the event pump, the translation of native events into ZEvent records for the
// game's callback and the input state, and focus changes.
#include <SDL.h>

#include <cmath>
#include <cstring>

#include "ZInput.h"
#include "ZInputPlatform.h"
#include "ZDisplayErrors.h"
#include "ZQuitSignals.h"
#include "ZTouchEmulation.h"
#include "ZWindowGL.h"

namespace {

// Wheel turns arrive in lines; the record carries them x 1000 in 16 bits. A fast spin or a
// bogus value saturates instead of wrapping into the opposite direction.
int16_t wheelUnits(double delta)
{
    double v = delta * 1000.0;
    if (std::isnan(v))
        return 0;
    if (v >= 32767.0)
        return 32767;
    if (v <= -32768.0)
        return -32768;
    return (int16_t)v;
}

// Modifier flag bit of each modifier key (Mac virtual key code 54-63).
int modifierBit(int64_t macKeyCode)
{
    switch (macKeyCode) {
    case 54: return 4;
    case 55: return 3;
    case 56: return 1;
    case 57: return 16;
    case 58: return 5;
    case 59: return 0;
    case 60: return 2;
    case 61: return 6;
    case 62: return 13;
    case 63: return 23;
    default: return -1;
    }
}

// Left and right buttons are buttons 1 and 2 of the record and the input state.
void mouseButtonRecord(const ZNativeEvent& e, ZEvent* r)
{
    bool down = e.type == Z_NATIVE_LEFT_DOWN || e.type == Z_NATIVE_RIGHT_DOWN;
    r->type = down ? Z_EVENT_MOUSE_DOWN : Z_EVENT_MOUSE_UP;
    r->button = (e.type == Z_NATIVE_LEFT_DOWN || e.type == Z_NATIVE_LEFT_UP) ? 1 : 2;
    ZInput::setButtonState(r->button, down);
}

// Of the other buttons only the middle one (native number 2) is the game's button 3; the
// rest make no record.
void otherButtonRecord(const ZNativeEvent& e, ZEvent* r)
{
    if (e.buttonNumber != 2)
        return;
    bool down = e.type == Z_NATIVE_OTHER_DOWN;
    r->type = down ? Z_EVENT_MOUSE_DOWN : Z_EVENT_MOUSE_UP;
    r->button = 3;
    ZInput::setButtonState(3, down);
}

void wheelRecord(const ZNativeEvent& e, ZEvent* r)
{
    r->type = Z_EVENT_WHEEL;
    r->wheelDelta = wheelUnits(e.deltaY);
    ZInput::setWheelDelta(r->wheelDelta);
}

} // namespace

void ZWindowGL::processEvents()
{
    // The quit flag stops the pump at once; what remains stays queued.
    while (!quitRequested) {
        if (!pumpOne(false))
            break;
    }
}

// Takes one SDL event (waiting for it when asked) and dispatches it. false when none came.
bool ZWindowGL::pumpOne(bool wait)
{
    // A hang-up caught since the last pass asks for the quit here, on the main thread.
    if (ZQuitSignals::take()) {
        quitRequested = true;
        return false;
    }
    // So does an X error (the window destroyed from outside), which its handler has logged.
    if (ZDisplayErrors::takeError()) {
        quitRequested = true;
        return false;
    }
    if (!SDL_WasInit(SDL_INIT_VIDEO))
        return false;
    SDL_Event event;
    int got = wait ? SDL_WaitEventTimeout(&event, 100) : SDL_PollEvent(&event);
    if (!got)
        return false;
    if (event.type == SDL_WINDOWEVENT)
        eventSinceShown = true;
    // A key press and the text it types arrive as two SDL events; they make one native event.
    char text[SDL_TEXTINPUTEVENT_TEXT_SIZE];
    const char* nextText = nullptr;
    if (event.type == SDL_KEYDOWN) {
        SDL_Event next;
        SDL_PumpEvents();
        if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 &&
            next.type == SDL_TEXTINPUT &&
            SDL_PeepEvents(&next, 1, SDL_GETEVENT, SDL_TEXTINPUT, SDL_TEXTINPUT) == 1) {
            std::memcpy(text, next.text.text, sizeof text);
            text[sizeof text - 1] = 0;
            nextText = text;
        }
    }
    // Joystick arrivals and departures keep the input module's slots current.
    if (event.type == SDL_JOYDEVICEADDED)
        ZInput::onJoystickAdded(event.jdevice.which);
    else if (event.type == SDL_JOYDEVICEREMOVED)
        ZInput::onJoystickRemoved(event.jdevice.which);
    ZNativeEvent native;
    if (ZNativeEventSDL::translate(event, nextText, nativeWindowId, &native))
        dispatchEvent(native);
    else if (nativeEventHook)
        nativeEventHook(&event);
    return true;
}

// Every native event goes to the hook first. Quit, focus and minimising then change only the
// window; the rest become records for the game. Answers whether the desktop should see it too.
bool ZWindowGL::dispatchEvent(const ZNativeEvent& e)
{
    if (nativeEventHook)
        nativeEventHook(e.source ? e.source : &e);
    if (handleWindowStateEvent(e))
        return false;
    trackPointer(e);

    ZEvent r;
    std::memset(&r, 0, sizeof r);
    r.mouseX = ZInput::readMouseX();
    r.mouseY = ZInput::readMouseY();
    bool answer = true;

    switch (e.type) {
    case Z_NATIVE_LEFT_DOWN:
    case Z_NATIVE_LEFT_UP:
    case Z_NATIVE_RIGHT_DOWN:
    case Z_NATIVE_RIGHT_UP: mouseButtonRecord(e, &r); break;
    case Z_NATIVE_OTHER_DOWN:
    case Z_NATIVE_OTHER_UP: otherButtonRecord(e, &r); break;
    case Z_NATIVE_MOUSE_MOVED:
    case Z_NATIVE_LEFT_DRAGGED:
    case Z_NATIVE_RIGHT_DRAGGED:
    case Z_NATIVE_OTHER_DRAGGED: r.type = Z_EVENT_MOUSE_MOVE; break;
    case Z_NATIVE_SCROLL_WHEEL: wheelRecord(e, &r); break;
    case Z_NATIVE_MOUSE_ENTERED: handleMouseEntered(e); break;
    case Z_NATIVE_MOUSE_EXITED: handleMouseExited(e); break;
    case Z_NATIVE_KEY_DOWN: answer = handleKeyDown(e, &r); break;
    case Z_NATIVE_KEY_UP: answer = handleKeyUp(e, &r); break;
    case Z_NATIVE_FLAGS_CHANGED: modifierPath(e, &r); break;
    default: break;
    }
    if (r.type != 0)
        deliver(&r, e);
    return answer;
}

// Quit, focus and minimising change the window's own state and make no record. true when the
// event was one of them.
bool ZWindowGL::handleWindowStateEvent(const ZNativeEvent& e)
{
    switch (e.type) {
    case Z_NATIVE_QUIT: quitRequested = true; return true;
    case Z_NATIVE_FOCUS_GAINED: onFocusChange(true); return true;
    case Z_NATIVE_FOCUS_LOST: onFocusChange(false); return true;
    case Z_NATIVE_MINIMISED: onMiniaturize(); return true;
    default: return false;
    }
}

// The input state learns where the pointer is before any record is made, so every record
// carries the current position. A captured mouse (full screen) takes the pointer's position
// too: the pointer is confined to the window, and positions reach the game from every source
// (mice, touchpads, tablets, remote desktops, input tools), where deltas do not. A pointer
// that went onto a bar is sent back to the game area's edge, where the cursor stopped: left
// there, it would move on the bar while the cursor stood still.
void ZWindowGL::trackPointer(const ZNativeEvent& e)
{
    if (!e.hasPosition)
        return;
    const int64_t yUp = drawableHeight - e.windowY;
    ZInputPlatform::setMouseLocation(e.windowX, yUp);
    if (!mouseCaptured)
        return;
    ZInput::setCapturedPosition(e.windowX, yUp);
    const int64_t x = ZInput::getCapturedX(), y = ZInput::getCapturedY();
    if (barsActive && (x != e.windowX || y != yUp))
        ZInputPlatform::warpMouseYUp(nativeWindow, x, y);
}

// A hidden game cursor hides the system one only while the pointer is over this window.
void ZWindowGL::handleMouseEntered(const ZNativeEvent& e)
{
    if (!fullScreen && e.trackingNumber == trackingTag && nativeWindow && !focusLost && isMainWindow()) {
        if (ZInput::isCursorHidden())
            ZInput::setSystemCursorHidden(true);
        mouseOutside = false;
    }
}

void ZWindowGL::handleMouseExited(const ZNativeEvent& e)
{
    if (e.trackingNumber == trackingTag) {
        if (ZInput::isCursorHidden())
            ZInput::setSystemCursorHidden(false);
        mouseOutside = true;
    }
}

// Keys pass to the desktop only as Command shortcuts; typed text alone never does.
bool ZWindowGL::handleKeyDown(const ZNativeEvent& e, ZEvent* r)
{
    keyPath(e, r);
    if (e.textOnly)
        return false;
    return (e.modifierFlags & Z_MOD_COMMAND) != 0;
}

bool ZWindowGL::handleKeyUp(const ZNativeEvent& e, ZEvent* r)
{
    r->type = Z_EVENT_KEY_UP;
    r->nativeKeyCode = e.keyCode;
    r->keyCode = ZInput::translateKeyCode(e.keyCode);
    r->modifiers = e.modifierFlags;
    ZInput::setKeyState(r->keyCode, false);
    return (e.modifierFlags & Z_MOD_COMMAND) != 0;
}

// Characters first (a Unicode record per UTF-16 unit, a character record for units up to
// 255), then the key record itself.
void ZWindowGL::keyPath(const ZNativeEvent& e, ZEvent* r)
{
    ZEvent c = *r;
    for (int32_t i = 0; i < e.characterCount && i < (int32_t)(sizeof e.characters / sizeof e.characters[0]); ++i) {
        uint16_t unit = e.characters[i];
        c.type = Z_EVENT_UNICODE_CHAR;
        c.nativeKeyCode = e.keyCode;
        c.modifiers = e.modifierFlags;
        c.unicodeChar = unit;
        c.character = 0;
        if (eventCallback)
            eventCallback(&c);
        if (unit <= 255) {
            c.type = Z_EVENT_CHAR;
            c.character = (uint8_t)unit;
            c.unicodeChar = 0;
            if (eventCallback)
                eventCallback(&c);
        }
    }
    if (e.textOnly)
        return;
    r->type = Z_EVENT_KEY_DOWN;
    r->nativeKeyCode = e.keyCode;
    r->keyCode = ZInput::translateKeyCode(e.keyCode);
    r->modifiers = e.modifierFlags;
    ZInput::setKeyState(r->keyCode, true);
}

void ZWindowGL::modifierPath(const ZNativeEvent& e, ZEvent* r)
{
    int bit = modifierBit(e.keyCode);
    bool down = bit >= 0 && (e.modifierFlags & (1ull << bit)) != 0;
    r->type = down ? Z_EVENT_KEY_DOWN : Z_EVENT_KEY_UP;
    r->nativeKeyCode = e.keyCode;
    r->keyCode = ZInput::translateKeyCode(e.keyCode);
    r->modifiers = e.modifierFlags;
    ZInput::setKeyState(r->keyCode, down);
}

void ZWindowGL::deliver(ZEvent* r, const ZNativeEvent& e)
{
    if (!eventCallback)
        return;
    if (touchEmulation)
        ZTouchEmulation::filterEvent(r, eventCallback);
    if (r->type == Z_EVENT_TOUCH)
        ZInput::setTouchState(r->touchX, r->touchY, r->touchPhase);
    bool accepted = false;
    if (r->type != Z_EVENT_NONE) {
        accepted = eventCallback(r);
        if (r->type == Z_EVENT_MOUSE_DOWN && e.clickCount >= 2 && e.clickCount % 2 == 0) {
            ZEvent copy = *r;
            copy.type = Z_EVENT_DOUBLE_CLICK;
            eventCallback(&copy);
        }
    }
    if (touchEmulation && (r->type == Z_EVENT_NONE || accepted))
        ZTouchEmulation::replayEvent(r, eventCallback);
}

void ZWindowGL::onFocusChange(bool active)
{
    windowFocused = active;
    ZEvent r;
    std::memset(&r, 0, sizeof r);
    if (active) {
        r.type = Z_EVENT_ACTIVATED;
        if (nativeWindow && ZInput::isCursorHidden())
            ZInput::setSystemCursorHidden(true);
        mouseOutside = false;
    } else {
        r.type = Z_EVENT_DEACTIVATED;
        focusLost = true;
        // A finger that is down when focus goes is lifted, as a mouse-up would lift it.
        if (touchEmulation)
            ZTouchEmulation::endTouch(eventCallback);
        if (nativeWindow && ZInput::isCursorHidden())
            ZInput::setSystemCursorHidden(false);
        mouseOutside = true;
        if (!fullScreen)
            skipInactiveWait = true;
    }
    if (eventCallback)
        eventCallback(&r);
}
