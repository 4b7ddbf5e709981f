// FB_Cheats: the cheat list, the unlock rules and the on-screen notice.
#include "FB_Cheats.h"

#include <vector>

#include "FB_AISight.h"
#include "FB_Fonts.h"
#include "FB_LevelStats.h"
#include "FB_GameScreen.h"
#include "FB_World.h"
#include "ZText.h"

namespace {

// Which progress value a rule reads, how it compares and against what.
enum Source { GOLD, CLEARED, PROGRESS_A, PROGRESS_B, PROGRESS_C };
// ABOVE compares strictly (>), AT_LEAST inclusively (>=).
enum Compare { ABOVE, AT_LEAST };

struct CheatRow {
    const char* name;
    Source source;
    Compare compare;
    int32_t threshold;
};

// A row's position is the cheat's index, so the order must follow the FB_CHEAT_* values. For
// example, Low Gravity (PROGRESS_B ABOVE 0) unlocks at progressB 1, while High Gravity (PROGRESS_A
// AT_LEAST 0) holds for any progressA from 0 up.
const CheatRow CHEATS[FB_CHEAT_COUNT] = {
    {"Invincible", PROGRESS_A, ABOVE, 3},
    {"Mini Dolphin", PROGRESS_A, AT_LEAST, 3},
    {"Big Dolphin", GOLD, AT_LEAST, 35},
    {"Mini Enemies", CLEARED, AT_LEAST, 30},
    {"Big Enemies", CLEARED, AT_LEAST, 40},
    {"Low Gravity", PROGRESS_B, ABOVE, 0},
    {"High Gravity", PROGRESS_A, AT_LEAST, 0},
    {"Flying Dolphin", CLEARED, AT_LEAST, 50},
    {"Super Laser", GOLD, AT_LEAST, 70},
    {"Cloaked Dolphin", GOLD, AT_LEAST, 250},
    {"Fast Dolphin", PROGRESS_C, AT_LEAST, 2},
    {"Slow Dolphin", CLEARED, AT_LEAST, 20},
    {"Enemies Run Away", GOLD, AT_LEAST, 180},
    {"Cloaked Enemies", CLEARED, AT_LEAST, 10},
    {"Rudder Control", PROGRESS_C, ABOVE, 0},
    {"No Enemies", PROGRESS_A, AT_LEAST, 2},
    {"Invinsible Enemies", PROGRESS_C, AT_LEAST, 0},
    {"Homing Torpedo", PROGRESS_A, ABOVE, 0},
    {"4x Damage", GOLD, AT_LEAST, 105},
    {"Machine Gun", GOLD, AT_LEAST, 140},
    {"Laser Sword", GOLD, AT_LEAST, 215},
    {"No Time Limit", PROGRESS_B, AT_LEAST, 0},
    {"Show Tricks", PROGRESS_B, ABOVE, 1},
};

const char* const NOTICE = "Cheats On - Doesn't Count";

// Owned here: filled by init and emptied by shutdown.
std::vector<FB_Cheat*> g_cheats;

// Checks the built list rather than the table, so before init every switch reads false and every
// name "".
bool valid(int32_t index) { return index >= 0 && static_cast<size_t>(index) < g_cheats.size(); }

int32_t pick(const FB_CheatProgress& progress, Source source)
{
    switch (source) {
    case GOLD: return progress.goldDolphins;
    case CLEARED: return progress.clearedLevels;
    case PROGRESS_A: return progress.progressA;
    case PROGRESS_B: return progress.progressB;
    // The default covers PROGRESS_C.
    default: return progress.progressC;
    }
}

} // namespace

namespace FB_Cheats {

void init()
{
    // Clearing first means a repeated init does not duplicate the cheats, and every switch starts
    // off again.
    shutdown();
    for (const CheatRow& row : CHEATS) {
        FB_Cheat* cheat = new FB_Cheat();
        cheat->name = row.name;
        g_cheats.push_back(cheat);
    }
    // Passes isOn itself to the world and AI sight, so they read the live switches.
    FB_World::setCheatQuery(isOn);
    FB_AISight::setCheatQuery(isOn);
}

void shutdown()
{
    // The queries are removed before the cheats are deleted, so nothing asks about freed entries.
    FB_World::setCheatQuery(nullptr);
    FB_AISight::setCheatQuery(nullptr);
    while (!g_cheats.empty()) {
        delete g_cheats.back();
        g_cheats.pop_back();
    }
}

// Always 23, even before init, while getName and isOn still return ""/false.
int32_t count() { return FB_CHEAT_COUNT; }

std::string getName(int32_t index) { return valid(index) ? g_cheats[static_cast<size_t>(index)]->name : ""; }

bool isOn(int32_t index) { return valid(index) && g_cheats[static_cast<size_t>(index)]->on; }

void setOn(int32_t index, bool on)
{
    if (valid(index))
        g_cheats[static_cast<size_t>(index)]->on = on;
}

// Reads only the constant table, so it works before init.
bool isUnlockedWith(int32_t index, const FB_CheatProgress& progress)
{
    if (index < 0 || index >= FB_CHEAT_COUNT)
        return false;
    const CheatRow& row = CHEATS[index];
    const int32_t value = pick(progress, row.source);
    return row.compare == ABOVE ? value > row.threshold : value >= row.threshold;
}

FB_CheatProgress readProgress()
{
    return FB_CheatProgress{FB_LevelStats::totalGoldDolphins(), FB_LevelStats::countClearedActionLevels(),
                            FB_LevelStats::getUnlockProgressA(), FB_LevelStats::getUnlockProgressB(),
                            FB_LevelStats::getUnlockProgressC()};
}

bool isUnlocked(int32_t index)
{
    if (index < 0 || index >= FB_CHEAT_COUNT)
        return false;
    return isUnlockedWith(index, readProgress());
}

bool anyUnlocked()
{
    // Reads the store once for all 23 checks, rather than once per cheat as isUnlocked would.
    const FB_CheatProgress progress = readProgress();
    for (int32_t i = 0; i < FB_CHEAT_COUNT; ++i) {
        if (isUnlockedWith(i, progress))
            return true;
    }
    return false;
}

bool anyOn()
{
    for (const FB_Cheat* cheat : g_cheats) {
        if (cheat->on)
            return true;
    }
    return false;
}

void drawNotice()
{
    if (!anyOn())
        return;
    ZText* font = FB_Fonts::getFont(FB_FONT_MENU);
    if (!font)
        return;
    const int32_t centre = getScreenWidth() / 2;
    // Centred on a 100-pixel span around the screen's centre, 15 rows from the top.
    font->drawStringCentered(NOTICE, centre - 50, centre + 50, 15, 0.0f);
}

} // namespace FB_Cheats
