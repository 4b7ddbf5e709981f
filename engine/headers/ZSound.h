// The engine's one sound class, on OpenAL. A sound is either a sample (a whole sound decoded
// into one buffer and played on up to 16 voices) or a stream (one voice fed through two
// queued buffers by the sound thread, from Ogg Vorbis bytes in memory or from a caller's
// read function). Samples belong to the main thread; streams are shared with the sound
// thread under the one recursive sound lock. A voice stopped, paused or deleted while it
// sounds is turned down at once and the sound thread ends it once that fade has been mixed,
// so no stop clicks and no caller waits for it. When no device opens, everything runs silent.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "ZSoundBase.h"

struct OggVorbis_File;

// Sample formats, numbered as OpenAL numbers them.
enum {
    Z_SOUND_FORMAT_MONO8 = 0x1100,
    Z_SOUND_FORMAT_MONO16 = 0x1101,
    Z_SOUND_FORMAT_STEREO8 = 0x1102,
    Z_SOUND_FORMAT_STEREO16 = 0x1103,
};

enum { Z_SOUND_MAX_VOICES = 16, Z_SOUND_TYPE_WAVE = 0, Z_SOUND_TYPE_OGG = 1 };

// Largest decoded sample accepted (about six minutes of 16-bit stereo at 44.1 kHz); longer
// audio is meant to be streamed.
enum { Z_SOUND_MAX_SAMPLE_BYTES = 64 * 1024 * 1024 };

// Encoded bytes that a decoder reads through ZSound::memRead and its siblings.
struct ZSoundMemory {
    const uint8_t* bytes = nullptr;
    int64_t size = 0;
    int64_t position = 0;
};

// Decoded PCM, ready for an OpenAL buffer: whole frames of the format.
struct ZSoundPcm {
    int32_t format = 0;
    int64_t rate = 0;
    std::vector<uint8_t> bytes;
};

class ZSound : public ZSoundBase {
public:
    enum { DEFAULT_STREAM_BUFFER_SIZE = 32768 };

    // The first construction starts the sound system (device, lock, sound thread).
    ZSound();
    ~ZSound() override;

    // Samples. A missing file or a name that is neither ".wav" nor ".ogg" answers false and
    // leaves the sound as it was; otherwise loading first unloads what the sound held, and
    // false (bad data, no device) leaves it unloaded.
    bool loadSample(const char* path, int64_t volume, bool loop, int64_t voiceCount);
    bool loadSampleFromMemory(const uint8_t* data, int64_t size, int32_t type, int64_t volume,
                              bool loop, int64_t voiceCount);
    void unload();
    // Own volume 0-100; stored as given, clamped when the gain is worked out.
    void setVolume(int64_t volume);
    void playSample();
    void stopSample();
    bool isPlaying();
    double getDuration() const { return m_duration; }

    // Streams, from a whole Ogg Vorbis file. loadStream answers false without touching the
    // sound when the file is missing. loadStreamFromMemory takes the bytes over (new[]) on
    // success only; on failure the caller keeps them.
    bool loadStream(const char* path);
    bool loadStreamFromMemory(uint8_t* data, int64_t size);
    bool loadStreamFromMemoryCopy(const uint8_t* data, int64_t size);
    void streamFromCallback(int32_t channels, int32_t bits, int64_t rate,
                            ZSoundStartFunction start, ZSoundReadFunction read, void* userData,
                            int64_t bufferSize) override;
    void playStream(bool loop) override;
    void stopStream() override;
    void pause(bool pause) override;
    // Seconds decoded since the stream started or last wrapped to its start.
    double getStreamTime();
    // Whether the stream wrapped since the last call; clears the flag.
    bool hasLooped();

    // The whole system.
    static void setGlobalVolumes(int64_t streamVolume, int64_t sampleVolume);
    static void setSamplesDisabled(bool disabled);
    static void suspendAll();
    static void resumeAll();
    // Stops the sound thread and releases every OpenAL object, the context and the device;
    // the next construction starts the system again.
    static void releaseAll();
    static bool openDevice();
    static void closeDevice();
    // Passes the sound thread has made since it started. Whoever let OpenAL play on (tests
    // rendering a loopback device) waits for two more passes to be sure of a refill.
    static int64_t getStreamPassCount();

