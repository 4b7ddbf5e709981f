// OpenAL device and context on openal-soft. The listener stands at the origin and the
// distance model is off: the engine plays no positional sound.
#include "ZSoundDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <atomic>

#include "ZLog.h"
#include "ZSysThread.h"

namespace {

// A device mixes one period at a time and keeps about three of them queued (openal-soft's
// default). Once its clock has stood still for four, its output has run dry, so a voice
// stopped outright adds no cut of its own; the floor keeps a short period from taking an
// ordinary scheduling delay for a device that stopped.
const int64_t STALL_PERIODS = 4;
const int64_t STALL_FLOOR_MS = 100;

ALCdevice* g_device = nullptr;
ALCcontext* g_context = nullptr;
LPALCGETINTEGER64VSOFT g_getInteger64 = nullptr;
int32_t g_loopbackRate = 0;
bool g_loopbackOpen = false;
int64_t g_stallLimitMs = STALL_FLOOR_MS;
bool g_canTellConnected = false;
// Written and read under the sound lock, or while no sound thread runs.
bool g_disconnected = false;
std::atomic<ZSoundDevice::ConnectedProbe> g_connectedProbe{nullptr};

int64_t readStallLimit(ALCdevice* device)
{
    // Updates a second; openal-soft answers 0 for a loopback device, whose period is the
    // caller's.
    ALCint refresh = 0;
    alcGetIntegerv(device, ALC_REFRESH, 1, &refresh);
    if (refresh <= 0)
        return STALL_FLOOR_MS;
    int64_t limit = STALL_PERIODS * ((1000 + refresh - 1) / refresh);
    return limit > STALL_FLOOR_MS ? limit : STALL_FLOOR_MS;
}

ALCdevice* openLoopback()
{
    LPALCLOOPBACKOPENDEVICESOFT openDevice = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    return openDevice ? openDevice(nullptr) : nullptr;
}

}  // namespace

bool ZSoundDevice::open()
{
    if (g_device)
        return true;
    bool loopback = g_loopbackRate > 0;
    g_device = loopback ? openLoopback() : alcOpenDevice(nullptr);
    if (!g_device) {
        ZLog::write("Sound: no OpenAL device, sound is off");
        return false;
    }
    // A loopback device needs its output format; it is plain stereo without a limiter, so
    // rendered samples are the mixed voices and nothing else.
    const ALCint loopbackAttributes[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT,
                                         ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                                         ALC_FREQUENCY, g_loopbackRate,
                                         ALC_HRTF_SOFT, ALC_FALSE,
                                         ALC_OUTPUT_LIMITER_SOFT, ALC_FALSE,
                                         0};
    g_context = alcCreateContext(g_device, loopback ? loopbackAttributes : nullptr);
    if (!g_context || !alcMakeContextCurrent(g_context)) {
        ZLog::write("Sound: no OpenAL context, sound is off");
        if (g_context)
            alcDestroyContext(g_context);
        alcCloseDevice(g_device);
        g_context = nullptr;
        g_device = nullptr;
        return false;
    }
    g_loopbackOpen = loopback;
    g_getInteger64 = alcIsExtensionPresent(g_device, "ALC_SOFT_device_clock")
                         ? reinterpret_cast<LPALCGETINTEGER64VSOFT>(
                               alcGetProcAddress(g_device, "alcGetInteger64vSOFT"))
                         : nullptr;
    g_stallLimitMs = readStallLimit(g_device);
    g_canTellConnected = alcIsExtensionPresent(g_device, "ALC_EXT_disconnect") == ALC_TRUE;
    g_disconnected = false;
    alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
    alDistanceModel(AL_NONE);
    ZLog::write("Sound: OpenAL initialized");
    return true;
}

void ZSoundDevice::close()
{
    if (!g_device)
        return;
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(g_context);
    alcCloseDevice(g_device);
    g_context = nullptr;
    g_device = nullptr;
    g_loopbackOpen = false;
    g_getInteger64 = nullptr;
    g_disconnected = false;
}

void ZSoundDevice::waitForMix()
{
    if (!g_device || g_loopbackOpen)
        return;
    // One update ramps the gain down, the next plays on from silence; a third covers an
    // update that was being mixed when the gain changed.
    ALCint refresh = 0;
    alcGetIntegerv(g_device, ALC_REFRESH, 1, &refresh);
    int32_t ms = refresh > 0 ? 3 * 1000 / refresh + 2 : 60;
    ZSysThread::sleep(ms < 100 ? ms : 100);
}

void ZSoundDevice::fadeOut()
{
    if (!g_device)
        return;
    alListenerf(AL_GAIN, 0.0f);
    waitForMix();
}

int64_t ZSoundDevice::mixedClock()
{
    if (!g_device || !g_getInteger64)
        return -1;
    // openal-soft answers this between two mixes, never in the middle of one.
    ALCint64SOFT clock = -1;
    g_getInteger64(g_device, ALC_DEVICE_CLOCK_SOFT, 1, &clock);
    return clock;
}

int64_t ZSoundDevice::stallLimitMs()
{
    return g_stallLimitMs;
}

void ZSoundDevice::checkConnection()
{
    if (!g_device || g_disconnected)
        return;
    ConnectedProbe probe = g_connectedProbe.load();
    bool connected = true;
    if (probe) {
        connected = probe();
    } else if (g_canTellConnected) {
        ALCint value = ALC_TRUE;
        alcGetIntegerv(g_device, ALC_CONNECTED, 1, &value);
        connected = value != ALC_FALSE;
    }
    if (connected)
        return;
    g_disconnected = true;
    ZLog::write("Sound: the output device is disconnected, sound is off");
}

bool ZSoundDevice::isDisconnected()
{
    return g_disconnected;
}

void ZSoundDevice::setConnectedProbe(ConnectedProbe probe)
{
    g_connectedProbe.store(probe);
}

void ZSoundDevice::useLoopback(int32_t rate)
{
    g_loopbackRate = rate > 0 ? rate : 0;
}

bool ZSoundDevice::render(float* out, int32_t frames)
{
    if (!g_loopbackOpen || frames <= 0)
        return false;
    LPALCRENDERSAMPLESSOFT renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(g_device, "alcRenderSamplesSOFT"));
    if (!renderSamples)
        return false;
    renderSamples(g_device, out, frames);
    return true;
}
