// FB_LevelManager: the four level lists and the road from choosing a level to playing it and
// recording its result: comics and help before levels, replay and next, and the level file's
// entry points.
//
// The level that was started is remembered by category, name and path, so its result always
// goes to that name, however the lists were rebuilt since. Every index is checked against its
// list; a level that cannot be loaded is not started and the level select opens again.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

enum {
    FB_CATEGORY_ACTION = 0,
    FB_CATEGORY_STUNT = 1,
    FB_CATEGORY_RACE = 2,
    FB_CATEGORY_CUSTOM = 3,
    FB_CATEGORY_COUNT = 4
};

struct FB_LevelEntry {
    std::string fileName;   // with ".lvl"
    std::string path;       // the category folder + fileName
};

namespace FB_LevelManager {

// Category action, no level started, then the lists.
void init();
void shutdown();

// Lists the category folders: regular files whose names end in ".lvl" (and are longer),
// "default.lvl" left out of the action list, each list sorted by name bytes.
void buildLevelLists();
// The list of a category; an empty list for any other number.
const std::vector<FB_LevelEntry>& getList(int32_t category);

void playActionLevel(int32_t index, bool allowComic);
void playStuntLevel(int32_t index);
void playRaceLevel(int32_t index);
void playCustomLevel(int32_t index);
// The started level again (actions without a comic).
void replayLevel();
void playNextLevel();
// Reads the level, then resets the gold counter and the player and spawns the placements;
// false (nothing started) when the file cannot be read.
bool loadAndStartLevel(const std::string& path);

// The level file: read all or nothing; write, then rebuild the lists only on success.
bool readLevelFile(const std::string& path);
bool writeLevelFile(const std::string& path);
bool editorLoad(const std::string& path);
bool editorSave(const std::string& path);
int32_t getFileVersion();

// The started level's name ("" before any), category, index (-1 before any) and path.
std::string getCurrentLevelName();
int32_t getCategory();
int32_t getCurrentIndex();
std::string getCurrentLevelPath();

// Recorded unless a cheat is on.
void onLevelComplete();
void onLevelFailed();
void recordResult(bool completed);
// After a completion: the last action level prepares the final comic.
void checkLastLevel();

// Comic before action levels 0, 20, 30 and 40 (true when one starts).
bool showComicBeforeLevel(int32_t index);
void showActionHelp(int32_t index);
void showModeHelp();

} // namespace FB_LevelManager

// The file name without its last four characters (".lvl").
std::string levelNameFromFileName(const std::string& fileName);
