// FB_TextKeys: the text-entry table over the watched keys.
#include "FB_TextKeys.h"

#include "FB_KeyState.h"
#include "ZInput.h"

namespace {

const int32_t WATCHED_KEYS = 93;

} // namespace

FB_TextKeys::FB_TextKeys()
{
    m_keys.reserve(WATCHED_KEYS);
    // One state per engine key code from 0 to 92; the vector index is the key code, which update
    // relies on.
    for (int32_t key = 0; key < WATCHED_KEYS; ++key)
        m_keys.push_back(new FB_KeyState(key));
}

FB_TextKeys::~FB_TextKeys()
{
    for (FB_KeyState* key : m_keys)
        delete key;
}

uint8_t FB_TextKeys::characterOf(int32_t key, bool shifted)
{
    if (key == Z_KEY_SPACE)
        return ' ';
    if (key == Z_KEY_BACKSPACE)
        return 8;
    // Letters and digits map by fixed offsets from the engine's key codes; anything not listed
    // gives 0, which update skips.
    if (key >= Z_KEY_A && key <= Z_KEY_Z)
        return (uint8_t)(shifted ? key + 40 : key + 72);
    if (key >= Z_KEY_0 && key <= Z_KEY_9)
        return (uint8_t)(key - 3);
    if (key >= Z_KEY_KEYPAD0 && key <= Z_KEY_KEYPAD9)
        return (uint8_t)(key - 13);
    if (key == Z_KEY_PERIOD)
        return '.';
    return 0;
}

void FB_TextKeys::update()
{
    m_typed = 0;
    // Every key is updated before the scan, so repeat timers keep running for keys that lose to a
    // lower code.
    for (FB_KeyState* key : m_keys)
        key->update();
    for (int32_t key = 0; key < WATCHED_KEYS; ++key) {
        if (!m_keys[key]->isTriggered())
            continue;
        bool shifted = ZInput::isKeyDown(Z_KEY_RSHIFT) || ZInput::isKeyDown(Z_KEY_LSHIFT);
        uint8_t c = characterOf(key, shifted);
        if (c) {
            // Returning at the first non-zero character is what makes the lowest key code win.
            m_typed = c;
            return;
        }
    }
}
