// The sound module's volume rules, kept apart from the effect table so that the options store
// can hand on the volumes without pulling in the effects and their world position.
#include "FB_SoundFX.h"

#include "ZMiscTools.h"
#include "ZSound.h"

int64_t FB_SoundVoice::engineVolume(double volume)
{
    double percent = volume * 100.0;
    if (!(percent > 0.0))
        return 0;
    if (percent >= 100.0)
        return 100;
    return static_cast<int64_t>(percent);
}

void setSoundVolumes(double music, double effects)
{
    int64_t musicPercent = FB_SoundVoice::engineVolume(music);
    ZSound::setGlobalVolumes(musicPercent, FB_SoundVoice::engineVolume(effects));
    ZMiscTools::setMusicVolume(musicPercent);
}
