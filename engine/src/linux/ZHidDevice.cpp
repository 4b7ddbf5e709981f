// Joystick records from SDL: the element tree (one top-level collection holding the axes,
// buttons and hats in SDL's order), lookups by usage, and calibrated reads.
#include "ZHidDevice.h"

#include <SDL.h>

#include <cstring>

namespace {

// HID usage of a game controller's axis: the left stick is X/Y, the right stick Rz/slider
// (the engine's second stick), the triggers Z and Rx.
int64_t controllerAxisUsage(int axis)
{
    // SDL_CONTROLLER_AXIS_TRIGGERRIGHT and any other axis value fall to the default, Rx.
    switch (axis) {
    case SDL_CONTROLLER_AXIS_LEFTX: return Z_HID_USAGE_X;
    case SDL_CONTROLLER_AXIS_LEFTY: return Z_HID_USAGE_Y;
    case SDL_CONTROLLER_AXIS_RIGHTX: return Z_HID_USAGE_RZ;
    case SDL_CONTROLLER_AXIS_RIGHTY: return Z_HID_USAGE_SLIDER;
    case SDL_CONTROLLER_AXIS_TRIGGERLEFT: return Z_HID_USAGE_Z;
    default: return Z_HID_USAGE_RX;
    }
}

// A raw joystick's axes in HID order: X, Y, Z, Rx, Ry, Rz, then slider, dial, wheel; any further
// axis counts as another slider.
int64_t joystickAxisUsage(int axis)
{
    static const int64_t usages[] = {Z_HID_USAGE_X,  Z_HID_USAGE_Y,      Z_HID_USAGE_Z,    Z_HID_USAGE_RX, Z_HID_USAGE_RY,
                                     Z_HID_USAGE_RZ, Z_HID_USAGE_SLIDER, Z_HID_USAGE_DIAL, Z_HID_USAGE_WHEEL};
    // Axis 9 and beyond all read as sliders, so a 12-axis joystick (axes 6, 9, 10, 11) counts four
    // sliders in addElement.
    return axis < 9 ? usages[axis] : Z_HID_USAGE_SLIDER;
}

// Appends e as parent's last child: the first child hangs from parent->child with back at parent,
// each later one from its predecessor's next with back at that sibling; last carries the tail
// between calls.
ZHidElement* addElement(ZHidDevice* d, ZHidElement* parent, ZHidElement** last, ZHidElement::Source source,
                        int64_t usagePage, int64_t usage, int64_t index, int64_t minimum, int64_t maximum)
{
    ZHidElement* e = new ZHidElement();
    e->type = usagePage == Z_HID_PAGE_BUTTON ? Z_HID_TYPE_INPUT_BUTTON : Z_HID_TYPE_INPUT_AXIS;
    e->usagePage = usagePage;
    e->usage = usage;
    e->cookie = index;
    e->minimum = minimum;
    e->maximum = maximum;
    // The observed range starts inverted, so the first value scale sees becomes both of its ends
    // (span 0) and only later movement widens it.
    e->observedMinimum = maximum;
    e->observedMaximum = minimum;
    e->source = source;
    e->depth = parent->depth + 1;
    if (*last) {
        (*last)->next = e;
        e->back = *last;
    } else {
        parent->child = e;
        e->back = parent;
    }
    *last = e;
    ++d->elements;
    ++d->inputs;
    // Buttons are told apart by page; among desktop usages hat, slider, dial and wheel have their
    // own counts, and X, Y, Z, Rx, Ry and Rz count as axes.
    if (usagePage == Z_HID_PAGE_BUTTON)
        ++d->buttons;
    else if (usage == Z_HID_USAGE_HAT)
        ++d->hats;
    else if (usage == Z_HID_USAGE_SLIDER)
        ++d->sliders;
    else if (usage == Z_HID_USAGE_DIAL)
        ++d->dials;
    else if (usage == Z_HID_USAGE_WHEEL)
        ++d->wheels;
    else
        ++d->axes;
    return e;
}

void buildTree(ZHidDevice* d)
{
    ZHidElement* top = new ZHidElement();
    top->type = Z_HID_TYPE_COLLECTION;
    top->usagePage = d->usagePage;
    top->usage = d->usage;
    d->tree = top;
    // The top collection counts once in elements and collections; each addElement call adds one
    // element and one input.
    d->elements = d->collections = 1;
    ZHidElement* last = nullptr;
    if (d->controller) {
        for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
            if (SDL_GameControllerHasAxis(d->controller, static_cast<SDL_GameControllerAxis>(a)))
                addElement(d, top, &last, ZHidElement::CONTROLLER_AXIS, Z_HID_PAGE_DESKTOP, controllerAxisUsage(a), a,
                           -32768, 32767);
        }
        // Usages number the present buttons 1, 2, 3 without gaps while the cookie keeps SDL's
        // index: with SDL buttons 0, 1 and 3 present they get usages 1-3 and cookies 0, 1, 3.
        int64_t number = 0;
        for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) {
            if (SDL_GameControllerHasButton(d->controller, static_cast<SDL_GameControllerButton>(b)))
                addElement(d, top, &last, ZHidElement::CONTROLLER_BUTTON, Z_HID_PAGE_BUTTON, ++number, b, 0, 1);
        }
        // A mapped controller lists only its mapped axes and buttons; its raw joystick adds no
        // elements.
        return;
    }
    for (int a = 0; a < SDL_JoystickNumAxes(d->joystick); ++a)
        addElement(d, top, &last, ZHidElement::JOYSTICK_AXIS, Z_HID_PAGE_DESKTOP, joystickAxisUsage(a), a, -32768,
                   32767);
    for (int b = 0; b < SDL_JoystickNumButtons(d->joystick); ++b)
        addElement(d, top, &last, ZHidElement::JOYSTICK_BUTTON, Z_HID_PAGE_BUTTON, b + 1, b, 0, 1);
    // A hat reads as SDL's bitmask of up to four directions, which 0..15 spans.
    for (int h = 0; h < SDL_JoystickNumHats(d->joystick); ++h)
        addElement(d, top, &last, ZHidElement::JOYSTICK_HAT, Z_HID_PAGE_DESKTOP, Z_HID_USAGE_HAT, h, 0, 15);
}