    // Rules that need no device.
    // 0 for ".wav", 1 for ".ogg" (the text after the last dot, any case), else -1.
    static int32_t getSampleType(const char* path);
    // Own volume x global volume / 100, each clamped to 0..100 first, as a gain 0..1.
    static float computeGain(int64_t volume, int64_t globalVolume);
    static int32_t clampVoiceCount(int64_t requested);
    // The first voice that is not playing, else 0 (restarting it); -1 without voices.
    static int32_t chooseVoice(const bool* playing, int32_t count);
    // 16 bits: mono or stereo 16-bit; any other count of bits: 8-bit.
    static int32_t formatFor(int32_t channels, int32_t bits);
    // 1, 2 or 4 for the four formats, 0 for anything else.
    static int32_t bytesPerFrame(int32_t format);

    // The decoder's view of a ZSoundMemory (the data source); read, seek, close and tell in
    // the shape vorbisfile's callbacks take.
    static size_t memRead(void* destination, size_t itemSize, size_t itemCount, void* source);
    static int memSeek(void* source, int64_t offset, int whence);
    static int memClose(void* source);
    static long memTell(void* source);

private:
    // Tests look at the voices and flags through this.
    friend class ZSoundTest;

    ZSound(const ZSound&) = delete;
    ZSound& operator=(const ZSound&) = delete;

    static void startSystem();
    static void streamThread(intptr_t, intptr_t);
    bool uploadSample(const ZSoundPcm& pcm, int64_t volume, bool loop, int64_t voiceCount);
    bool openStream(uint8_t* bytes, int64_t size);
    bool prepareStream();
    bool fillBuffer(uint32_t buffer);
    bool fillOrWrap(uint32_t buffer, bool loop);
    void rewindStream();
    // stopStream without the suspension test: unload, delete and releaseAll must always
    // take a stream out of the playing list. fadeOut leaves a voice that sounds to fade out
    // and stop in the sound thread; otherwise it stops at once.
    void haltStream(bool fadeOut);
    void updateStream();
    float voiceGain() const;
    void applyGain();
    // A voice sounds when it plays and was not stopped or paused since: one on its way to a
    // stop or a pause is already silent to the game.
    bool voiceSounds(int32_t voice) const;
    void stopVoices();
    void pauseVoices();
    void resumeVoices();
    // Undoes a pending stop or pause of the voice, so the caller may play it again.
    void reclaimVoice(int32_t voice);
    bool anyVoicePlaying() const;
    bool inPlayingList() const;
    void suspendOne();

    int64_t m_streamBufferSize = DEFAULT_STREAM_BUFFER_SIZE;
    OggVorbis_File* m_decoder = nullptr;
    int32_t m_format = 0;
    int64_t m_rate = 0;
    uint32_t m_buffers[2];
    uint32_t m_voices[Z_SOUND_MAX_VOICES];
    bool m_voicePaused[Z_SOUND_MAX_VOICES];
    // What the game last did to a voice that was sounding: nothing, a stop or a pause. The
    // sound thread carries the stop or pause out once the voice has faded; until the voice
    // plays again it counts as stopped or paused.
    enum { VOICE_LEFT = 0, VOICE_STOPPING = 1, VOICE_PAUSING = 2 };
    uint8_t m_voiceFade[Z_SOUND_MAX_VOICES];
    bool m_loaded = false;
    bool m_paused = false;
    bool m_pausedBySuspend = false;
    bool m_loop = false;
    int64_t m_volume = 100;
    int64_t m_voiceCount = 0;
    bool m_isStream = false;
    bool m_streamPlaying = false;
    bool m_streamLoop = false;
    // Set once a stream that does not loop has no more data: the queued buffers play out,
    // then the sound thread stops it.
    bool m_streamDraining = false;
    bool m_decoderOpen = false;
    ZSoundMemory m_source;
    uint8_t* m_ownedBytes = nullptr;
    uint8_t* m_streamBuffer = nullptr;
    bool m_looped = false;
    double m_streamTime = 0.0;
    double m_duration = 0.0;
    ZSoundStartFunction m_start = nullptr;
    ZSoundReadFunction m_read = nullptr;
    void* m_userData = nullptr;
};
