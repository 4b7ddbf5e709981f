// ZSound on openal-soft: starting and releasing the sound system, the two sound lists,
// samples and their voices, volumes, and suspending every sound. Streaming and the sound
// thread are in ZSoundStream.cpp.
#include "ZSound.h"

#include <AL/al.h>
#include <vorbis/vorbisfile.h>

#include "ZLog.h"
#include "ZResource.h"
#include "ZSoundDevice.h"
#include "ZSoundFade.h"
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
        m_voiceFade[i] = VOICE_LEFT;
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
        // A voice cut mid-wave is a click: what still plays is handed to the sound thread,
        // which deletes it, and the buffers it plays, once it has faded out. A stream leaves
        // the playing list first, so the thread no longer refills it.
        Locked locked;
        ZSoundSystem::State& s = ZSoundSystem::state();
        if (m_streamPlaying) {
            s.playing.remove(this);
            s.sounds.append(this);
            m_streamPlaying = false;
        }
        uint32_t sounding[Z_SOUND_MAX_VOICES];
        int32_t count = 0;
        for (int32_t i = 0; i < Z_SOUND_MAX_VOICES; ++i) {
            if (m_voices[i] == NO_NAME)
                continue;
            if (m_voiceFade[i] != VOICE_LEFT)
                ZSoundFade::cancel(m_voices[i]);
            if (ZSoundSystem::isVoicePlaying(m_voices[i]))
                sounding[count++] = m_voices[i];
        }
        if (count > 0 && ZSoundFade::begin(ZSoundFade::FADE_DELETE, sounding, count, m_buffers,
                                           m_loaded ? 2 : 0)) {
            for (int32_t i = 0; i < Z_SOUND_MAX_VOICES; ++i) {
                for (int32_t k = 0; k < count; ++k) {
                    if (m_voices[i] == sounding[k])
                        m_voices[i] = NO_NAME;
                }
            }
            for (uint32_t& name : m_buffers)
                name = NO_NAME;
        }
    }
    if (m_isStream) {
        haltStream(false);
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
        m_voiceFade[i] = VOICE_LEFT;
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

float ZSound::voiceGain() const
{
    const ZSoundSystem::State& s = ZSoundSystem::state();
    return computeGain(m_volume, m_isStream ? s.streamVolume : s.sampleVolume);
}

void ZSound::applyGain()
{
    // A voice fading out to a stop or a pause keeps going down.
    float gain = voiceGain();
    for (int32_t i = 0; i < m_voiceCount; ++i) {
        if (m_voiceFade[i] == VOICE_LEFT)
            alSourcef(m_voices[i], AL_GAIN, gain);
    }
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
    // A voice still fading out after a stop is free to the game, but an idle one is taken
    // first, so the fade is not cut short.
    bool busy[Z_SOUND_MAX_VOICES];
    for (int32_t i = 0; i < m_voiceCount; ++i)
        busy[i] = ZSoundSystem::isVoicePlaying(m_voices[i]);
    int32_t voice = chooseVoice(busy, static_cast<int32_t>(m_voiceCount));
    if (voice < 0)
        return;
    if (busy[voice]) {
        for (int32_t i = 0; i < m_voiceCount; ++i) {
            if (!voiceSounds(i)) {
                voice = i;
                break;
            }
        }
    }
    reclaimVoice(voice);
    // Playing a voice that plays restarts it from the beginning.
    alSourcePlay(m_voices[voice]);
}

bool ZSound::voiceSounds(int32_t voice) const
{
    return m_voiceFade[voice] == VOICE_LEFT && ZSoundSystem::isVoicePlaying(m_voices[voice]);
}

void ZSound::reclaimVoice(int32_t voice)
{
    if (m_voiceFade[voice] == VOICE_LEFT)
        return;
    {
        Locked locked;
        ZSoundFade::cancel(m_voices[voice]);
        m_voiceFade[voice] = VOICE_LEFT;
    }
    alSourcef(m_voices[voice], AL_GAIN, voiceGain());
}

void ZSound::stopVoices()
{
    // Voices that sound fade out first; paused ones are silent and stop at once.
    uint32_t sounding[Z_SOUND_MAX_VOICES];
    int32_t count = 0;
    bool pausing = false;
    for (int32_t i = 0; i < m_voiceCount; ++i) {
        m_voicePaused[i] = false;
        if (m_voiceFade[i] == VOICE_STOPPING)
            continue;
        ALint playState = AL_STOPPED;
        alGetSourcei(m_voices[i], AL_SOURCE_STATE, &playState);
        if (playState == AL_PLAYING) {
            pausing = pausing || m_voiceFade[i] == VOICE_PAUSING;
            sounding[count++] = m_voices[i];
            m_voiceFade[i] = VOICE_STOPPING;
        } else if (playState == AL_PAUSED) {
            alSourceStop(m_voices[i]);
            m_voiceFade[i] = VOICE_LEFT;
        }
    }
    if (count == 0)
        return;
    Locked locked;
    for (int32_t k = 0; pausing && k < count; ++k)
        ZSoundFade::cancel(sounding[k]);
    if (!ZSoundFade::begin(ZSoundFade::FADE_STOP, sounding, count, nullptr, 0)) {
        for (int32_t k = 0; k < count; ++k)
            alSourceStop(sounding[k]);
    }
}

void ZSound::stopSample()
{
    if (!m_loaded || ZSoundSystem::state().suspended)
        return;
    // A stream's flags are shared with the sound thread; a sample's are not.
    if (m_isStream) {
        // The sound thread plays a stream's voice again on its next pass; this only
        // interrupts it.
        Locked locked;
        for (int32_t i = 0; i < m_voiceCount; ++i)
            alSourceStop(m_voices[i]);
        m_paused = false;
        return;
    }
    stopVoices();
    m_paused = false;
}

bool ZSound::anyVoicePlaying() const
{
    for (int32_t i = 0; i < m_voiceCount; ++i) {
        if (voiceSounds(i))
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
    uint32_t sounding[Z_SOUND_MAX_VOICES];
    int32_t count = 0;
    for (int32_t i = 0; i < m_voiceCount; ++i) {
        m_voicePaused[i] = false;
        if (voiceSounds(i)) {
            sounding[count++] = m_voices[i];
            m_voicePaused[i] = true;
            m_voiceFade[i] = VOICE_PAUSING;
        }
    }
    if (count == 0)
        return;
    Locked locked;
    if (!ZSoundFade::begin(ZSoundFade::FADE_PAUSE, sounding, count, nullptr, 0)) {
        for (int32_t k = 0; k < count; ++k)
            alSourcePause(sounding[k]);
    }
}

void ZSound::resumeVoices()
{
    for (int32_t i = 0; i < m_voiceCount; ++i) {
        if (!m_voicePaused[i])
            continue;
        m_voicePaused[i] = false;
        // A voice whose pause was still fading plays on and comes back up from where the
        // fade had got to; one the thread had paused goes on from where it stopped. One that
        // ran out meanwhile (a stream's voice short of data) is left to the sound thread.
        reclaimVoice(i);
        ALint playState = AL_STOPPED;
        alGetSourcei(m_voices[i], AL_SOURCE_STATE, &playState);
        if (playState == AL_PAUSED)
            alSourcePlay(m_voices[i]);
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
            stopVoices();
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
        // With the thread gone, what it had still to stop stops now, and everything below
        // stops at once: the output is silent already.
        Locked locked;
        ZSoundFade::finishAll();
        // haltStream moves a stream even while suspended, so none stays behind in the
        // playing list.
        while (ZSound* sound = s.playing.getFirst())
            sound->haltStream(false);
        for (ZSound* sound = s.sounds.getFirst(); sound; sound = ZList<ZSound>::nextOf(sound))
            sound->unload();
        s.suspended = false;
    }
    closeDevice();
    s.started = false;
}

