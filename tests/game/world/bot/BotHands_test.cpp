// The hands of the human and novice modes against a pilot that wants everything every frame:
// no input before the mode's reaction time, no more presses and key changes a second than its
// rates, a cursor off by no more than its angle; the expert's hands pass every wish through
// unchanged.
#include <algorithm>
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "BotHands.h"

namespace {

const double FRAME = 1.0 / 60.0;
const double PI = 3.14159265358979;

// The wish of frame i: the keys swap between right and up each frame, the button toggles, and
// the cursor points 200 px to the right of the dolphin at (100, 50).
BotInput restlessWish(int i)
{
    BotInput w;
    w.right = i % 2 == 0;
    w.up = !w.right;
    w.fire = i % 2 == 0;
    w.cursorX = 300;
    w.cursorY = 50;
    return w;
}

} // namespace

TEST(BotHands, PersonsReactLateClickAndSteerAtTheirRatesAndAimNearlyTrue)
{
    struct Case {
        BotSkill skill;
        // The mode's own figures, written out so that a slip in the skill table shows here.
        double reaction, clicks, steering, aim;
    };
    const Case cases[] = {
        {botHuman(3), 0.25, 5.0, 10.0, 4.0},
        {botNovice(3, 1), 0.4, 3.0, 5.0, 10.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill.name);
        EXPECT_DOUBLE_EQ(c.reaction, c.skill.reaction);
        EXPECT_DOUBLE_EQ(c.clicks, c.skill.clicksPerSecond);
        EXPECT_DOUBLE_EQ(c.steering, c.skill.steeringChangesPerSecond);
        EXPECT_DOUBLE_EQ(c.aim, c.skill.aimErrorDegrees);
        BotHands hands;
        hands.begin(c.skill, FRAME);
        const int frames = 600;
        int firstInput = -1, presses = 0, keyChanges = 0;
        bool wasFire = false, wasRight = false, wasUp = false;
        double largestError = 0;
        for (int i = 0; i < frames; ++i) {
            BotInput out;
            hands.act(restlessWish(i), 100, 50, out);
            if (firstInput < 0 && (out.right || out.up || out.fire))
                firstInput = i;
            presses += out.fire && !wasFire;
            keyChanges += (out.right != wasRight || out.up != wasUp) && i > 0;
            wasFire = out.fire;
            wasRight = out.right;
            wasUp = out.up;
            largestError =
                std::max(largestError, std::fabs(std::atan2(out.cursorY - 50, out.cursorX - 100)) * 180 / PI);
            EXPECT_NEAR(200.0, std::hypot(out.cursorX - 100, out.cursorY - 50), 1e-6);
        }
        const double seconds = (frames - firstInput) * FRAME;
        EXPECT_GE(firstInput * FRAME, c.reaction - 1e-9);
        EXPECT_LE(firstInput * FRAME, c.reaction + FRAME + 1e-9) << "the first wish comes through after the reaction";
        EXPECT_LE(presses, seconds * c.clicks + 1);
        EXPECT_GE(presses, seconds * c.clicks - 1) << "a press is let through once the rate allows";
        EXPECT_LE(keyChanges, seconds * c.steering + 1);
        // A wish that swaps every frame waits at most one frame more once the rate allows.
        EXPECT_GE(keyChanges, seconds * c.steering * 0.8) << "a key change is let through once the rate allows";
        EXPECT_LE(largestError, c.aim + 1e-9);
        EXPECT_GT(largestError, c.aim * 0.5) << "the hand is unsteady over most of its range";
    }
}

TEST(BotHands, ExpertGetsEveryWishAtOnce)
{
    BotHands hands;
    hands.begin(botExpert(), FRAME);
    for (int i = 0; i < 10; ++i) {
        const BotInput wish = restlessWish(i);
        BotInput out;
        hands.act(wish, 100, 50, out);
        EXPECT_EQ(wish.right, out.right) << i;
        EXPECT_EQ(wish.up, out.up) << i;
        EXPECT_EQ(wish.fire, out.fire) << i;
        EXPECT_DOUBLE_EQ(wish.cursorX, out.cursorX) << i;
        EXPECT_DOUBLE_EQ(wish.cursorY, out.cursorY) << i;
    }
}

TEST(BotHands, TheSameSeedGivesTheSameHandAndAnotherSeedAnother)
{
    auto cursorsOf = [](unsigned seed) {
        BotHands hands;
        hands.begin(botHuman(seed), FRAME);
        std::vector<double> ys;
        for (int i = 0; i < 120; ++i) {
            BotInput out;
            hands.act(restlessWish(i), 100, 50, out);
            ys.push_back(out.cursorY);
        }
        return ys;
    };
    EXPECT_EQ(cursorsOf(1), cursorsOf(1));
    EXPECT_NE(cursorsOf(1), cursorsOf(2));
}
