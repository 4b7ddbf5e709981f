// FB_Medals: the stunt thresholds, judged against the in-game state's score and play time.
#include "FB_Medals.h"

#include "FB_LevelHooks.h"
#include "FB_LevelRecord.h"

namespace {

// Thresholds shared by every query below. setDefaults restores these same values, and the setters
// overwrite them one by one.
int32_t g_bronze = 1000, g_silver = 2000, g_gold = 3000;
double g_timeLimit = 60.0;

// Both tests must pass. With the default 60-second limit, a score of 2500 at 61 seconds reaches
// bronze and silver but not gold. The same score at exactly 60 seconds reaches nothing, because
// the time test is strictly greater.
bool reached(int32_t threshold)
{
    return FB_LevelHook::score() >= threshold && FB_LevelHook::playTime() > g_timeLimit;
}

} // namespace

const char* medalName(int32_t medal)
{
    switch (medal) {
    case FB_MEDAL_GOLD: return "Gold";
    case FB_MEDAL_SILVER: return "Silver";
    case FB_MEDAL_BRONZE: return "Bronze";
    default: return "None";
    }
}

// Tiers are checked from the top down, so gold wins whenever it is true, whatever the other two
// flags say.
int32_t bestMedal(bool gold, bool silver, bool bronze)
{
    if (gold)
        return FB_MEDAL_GOLD;
    if (silver)
        return FB_MEDAL_SILVER;
    return bronze ? FB_MEDAL_BRONZE : FB_MEDAL_NONE;
}

namespace FB_Medals {

void setDefaults()
{
    g_bronze = 1000;
    g_silver = 2000;
    g_gold = 3000;
    g_timeLimit = 60.0;
}

bool hasBronze() { return reached(g_bronze); }
bool hasSilver() { return reached(g_silver); }
bool hasGold() { return reached(g_gold); }
// Uses the same strict time test as reached, so at exactly the limit neither a medal nor this
// failure is reported.
bool isTimeUpWithoutMedal() { return FB_LevelHook::playTime() > g_timeLimit && !hasBronze(); }

// Each has* call reads the hook's score and play time again, so the three tiers are judged on
// three separate reads.
int32_t getMedal() { return bestMedal(hasGold(), hasSilver(), hasBronze()); }

const char* getMedalName() { return medalName(getMedal()); }

int32_t getBronzeScore() { return g_bronze; }
int32_t getSilverScore() { return g_silver; }
int32_t getGoldScore() { return g_gold; }
double getTimeLimit() { return g_timeLimit; }
void setBronzeScore(int32_t points) { g_bronze = points; }
void setSilverScore(int32_t points) { g_silver = points; }
void setGoldScore(int32_t points) { g_gold = points; }
void setTimeLimit(double seconds) { g_timeLimit = seconds; }

} // namespace FB_Medals
