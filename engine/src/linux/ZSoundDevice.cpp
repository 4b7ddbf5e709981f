// OpenAL device and context on openal-soft. The listener stands at the origin and the
// distance model is off: the engine plays no positional sound.
#include "ZSoundDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "ZLog.h"
#include "ZSysThread.h"

namespace {

ALCdevice* g_device = nullptr;
ALCcontext* g_context = nullptr;
LPALCGETINTEGER64VSOFT g_getInteger64 = nullptr;
int32_t g_loopbackRate = 0;
bool g_loopbackOpen = false;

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
