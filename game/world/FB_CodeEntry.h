// FB_CodeEntry: a keypad for typing a numeric code on a touch screen split into three by
// three keys. This platform delivers no touch events and the game defines no code, so it
// never reacts; it stays so the program's event and update hooks keep their designed order.
#pragma once

#include <cstdint>
#include <string>

struct ZEvent;

class FB_CodeEntry {
public:
    static FB_CodeEntry* instance();

    // A touch picks a key; nothing is kept, since no code exists.
    void onEvent(ZEvent* event);
    // Per-frame hook of the program's update; nothing to do.
    void update();
    // Every level counts as open while true; nothing sets it.
    bool isUnlocked() const { return m_unlocked; }
    const std::string& getCode() const { return m_code; }
    const std::string& getHistory() const { return m_history; }

    // The key (1-9, rows 7 8 9 / 4 5 6 / 1 2 3 from the top) under a point of a screen of that
    // size; a point on a border belongs to the next third.
    static int32_t keyAt(int64_t x, int64_t y, int32_t screenW, int32_t screenH);

private:
    FB_CodeEntry();

    std::string m_code;
    std::string m_blankCode;
    bool m_enabled = true;
    bool m_unlocked = false;
    std::string m_history;
    std::string m_blankHistory;
};
