// ZSound on openal-soft: starting and releasing the sound system, the two sound lists,
// samples and their voices, volumes, and suspending every sound. Streaming and the sound
// thread are in ZSoundStream.cpp.
#include "ZSound.h"

#include <AL/al.h>
#include <vorbis/vorbisfile.h>

#include "ZLog.h"
#include "ZResource.h"
#include "ZSoundDevice.h"
#include "ZSoundSystem.h"
#include "ZSoundVorbis.h"
#include "ZSoundWave.h"

using ZSoundSystem::Locked;
using ZSoundSystem::NO_NAME;

ZSoundSystem::State& ZSoundSystem::state()
{
    // Never destroyed: a sound thread the program did not release may still run during exit.
    static State* s = new State();
    return *s;
}

ZSysLock& ZSoundSystem::lock()
{
    // Never deleted: sounds and the volumes may use it up to the very end of the process.
    static ZSysLock* soundLock = new ZSysLock();
    return *soundLock;
}

bool ZSoundSystem::generateBuffers(int32_t count, uint32_t* names)
{
    for (int32_t i = 0; i < count; ++i)
        names[i] = NO_NAME;
    if (!state().deviceOpen)
        return false;
    ALuint made[2] = {0, 0};
    alGetError();
    alGenBuffers(count, made);
    if (alGetError() != AL_NO_ERROR)
        return false;
    for (int32_t i = 0; i < count; ++i)
        names[i] = made[i];
    return true;
}

bool ZSoundSystem::generateVoice(uint32_t* name)
{
    *name = NO_NAME;
    if (!state().deviceOpen)
        return false;
    ALuint made = 0;
    alGetError();
    alGenSources(1, &made);
    if (alGetError() != AL_NO_ERROR)
        return false;
    *name = made;
    return true;
}

void ZSoundSystem::setUpVoice(uint32_t voice)
{
    alSource3f(voice, AL_POSITION, 0.0f, 0.0f, 0.0f);
    alSource3f(voice, AL_VELOCITY, 0.0f, 0.0f, 0.0f);
    alSource3f(voice, AL_DIRECTION, 0.0f, 0.0f, 0.0f);
    alSourcef(voice, AL_ROLLOFF_FACTOR, 0.0f);
    alSourcei(voice, AL_SOURCE_RELATIVE, AL_TRUE);
}

bool ZSoundSystem::isVoicePlaying(uint32_t voice)
{
    ALint playState = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &playState);
    return playState == AL_PLAYING;
}

void ZSoundSystem::fadeOutVoices(const uint32_t* voices, int32_t count)
{
    if (!state().deviceOpen)
        return;
    bool any = false;
    for (int32_t i = 0; i < count; ++i) {
        if (voices[i] != NO_NAME && isVoicePlaying(voices[i])) {
            alSourcef(voices[i], AL_GAIN, 0.0f);
            any = true;
        }
    }
    if (any)
        ZSoundDevice::waitForMix();
}

void ZSound::startSystem()
{
    ZSoundSystem::State& s = ZSoundSystem::state();
    openDevice();
    s.stopRequest.store(false);
    s.passes.store(0);
    ZSoundSystem::lock();
    // Without a device nothing plays, so there is nothing to stream either.
    if (s.deviceOpen) {
        s.thread = new ZSysThread(&ZSound::streamThread, 0, 0);
        if (s.thread->isStarted()) {
            s.thread->setPriority(ZSysThread::PRIORITY_HIGH);
        } else {
            ZLog::write("Sound: no sound thread, streams will not play");
            delete s.thread;
            s.thread = nullptr;
        }
    }
    s.started = true;
}

bool ZSound::openDevice()
{
    ZSoundSystem::State& s = ZSoundSystem::state();
    s.deviceOpen = ZSoundDevice::open();
    return s.deviceOpen;
}

void ZSound::closeDevice()
{
    ZSoundSystem::State& s = ZSoundSystem::state();
    if (!s.deviceOpen)
        return;
    ZSoundDevice::close();
    s.deviceOpen = false;
    ZLog::write("Sound: OpenAL released");
}

