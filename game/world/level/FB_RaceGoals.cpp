// FB_RaceGoals: hoop counts and the three times, judged against the in-game play time.
#include "FB_RaceGoals.h"

#include "FB_LevelHooks.h"
#include "FB_LevelRecord.h"
#include "FB_Medals.h"

namespace {

// g_passed counts hoops since the last setRequiredHoops. While g_required is still 0,
// allHoopsPassed is already true.
int32_t g_required = 0, g_passed = 0;
double g_bronze = 20.0, g_silver = 18.0, g_gold = 17.0;

// Unlike the stunt test, time here is inclusive: a race finished at exactly 17.0 seconds with the
// default gold time still gets gold.
bool within(double limit) { return FB_RaceGoals::allHoopsPassed() && FB_LevelHook::playTime() <= limit; }

} // namespace

namespace FB_RaceGoals {

// Resets only the times; the hoop counts are left to setRequiredHoops.
void setDefaults()
{
    g_bronze = 20.0;
    g_silver = 18.0;
    g_gold = 17.0;
}

void hoopPassed()
{
    // Stops at INT32_MAX, so the counter cannot overflow however often a hoop reports.
    if (g_passed < INT32_MAX)
        ++g_passed;
}

void setRequiredHoops(int32_t count)
{
    g_required = count;
    g_passed = 0;
}

int32_t getRequiredHoops() { return g_required; }
int32_t getHoopsPassed() { return g_passed; }
bool allHoopsPassed() { return g_passed >= g_required; }

bool hasBronze() { return within(g_bronze); }
bool hasSilver() { return within(g_silver); }
bool hasGold() { return within(g_gold); }
// Once every hoop is passed, this is the opposite of hasBronze. At 20.5 seconds with bronze at 20,
// it is true and getMedal gives none.
bool isTooSlow() { return allHoopsPassed() && FB_LevelHook::playTime() > g_bronze; }

int32_t getMedal() { return bestMedal(hasGold(), hasSilver(), hasBronze()); }

const char* getMedalName() { return medalName(getMedal()); }

double getBronzeTime() { return g_bronze; }
double getSilverTime() { return g_silver; }
double getGoldTime() { return g_gold; }
void setBronzeTime(double seconds) { g_bronze = seconds; }
void setSilverTime(double seconds) { g_silver = seconds; }
void setGoldTime(double seconds) { g_gold = seconds; }

} // namespace FB_RaceGoals
