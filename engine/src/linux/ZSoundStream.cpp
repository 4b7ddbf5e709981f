// Streamed ZSound: Ogg Vorbis bytes in memory or a caller's read function, played through
// two OpenAL buffers queued on one voice. The sound thread refills each buffer once OpenAL
// has played it. Everything a stream shares with that thread (its list, its flags, its
// decoder while it plays) is touched only under the sound lock.
#include <AL/al.h>
#include <vorbis/vorbisfile.h>

#include <cstring>
#include <new>

#include "ZLog.h"
#include "ZMiscTools.h"
#include "ZResource.h"
#include "ZSound.h"
#include "ZSoundDevice.h"
#include "ZSoundFade.h"
#include "ZSoundSystem.h"
#include "ZSoundVorbis.h"

using ZSoundSystem::Locked;

namespace {
const int32_t PASS_INTERVAL_MS = 20;
}

bool ZSound::inPlayingList() const
{
    return listOwner == &ZSoundSystem::state().playing;
}

int64_t ZSound::getStreamPassCount()
{
    return ZSoundSystem::state().passes.load();
}

bool ZSound::loadStream(const char* path)
{
    unsigned char* data = nullptr;
    int64_t size = 0;
    if (!ZResourceManager::loadFile(path, &data, &size))
        return false;
    if (!openStream(data, size)) {
        // The decoder's line says what is wrong; this one says with which file.
        ZLog::write("Sound: cannot play %s, ERROR", path);
        delete[] data;
        return false;
    }
    return true;
}

bool ZSound::loadStreamFromMemory(uint8_t* data, int64_t size)
{
    return openStream(data, size);
}

bool ZSound::loadStreamFromMemoryCopy(const uint8_t* data, int64_t size)
{
    if (!data || size <= 0) {
        unload();
        return false;
    }
    uint8_t* copy = new (std::nothrow) uint8_t[static_cast<size_t>(size)];
    if (!copy) {
        unload();
        ZLog::write("Sound: no memory for a stream of %lld bytes", static_cast<long long>(size));
        return false;
    }
    std::memcpy(copy, data, static_cast<size_t>(size));
    if (!openStream(copy, size)) {
        delete[] copy;
        return false;
    }
    return true;
}

bool ZSound::openStream(uint8_t* bytes, int64_t size)
{
    unload();
    m_streamBufferSize = DEFAULT_STREAM_BUFFER_SIZE;
    m_source.bytes = bytes;
    m_source.size = bytes && size > 0 ? size : 0;
    m_source.position = 0;
    if (!ZSoundVorbis::open(m_decoder, &m_source, &m_format, &m_rate)) {
        m_source = ZSoundMemory();
        return false;
    }
    m_decoderOpen = true;
    if (!prepareStream()) {
        // The caller keeps its bytes on failure, so they are not freed here.
        ov_clear(m_decoder);
        m_decoderOpen = false;
        m_source = ZSoundMemory();
        unload();
        return false;
    }
    m_ownedBytes = bytes;
    return true;
}

void ZSound::streamFromCallback(int32_t channels, int32_t bits, int64_t rate,
                                ZSoundStartFunction start, ZSoundReadFunction read,
                                void* userData, int64_t bufferSize)
{
    unload();
    // A rate of 0 would make the stream's time divide by zero, and OpenAL refuses it.
    if (!read || bufferSize <= 0 || bufferSize > Z_SOUND_MAX_SAMPLE_BYTES || rate <= 0)
        return;
    m_source = ZSoundMemory();
    m_streamBufferSize = bufferSize;
    m_start = start;
    m_read = read;
    m_userData = userData;
    m_format = formatFor(channels, bits);
    m_rate = rate;
    if (!prepareStream())
        unload();
}

bool ZSound::prepareStream()
{
    if (!m_streamBuffer)
        m_streamBuffer = new (std::nothrow) uint8_t[static_cast<size_t>(m_streamBufferSize)];
    if (!m_streamBuffer)
        return false;
    if (!ZSoundSystem::generateBuffers(2, m_buffers))
        return false;
    m_loaded = true;
    if (ZSoundSystem::generateVoice(&m_voices[0])) {
        m_voiceCount = 1;
        ZSoundSystem::setUpVoice(m_voices[0]);
    } else {
        m_voiceCount = 0;
    }
    m_isStream = true;
    return true;
}

bool ZSound::fillBuffer(uint32_t buffer)
{
    if (!m_streamBuffer)
        return false;
    int64_t frameBytes = bytesPerFrame(m_format);
    double bytesPerSecond = static_cast<double>(frameBytes) * static_cast<double>(m_rate);
    int64_t filled = 0;
    while (filled < m_streamBufferSize) {
        int64_t wanted = m_streamBufferSize - filled;
        int64_t got;
        if (m_read) {
            got = m_read(m_userData, m_streamBuffer + filled, wanted);
            // A read function that claims more than it was asked for cannot push the
            // buffer past its end.
            if (got > wanted)
                got = wanted;
        } else {
            got = ZSoundVorbis::read(m_decoder, m_streamBuffer + filled, wanted);
        }
        if (got < 0)
            return false;
        if (got == 0)
            break;
        filled += got;
        m_streamTime += static_cast<double>(got) / bytesPerSecond;
    }
    // OpenAL takes whole frames only.
    filled -= filled % frameBytes;
    if (filled == 0)
        return false;
    alBufferData(buffer, m_format, m_streamBuffer, static_cast<ALsizei>(filled),
                 static_cast<ALsizei>(m_rate));
    return true;
}

void ZSound::rewindStream()
{
    if (!m_read && m_decoderOpen)
        ov_time_seek(m_decoder, 0.0);
}

