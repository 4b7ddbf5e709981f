// FB_CodeEntry: the code-entry object that sees every window event and runs once per frame.
// Made on first use.
#pragma once

struct ZEvent;

class FB_CodeEntry {
public:
    static FB_CodeEntry* instance();

    void onEvent(ZEvent* event);
    // Per-frame hook of the program's update.
    void update();

private:
    FB_CodeEntry() = default;
};
