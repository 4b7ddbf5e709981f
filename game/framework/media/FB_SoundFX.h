// FB_SoundFX: the game's 25 sound effects, addressed by effect id, played flat (menus) or at a
// point of the world, where loudness falls off with the distance from the screen's centre.
// Each effect is a group of independently playable copies of one or more files, so an effect
// can overlap itself and some effects pick one of several variants. When every copy is busy a
// group either drops the new sound or restarts its quietest copy, but only for a sound at
// least as loud. Main thread only; the engine's ZSound does the playing.
//
// Volumes are 0..1 and reach the engine as whole percentages, truncated. A missing sound file
// leaves a silent copy that never counts as playing; an unknown id or a group without copies
// plays nothing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ZSound;

enum {
    FB_SFX_CAW = 0,
    FB_SFX_SMALL_EXPLOSION = 1,
    FB_SFX_SPLASH_SMALL = 2,
    FB_SFX_SPLASH_BIG = 3,
    FB_SFX_LAUGH1 = 4,
    FB_SFX_LAUGH2 = 5,
    FB_SFX_LAUGH3 = 6,
    FB_SFX_CLICKS = 7,
    FB_SFX_LASER1 = 8,
    FB_SFX_LASER2 = 9,
    FB_SFX_LASER3 = 10,
    FB_SFX_MISSILE = 11,
    FB_SFX_SQUEAL = 12,
    FB_SFX_TINY_EXPLOSION = 13,
    FB_SFX_LARGE_EXPLOSION = 14,
    FB_SFX_ELECTRICITY = 15,
    FB_SFX_CHARGEUP = 16,
    FB_SFX_THROB = 17,
    FB_SFX_BITE = 18,
    FB_SFX_GEAR = 19,
    FB_SFX_TORPEDO = 20,
    FB_SFX_LASERSWORD_HIT = 21,
    FB_SFX_LASERSWORD_AMBIENT = 22,
    FB_SFX_BULLET = 23,
    FB_SFX_HOOP = 24,
    FB_SFX_COUNT = 25
};

// One playable copy of one sound file.
class FB_SoundVoice {
public:
    // Loads the file from the sound folder: volume 100, no loop, one engine voice.
    explicit FB_SoundVoice(const std::string& fileName);
    ~FB_SoundVoice();

    // Deletes the engine sound; the voice stays silent afterwards.
    void release();
    void setVolume(double volume);
    double getVolume() const { return m_volume; }
    // Stored only: the engine has no panning.
    void setPan(double pan) { m_pan = pan; }
    double getPan() const { return m_pan; }
    bool isPlaying() const;
    // Restarts the sample when it still plays.
    void play(double volume, double pan);
    // play, but only when volume is at least the stored volume.
    void playIfLouder(double volume, double pan);
    void stop();

    // The whole percentage the engine gets for a volume (the options store's rule).
    static int64_t engineVolume(double volume);

private:
    FB_SoundVoice(const FB_SoundVoice&) = delete;
    FB_SoundVoice& operator=(const FB_SoundVoice&) = delete;

    ZSound* m_sound;
    double m_volume = 1.0;
    double m_pan = 0.0;
};

// One effect: its copies and whether a busy group may restart its quietest copy.
class FB_SoundGroup {
public:
    FB_SoundGroup(const std::string& fileName, int32_t voices, bool steal);
    explicit FB_SoundGroup(bool steal);
    ~FB_SoundGroup();

    // Appends n copies of the file.
    void addFile(const std::string& fileName, int32_t n);
    // A copy that is not playing, searched from a random start; null when all are busy.
    FB_SoundVoice* findFreeVoice();
    // The copy with the lowest stored volume, the first among equals; null without copies.
    FB_SoundVoice* pickVoiceToSteal();
    void play(double volume, double pan);
    void stop();
    void setVolume(double volume);
    void setPan(double pan);

    int32_t getVoiceCount() const { return m_voiceCount; }
    FB_SoundVoice* getVoice(int32_t index) const;
    bool canSteal() const { return m_steal; }

private:
    FB_SoundGroup(const FB_SoundGroup&) = delete;
    FB_SoundGroup& operator=(const FB_SoundGroup&) = delete;

    std::vector<FB_SoundVoice*> m_voices;
    int32_t m_voiceCount = 0;
    bool m_steal;
};

namespace FB_SoundFX {

// Builds the table of groups (start-up, after the particles).
void init();
// Deletes every group.
void shutdown();
// The group of an effect id; null for an unknown id or outside init and shutdown.
FB_SoundGroup* getGroup(int32_t id);

} // namespace FB_SoundFX

void playSound(int32_t id, double volume, double pan);
// Plays at a world point with the distance-scaled volume and the pan of x.
void playSoundAt(int32_t id, double x, double y, double volume);
// Full volume at the screen's centre, silent from 1000 pixels away.
double soundVolumeAt(double x, double y, double volume);
// Fully left or right from 400 pixels beside the centre.
double soundPanAt(double x);
// Moves a playing effect with its source: volume and pan of every copy, nothing started.
void updateSoundAt(int32_t id, double x, double y, double volume);
void stopSound(int32_t id);
void stopChargeUpSound();
// The splash of a body entering (vy > 0) or leaving the water; silent below volume 0.1.
void playSplashSound(double x, double y, double vx, double vy, double size);
