// Animated sprites: step timing, the frame each draw shows and its flips, and sprites whose
// animations or frames are degenerate.
#include <cmath>
#include <memory>

#include "FB_MediaFixture.h"
#include "FB_Sprite.h"
#include "FB_SpriteSheet.h"

namespace {

// Each test gets a sheet cut into a 32 by 32 grid, and p, the recording picture the fixture
// returns for that sheet, through which the tests check what each sprite draw sent to the picture.
class SpriteTest : public FB_MediaFixture {
protected:
    void SetUp() override
    {
        FB_MediaFixture::SetUp();
        // The loader reports success and a 192 by 32 size for any path. That yields a single row
        // of 192 / 32 = 6 grid frames, so sheet frame n starts at left 32 n.
        setLoader([](const std::string&, int* w, int* h) {
            *w = 192;
            *h = 32;
            return true;
        });
        sheet.reset(new FB_SpriteSheet("strip.png", true, true));
        sheet->addFrameGrid(32, 32, -1); // six frames, frame n at left 32 n
        p = picture(*sheet);
    }
    void TearDown() override
    {
        // The sheet is freed before the base fixture tears down, the reverse of the order in
        // SetUp.
        sheet.reset();
        FB_MediaFixture::TearDown();
    }

    // The sheet frame the last draw showed (by its left edge) and its flips.
    int shownFrame() const { return static_cast<int>(p->last().source[0]) / 32; }

