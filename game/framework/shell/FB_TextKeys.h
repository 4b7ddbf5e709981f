// FB_TextKeys: turns the keyboard into at most one typed character per frame for a text input
// field. It watches engine keys 0-92; when several trigger in one frame the lowest key code wins
// (space before letters, letters before digits). Held keys repeat like FB_KeyState.
#pragma once

#include <cstdint>
#include <vector>

class FB_KeyState;

class FB_TextKeys {
public:
    FB_TextKeys();
    ~FB_TextKeys();
    FB_TextKeys(const FB_TextKeys&) = delete;
    FB_TextKeys& operator=(const FB_TextKeys&) = delete;

    // Once per frame by the owner of the active text field.
    void update();
    // The character of the last update, 0 when none.
    uint8_t getTypedChar() const { return m_typed; }

    // The character an engine key types (0 for none), upper case for letters when shifted.
    static uint8_t characterOf(int32_t key, bool shifted);

private:
    std::vector<FB_KeyState*> m_keys;
    uint8_t m_typed = 0;
};