ZSound::ZSound()
{
    for (uint32_t& name : m_buffers)
        name = NO_NAME;
    for (int32_t i = 0; i < Z_SOUND_MAX_VOICES; ++i) {
        m_voices[i] = NO_NAME;
        m_voicePaused[i] = false;
    }
    ZSoundSystem::State& s = ZSoundSystem::state();
    if (!s.started)
        startSystem();
    m_decoder = new OggVorbis_File();
    Locked locked;
    s.sounds.append(this);
}

ZSound::~ZSound()
{
    {
        // Out of both lists first, so neither the sound thread nor a stop can reach the
        // sound again while it is torn down.
        Locked locked;
        ZSoundSystem::State& s = ZSoundSystem::state();
        s.playing.remove(this);
        s.sounds.remove(this);
        m_streamPlaying = false;
    }
    unload();
    delete m_decoder;
}

bool ZSound::loadSample(const char* path, int64_t volume, bool loop, int64_t voiceCount)
{
    int32_t type = getSampleType(path);
    if (type < 0)
        return false;
    unsigned char* data = nullptr;
    int64_t size = 0;
    if (!ZResourceManager::loadFile(path, &data, &size))
        return false;
    bool ok = loadSampleFromMemory(data, size, type, volume, loop, voiceCount);
    delete[] data;
    // The decoder's line says what is wrong; this one says with which file.
    if (!ok)
        ZLog::write("Sound: cannot use %s, ERROR", path);
    return ok;
}

bool ZSound::loadSampleFromMemory(const uint8_t* data, int64_t size, int32_t type,
                                  int64_t volume, bool loop, int64_t voiceCount)
{
    unload();
    ZSoundPcm pcm;
    if (type == Z_SOUND_TYPE_OGG) {
        if (!ZSoundVorbis::decodeAll(data, size, &pcm))
            return false;
    } else if (type == Z_SOUND_TYPE_WAVE) {
        if (!ZSoundWave::parse(data, size, &pcm))
            return false;
    } else {
        return false;
    }
    return uploadSample(pcm, volume, loop, voiceCount);
}

