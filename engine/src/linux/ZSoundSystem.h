// The sound system's one instance of module state, shared by the sample and the stream
// halves of ZSound. Internal to the sound library.
#pragma once

#include <atomic>
#include <cstdint>

#include "ZList.h"
#include "ZSound.h"
#include "ZSysLock.h"
#include "ZSysThread.h"

namespace ZSoundSystem {

// OpenAL name of nothing (no buffer, no voice).
const uint32_t NO_NAME = 0xFFFFFFFFu;

struct State {
    bool started = false;
    // False while running silent: no OpenAL call is made then.
    bool deviceOpen = false;
    std::atomic<bool> stopRequest{false};
    std::atomic<int64_t> passes{0};
    ZSysThread* thread = nullptr;
    // Written by the main thread under the lock; the sound thread reads them under it.
    int64_t streamVolume = 100;
    int64_t sampleVolume = 100;
    bool suspended = false;
    bool samplesDisabled = false;
    // Every sound is in exactly one of these: playing holds the streams the sound thread
    // refills, sounds everything else.
    ZList<ZSound> sounds;
    ZList<ZSound> playing;
};

State& state();

// The sound lock. It lives for the whole process, so the global volumes can be set before
// the first sound starts the system and after a release.
ZSysLock& lock();

// Holds the sound lock for a scope.
class Locked {
public:
    Locked() { lock().acquire(); }
    ~Locked() { lock().release(); }
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;
};

// Generates OpenAL names; on failure (or while silent) every name is NO_NAME.
bool generateBuffers(int32_t count, uint32_t* names);
bool generateVoice(uint32_t* name);
// Position, velocity and direction at the origin, no roll-off, relative to the listener.
void setUpVoice(uint32_t voice);
bool isVoicePlaying(uint32_t voice);

}  // namespace ZSoundSystem
