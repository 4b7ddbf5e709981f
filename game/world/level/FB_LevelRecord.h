// FB_LevelRecord: the best results of one level in one category, identified by the level's
// name (its file name without ".lvl"), and the rule that folds a new run into it.
#pragma once

#include <cfloat>
#include <cstdint>
#include <string>

enum {
    FB_MEDAL_NONE = -1,
    FB_MEDAL_BRONZE = 0,
    FB_MEDAL_SILVER = 1,
    FB_MEDAL_GOLD = 2
};

struct FB_LevelRecord {
    FB_LevelRecord() = default;
    explicit FB_LevelRecord(const std::string& levelName) : name(levelName) {}

    // Keeps the best of both: completed if either was, the shorter time (the stored one on a
    // tie), the larger of the counts, difficulty, scores and medal; the game mode of the new run.
    void merge(const FB_LevelRecord& result);
    // Byte order of the names, bytes unsigned, a prefix before the longer name.
    static bool lessByName(const FB_LevelRecord& a, const FB_LevelRecord& b);

    std::string name;
    bool completed = false;
    double bestTime = DBL_MAX;
    int32_t enemiesDestroyedPercent = 0;
    int32_t goldDolphins = 0;
    int32_t highestDifficulty = 0;
    int32_t bestScore = 0;
    int32_t bestTrick = 0;
    int32_t gameMode = 0;
    int32_t medal = FB_MEDAL_NONE;
};