void freeTree(ZHidElement* e)
{
    while (e) {
        // Siblings are walked by the loop and children by recursion, so recursion goes only as
        // deep as the tree; next is read before e is deleted.
        ZHidElement* next = e->next;
        freeTree(e->child);
        delete e;
        e = next;
    }
}

bool readValue(ZHidDevice* d, ZHidElement* e, int64_t* value)
{
    int index = static_cast<int>(e->cookie);
    switch (e->source) {
    case ZHidElement::CONTROLLER_AXIS:
        *value = SDL_GameControllerGetAxis(d->controller, static_cast<SDL_GameControllerAxis>(index));
        return true;
    case ZHidElement::CONTROLLER_BUTTON:
        *value = SDL_GameControllerGetButton(d->controller, static_cast<SDL_GameControllerButton>(index));
        return true;
    case ZHidElement::JOYSTICK_AXIS:
        *value = SDL_JoystickGetAxis(d->joystick, index);
        return true;
    case ZHidElement::JOYSTICK_BUTTON:
        *value = SDL_JoystickGetButton(d->joystick, index);
        return true;
    case ZHidElement::JOYSTICK_HAT:
        *value = SDL_JoystickGetHat(d->joystick, index);
        return true;
    // An element whose source is NONE cannot be read; the callers then answer their failure value.
    default:
        return false;
    }
}

int64_t clamp(const ZHidElement* e, int64_t v)
{
    return v < e->minimum ? e->minimum : (v > e->maximum ? e->maximum : v);
}

}  // namespace

void ZHid::copyText(char* out, int size, const char* text)
{
    int length = 0;
    if (text) {
        while (text[length] && length < size - 1)
            ++length;
        // Never end inside a character: step back over continuation bytes to its lead byte.
        if (text[length] && (static_cast<unsigned char>(text[length]) & 0xc0) == 0x80) {
            while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xc0) == 0x80)
                --length;
        }
        // For size 4 and "ab€" (a, b, then three bytes) the scan stops at byte 3, a continuation
        // byte, steps back to the lead byte at 2, and copies just "ab".
        std::memcpy(out, text, static_cast<size_t>(length));
    }
    // The NUL is written in every case, so a null text leaves out empty.
    out[length] = '\0';
}

