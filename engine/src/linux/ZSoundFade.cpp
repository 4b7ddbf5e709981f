// The pending fades, finished by the sound thread. A fade is marked with the device's mixed
// clock on the first pass after it began; once a later reading is larger, a whole mix has
// started after the gain went to 0, so the ramp is in the output and the voice can stop. A
// device that stops mixing (unplugged, or stalled) never gets there: when its clock has not
// moved for the stall limit since the mark, or it is disconnected, the voice stops anyway.
#include "ZSoundFade.h"

#include <AL/al.h>

#include <vector>

#include "ZSound.h"
#include "ZSoundDevice.h"
#include "ZSoundSystem.h"

namespace {

// Passes to wait when the device cannot tell how far it has mixed: 100 ms, several updates
// of any usual mixing period.
const int64_t FALLBACK_PASSES = 5;

struct Fade {
    int32_t action = ZSoundFade::FADE_STOP;
    uint32_t voices[Z_SOUND_MAX_VOICES];
    int32_t voiceCount = 0;
    uint32_t buffers[2];
    int32_t bufferCount = 0;
    bool marked = false;
    int64_t clock = 0;
    int64_t pass = 0;
    int64_t markedMs = 0;
};

std::vector<Fade>& fades()
{
    // Never destroyed, like the rest of the sound system's state; room for far more fades
    // than a frame makes, so beginning one does not allocate.
    static std::vector<Fade>* list = [] {
        std::vector<Fade>* v = new std::vector<Fade>();
        v->reserve(64);
        return v;
    }();
    return *list;
}

void finish(const Fade& fade)
{
    for (int32_t i = 0; i < fade.voiceCount; ++i) {
        ALuint voice = fade.voices[i];
        if (fade.action == ZSoundFade::FADE_PAUSE) {
            alSourcePause(voice);
            continue;
        }
        alSourceStop(voice);
        if (fade.action != ZSoundFade::FADE_STOP)
            alSourcei(voice, AL_BUFFER, 0);
        if (fade.action == ZSoundFade::FADE_DELETE)
            alDeleteSources(1, &voice);
    }
    for (int32_t i = 0; i < fade.bufferCount; ++i) {
        ALuint buffer = fade.buffers[i];
        alDeleteBuffers(1, &buffer);
    }
}

}  // namespace

bool ZSoundFade::begin(Action action, const uint32_t* voices, int32_t voiceCount,
                       const uint32_t* buffers, int32_t bufferCount)
{
    const ZSoundSystem::State& s = ZSoundSystem::state();
    if (!s.deviceOpen || !s.thread || s.stopRequest.load() || ZSoundDevice::isDisconnected())
        return false;
    Fade fade;
    fade.action = action;
    for (int32_t i = 0; i < voiceCount && i < Z_SOUND_MAX_VOICES; ++i) {
        alSourcef(voices[i], AL_GAIN, 0.0f);
        fade.voices[fade.voiceCount++] = voices[i];
    }
    for (int32_t i = 0; i < bufferCount && i < 2; ++i) {
        if (buffers[i] != ZSoundSystem::NO_NAME)
            fade.buffers[fade.bufferCount++] = buffers[i];
    }
    fades().push_back(fade);
    return true;
}

bool ZSoundFade::cancel(uint32_t voice)
{
    std::vector<Fade>& list = fades();
    for (size_t f = 0; f < list.size(); ++f) {
        Fade& fade = list[f];
        for (int32_t i = 0; i < fade.voiceCount; ++i) {
            if (fade.voices[i] != voice)
                continue;
            fade.voices[i] = fade.voices[--fade.voiceCount];
            if (fade.voiceCount == 0 && fade.bufferCount == 0) {
                list[f] = list.back();
                list.pop_back();
            }
            return true;
        }
    }
    return false;
}

void ZSoundFade::update(int64_t pass, int64_t nowMs)
{
    std::vector<Fade>& list = fades();
    if (list.empty())
        return;
    if (ZSoundDevice::isDisconnected()) {
        finishAll();
        return;
    }
    int64_t clock = ZSoundDevice::mixedClock();
    int64_t stallLimit = ZSoundDevice::stallLimitMs();
    for (size_t f = 0; f < list.size();) {
        Fade& fade = list[f];
        if (!fade.marked) {
            fade.marked = true;
            fade.clock = clock;
            fade.pass = pass;
            fade.markedMs = nowMs;
            ++f;
            continue;
        }
        bool mixed = clock >= 0 && fade.clock >= 0 ? clock > fade.clock
                                                   : pass - fade.pass >= FALLBACK_PASSES;
        bool stalled = nowMs - fade.markedMs >= stallLimit;
        if (!mixed && !stalled) {
            ++f;
            continue;
        }
        finish(fade);
        list[f] = list.back();
        list.pop_back();
    }
}

void ZSoundFade::finishAll()
{
    std::vector<Fade>& list = fades();
    for (const Fade& fade : list)
        finish(fade);
    list.clear();
}

int32_t ZSoundFade::pendingCount()
{
    return static_cast<int32_t>(fades().size());
}