bool ZSound::uploadSample(const ZSoundPcm& pcm, int64_t volume, bool loop, int64_t voiceCount)
{
    int32_t voices = clampVoiceCount(voiceCount);
    if (!ZSoundSystem::generateBuffers(1, m_buffers))
        return false;
    m_loaded = true;
    for (int32_t i = 0; i < voices; ++i) {
        if (!ZSoundSystem::generateVoice(&m_voices[i])) {
            unload();
            return false;
        }
        m_voiceCount = i + 1;
        ZSoundSystem::setUpVoice(m_voices[i]);
    }
    alGetError();
    alBufferData(m_buffers[0], pcm.format, pcm.bytes.data(), static_cast<ALsizei>(pcm.bytes.size()),
                 static_cast<ALsizei>(pcm.rate));
    if (alGetError() != AL_NO_ERROR) {
        unload();
        return false;
    }
    m_format = pcm.format;
    m_rate = pcm.rate;
    m_duration = static_cast<double>(pcm.bytes.size() / bytesPerFrame(pcm.format)) /
                 static_cast<double>(pcm.rate);
    float gain = computeGain(volume, 100);
    for (int32_t i = 0; i < m_voiceCount; ++i) {
        alSourcei(m_voices[i], AL_BUFFER, static_cast<ALint>(m_buffers[0]));
        alSourcei(m_voices[i], AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcef(m_voices[i], AL_GAIN, gain);
    }
    m_volume = volume;
    m_loop = loop;
    return true;
}

void ZSound::unload()
{
    {
        // A voice cut mid-wave is a click: what still plays fades out first. The lock keeps
        // the sound thread from setting a stream's gain back meanwhile.
        Locked locked;
        ZSoundSystem::fadeOutVoices(m_voices, m_voiceCount);
    }
    if (m_isStream) {
        haltStream();
        if (m_decoderOpen) {
            ov_clear(m_decoder);
            m_decoderOpen = false;
        }
        m_source = ZSoundMemory();
        delete[] m_ownedBytes;
        m_ownedBytes = nullptr;
        m_isStream = false;
    }
    for (int32_t i = 0; i < Z_SOUND_MAX_VOICES; ++i) {
        if (m_voices[i] != NO_NAME) {
            ALuint voice = m_voices[i];
            alDeleteSources(1, &voice);
        }
        m_voices[i] = NO_NAME;
        m_voicePaused[i] = false;
    }
    m_voiceCount = 0;
    if (m_loaded) {
        for (uint32_t& name : m_buffers) {
            if (name != NO_NAME) {
                ALuint buffer = name;
                alDeleteBuffers(1, &buffer);
            }
            name = NO_NAME;
        }
        m_loaded = false;
    }
    delete[] m_streamBuffer;
    m_streamBuffer = nullptr;
    m_start = nullptr;
    m_read = nullptr;
    m_userData = nullptr;
    // A sound paused before it was reloaded must not stay silent.
    m_paused = false;
    m_pausedBySuspend = false;
    m_duration = 0.0;
}

void ZSound::applyGain()
{
    const ZSoundSystem::State& s = ZSoundSystem::state();
    float gain = computeGain(m_volume, m_isStream ? s.streamVolume : s.sampleVolume);
    for (int32_t i = 0; i < m_voiceCount; ++i)
        alSourcef(m_voices[i], AL_GAIN, gain);
}

void ZSound::setVolume(int64_t volume)
{
    // The sound thread reads a stream's volume on every pass.
    if (m_isStream) {
        Locked locked;
        m_volume = volume;
        if (m_loaded)
            applyGain();
        return;
    }
    m_volume = volume;
    if (m_loaded)
        applyGain();
}

void ZSound::playSample()
{
    const ZSoundSystem::State& s = ZSoundSystem::state();
    // A stream's voice belongs to the sound thread; it plays through playStream.
    if (!m_loaded || m_isStream || m_paused || s.suspended || s.samplesDisabled)
        return;
    applyGain();
    bool playing[Z_SOUND_MAX_VOICES];
    for (int32_t i = 0; i < m_voiceCount; ++i)
        playing[i] = ZSoundSystem::isVoicePlaying(m_voices[i]);
    int32_t voice = chooseVoice(playing, static_cast<int32_t>(m_voiceCount));
    // Playing a voice that plays restarts it from the beginning.
    if (voice >= 0)
        alSourcePlay(m_voices[voice]);
}

void ZSound::stopSample()
{
    if (!m_loaded || ZSoundSystem::state().suspended)
        return;
    // A stream's flags are shared with the sound thread; a sample's are not.
    if (m_isStream)
        ZSoundSystem::lock().acquire();
    for (int32_t i = 0; i < m_voiceCount; ++i)
        alSourceStop(m_voices[i]);
    m_paused = false;
    if (m_isStream)
        ZSoundSystem::lock().release();
}

bool ZSound::anyVoicePlaying() const
{
    for (int32_t i = 0; i < m_voiceCount; ++i) {
        if (ZSoundSystem::isVoicePlaying(m_voices[i]))
            return true;
    }
    return false;
}

bool ZSound::isPlaying()
{
    if (!m_loaded || ZSoundSystem::state().suspended)
        return false;
    if (m_isStream) {
        Locked locked;
        return !m_paused && inPlayingList();
    }
    return !m_paused && anyVoicePlaying();
}

void ZSound::pauseVoices()
{
    for (int32_t i = 0; i < m_voiceCount; ++i) {
        m_voicePaused[i] = false;
        if (ZSoundSystem::isVoicePlaying(m_voices[i])) {
            alSourcePause(m_voices[i]);
            m_voicePaused[i] = true;
        }
    }
}

void ZSound::resumeVoices()
{
    for (int32_t i = 0; i < m_voiceCount; ++i) {
        if (m_voicePaused[i])
            alSourcePlay(m_voices[i]);
        m_voicePaused[i] = false;
    }
}

void ZSound::pause(bool pause)
{
    if (!m_loaded || ZSoundSystem::state().suspended)
        return;
    if (m_isStream) {
        Locked locked;
        if (!inPlayingList())
            return;
        if (pause && !m_paused) {
            pauseVoices();
            m_paused = true;
        } else if (!pause && m_paused) {
            resumeVoices();
            m_paused = false;
        }
        return;
    }
    if (pause && !m_paused) {
        if (m_loop) {
            pauseVoices();
            m_paused = true;
        } else {
            // A one-shot sample is not worth resuming halfway: it stops.
            for (int32_t i = 0; i < m_voiceCount; ++i) {
                alSourceStop(m_voices[i]);
                m_voicePaused[i] = false;
            }
        }
    } else if (!pause && m_paused && m_loop) {
        resumeVoices();
        m_paused = false;
    }
}

void ZSound::setGlobalVolumes(int64_t streamVolume, int64_t sampleVolume)
{
    Locked locked;
    ZSoundSystem::State& s = ZSoundSystem::state();
    s.streamVolume = streamVolume;
    s.sampleVolume = sampleVolume;
    for (ZList<ZSound>* list : {&s.sounds, &s.playing}) {
        for (ZSound* sound = list->getFirst(); sound; sound = ZList<ZSound>::nextOf(sound)) {
            if (sound->m_loaded)
                sound->applyGain();
        }
    }
}

void ZSound::setSamplesDisabled(bool disabled)
{
    ZSoundSystem::state().samplesDisabled = disabled;
}

void ZSound::suspendOne()
{
    m_pausedBySuspend = false;
    pause(true);
    m_pausedBySuspend = m_paused;
}

void ZSound::suspendAll()
{
    ZSoundSystem::State& s = ZSoundSystem::state();
    if (!s.started || s.suspended)
        return;
    Locked locked;
    for (ZSound* sound = s.playing.getFirst(); sound; sound = ZList<ZSound>::nextOf(sound)) {
        if (!sound->m_paused)
            sound->suspendOne();
    }
    for (ZSound* sound = s.sounds.getFirst(); sound; sound = ZList<ZSound>::nextOf(sound)) {
        if (sound->m_loaded && !sound->m_paused &&
            ((sound->m_isStream && sound->m_streamPlaying) || sound->anyVoicePlaying()))
            sound->suspendOne();
    }
    s.suspended = true;
}

void ZSound::resumeAll()
{
    ZSoundSystem::State& s = ZSoundSystem::state();
    if (!s.started || !s.suspended)
        return;
    Locked locked;
    s.suspended = false;
    for (ZList<ZSound>* list : {&s.playing, &s.sounds}) {
        for (ZSound* sound = list->getFirst(); sound; sound = ZList<ZSound>::nextOf(sound)) {
            if (sound->m_pausedBySuspend) {
                sound->pause(false);
                sound->m_pausedBySuspend = false;
            }
        }
    }
}

void ZSound::releaseAll()
{
    ZSoundSystem::State& s = ZSoundSystem::state();
    if (!s.started)
        return;
    // The whole output fades to silence before any voice stops or the device closes.
    if (s.deviceOpen)
        ZSoundDevice::fadeOut();
    s.stopRequest.store(true);
    if (s.thread) {
        s.thread->wait();
        delete s.thread;
        s.thread = nullptr;
    }
    {
        Locked locked;
        // haltStream moves a stream even while suspended, so none stays behind in the
        // playing list.
        while (ZSound* sound = s.playing.getFirst())
            sound->haltStream();
        for (ZSound* sound = s.sounds.getFirst(); sound; sound = ZList<ZSound>::nextOf(sound))
            sound->unload();
        s.suspended = false;
    }
    closeDevice();
    s.started = false;
}

