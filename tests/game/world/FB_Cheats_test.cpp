// The cheats: names as shown, switches that stay in range, the unlock rule of every cheat as
// one table over made-up progress, the same rules over a real results store, the world's
// gravity reading the switches, and the inert code keypad.
#include <cerrno>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "FB_Cheats.h"
#include "FB_CodeEntry.h"
#include "FB_LevelStats.h"
#include "FB_Paths.h"
#include "FB_World.h"
#include "TestFolder.h"
#include "ZEvent.h"

namespace {

// Which progress value a cheat's rule reads: c gold dolphins, e cleared action levels, and
// the three further values A, B, C.
struct Rule {
    int32_t cheat;
    const char* name;
    char source;
    int32_t threshold;
    bool strict;   // value > threshold rather than >=
};

const Rule RULES[FB_CHEAT_COUNT] = {
    {FB_CHEAT_INVINCIBLE, "Invincible", 'A', 3, true},
    {FB_CHEAT_MINI_DOLPHIN, "Mini Dolphin", 'A', 3, false},
    {FB_CHEAT_BIG_DOLPHIN, "Big Dolphin", 'c', 35, false},
    {FB_CHEAT_MINI_ENEMIES, "Mini Enemies", 'e', 30, false},
    {FB_CHEAT_BIG_ENEMIES, "Big Enemies", 'e', 40, false},
    {FB_CHEAT_LOW_GRAVITY, "Low Gravity", 'B', 0, true},
    {FB_CHEAT_HIGH_GRAVITY, "High Gravity", 'A', 0, false},
    {FB_CHEAT_FLYING_DOLPHIN, "Flying Dolphin", 'e', 50, false},
    {FB_CHEAT_SUPER_LASER, "Super Laser", 'c', 70, false},
    {FB_CHEAT_CLOAKED_DOLPHIN, "Cloaked Dolphin", 'c', 250, false},
    {FB_CHEAT_FAST_DOLPHIN, "Fast Dolphin", 'C', 2, false},
    {FB_CHEAT_SLOW_DOLPHIN, "Slow Dolphin", 'e', 20, false},
    {FB_CHEAT_ENEMIES_RUN_AWAY, "Enemies Run Away", 'c', 180, false},
    {FB_CHEAT_CLOAKED_ENEMIES, "Cloaked Enemies", 'e', 10, false},
    {FB_CHEAT_RUDDER_CONTROL, "Rudder Control", 'C', 0, true},
    {FB_CHEAT_NO_ENEMIES, "No Enemies", 'A', 2, false},
    {FB_CHEAT_INVINCIBLE_ENEMIES, "Invinsible Enemies", 'C', 0, false},
    {FB_CHEAT_HOMING_TORPEDO, "Homing Torpedo", 'A', 0, true},
    {FB_CHEAT_4X_DAMAGE, "4x Damage", 'c', 105, false},
    {FB_CHEAT_MACHINE_GUN, "Machine Gun", 'c', 140, false},
    {FB_CHEAT_LASER_SWORD, "Laser Sword", 'c', 215, false},
    {FB_CHEAT_NO_TIME_LIMIT, "No Time Limit", 'B', 0, false},
    {FB_CHEAT_SHOW_TRICKS, "Show Tricks", 'B', 1, true},
};

// Every value at `rest`, the rule's own source at `value`.
FB_CheatProgress progress(char source, int32_t value, int32_t rest)
{
    // All five fields start at rest, so the switch below changes just the one field the rule
    // reads.
    FB_CheatProgress p{rest, rest, rest, rest, rest};
    switch (source) {
    case 'c': p.goldDolphins = value; break;
    case 'e': p.clearedLevels = value; break;
    case 'A': p.progressA = value; break;
    case 'B': p.progressB = value; break;
    // Both 'C' and any unlisted letter land in progressC.
    default: p.progressC = value; break;
    }
    return p;
}

// Each test gets a freshly initialised cheat list, with every switch off, and shuts it down
// afterwards.
class CheatsTest : public ::testing::Test {
protected:
    void SetUp() override { FB_Cheats::init(); }
    void TearDown() override { FB_Cheats::shutdown(); }
};

TEST_F(CheatsTest, UnlockThresholdsOfEveryCheat)
{
    // Each rule is probed at threshold - 1, threshold and threshold + 1, with every other field at
    // -1. For example, Invincible (A, 3, strict) opens only at 4, while Mini Dolphin (A, 3, not
    // strict) opens at 3 and 4.
    for (const Rule& r : RULES) {
        EXPECT_EQ(r.name, FB_Cheats::getName(r.cheat));
        for (int32_t delta : {-1, 0, 1}) {
            const int32_t v = r.threshold + delta;
            const bool open = r.strict ? v > r.threshold : v >= r.threshold;
            EXPECT_EQ(open, FB_Cheats::isUnlockedWith(r.cheat, progress(r.source, v, -1)))
                << r.name << " at " << v;
        }
        // No other value opens it, however high.
        EXPECT_FALSE(FB_Cheats::isUnlockedWith(r.cheat, progress(r.source, r.threshold - 1, 1000000))) << r.name;
    }
}

TEST_F(CheatsTest, WhatTheProgressOfAPlayerOpens)
{
    // A, B and C stay -1 in this game: eleven cheats never open.
    struct Case {
        // Gold dolphins and cleared action levels, the 'c' and 'e' sources; everything else stays
        // -1.
        int32_t gold, cleared;
        std::vector<int32_t> open;
    } const cases[] = {
        {0, 0, {}},
        {34, 9, {}},
        {35, 0, {FB_CHEAT_BIG_DOLPHIN}},
        {70, 0, {FB_CHEAT_BIG_DOLPHIN, FB_CHEAT_SUPER_LASER}},
        {0, 10, {FB_CHEAT_CLOAKED_ENEMIES}},
        {0, 20, {FB_CHEAT_SLOW_DOLPHIN, FB_CHEAT_CLOAKED_ENEMIES}},
        {1000, 1000,
         {2, 3, 4, 7, 8, 9, 11, 12, 13, 18, 19, 20}},
    };
    for (const Case& c : cases) {
        // With A, B and C at -1, even the rules that open above 0 or at 0 stay shut, so only the c
        // and e rows of RULES can open. At 1000 / 1000 these are all twelve of them, indices 2, 3,
        // 4, 7, 8, 9, 11, 12, 13, 18, 19 and 20.
        const FB_CheatProgress p{c.gold, c.cleared, -1, -1, -1};
        std::vector<int32_t> open;
        // Indices are scanned in ascending order, so each expected list is written in index order,
        // e.g. SLOW_DOLPHIN (11) before CLOAKED_ENEMIES (13).
        for (int32_t i = 0; i < FB_Cheats::count(); ++i) {
            if (FB_Cheats::isUnlockedWith(i, p))
                open.push_back(i);
        }
        EXPECT_EQ(c.open, open) << c.gold << " gold, " << c.cleared << " cleared";
    }
}

TEST_F(CheatsTest, IndicesOutsideTheListAnswerFalseAndChangeNothing)
{
    // Matches the 23 rows of RULES.
    EXPECT_EQ(23, FB_Cheats::count());
    // 23 is one past the last index, and INT32_MIN probes the far negative end.
    for (int32_t bad : {-1, 23, 1000, INT32_MIN}) {
        // A refused switch must leave every cheat off; anyOn below checks that none was set.
        FB_Cheats::setOn(bad, true);
        EXPECT_FALSE(FB_Cheats::isOn(bad)) << bad;
        EXPECT_FALSE(FB_Cheats::isUnlocked(bad)) << bad;
        // Even a million in every progress field opens nothing outside the list.
        EXPECT_FALSE(FB_Cheats::isUnlockedWith(bad, progress('c', 1000000, 1000000))) << bad;
        EXPECT_EQ("", FB_Cheats::getName(bad));
    }
    EXPECT_FALSE(FB_Cheats::anyOn());
}

TEST_F(CheatsTest, SwitchesStartOffAndReachTheWorldsGravity)
{
    for (int32_t i = 0; i < FB_CHEAT_COUNT; ++i)
        EXPECT_FALSE(FB_Cheats::isOn(i)) << i;
    EXPECT_FALSE(FB_Cheats::anyOn());
    FB_Cheats::drawNotice();   // nothing on: nothing drawn (and no font needed)
    FB_Cheats::setOn(FB_CHEAT_HIGH_GRAVITY, true);
    EXPECT_TRUE(FB_Cheats::anyOn());
    // With the defaults of 800 seen after shutdown, High Gravity gives 1600; with both switches
    // on, the world reads 400.
    EXPECT_EQ(1600, FB_World::getGravity());
    FB_Cheats::setOn(FB_CHEAT_LOW_GRAVITY, true);
    EXPECT_EQ(400, FB_World::getGravity());
    FB_Cheats::setOn(FB_CHEAT_HIGH_GRAVITY, false);
    FB_Cheats::setOn(FB_CHEAT_LOW_GRAVITY, false);
    EXPECT_FALSE(FB_Cheats::anyOn());
    // A new run starts with every switch off, and without the list the world sees none.
    FB_Cheats::setOn(FB_CHEAT_LOW_GRAVITY, true);
    // Low Gravity is still on here, yet after shutdown the world reads the plain 800.
    FB_Cheats::shutdown();
    EXPECT_EQ(800, FB_World::getGravity());
    FB_Cheats::init();
    EXPECT_FALSE(FB_Cheats::isOn(FB_CHEAT_LOW_GRAVITY));
}

TEST_F(CheatsTest, UnlocksFollowTheResultsStore)
{
    TestFolder prefs;
    ASSERT_TRUE(prefs.valid());
    // The user folder, and with it the results store, is placed inside a private temporary folder.
    setenv("XDG_CONFIG_HOME", prefs.path().c_str(), 1);
    FB_Paths::init();
    // The folder must exist before the store can save records into it.
    mkdir(FB_Paths::getUserFolder().c_str(), 0700);
    FB_LevelStats::load();   // no file yet: an empty store
    EXPECT_FALSE(FB_Cheats::anyUnlocked());
    FB_LevelRecord a("a"), b("b");
    a.goldDolphins = 20;
    b.goldDolphins = 15;
    b.enemiesDestroyedPercent = 100;
    ASSERT_TRUE(FB_LevelStats::updateActionRecord(a));
    // Twenty gold dolphins are short of Big Dolphin's threshold of 35.
    EXPECT_FALSE(FB_Cheats::isUnlocked(FB_CHEAT_BIG_DOLPHIN));
    ASSERT_TRUE(FB_LevelStats::updateActionRecord(b));
    // The two action records together reach 20 + 15 = 35, which opens Big Dolphin.
    EXPECT_TRUE(FB_Cheats::isUnlocked(FB_CHEAT_BIG_DOLPHIN));
    EXPECT_TRUE(FB_Cheats::anyUnlocked());
    // Stunt results count for nothing here.
    FB_LevelRecord stunt("s");
    stunt.goldDolphins = 1000;
    // A thousand stunt gold leaves Super Laser (70 gold) and Cloaked Enemies (10 cleared) shut.
    ASSERT_TRUE(FB_LevelStats::updateStuntRecord(stunt));
    EXPECT_FALSE(FB_Cheats::isUnlocked(FB_CHEAT_SUPER_LASER));
    EXPECT_FALSE(FB_Cheats::isUnlocked(FB_CHEAT_CLOAKED_ENEMIES));
}

struct KeyCase {
    int64_t x, y;
    int32_t key;
};

TEST(CodeEntry, KeypadThirdsAndNothingKept)
{
    // On an 800 x 600 screen, columns split at x = 266 and 532 and rows at y = 200 and 400, laid
    // out like a numeric keypad with 7 8 9 on top and 1 2 3 at the bottom. Points off the screen
    // go to the nearest key: (-5, -5) gives 7 and (5000, 5000) gives 3.
    const KeyCase cases[] = {
        {0, 0, 7},     {265, 0, 7},   {266, 0, 8},   {531, 199, 8}, {532, 199, 9},  {799, 0, 9},
        {0, 200, 4},   {400, 300, 5}, {799, 399, 6}, {0, 400, 1},   {400, 599, 2},  {799, 599, 3},
        {-5, -5, 7},   {5000, 5000, 3},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(c.key, FB_CodeEntry::keyAt(c.x, c.y, 800, 600)) << c.x << ", " << c.y;

    FB_CodeEntry* entry = FB_CodeEntry::instance();
    // The entry is a single shared object; every call returns the same pointer.
    EXPECT_EQ(entry, FB_CodeEntry::instance());
    ZEvent touch{};
    touch.type = Z_EVENT_TOUCH;
    touch.touchX = 400;
    touch.touchY = 300;
    // A centre touch, a null event and an update record nothing: the code stays eight spaces, the
    // history forty, and it never unlocks.
    entry->onEvent(&touch);
    entry->onEvent(nullptr);
    entry->update();
    EXPECT_EQ(std::string(8, ' '), entry->getCode());
    EXPECT_EQ(std::string(40, ' '), entry->getHistory());
    EXPECT_FALSE(entry->isUnlocked());
}

} // namespace
