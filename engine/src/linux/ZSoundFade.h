// Voices stopped, paused or let go while they sound. A voice cut mid-wave clicks, and
// openal-soft 1.19 cuts at once, so each such voice is turned down to silence at once (the
// mixer ramps a gain change over one update) and the sound thread carries out the stop, the
// pause or the deletion once the device has mixed that ramp. Nobody waits for the mix: not
// the caller, and not the sound thread while it holds the lock. Internal to the sound
// library; every call is made under the sound lock.
#pragma once

#include <cstdint>

namespace ZSoundFade {

enum Action {
    // Stops the voices; a sample's buffer stays attached.
    FADE_STOP,
    // Stops a stream's voice and takes its queued buffers off.
    FADE_STOP_STREAM,
    FADE_PAUSE,
    // Stops and deletes the voices, then deletes the buffers handed over with them.
    FADE_DELETE,
};

// Sets the voices' gain to 0 and leaves the action to the sound thread. False, with nothing
// changed, when no sound thread runs (no device, or the system is being released) or the
// device is disconnected (nothing is heard to fade): the caller then acts at once.
bool begin(Action action, const uint32_t* voices, int32_t voiceCount, const uint32_t* buffers,
           int32_t bufferCount);
// Takes the voice out of its pending stop or pause and leaves it as it is: still playing at
// gain 0 when the thread had not got to it, else stopped or paused. Whether one was pending.
bool cancel(uint32_t voice);
// The sound thread's share, once a pass: reads how far the device has mixed, marks new fades
// with it and with nowMs (the engine's clock), and finishes the fades whose ramp has been
// mixed since they were marked. A device whose clock stands still past its stall limit has
// stopped mixing, and one found disconnected never mixes again: their fades finish anyway,
// so their voices and buffers are not held until the release.
void update(int64_t pass, int64_t nowMs);
// Finishes every pending fade at once: for the release, after the thread has stopped and the
// whole output has faded, and for a disconnected device.
void finishAll();
int32_t pendingCount();

}  // namespace ZSoundFade