ZHidDevice* ZHid::open(int deviceIndex)
{
    ZHidDevice* d = new ZHidDevice();
    // A controller's joystick is the one SDL opened with it, not a second open, which is why close
    // closes only the controller when there is one.
    if (SDL_IsGameController(deviceIndex)) {
        d->controller = SDL_GameControllerOpen(deviceIndex);
        d->joystick = d->controller ? SDL_GameControllerGetJoystick(d->controller) : nullptr;
    } else {
        d->joystick = SDL_JoystickOpen(deviceIndex);
    }
    if (!d->joystick) {
        if (d->controller)
            SDL_GameControllerClose(d->controller);
        delete d;
        return nullptr;
    }
    d->instanceId = SDL_JoystickInstanceID(d->joystick);
    d->vendorId = SDL_JoystickGetVendor(d->joystick);
    d->productId = SDL_JoystickGetProduct(d->joystick);
    d->version = SDL_JoystickGetProductVersion(d->joystick);
    copyText(d->product, ZHidDevice::TEXT_SIZE, SDL_JoystickName(d->joystick));
    copyText(d->serialNumber, ZHidDevice::TEXT_SIZE, SDL_JoystickGetSerial(d->joystick));
    d->usagePage = Z_HID_PAGE_DESKTOP;
    SDL_JoystickType type = SDL_JoystickGetType(d->joystick);
    d->usage = d->controller || type == SDL_JOYSTICK_TYPE_GAMECONTROLLER ? Z_HID_USAGE_GAMEPAD : Z_HID_USAGE_JOYSTICK;
    // buildTree copies usagePage and usage into the top collection, so both must be set first.
    buildTree(d);
    return d;
}

void ZHid::close(ZHidDevice* d)
{
    if (!d)
        return;
    freeTree(d->tree);
    if (d->controller)
        SDL_GameControllerClose(d->controller);
    else if (d->joystick)
        SDL_JoystickClose(d->joystick);
    delete d;
}

ZHidElement* ZHid::findElement(ZHidElement* first, int64_t usagePage, int64_t usage, int64_t* counter, int64_t index)
{
    // counter is shared through the recursion and counts each match before the wanted one, so the
    // caller starts it at 0; -1 for page or usage matches any, and collections never match.
    for (ZHidElement* e = first; e; e = e->next) {
        if (ZHidElement* found = findElement(e->child, usagePage, usage, counter, index))
            return found;
        bool matches = (usagePage == -1 || e->usagePage == usagePage) && (usage == -1 || e->usage == usage) &&
                       e->type != Z_HID_TYPE_COLLECTION;
        if (matches) {
            if (*counter == index)
                return e;
            ++*counter;
        }
    }
    return nullptr;
}

int64_t ZHid::getRawValue(ZHidDevice* d, ZHidElement* e, int64_t failure)
{
    int64_t v = 0;
    if (!d || !e || !readValue(d, e, &v))
        return failure;
    return clamp(e, v);
}

int64_t ZHid::scale(ZHidElement* e, int64_t v, int64_t low, int64_t high)
{
    if (v < e->observedMinimum)
        e->observedMinimum = v;
    if (v > e->observedMaximum)
        e->observedMaximum = v;
    int64_t observed = e->observedMaximum - e->observedMinimum;
    int64_t declared = e->maximum - e->minimum;
    int64_t result;
    // For an axis declared -32768..32767 (span 65535) the observed span takes over at 39321; with
    // low 0 and high 100, v 0 first gives 100*32768/65535 = 50, and after covering -20000..20000,
    // v 20000 gives 100. observed > 0 keeps a zero span from dividing.
    if (observed > 0 && observed >= declared * 60 / 100)
        result = (high - low) * (v - e->observedMinimum) / observed + low;
    else if (declared == 0)
        result = v;
    else
        result = (high - low) * (v - e->minimum) / declared + low;
    // The result is cut to 32 bits before it widens back to 64.
    return static_cast<int32_t>(result);
}

int64_t ZHid::getScaledValue(ZHidDevice* d, ZHidElement* e, int64_t failure, int64_t low, int64_t high)
{
    int64_t v = 0;
    if (!d || !e || !readValue(d, e, &v))
        return failure;
    // Clamping first keeps the observed range inside the declared one.
    return scale(e, clamp(e, v), low, high);
}
