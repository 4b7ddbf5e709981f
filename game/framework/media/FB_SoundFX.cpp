// The sound-effect table, its groups and copies, and positional playback.
#include "FB_SoundFX.h"
#include "FB_GameScreen.h"

#include <cstdlib>

#include "FB_Camera.h"
#include "FB_Options.h"
#include "FB_Paths.h"
#include "FB_Utils.h"
#include "ZSound.h"

namespace {

// Indexed by effect id and owned here: FB_SoundFX::init fills every slot and shutdown deletes each
// group and nulls its slot, so getGroup returns null outside that span.
FB_SoundGroup* s_groups[FB_SFX_COUNT] = {};

// The world point at the centre of the screen.
double centreX()
{
    // Camera position plus half the screen; with the camera at x 200 and a screen 800 wide, the
    // centre is at x 600.
    return FB_Camera::getX() + getScreenWidth() * 0.5;
}

double centreY()
{
    return FB_Camera::getY() + getScreenHeight() * 0.5;
}

// clamp, with no number (a position at infinity times a zero volume) counting as low.
double clampOrLow(double value, double low, double high)
{
    // Comparisons with NaN are false, so a NaN value fails this test and returns low just like a
    // value below it; infinity times 0 gives 0 here.
    if (!(value >= low))
        return low;
    return value > high ? high : value;
}

} // namespace

FB_SoundVoice::FB_SoundVoice(const std::string& fileName) : m_sound(new ZSound())
{
    std::string path = FB_Paths::getSoundFolder() + fileName;
    m_sound->loadSample(path.c_str(), 100, false, 1);
}

FB_SoundVoice::~FB_SoundVoice()
{
    release();
}

void FB_SoundVoice::release()
{
    delete m_sound;
    // Nulling the pointer lets the destructor run after an explicit release, and every other
    // method checks m_sound before touching the engine.
    m_sound = nullptr;
}

void FB_SoundVoice::setVolume(double volume)
{
    // The volume is stored even for a voice without an engine sound, because stealing and
    // playIfLouder compare against this stored value.
    m_volume = volume;
    if (m_sound)
        m_sound->setVolume(engineVolume(volume));
}

int64_t FB_SoundVoice::engineVolume(double volume) { return FB_Options::enginePercent(volume); }

bool FB_SoundVoice::isPlaying() const
{
    return m_sound && m_sound->isPlaying();
}

void FB_SoundVoice::play(double volume, double pan)
{
    // Volume goes in before playSample so the copy starts at its new loudness, and the stored
    // volume is already current for the next steal decision.
    setVolume(volume);
    m_pan = pan;
    if (m_sound)
        m_sound->playSample();
}

void FB_SoundVoice::playIfLouder(double volume, double pan)
{
    // Equal counts as louder: with a stored 0.4, a new 0.4 restarts the copy, while 0.3 is
    // dropped.
    if (volume >= m_volume)
        play(volume, pan);
}

void FB_SoundVoice::stop()
{
    if (m_sound)
        m_sound->stopSample();
}

FB_SoundGroup::FB_SoundGroup(const std::string& fileName, int32_t voices, bool steal) : m_steal(steal)
{
    addFile(fileName, voices);
}

FB_SoundGroup::FB_SoundGroup(bool steal) : m_steal(steal) {}

FB_SoundGroup::~FB_SoundGroup()
{
    for (FB_SoundVoice* voice : m_voices)
        delete voice;
}

void FB_SoundGroup::addFile(const std::string& fileName, int32_t n)
{
    for (int32_t i = 0; i < n; ++i)
        m_voices.push_back(new FB_SoundVoice(fileName));
    // Cached after each append; getVoice and findFreeVoice bound their indexes by this count.
    m_voiceCount = static_cast<int32_t>(m_voices.size());
}

FB_SoundVoice* FB_SoundGroup::getVoice(int32_t index) const
{
    if (index < 0 || index >= m_voiceCount)
        return nullptr;
    return m_voices[static_cast<size_t>(index)];
}

FB_SoundVoice* FB_SoundGroup::findFreeVoice()
{
    // A group without copies has nothing to search (and no start to draw).
    if (m_voiceCount <= 0)
        return nullptr;
    // A random start spreads reuse over the copies; with 3 copies and start 2 the search checks 2,
    // 0, then 1 and stops before reaching 2 again.
    int32_t start = std::rand() % m_voiceCount;
    int32_t i = start;
    do {
        if (!m_voices[static_cast<size_t>(i)]->isPlaying())
            return m_voices[static_cast<size_t>(i)];
        i = (i + 1) % m_voiceCount;
    } while (i != start);
    return nullptr;
}

FB_SoundVoice* FB_SoundGroup::pickVoiceToSteal()
{
    FB_SoundVoice* quietest = nullptr;
    for (FB_SoundVoice* voice : m_voices) {
        // Strict less-than keeps the first of several copies with the same volume.
        if (!quietest || voice->getVolume() < quietest->getVolume())
            quietest = voice;
    }
    return quietest;
}

void FB_SoundGroup::play(double volume, double pan)
{
    // Order of choice: any idle copy, then, only for stealing groups, the quietest copy; otherwise
    // the sound is dropped.
    if (FB_SoundVoice* voice = findFreeVoice()) {
        voice->play(volume, pan);
        return;
    }
    if (!m_steal)
        return;
    // The quietest copy is restarted only when the new sound is at least as loud as it, so a
    // quieter sound in a full group plays nothing.
    if (FB_SoundVoice* voice = pickVoiceToSteal())
        voice->playIfLouder(volume, pan);
}

void FB_SoundGroup::stop()
{
    for (FB_SoundVoice* voice : m_voices)
        voice->stop();
}

