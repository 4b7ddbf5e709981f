// Recording stand-ins for every module the program shell calls, so the shell's start-up,
// shutdown, update and render orders and its state machine can be watched call by call. The
// nine screens record "enter Name", "leave Name", "update Name", "draw Name", "new Name" and
// "delete Name"; a test may give a screen an action to run inside its enter or leave.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/window/FakeWindow.h"

namespace fakes {

// Every recorded call, in order.
extern std::vector<std::string> calls;
// Actions run inside a screen's enter or leave, by screen name ("LogoIntro", "MainMenu", ...).
extern std::map<std::string, std::function<void()>> onEnter;
extern std::map<std::string, std::function<void()>> onLeave;
// What the fake initWindow answers.
extern bool windowStarts;
// What the fake folders answer: the missing-data alert text and the user folder's problem
// (both empty: all in place).
extern std::string missingData;
extern std::string userFolderProblem;

// A window that records the calls the shell makes on it.
class RecordingWindow : public FakeWindow {
public:
    void resetWorldView() override { calls.push_back("resetWorldView"); }
    void setWorldView(bool clear, float, float, float, float) override
    {
        calls.push_back(clear ? "setWorldView cleared" : "setWorldView");
    }
    void setEventCallback(ZEventCallback callback) override
    {
        calls.push_back("setEventCallback");
        eventCallback = callback;
    }
    void requestQuit() override
    {
        calls.push_back("requestQuit");
        quit = true;
    }
    ZEventCallback eventCallback = nullptr;
};

extern RecordingWindow window;

void reset();
// The calls recorded since the last clear, then clears them.
std::vector<std::string> take();

} // namespace fakes
