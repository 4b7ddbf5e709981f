// The level goals as tables over fake play time, score and player: the stunt and race medal
// rules, the strict action exit, the dead player's failure that records nothing, a level
// without a player, and the exit arrow's fades.
#include <vector>

#include <gtest/gtest.h>

#include "FB_LevelFixture.h"

using namespace fblevel;

namespace {

class LevelGoalTest : public LevelFixture {};

TEST_F(LevelGoalTest, StuntEndsOnlyPastTheTimeLimit)
{
    FB_GameMode::setMode(FB_MODE_STUNT);
    struct Case {
        double time;
        int32_t score;
        bool complete, failed;
        int32_t medal;
    };
    const std::vector<Case> cases = {
        {60.0, 999, false, false, FB_MEDAL_NONE},  {60.0, 1000, false, false, FB_MEDAL_NONE},
        {60.02, 999, false, true, FB_MEDAL_NONE},  {60.02, 1000, true, false, FB_MEDAL_BRONZE},
        {61.0, 2500, true, false, FB_MEDAL_SILVER}, {61.0, 3000, true, false, FB_MEDAL_GOLD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.time << " s, " << c.score << " points");
        fakes().playTime = c.time;
        fakes().score = c.score;
        EXPECT_EQ(FB_LevelGoal::checkComplete(), c.complete);
        EXPECT_EQ(FB_LevelGoal::checkFailed(), c.failed);
        EXPECT_EQ(FB_Medals::getMedal(), c.medal);
    }
    fakes().playTime = 59;
    fakes().score = 2500;
    EXPECT_STREQ(FB_Medals::getMedalName(), "None");
    fakes().playTime = 61;
    EXPECT_STREQ(FB_Medals::getMedalName(), "Silver");
}

TEST_F(LevelGoalTest, RaceIsJudgedOnceEveryHoopIsPassed)
{
    FB_GameMode::setMode(FB_MODE_RACE);
    FB_RaceGoals::setRequiredHoops(2);
    fakes().playTime = 30;
    EXPECT_FALSE(FB_LevelGoal::checkComplete());
    EXPECT_FALSE(FB_LevelGoal::checkFailed());
    FB_RaceGoals::hoopPassed();
    FB_RaceGoals::hoopPassed();
    struct Case {
        double time;
        bool complete, failed;
        int32_t medal;
        const char* name;
    };
    const std::vector<Case> cases = {
        {17.0, true, false, FB_MEDAL_GOLD, "Gold"},     {17.5, true, false, FB_MEDAL_SILVER, "Silver"},
        {20.0, true, false, FB_MEDAL_BRONZE, "Bronze"}, {20.001, false, true, FB_MEDAL_NONE, "None"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        fakes().playTime = c.time;
        EXPECT_EQ(FB_LevelGoal::checkComplete(), c.complete);
        EXPECT_EQ(FB_LevelGoal::checkFailed(), c.failed);
        EXPECT_EQ(FB_RaceGoals::getMedal(), c.medal);
        EXPECT_STREQ(FB_RaceGoals::getMedalName(), c.name);
    }
    // A race without hoops completes at once.
    FB_RaceGoals::setRequiredHoops(0);
    fakes().playTime = 0;
    EXPECT_TRUE(FB_LevelGoal::checkComplete());
}

TEST_F(LevelGoalTest, ActionExitIsStrictAndADeadPlayerStillCompletes)
{
    FB_LevelGoal::setExitPoint(1000, 1000);
    struct Case {
        double x;
        bool dead, complete;
    };
    for (const Case& c : {Case{1150.0, false, false}, Case{1149.9, false, true}, Case{1100.0, true, true}}) {
        SCOPED_TRACE(c.x);
        fakes().playerX = c.x;
        fakes().playerY = 1000;
        fakes().playerDead = c.dead;
        EXPECT_EQ(FB_LevelGoal::checkComplete(), c.complete);
    }
}

TEST_F(LevelGoalTest, ActionFailsAfterThreeDeadSecondsAndRecordsNothing)
{
    FB_LevelGoal::setExitPoint(5000, 5000);
    fakes().playerDead = true;
    int frames = 0;
    while (!FB_LevelGoal::checkFailed() && frames < 1000) {
        frame(50);
        ++frames;
    }
    // 3 s of 50 ms frames (the sum of 60 deltas may fall a hair short of 3).
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 61);
    for (int32_t c = 0; c < 4; ++c)
        EXPECT_TRUE(FB_LevelStats::getList(c).empty());
    // A new level clears the dead time.
    FB_LevelGoal::onLevelLoaded(5000, 5000);
    fakes().playerDead = false;
    EXPECT_FALSE(FB_LevelGoal::checkFailed());
}

TEST_F(LevelGoalTest, WithoutAPlayerAnActionLevelNeitherEndsNorCrashes)
{
    fakes().hasPlayer = false;
    FB_LevelGoal::setExitPoint(0, 0);
    FB_LevelGoal::showExitArrow();
    for (int i = 0; i < 200; ++i) {
        frame(50);
        EXPECT_FALSE(FB_LevelGoal::checkComplete());
        EXPECT_FALSE(FB_LevelGoal::checkFailed());
        FB_LevelGoal::updateExitArrow();
        FB_LevelGoal::drawExitArrow();
    }
}

TEST_F(LevelGoalTest, ExitArrowFadesInAndOut)
{
    FB_LevelGoal::setExitPoint(100000, 0);
    fakes().playerX = 0;
    // An arrow still shown from before would skip the fade-in: let it run out first.
    for (int n = 0; n < 100 && FB_LevelGoal::isArrowShown(); ++n) {
        frame(50);
        FB_LevelGoal::drawExitArrow();
    }
    FB_LevelGoal::showExitArrow();
    std::vector<double> alphas;
    // 25 ms frames: the show time after frame n is 0.025 n.
    for (int n = 1; n <= 170; ++n) {
        frame(25);
        FB_LevelGoal::updateExitArrow();
        FB_LevelGoal::drawExitArrow();
        alphas.push_back(FB_LevelGoal::getArrowAlpha());
    }
    EXPECT_NEAR(alphas[4], 0.5, 1e-9);     // 0.125 s
    EXPECT_NEAR(alphas[80], 1.0, 1e-9);    // 2.025 s
    EXPECT_NEAR(alphas[154], 0.5, 1e-9);   // 3.875 s
    EXPECT_EQ(alphas[169], 0.0);           // past 4 s: hidden
    EXPECT_FALSE(FB_LevelGoal::isArrowShown());
    // Near the exit it comes back at once and stays.
    fakes().playerX = 100000 - 500;
    for (int n = 0; n < 400; ++n) {
        frame(25);
        FB_LevelGoal::updateExitArrow();
        FB_LevelGoal::drawExitArrow();
    }
    EXPECT_NEAR(FB_LevelGoal::getArrowAlpha(), 1.0, 1e-9);
}

} // namespace