    // Each clock.frame(ms) call sets the length of the frame that the following advance() or
    // update() calls use.
    FB_TestFrameClock clock;
    std::unique_ptr<FB_SpriteSheet> sheet;
    // last() records the most recent draw: its op, its source and destination rectangles, its
    // flips, angle and zoom. drawCount counts draws.
    FB_RecordingPicture* p = nullptr;
};

TEST_F(SpriteTest, StepsLastTheirShareOfTheDuration)
{
    FB_Animation a(2.0);
    a.addStep(0, false, false, 1);
    a.addStep(1, false, false, 3);
    // The weights 1 and 3 sum to 4, so normalising gives 1/4 and 3/4 of the 2 s cycle, which is
    // 0.5 s and 1.5 s.
    a.normalizeWeights();
    EXPECT_DOUBLE_EQ(0.25, a.getStep(0)->getWeight());
    EXPECT_DOUBLE_EQ(0.75, a.getStep(1)->getWeight());
    a.restart(1);
    // 50 ms frames: step 0 for 0.5 s (10 frames), step 1 for 1.5 s (30 frames).
    int wrapAt = -1;
    // 45 calls of 50 ms cover 2.25 s, one full cycle plus a little, so only one wrap can occur.
    // Call 9 (0.45 s) and call 41 (0.05 s after the wrap) are in step 0. Call 11 (0.55 s) and call
    // 39 (1.95 s) are in step 1.
    for (int call = 1; call <= 45; ++call) {
        clock.frame(50);
        if (a.advance()) {
            EXPECT_EQ(-1, wrapAt) << "wrapped twice";
            wrapAt = call;
        }
        if (call == 9 || call == 41) {
            EXPECT_EQ(0, a.getCurrentStepIndex()) << call;
        }
        if (call == 11 || call == 39) {
            EXPECT_EQ(1, a.getCurrentStepIndex()) << call;
        }
    }
    // At call 40 the summed time equals the 2 s cycle exactly, so a sum of 0.05 steps that lands
    // just under or just over 2 may wrap on call 40 or 41.
    EXPECT_TRUE(wrapAt == 40 || wrapAt == 41) << wrapAt;

    // Twice the speed halves the cycle.
    a.restart(2);
    // At speed 2 the cycle lasts 1 s and step 0 lasts 0.25 s. Four calls reach 0.2 s, still in
    // step 0, and the two calls below reach 0.3 s, which is in step 1.
    for (int call = 1; call <= 4; ++call) {
        clock.frame(50);
        a.advance();
    }
    EXPECT_EQ(0, a.getCurrentStepIndex());
    // Both advances use the 50 ms set by the last clock.frame. Calling clock.frame twice does not
    // double the time.
    clock.frame(50);
    clock.frame(50);
    a.advance();
    a.advance();
    EXPECT_EQ(1, a.getCurrentStepIndex());
}

TEST_F(SpriteTest, ACallCrossesOneBoundaryAndCarriesTheOvershoot)
{
    // The elapsed values below are fractions of the cycle. Each 50 ms frame adds 0.05 / 0.04 =
    // 1.25. Trace: 1.25 − 0.5 = 0.75 lands in step 1; 0.75 + 1.25 − 0.5 = 1.5 wraps to step 0; 1.5
    // + 1.25 − 0.5 = 2.25 moves to step 1. Each call crosses one boundary, however far past it the
    // time runs.
    FB_Animation a(0.04);
    a.addStep(0, false, false, 0.5);
    a.addStep(1, false, false, 0.5);
    a.restart(1);
    struct Expect {
        bool wrapped;
        int step;
        double elapsed;
    } expected[] = {{false, 1, 0.75}, {true, 0, 1.5}, {false, 1, 2.25}};
    for (const Expect& e : expected) {
        clock.frame(50);
        EXPECT_EQ(e.wrapped, a.advance());
        EXPECT_EQ(e.step, a.getCurrentStepIndex());
        EXPECT_NEAR(e.elapsed, a.getStep(e.step)->getElapsed(), 1e-9);
    }
    // setSpeedAndAdvance sets the speed first: at speed 0 a fresh step stays where it is.
    a.restart(1);
    EXPECT_FALSE(a.setSpeedAndAdvance(0));
    EXPECT_EQ(0, a.getCurrentStepIndex());
    EXPECT_EQ(0.0, a.getStep(0)->getElapsed());
}

TEST_F(SpriteTest, DegenerateAnimationsNeverProduceNaN)
{
    struct Case {
        const char* what;
        double duration, speed;
        std::vector<double> weights;
        bool moves; // one step per call
    } cases[] = {
        {"zero duration", 0, 1, {1, 1}, true},
        {"negative duration", -1, 1, {1, 3}, true},
        {"no duration", std::nan(""), 1, {1, 1}, true},
        {"zero duration, never restarted", 0, 0, {1, 1}, false},
        {"zero weights", 1, 1, {0, 0, 0}, true},
        {"zero weights and duration", 0, 1, {0, 0}, true},
        {"weights cancelling out", 1, 1, {1, -1}, false},
    };
    for (const Case& c : cases) {
        FB_Animation a(c.duration);
        for (double w : c.weights)
            a.addStep(0, false, false, w);
        a.normalizeWeights();
        a.restart(c.speed);
        int32_t count = a.getStepCount();
        // Each case makes 2 × count calls. A moving two-step case therefore shows steps 1, 0, 1, 0
        // and wraps on calls 2 and 4, which is exactly what call % count predicts.
        for (int call = 1; call <= 2 * count; ++call) {
            clock.frame(20);
            bool wrapped = a.advance();
            int32_t step = a.getCurrentStepIndex();
            // The step index must stay in range for every case, including those whose expected
            // motion is not checked.
            ASSERT_TRUE(step >= 0 && step < count) << c.what;
            if (c.moves) {
                EXPECT_EQ(call % count, step) << c.what << " call " << call;
                EXPECT_EQ(call % count == 0, wrapped) << c.what << " call " << call;
            }
            for (int32_t i = 0; i < count; ++i) {
                EXPECT_FALSE(std::isnan(a.getStep(i)->getWeight())) << c.what;
                EXPECT_FALSE(std::isnan(a.getStep(i)->getElapsed())) << c.what;
            }
        }
        // For the cases that do not move, the step after all calls must still be the first one.
        if (!c.moves) {
            EXPECT_EQ(0, a.getCurrentStepIndex()) << c.what;
        }
    }
    // No steps at all: nothing to advance or show.
    FB_Animation empty(1);
    // The flags start out true, so the check below proves getCurrentStep clears both flips even
    // when there is no step.
    empty.normalizeWeights();
    empty.restart(1);
    EXPECT_FALSE(empty.advance());
    bool fx = true, fy = true;
    EXPECT_EQ(0, empty.getCurrentStep(fx, fy));
    EXPECT_FALSE(fx || fy);
}

TEST_F(SpriteTest, DrawsShowTheCurrentStepWithItsFlipsCombinedWithTheCaller)
{
    FB_Sprite s;
    s.addFrames(sheet.get(), -1);
    // Without animations: frame reference 0, mirrored only by the caller.
    EXPECT_FALSE(s.update());
    // The sprite has no animation yet, so frame reference 0 (sheet frame 0) is drawn, and the
    // flips are exactly the caller's.
    s.draw(5, 6, false, true);
    EXPECT_EQ(0, shownFrame());
    EXPECT_FALSE(p->last().flipX);
    EXPECT_TRUE(p->last().flipY);

    // Animation 0 shows frame 4 flipped in x, then frame 2 flipped in y. Animation 1 has a single
    // step showing frame 3.
    s.addAnimation(1.0);
    s.getLastAnimation()->addStep(4, true, false, 1);
    s.getLastAnimation()->addStep(2, false, true, 1);
    s.getLastAnimation()->normalizeWeights();
    s.addAnimation(1.0);
    s.getLastAnimation()->addStep(3, false, false, 1);
    s.setAnimation(0);

    struct Draw {
        bool callerX, callerY;
        bool shownX, shownY;
    } draws[] = {{false, false, true, false}, {true, false, false, false}, {true, true, false, true}};
    for (const Draw& d : draws) {
        // A rotated draw with angle 15, zoom 2 and alpha 0.5 is recorded as the alpha FX blit of
        // frame 4.
        s.drawRotated(7, 8, d.callerX, d.callerY, 15, 2, 0.5);
        EXPECT_EQ(4, shownFrame());
        EXPECT_EQ(FB_OP_BLIT_ALPHA_RECT_FX, p->last().op);
        EXPECT_EQ(d.shownX, p->last().flipX);
        EXPECT_EQ(d.shownY, p->last().flipY);
    }
    // The starting values of fx and fy are overwritten by the step's own flips, not combined with
    // them: fy goes in true and comes back false.
    bool fx = false, fy = true;
    FB_SpriteFrame* f = s.getCurrentFrame(fx, fy);
    EXPECT_EQ(sheet->getFrame(4), f);
    EXPECT_TRUE(fx); // the step's own flips
    EXPECT_FALSE(fy);

    // Each kind of draw reaches the sheet's draw of the same kind.
    s.drawOpaque(1, 2, false, false);
    EXPECT_EQ(FB_OP_BLIT_RECT, p->last().op);
    s.drawRotatedOpaque(1, 2, false, false, 10, 1);
    EXPECT_EQ(FB_OP_BLIT_RECT_FX, p->last().op);
    s.draw(1, 2, false, false);
    EXPECT_EQ(FB_OP_BLIT_ALPHA_RECT, p->last().op);
    // The sprite is drawn at y 2 with the line at 10, so the line falls 10 − 2 = 8 rows into the
    // frame. The below-line draw starts at destination row 10 and source row 8. The above-line
    // draw ends its source at row 8.
    s.drawBelowLine(1, 2, false, false, 10, 0, 1, 1);
    EXPECT_EQ(10, p->last().dest[1]);
    EXPECT_EQ(8, p->last().source[1]);
    s.drawAboveLine(1, 2, false, false, 10, 0, 1, 1);
    EXPECT_EQ(8, p->last().source[3]);

    // drawFirstFrame ignores the animation and its step flips.
    s.drawFirstFrame(3, 4, 90, false, true, 0.5);
    EXPECT_EQ(0, shownFrame());
    EXPECT_FALSE(p->last().flipX);
    EXPECT_TRUE(p->last().flipY);
    // The last argument, 0.5, does not set the zoom: the draw records a zoom of 1.
    EXPECT_EQ(90, p->last().angle);
    EXPECT_EQ(1, p->last().zoom);

    // Another animation, and back: setAnimation always restarts.
    s.setAnimation(1);
    EXPECT_EQ(1, s.getAnimation());
    s.draw(0, 0, false, false);
    // Switching to animation 1 shows its only step, frame 3.
    EXPECT_EQ(3, shownFrame());
    // Half of the 1 s cycle later the second step shows, mirrored upside down.
    s.setAnimation(0);
    // setAnimation(0) restarted at step 0, whose half of the 1 s cycle lasts 0.5 s. Ten 50 ms
    // updates reach the boundary exactly, and the eleventh, at 0.55 s, is past it, so frame 2
    // shows.
    clock.frame(50);
    for (int i = 0; i < 11; ++i)
        s.update();
    s.draw(0, 0, false, false);
    EXPECT_EQ(2, shownFrame());
    EXPECT_FALSE(p->last().flipX);
    EXPECT_TRUE(p->last().flipY);

    // The size is that of the 32 by 32 grid frame.
    EXPECT_EQ(32, s.getWidth());
    EXPECT_EQ(32, s.getHeight());
}

TEST_F(SpriteTest, SetAnimationRestartsAndAnUnchosenAnimationStandsStill)
{
    FB_Sprite s;
    s.addFrames(sheet.get(), 2);
    // Each of the two steps lasts half of 0.1 s, which is 0.05 s.
    s.addAnimation(0.1);
    s.getLastAnimation()->addStep(0, false, false, 0.5);
    s.getLastAnimation()->addStep(1, false, false, 0.5);
    // Never chosen: speed 0, the first step however often it is advanced.
    for (int i = 0; i < 10; ++i) {
        clock.frame(50);
        EXPECT_FALSE(s.update());
    }
    EXPECT_EQ(0, s.getLastAnimation()->getCurrentStepIndex());

    s.setAnimation(0);
    // After one 30 ms update the animation is still in step 0. The second update reaches 0.06 s,
    // past the 0.05 s boundary, so it is in step 1.
    clock.frame(30);
    s.update();
    clock.frame(30);
    s.update();
    EXPECT_EQ(1, s.getLastAnimation()->getCurrentStepIndex());
    // Choosing the animation that is already current still restarts it at step 0 with zero elapsed
    // time, at speed 1.
    s.setAnimation(0);
    EXPECT_EQ(0, s.getLastAnimation()->getCurrentStepIndex());
    EXPECT_EQ(0.0, s.getLastAnimation()->getStep(0)->getElapsed());
    EXPECT_EQ(1.0, s.getLastAnimation()->getSpeed());
}

TEST_F(SpriteTest, AddFramesTakesNoMoreThanTheSheetHas)
{
    struct Case {
        int32_t count, expected;
    } cases[] = {{10, 6}, {-1, 6}, {6, 6}, {3, 3}, {0, 0}, {-2, 0}};
    for (const Case& c : cases) {
        FB_Sprite s;
        s.addFrames(sheet.get(), c.count);
        ASSERT_EQ(c.expected, s.getFrameCount()) << c.count;
        // For each frame i, animation i is added with a single step on frame reference i and then
        // chosen. Showing sheet frame i proves that the references map to the sheet frames in
        // order.
        for (int32_t i = 0; i < s.getFrameCount(); ++i) {
            s.addAnimation(1);
            s.getLastAnimation()->addStep(i, false, false, 1);
            s.setAnimation(i);
            s.draw(0, 0, false, false);
            EXPECT_EQ(i, shownFrame());
        }
    }
}

TEST_F(SpriteTest, ASpriteWithoutAFrameHasSizeZeroAndDrawsNothing)
{
    // A sheet without a picture file has no size, so its grid yields no frames.
    FB_SpriteSheet emptySheet(true, true); // a picture that never loaded: no grid frames
    emptySheet.addFrameGrid(32, 32, -1);

    FB_Sprite none;
    none.addFrames(&emptySheet, -1);
    FB_Sprite missing; // names a frame the sheet lacks
    missing.addFrame(sheet.get(), 99);
    FB_Sprite badStep; // an animation step names a frame reference the sprite lacks
    badStep.addFrame(sheet.get(), 0);
    badStep.addAnimation(1);
    badStep.getLastAnimation()->addStep(3, false, false, 1);
    badStep.setAnimation(0);

    // badStep is not checked here: its frame 0 exists, so only its animation step is out of range.
    for (FB_Sprite* s : {&none, &missing}) {
        EXPECT_EQ(0, s->getWidth());
        EXPECT_EQ(0, s->getHeight());
    }
    // The counter is reset so that the draws from SetUp and earlier code are not counted.
    p->drawCount = 0;
    for (FB_Sprite* s : {&none, &missing, &badStep}) {
        s->draw(0, 0, false, false);
        s->drawOpaque(0, 0, false, false);
        s->drawRotated(0, 0, false, false, 0, 1, 1);
        s->drawRotatedOpaque(0, 0, false, false, 0, 1);
        s->drawBelowLine(0, 0, false, false, 5, 0, 1, 1);
        s->drawAboveLine(0, 0, false, false, 5, 0, 1, 1);
        bool fx, fy;
        EXPECT_EQ(nullptr, s->getCurrentFrame(fx, fy));
        // Index 7 is out of range for every sprite here. badStep keeps animation 0, which the
        // final check confirms.
        s->setAnimation(7); // no such animation: nothing changes
        s->update();
    }
    // badStep is left out here because drawFirstFrame ignores the animation, and its frame 0
    // exists.
    none.drawFirstFrame(0, 0, 0, false, false, 1);
    missing.drawFirstFrame(0, 0, 0, false, false, 1);
    EXPECT_EQ(0, p->drawCount);
    EXPECT_EQ(0, badStep.getAnimation());
}

} // namespace
