// FB_MenuStub: the main menu's per-frame hook. It has nothing to do on this platform; the main
// menu updates it and deletes it when it is left, and it is made again on the next update.
#pragma once

class FB_MenuStub {
public:
    static FB_MenuStub* instance();
    static void destroyInstance();
    void update() {}

private:
    FB_MenuStub() = default;
};
