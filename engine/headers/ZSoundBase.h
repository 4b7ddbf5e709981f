// The engine's sound interface: what the game calls on a sound besides its loading. ZSound
// is the one implementation.
#pragma once

#include <cstdint>

#include "ZObjectBase.h"

// A callback stream's source. The start function runs each time the stream starts; the
// read function writes up to byteCount bytes and answers how many it wrote: more than 0
// for data, 0 at the end of the audio, below 0 for an error.
typedef void (*ZSoundStartFunction)(void* userData);
typedef int64_t (*ZSoundReadFunction)(void* userData, void* destination, int64_t byteCount);

class ZSoundBase : public ZObjectListable {
public:
    ~ZSoundBase() override {}
    // Starts a prepared stream from its beginning; loop makes it start again at its end.
    virtual void playStream(bool loop) = 0;
    // Stops and rewinds a stream (nothing while every sound is suspended).
    virtual void stopStream() = 0;
    // Makes the sound a stream fed by read: 8 or 16 bits, one or two channels.
    virtual void streamFromCallback(int32_t channels, int32_t bits, int64_t rate,
                                    ZSoundStartFunction start, ZSoundReadFunction read,
                                    void* userData, int64_t bufferSize) = 0;
    // Pauses (true) or resumes (false) a stream or a sample.
    virtual void pause(bool pause) = 0;
};