void FB_SoundGroup::setVolume(double volume)
{
    for (FB_SoundVoice* voice : m_voices)
        voice->setVolume(volume);
}

void FB_SoundGroup::setPan(double pan)
{
    for (FB_SoundVoice* voice : m_voices)
        voice->setPan(pan);
}

namespace FB_SoundFX {

namespace {

// Aggregate initialisation leaves unnamed files null, so a single-file entry has files[1] and
// files[2] null.
struct Effect {
    const char* files[3];
    int32_t voicesPerFile;
    bool steal;
};

// In effect-id order; the three groups of variants hold one copy of each file.
const Effect kEffects[FB_SFX_COUNT] = {
    {{"caw.wav"}, 1, true},
    {{"smallexplosion1.ogg"}, 2, true},
    {{"splashsmall.ogg"}, 2, true},
    {{"splashbig.ogg"}, 1, true},
    {{"laugh1.ogg"}, 1, true},
    {{"laugh2.ogg"}, 1, true},
    {{"laugh3.ogg"}, 1, true},
    {{"clicks1.ogg"}, 1, true},
    {{"laser1.wav"}, 2, true},
    {{"laser2.ogg"}, 2, true},
    {{"laser3.ogg"}, 1, true},
    {{"missile.ogg"}, 1, true},
    {{"squeal1.wav", "squeal2.ogg", "squeal3.ogg"}, 1, true},
    {{"tinyexplosion1.wav", "tinyexplosion2.wav", "tinyexplosion3.wav"}, 1, true},
    {{"largeexplosion1.ogg", "largeexplosion2.ogg", "largeexplosion3.ogg"}, 1, true},
    {{"electricity.ogg"}, 1, false},
    {{"chargeup.ogg"}, 1, false},
    {{"throb.wav"}, 1, false},
    {{"bite.wav"}, 1, true},
    {{"gear.ogg"}, 1, false},
    {{"torpedo.ogg"}, 2, true},
    {{"laserswordhit.wav"}, 1, false},
    {{"laserswordamb.wav"}, 1, false},
    {{"bullet.wav"}, 1, true},
    {{"hoop.wav"}, 1, true},
};

} // namespace

void init()
{
    // Clearing first means a second init replaces the groups instead of leaking them.
    shutdown();
    for (int32_t id = 0; id < FB_SFX_COUNT; ++id) {
        const Effect& e = kEffects[id];
        // A null second file marks a single-file effect, which takes voicesPerFile copies of that
        // one file.
        if (!e.files[1]) {
            s_groups[id] = new FB_SoundGroup(e.files[0], e.voicesPerFile, e.steal);
            continue;
        }
        s_groups[id] = new FB_SoundGroup(e.steal);
        // Variant effects append every file in turn, each with voicesPerFile copies; the three
        // variants in the table give groups of 3.
        for (const char* file : e.files)
            s_groups[id]->addFile(file, e.voicesPerFile);
    }
}

void shutdown()
{
    for (FB_SoundGroup*& group : s_groups) {
        delete group;
        group = nullptr;
    }
}

FB_SoundGroup* getGroup(int32_t id)
{
    if (id < 0 || id >= FB_SFX_COUNT)
        return nullptr;
    return s_groups[id];
}

} // namespace FB_SoundFX

void playSound(int32_t id, double volume, double pan)
{
    if (FB_SoundGroup* group = FB_SoundFX::getGroup(id))
        group->play(volume, pan);
}

double soundVolumeAt(double x, double y, double volume)
{
    // Volume falls linearly: 500 pixels away at volume 0.8 gives (1 - 0.5) * 0.8 = 0.4, and from
    // 1000 pixels on the result is 0 or less and clamps to 0.
    double d = distance(centreX(), centreY(), x, y);
    return clampOrLow((1.0 - d / 1000.0) * volume, 0.0, 1.0);
}

double soundPanAt(double x)
{
    // 200 pixels right of the centre gives pan 0.5, 600 pixels left gives -1.5 clamped to -1; the
    // self-comparison below catches NaN and answers 0.
    double pan = (x - centreX()) / 400.0;
    if (pan != pan)
        return 0.0;
    return pan < -1.0 ? -1.0 : (pan > 1.0 ? 1.0 : pan);
}

void playSoundAt(int32_t id, double x, double y, double volume)
{
    if (FB_SoundGroup* group = FB_SoundFX::getGroup(id))
        group->play(soundVolumeAt(x, y, volume), soundPanAt(x));
}

void updateSoundAt(int32_t id, double x, double y, double volume)
{
    if (FB_SoundGroup* group = FB_SoundFX::getGroup(id)) {
        group->setVolume(soundVolumeAt(x, y, volume));
        group->setPan(soundPanAt(x));
    }
}

void stopSound(int32_t id)
{
    if (FB_SoundGroup* group = FB_SoundFX::getGroup(id))
        group->stop();
}

void stopChargeUpSound()
{
    stopSound(FB_SFX_CHARGEUP);
}

void playSplashSound(double x, double y, double, double vy, double size)
{
    // Leaving the water (vy negative) counts at half speed; the horizontal speed is ignored.
    double speed = vy < 0 ? -0.5 * vy : vy;
    bool small = size < 33;
    // Small bodies are half as loud: vy 300 at size 40 gives 300/500 = 0.6, while vy -300 at size
    // 20 gives 150/1000 = 0.15.
    double volume = small ? speed / 1000.0 : speed / 500.0;
    clampDouble(volume, 0.0, 1.0);
    // This test also rejects NaN, as no comparison with NaN is true.
    if (!(volume >= 0.1))
        return;
    playSoundAt(small ? FB_SFX_SPLASH_SMALL : FB_SFX_SPLASH_BIG, x, y, volume);
}
