// FB_ControllerStub: the game-controller front, which never reports a controller.
// Least form: the activity query the options use.
#pragma once

class FB_ControllerStub {
public:
    // The one object, made on first use.
    static FB_ControllerStub* get();
    bool isActive() const { return false; }
};
