// FB_ProgramState: the interface of every screen of the game (logo screens, menus, level
// select, comics, the level editor and the in-game state) and of the in-game overlays. The
// shell owns one object of each screen for the whole run and makes one of them current.
#pragma once

#include <cstdint>

class FB_ProgramState {
public:
    // The state becomes current: load its pictures, build its buttons, reset its counters.
    virtual void enter() = 0;
    // The state stops being current: free what enter made.
    virtual void leave() = 0;
    // One logic step, once per frame while current.
    virtual void update() = 0;
    // Draws the state, once per frame while current.
    virtual void draw() = 0;
    virtual ~FB_ProgramState() {}
};
