// FB_MusicPlayer: the background music. Every Ogg Vorbis file of the music folder is a track;
// one streams at a time and when it ends another is chosen at random. The main menu asks the
// player to play; from then on the music runs for the rest of the run. Turned down to silence
// for more than 5 s, the music stops counting as playing and starts its track again from the
// beginning once the volume comes back.
//
// When tracks keep failing to start (no sound device, or unreadable files) the player gives up
// after as many failed starts in a row as there are tracks, instead of loading a file every
// frame; the next call to play tries again.
#pragma once

#include <cstdint>
#include <string>

namespace FB_MusicPlayer {

// Lists the music folder and loads one random track without starting it.
void init();
// Clears the track list and deletes the stream.
void shutdown();
void play();
// Once per frame, after the current state's update.
void update();
void playNextTrack();
void pickRandomTrack();
void loadTrack();
// The folder-listing callback; always true so the listing goes on.
bool onMusicFile(const char* name, bool isFolder, void* user);
void addTrack(const std::string& name);
// Ends in ".ogg" (exact case) and is longer than that.
bool isMusicFile(const std::string& name);
// The music volume is 0.01 or less.
bool isMuted();
void markStopped();
void restartTrack();

// The player's state, as tests and diagnostics read it.
int32_t getTrackCount();
std::string getTrackName(int32_t index);
// The loaded track, -1 for none.
int32_t getCurrentTrack();
// The player has started the current track and watches for its end.
bool isPlaying();

} // namespace FB_MusicPlayer
