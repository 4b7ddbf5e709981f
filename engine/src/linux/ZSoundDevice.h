// The OpenAL device and context under ZSound: the default device, or, for tests, a
// loopback device that renders only when asked, so what was played can be measured.
// Internal to the sound library; nothing here is part of the engine's interface.
#pragma once

#include <cstdint>

namespace ZSoundDevice {
// Opens the device, makes a context current and sets up the listener. False (one log
// line) when no device or context can be had.
bool open();
void close();
// Waits until the device has mixed what was set just before: a gain change is ramped over
// one update, so after this a voice turned down to 0 is silent and may stop without a step.
// At once for a loopback device, which mixes only when asked.
void waitForMix();
// Turns the whole output down to silence (the listener's gain) and waits for the mix.
void fadeOut();
// How much output the device has mixed, in nanoseconds; -1 without a device or when the
// device cannot tell. A change made before a reading has been mixed (and a gain change
// ramped over one update) once a later reading is larger: every mix finished after the first
// reading began after it.
int64_t mixedClock();
// How long the mixed clock may stand still before the device is taken to have stopped
// mixing, in milliseconds: four of its mixing periods, at least 100.
int64_t stallLimitMs();
// Once a pass of the sound thread, under the sound lock: reads whether the device is still
// connected (a headset pulled out), where it can tell. A loss is logged once and kept until
// the device closes; openal-soft never mixes for a disconnected device again.
void checkConnection();
// Whether checkConnection has found the device disconnected. Under the sound lock.
bool isDisconnected();
// Replaces the device's connected reading, for tests; null restores it.
typedef bool (*ConnectedProbe)();
void setConnectedProbe(ConnectedProbe probe);
// Makes the next open() use a loopback device rendering stereo float samples at rate;
// 0 goes back to the default device.
void useLoopback(int32_t rate);
// Renders frames of interleaved stereo float samples from the open loopback device.
bool render(float* out, int32_t frames);
}  // namespace ZSoundDevice
