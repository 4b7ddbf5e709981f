// The medal rules on made-up runs: the figures they suggest always fit the runs they came from,
// whatever the spread (the fault check holds the medals apart: bronze, silver and gold strictly
// in order); and each rule, broken on its own, is reported.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BotMedals.h"

namespace {

const double MISSED = std::numeric_limits<double>::infinity();

bool mentions(const std::vector<std::string>& faults, const std::string& words)
{
    for (const std::string& f : faults)
        if (f.find(words) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST(BotMedals, SuggestedStuntMedalsFitTheirRuns)
{
    const BotMedalRuns cases[] = {
        // A first level: the novice's lowest is far above 15,000, so bronze stops there.
        {0, {31000, 42000, 38500, 35000, 44000}, {60910, 66245, 65573, 64000, 63000}},
        // A close human spread: gold must still not round onto silver.
        {1, {9000, 9100, 9050, 9300, 9200}, {61050, 61200, 61100, 61150, 61180}},
        // A wide human spread: gold is held to 2.5 times silver.
        {5, {20000, 21000, 25000, 22000, 24000}, {40000, 90000, 150000, 180000, 260000}},
        // A novice as good as the human mode: bronze does not climb over silver.
        {9, {80000, 82000, 85000, 90000, 99000}, {70000, 75000, 80000, 90000, 95000}},
        // Tiny scores.
        {2, {40, 55, 90, 120, 61}, {300, 350, 420, 500, 800}},
    };
    for (const BotMedalRuns& runs : cases) {
        const BotMedalFigures m = botStuntMedals(runs);
        SCOPED_TRACE(testing::Message() << "level " << runs.level << ": " << m.bronze << " " << m.silver << " "
                                        << m.gold);
        EXPECT_TRUE(botStuntMedalFaults(m, runs).empty()) << botStuntMedalFaults(m, runs).front();
        EXPECT_GT(m.bronze, 0);
    }
    EXPECT_EQ(15000, botStuntMedals(cases[0]).bronze);
}

TEST(BotMedals, SuggestedRaceMedalsFitTheirRuns)
{
    const BotMedalRuns cases[] = {
        {0, {12.3, 14.9, 13.1, 15.2, 12.8}, {7.65, 8.28, 8.33, 8.1, 7.9}},
        // A close human spread: gold must still not round onto silver.
        {2, {20.01, 20.02, 20.0, 20.03, 20.04}, {14.01, 14.03, 14.02, 14.03, 14.04}},
        // A novice as quick as the human mode: bronze stays above silver.
        {5, {13.0, 13.2, 13.1, 13.3, 13.4}, {14.0, 14.2, 14.9, 14.3, 14.1}},
        {7, {30.5, 33.3, 31.0, 29.9, 35.55}, {18.2, 19.9, 21.04, 18.7, 19.0}},
    };
    for (const BotMedalRuns& runs : cases) {
        const BotMedalFigures m = botRaceMedals(runs);
        SCOPED_TRACE(testing::Message() << "level " << runs.level << ": " << m.bronze << " " << m.silver << " "
                                        << m.gold);
        const std::vector<std::string> faults = botRaceMedalFaults(m, runs);
        EXPECT_TRUE(faults.empty()) << faults.front();
    }
    // Room to spare in the first levels: 1.2 times the slowest novice, up to half a second.
    EXPECT_DOUBLE_EQ(18.5, botRaceMedals(cases[0]).bronze);
    EXPECT_DOUBLE_EQ(8.4, botRaceMedals(cases[0]).silver);
    EXPECT_DOUBLE_EQ(7.7, botRaceMedals(cases[0]).gold);
}

TEST(BotMedals, BronzeAsksMoreOfTheNoviceLevelByLevelAfterTheFirstThree)
{
    for (int32_t level = 0; level < 3; ++level) {
        EXPECT_DOUBLE_EQ(0.7, botBronzeShare(level));
        EXPECT_DOUBLE_EQ(1.2, botBronzeMargin(level));
    }
    for (int32_t level = 3; level < 10; ++level) {
        EXPECT_GE(botBronzeShare(level), botBronzeShare(level - 1)) << level;
        EXPECT_LE(botBronzeMargin(level), botBronzeMargin(level - 1)) << level;
        EXPECT_LT(botBronzeShare(level), 1.0) << "every novice run still reaches it";
        EXPECT_GT(botBronzeMargin(level), 1.0) << "every novice run still reaches it";
    }
    EXPECT_GT(botBronzeShare(9), botBronzeShare(2));
    EXPECT_LT(botBronzeMargin(9), botBronzeMargin(2));
}

TEST(BotMedals, EachBrokenRuleIsReported)
{
    const BotMedalRuns stunt0 = {0, {30000, 31000, 32000, 33000, 34000}, {60000, 62000, 64000, 66000, 68000}};
    const BotMedalRuns stunt5 = {5, {30000, 31000, 32000, 33000, 34000}, {60000, 62000, 64000, 66000, 68000}};
    const BotMedalRuns race1 = {1, {15.0, 16.0, 17.0, 18.0, MISSED}, {10.0, 10.5, 11.0, 11.2, 11.5}};
    const BotMedalRuns race1Done = {1, {15.0, 16.0, 17.0, 18.0, 18.2}, {10.0, 10.5, 11.0, 11.2, 11.5}};
    struct Case {
        const char* what;
        bool stunt;
        BotMedalRuns runs;
        BotMedalFigures medals;
        const char* fault;
    };
    const Case cases[] = {
        {"a novice under bronze", true, stunt5, {30500, 60000, 68000}, "a novice run scores 30000"},
        {"a human under silver", true, stunt5, {20000, 61000, 68000}, "a human run scores 60000"},
        {"gold over the best human", true, stunt5, {20000, 60000, 69000}, "the best human run scores 68000"},
        {"the first stunt level's bronze over 15,000", true, stunt0, {16000, 60000, 68000}, "above 15000"},
        {"a first level's bronze over 0.7 of the novice", true, stunt0, {21100, 60000, 68000}, "above 0.7"},
        {"gold over 2.5 times silver", true, stunt5, {2000, 20000, 60000}, "2.5 times"},
        {"silver over gold", true, stunt5, {2000, 60000, 50000}, "do not rise"},
        {"gold no harder than silver", true, stunt5, {2000, 60000, 60000}, "do not rise"},
        {"a novice that missed a hoop", false, race1, {30.0, 11.5, 10.0}, "a novice run takes inf"},
        {"a novice over bronze", false, race1Done, {18.0, 11.5, 10.0}, "a novice run takes 18.20"},
        {"a human over silver", false, race1Done, {30.0, 11.4, 10.0}, "a human run takes 11.50"},
        {"gold under the best human", false, race1Done, {30.0, 11.5, 9.9}, "the best human run takes 10.00"},
        {"a first level's bronze under 1.2 times the novice", false, race1Done, {21.5, 11.5, 10.0}, "under 1.2"},
        {"gold slower than silver", false, race1Done, {30.0, 11.5, 12.0}, "do not fall"},
        {"gold no quicker than silver", false, race1Done, {30.0, 11.5, 11.5}, "do not fall"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::vector<std::string> faults =
            c.stunt ? botStuntMedalFaults(c.medals, c.runs) : botRaceMedalFaults(c.medals, c.runs);
        EXPECT_TRUE(mentions(faults, c.fault)) << (faults.empty() ? "no fault" : faults.front());
    }
    // The same runs with sound medals: nothing to report.
    EXPECT_TRUE(botStuntMedalFaults({15000, 60000, 68000}, stunt0).empty());
    EXPECT_TRUE(botRaceMedalFaults({22.0, 11.5, 10.0}, race1Done).empty());
}

TEST(BotMedals, RoundingGoesTowardTheEasierSide)
{
    const struct {
        double score;
        int32_t digits;
        double down;
    } scores[] = {{123456, 2, 120000}, {123456, 3, 123000}, {99999, 2, 99000},
                  {100, 2, 100},       {57.9, 2, 57},         {-5, 2, 0}};
    for (const auto& s : scores)
        EXPECT_DOUBLE_EQ(s.down, botRoundScoreDown(s.score, s.digits)) << s.score;
    // Times: the figure as the level's text carries it, never under the time, for the game
    // compares them exactly. Twelve seconds of frames sum to a hair over 12.
    double twelve = 0;
    for (int i = 0; i < 720; ++i)
        twelve += 1.0 / 60.0;
    ASSERT_GT(twelve, 12.0);
    const struct {
        double seconds, step, up;
    } times[] = {{8.3, 0.1, 8.3}, {8.31, 0.1, 8.4}, {10.6, 0.5, 11.0}, {14.01, 0.01, 14.01}, {twelve, 0.1, 12.1},
                 // "%g" keeps six digits: hundreds of steps up to the next figure it writes.
                 {123451234, 1, 123452000}};
    for (const auto& t : times) {
        EXPECT_EQ(t.up, botRoundTimeUp(t.seconds, t.step)) << t.seconds;
        EXPECT_GE(botRoundTimeUp(t.seconds, t.step), t.seconds) << t.seconds;
    }
}

// No step or time keeps the rounding going for ever: the ones it cannot round give NaN.
TEST(BotMedals, TimeRoundingEndsOnAnyStep)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        const char* what;
        double seconds, step;
    } refused[] = {
        {"zero step", 10.0, 0.0},
        {"negative step", 10.0, -0.1},
        {"NaN step", 10.0, nan},
        {"infinite step", 10.0, inf},
        {"NaN time", nan, 0.1},
        {"infinite time", inf, 0.1},
        // Past 2^53 adding one step no longer moves k, and "%g" never reaches the time.
        {"time beyond what the text carries", 12345612345678000.0, 1.0},
    };
    for (const auto& r : refused)
        EXPECT_TRUE(std::isnan(botRoundTimeUp(r.seconds, r.step))) << r.what;
}