bool ZSound::fillOrWrap(uint32_t buffer, bool loop)
{
    if (fillBuffer(buffer))
        return true;
    if (!loop)
        return false;
    // At the end of a looping stream the same buffer is filled from the start, so the
    // wrap leaves no gap. The time counts from the start again, this buffer included.
    rewindStream();
    m_streamTime = 0.0;
    if (!fillBuffer(buffer))
        return false;
    m_looped = true;
    return true;
}

void ZSound::playStream(bool loop)
{
    ZSoundSystem::State& s = ZSoundSystem::state();
    Locked locked;
    // Nothing starts while every sound is suspended; a paused stream goes on with pause.
    if (s.suspended || m_paused)
        return;
    // A restart cuts what the voice still plays: its buffers are filled again at once.
    haltStream(false);
    if (!m_isStream || !m_loaded || m_voiceCount < 1 || !s.thread)
        return;
    m_looped = false;
    m_streamTime = 0.0;
    applyGain();
    if (m_start)
        m_start(m_userData);
    if (!fillBuffer(m_buffers[0]))
        return;
    // Audio shorter than two buffers still plays: the one buffer is queued alone.
    bool second = fillOrWrap(m_buffers[1], loop);
    ALuint buffers[2] = {m_buffers[0], m_buffers[1]};
    alSourceQueueBuffers(m_voices[0], second ? 2 : 1, buffers);
    alSourcePlay(m_voices[0]);
    m_streamDraining = !second;
    s.sounds.remove(this);
    s.playing.append(this);
    m_streamPlaying = true;
    m_streamLoop = loop;
}

void ZSound::stopStream()
{
    if (ZSoundSystem::state().suspended)
        return;
    haltStream(true);
}

void ZSound::haltStream(bool fadeOut)
{
    Locked locked;
    ZSoundSystem::State& s = ZSoundSystem::state();
    if (m_streamPlaying) {
        s.playing.remove(this);
        s.sounds.append(this);
    }
    if (m_isStream && m_loaded && m_voiceCount > 0 && m_voices[0] != ZSoundSystem::NO_NAME) {
        ALuint voice = m_voices[0];
        // A voice that sounds fades out and the sound thread stops it; one stopped or paused
        // before (or still fading from a stop, when the stream starts again at once) stops
        // here.
        bool sounding = voiceSounds(0) || m_voiceFade[0] == VOICE_PAUSING;
        if (m_voiceFade[0] != VOICE_LEFT)
            ZSoundFade::cancel(voice);
        uint32_t name = voice;
        if (fadeOut && sounding && ZSoundSystem::isVoicePlaying(voice) &&
            ZSoundFade::begin(ZSoundFade::FADE_STOP_STREAM, &name, 1, nullptr, 0)) {
            m_voiceFade[0] = VOICE_STOPPING;
        } else {
            alSourceStop(voice);
            ALint queued = 0;
            alGetSourcei(voice, AL_BUFFERS_QUEUED, &queued);
            for (ALint i = 0; i < queued; ++i) {
                ALuint buffer = 0;
                alSourceUnqueueBuffers(voice, 1, &buffer);
            }
            m_voiceFade[0] = VOICE_LEFT;
        }
        m_voicePaused[0] = false;
        rewindStream();
    }
    m_streamPlaying = false;
    m_paused = false;
    m_pausedBySuspend = false;
    m_streamLoop = false;
    m_streamDraining = false;
}

void ZSound::updateStream()
{
    if (!m_isStream || !m_loaded || !inPlayingList() || m_voiceCount < 1 || m_paused)
        return;
    const ZSoundSystem::State& s = ZSoundSystem::state();
    ALuint voice = m_voices[0];
    alSourcef(voice, AL_GAIN, computeGain(m_volume, s.streamVolume));
    if (!m_streamDraining) {
        ALint processed = 0;
        alGetSourcei(voice, AL_BUFFERS_PROCESSED, &processed);
        bool lastFailed = false;
        for (ALint i = 0; i < processed; ++i) {
            ALuint buffer = 0;
            alSourceUnqueueBuffers(voice, 1, &buffer);
            lastFailed = !fillOrWrap(buffer, m_streamLoop);
            if (!lastFailed)
                alSourceQueueBuffers(voice, 1, &buffer);
        }
        if (lastFailed && !m_streamLoop)
            m_streamDraining = true;
    }
    bool playing = ZSoundSystem::isVoicePlaying(voice);
    if (m_streamDraining) {
        // The track has ended: what is queued plays out, then the stream stops.
        if (!playing)
            haltStream(false);
        return;
    }
    // A voice that ran dry before its refill starts again.
    if (!playing)
        alSourcePlay(voice);
}

void ZSound::streamThread(intptr_t, intptr_t)
{
    ZSoundSystem::State& s = ZSoundSystem::state();
    while (!s.stopRequest.load()) {
        ZSysThread::sleep(PASS_INTERVAL_MS);
        Locked locked;
        for (ZSound* sound = s.playing.getFirst(); sound;) {
            // An ended stream leaves the list (and its links change) inside updateStream.
            ZSound* next = ZList<ZSound>::nextOf(sound);
            sound->updateStream();
            sound = next;
        }
        ZSoundDevice::checkConnection();
        ZSoundFade::update(s.passes.load(), ZMiscTools::getTimeMs());
        s.passes.fetch_add(1);
    }
}

double ZSound::getStreamTime()
{
    Locked locked;
    return m_streamTime;
}

bool ZSound::hasLooped()
{
    Locked locked;
    bool looped = m_looped;
    m_looped = false;
    return looped;
}
