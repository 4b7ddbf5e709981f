// FB_LevelStats: the results store. The player's best results of every level played, in four
// lists by category, each sorted by name, mirrored in the file "completedlevels" in the user
// folder and rewritten whenever a result is recorded.
//
// The file is never lost: one that exists but cannot be opened is left alone (and the store
// then writes nothing for the rest of the run); one that is damaged, short or of a version this
// program does not know is moved aside as "completedlevels.bad" (".bad.1", ".bad.2" ... beside
// earlier ones) before a new one is written; a failed write keeps the old file.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "FB_LevelRecord.h"
#include "FB_LevelStatsFile.h"

namespace FB_LevelStats {

// load; once at start-up.
void init();
void shutdown();

// Reads the file whole. Without a file, writes one from the lists in memory. False when the
// file could not be used; the lists in memory then stay as they were.
bool load();
// Rewrites the whole file as version 1; false when it could not (old file kept).
bool save();
// The version last read or written.
int32_t getVersion();

// A copy of the record of that name; a default record is first added to the list (in memory).
FB_LevelRecord getActionRecord(const std::string& name);
FB_LevelRecord getStuntRecord(const std::string& name);
FB_LevelRecord getRaceRecord(const std::string& name);
FB_LevelRecord getCustomRecord(const std::string& name);
// Merges the run into the record of its name (made first when missing), then saves; the
// answer is save's.
bool updateActionRecord(const FB_LevelRecord& record);
bool updateStuntRecord(const FB_LevelRecord& record);
bool updateRaceRecord(const FB_LevelRecord& record);
bool updateCustomRecord(const FB_LevelRecord& record);
// The record of the level being played, in its category's list (0 action, 1 stunt, 2 race,
// anything else custom).
FB_LevelRecord getCurrentLevelRecord();
// Where getCurrentLevelRecord learns the level being played; installed by the level manager.
typedef void (*CurrentLevelSource)(std::string& name, int32_t& category);
void setCurrentLevelSource(CurrentLevelSource source);

// A list in sorted order (FB_RESULTS_ACTION ...); an empty list for any other index.
const std::vector<FB_LevelRecord>& getList(int32_t category);

// Gold dolphins summed over the action list, held at the int32 range.
int32_t totalGoldDolphins();
// Action records with at least 100 percent of the enemies destroyed.
int32_t countClearedActionLevels();
// Progress values the cheat rules read beside the two counts; no play sets them.
int32_t getUnlockProgressA();
int32_t getUnlockProgressB();
int32_t getUnlockProgressC();

} // namespace FB_LevelStats
