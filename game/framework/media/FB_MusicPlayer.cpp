// The music player: the track list, the one stream, and the silence watchdog.
#include "FB_MusicPlayer.h"

#include <cstdlib>
#include <random>
#include <vector>

#include "FB_FrameTimer.h"
#include "FB_Options.h"
#include "FB_Paths.h"
#include "FB_Utils.h"
#include "ZLog.h"
#include "ZMiscTools.h"
#include "ZSound.h"

namespace {

const double SILENT_VOLUME = 0.01;
const double QUIET_TIME_LIMIT = 5.0;
const int32_t MAX_DRAWS = 10;

std::vector<std::string> s_tracks;
int32_t s_current = -1;
ZSound* s_stream = nullptr;
bool s_playing = false;
bool s_resumeWhenAudible = false;
double s_quietTime = 0.0;
// Tracks in a row that did not start; once every track has failed the player stops trying.
int32_t s_failedStarts = 0;
// The track choices draw from a generator of their own, seeded once from the game's at init:
// a track ends when the sound device has played it, not at a set frame, so a draw from the
// game's sequence there would shift every later enemy, particle and effect by the wall clock.
std::minstd_rand s_trackChoice;

int32_t drawTrack(int32_t count)
{
    return static_cast<int32_t>(s_trackChoice() % static_cast<unsigned>(count));
}

bool isSilent()
{
    return !(FB_Options::getMusicVolume() > SILENT_VOLUME);
}

void startStream()
{
    if (!s_stream)
        return;
    s_stream->playStream(false);
    if (s_stream->isPlaying()) {
        s_failedStarts = 0;
        return;
    }
    ++s_failedStarts;
}

} // namespace

namespace FB_MusicPlayer {

void init()
{
    shutdown();
    std::string folder = FB_Paths::getMusicFolder();
    ZMiscTools::enumerateFolder(folder.c_str(), onMusicFile, nullptr);
    s_stream = new ZSound();
    s_trackChoice.seed(static_cast<unsigned>(std::rand()));
    pickRandomTrack();
    loadTrack();
    s_resumeWhenAudible = false;
    s_quietTime = 0.0;
}

void shutdown()
{
    s_tracks.clear();
    delete s_stream;
    s_stream = nullptr;
    s_current = -1;
    s_playing = false;
    s_resumeWhenAudible = false;
    s_quietTime = 0.0;
    s_failedStarts = 0;
}

void play()
{
    if (isSilent()) {
        s_resumeWhenAudible = true;
        return;
    }
    if (s_current >= 0 && !s_playing) {
        s_playing = true;
        s_failedStarts = 0;
        startStream();
    }
}

void update()
{
    if (s_resumeWhenAudible && !isSilent()) {
        play();
        s_resumeWhenAudible = false;
    }
    if (!s_playing)
        return;
    if (!isSilent()) {
        s_quietTime = 0.0;
    } else {
        s_quietTime += FB_FrameTimer::frameDelta();
        if (s_quietTime > QUIET_TIME_LIMIT) {
            if (s_current >= 0)
                s_playing = false;
            s_resumeWhenAudible = true;
        }
    }
    if (!s_playing || !s_stream || s_stream->isPlaying())
        return;
    if (s_failedStarts >= getTrackCount()) {
        // As many starts failed in a row as there are tracks: without a device or readable
        // tracks another load would only read a file again every frame.
        ZLog::write("Sound: no music track could be played");
        s_playing = false;
        return;
    }
    playNextTrack();
}

void playNextTrack()
{
    int32_t count = getTrackCount();
    if (count == 0) {
        s_current = -1;
    } else if (count == 1) {
        s_current = 0;
    } else {
        int32_t r = drawTrack(count);
        for (int32_t draw = 1; draw < MAX_DRAWS && r == s_current; ++draw)
            r = drawTrack(count);
        s_current = r;
    }
    loadTrack();
    if (s_current >= 0)
        startStream();
}

void pickRandomTrack()
{
    int32_t count = getTrackCount();
    s_current = count > 0 ? drawTrack(count) : -1;
}

void loadTrack()
{
    if (s_current < 0 || !s_stream)
        return;
    std::string path = FB_Paths::getMusicFolder() + s_tracks[static_cast<size_t>(s_current)];
    s_stream->loadStream(path.c_str());
}

bool onMusicFile(const char* name, bool, void*)
{
    if (name)
        addTrack(name);
    return true;
}

void addTrack(const std::string& name)
{
    if (isMusicFile(name))
        s_tracks.push_back(name);
}

bool isMusicFile(const std::string& name)
{
    return endsWith(name, ".ogg");
}

bool isMuted()
{
    return isSilent();
}

void markStopped()
{
    if (s_current >= 0 && s_playing)
        s_playing = false;
}

void restartTrack()
{
    if (s_current >= 0)
        startStream();
}

int32_t getTrackCount()
{
    return static_cast<int32_t>(s_tracks.size());
}

std::string getTrackName(int32_t index)
{
    if (index < 0 || index >= getTrackCount())
        return std::string();
    return s_tracks[static_cast<size_t>(index)];
}

int32_t getCurrentTrack()
{
    return s_current;
}

bool isPlaying()
{
    return s_playing;
}

} // namespace FB_MusicPlayer
