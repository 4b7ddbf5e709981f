// FB_ControllerStub: the game-controller front. This platform wires it in (the options, the
// player controller and the pause and level-complete overlays ask it every frame) but no
// controller ever reports: it is never active, its axes are 0 and no button is pressed. The
// one object is made on first use and lives until the process ends.
#pragma once

class FB_ControllerStub {
public:
    static FB_ControllerStub* get();
    // Deletes the object; the next get makes a new one.
    static void destroy();

    bool isActive() const { return false; }
    double getThrustAxis() const { return 0.0; }
    double getSecondThrustAxis() const { return 0.0; }
    bool wasConfirmPressed() const { return false; }

    // A controller asking the paused game to continue.
    void requestResume() { m_resumeRequested = true; }
    bool isResumeRequested() const { return m_resumeRequested; }
    void clearResumeRequest() { m_resumeRequested = false; }
    // Clears the resume request and the button flags.
    void reset();

private:
    FB_ControllerStub() = default;

    [[maybe_unused]] bool m_enabled = true;
    bool m_resumeRequested = false;
    bool m_flags[8] = {};
};
