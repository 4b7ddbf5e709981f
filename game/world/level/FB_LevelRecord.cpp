// FB_LevelRecord: merging and ordering of results records.
#include "FB_LevelRecord.h"

#include <algorithm>
#include <cstring>

void FB_LevelRecord::merge(const FB_LevelRecord& result)
{
    // Example: a stored record with time 80 and score 500, merged with a run of time 95 and score
    // 700, gives time 80 and score 700. The DBL_MAX default loses to any real time.
    completed = completed || result.completed;
    if (result.bestTime < bestTime)
        bestTime = result.bestTime;
    enemiesDestroyedPercent = std::max(enemiesDestroyedPercent, result.enemiesDestroyedPercent);
    goldDolphins = std::max(goldDolphins, result.goldDolphins);
    highestDifficulty = std::max(highestDifficulty, result.highestDifficulty);
    bestScore = std::max(bestScore, result.bestScore);
    bestTrick = std::max(bestTrick, result.bestTrick);
    gameMode = result.gameMode;
    medal = std::max(medal, result.medal);
}

bool FB_LevelRecord::lessByName(const FB_LevelRecord& a, const FB_LevelRecord& b)
{
    const size_t n = std::min(a.name.size(), b.name.size());
    // memcmp compares bytes as unsigned, and equal prefixes fall to length: "ab" < "abc" < "b".
    const int order = n ? std::memcmp(a.name.data(), b.name.data(), n) : 0;
    return order != 0 ? order < 0 : a.name.size() < b.name.size();
}
