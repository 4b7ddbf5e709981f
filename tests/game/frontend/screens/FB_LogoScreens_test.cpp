// The logo screens at 1/64 s frames: the 4.5 s timing without input, the skip (which stops
// the howl), where the pictures go and with what opacity, and the restart on every enter.
#include <gtest/gtest.h>

#include "FB_LogoIntro.h"
#include "FB_ShoalgateLogo.h"
#include "ZSound.h"
#include "game/frontend/FrontEndStage.h"

using namespace frontendtest;
using widgettest::Op;
using widgettest::RecordingPicture;

namespace {

class LogoScreens : public FrontEndStage {
protected:
    // Frames until the screen requests a state (at most limit); the number of frames run.
    int runUntilRequest(FB_ProgramState& screen, int limit)
    {
        for (int n = 1; n <= limit; ++n) {
            frame();
            screen.update();
            if (FB_ProgramStates::isRequestPending())
                return n;
        }
        return -1;
    }
};

} // namespace

TEST_F(LogoScreens, WithoutInputTheMainMenuFollowsAfterFourAndAHalfSeconds)
{
    FB_LogoIntro logo;
    FB_ShoalgateLogo publisher;
    for (FB_ProgramState* screen : {(FB_ProgramState*)&logo, (FB_ProgramState*)&publisher}) {
        setCurrentState(screen);
        screen->enter();
        // 1 s + 2.5 s + 1 s in 1/64 s frames: 64 + 160 + 64.
        EXPECT_EQ(288, runUntilRequest(*screen, 400));
        EXPECT_EQ(state(FB_STATE_MAIN_MENU), takeRequest());
        screen->leave();
    }
}

TEST_F(LogoScreens, OpacityFadesInHoldsAndFadesOutAndTheHowlStartsAfterTheFadeIn)
{
    FB_LogoIntro logo;
    setCurrentState(&logo);
    logo.enter();
    ASSERT_NE(nullptr, logo.getHowl());
    struct Point {
        int frames;
        double alpha;
        int32_t phase;
        bool howl;
    };
    // Counted from enter; the fade-in ends on frame 64, the hold on frame 224.
    const Point points[] = {{32, 0.5, 0, false}, {63, 63.0 / 64, 0, false}, {64, 1.0, 1, true},
                            {200, 1.0, 1, true},  {240, 0.75, 2, false},    {272, 0.25, 2, false}};
    int done = 0;
    for (const Point& p : points) {
        for (; done < p.frames; ++done) {
            frame();
            logo.update();
        }
        EXPECT_DOUBLE_EQ(p.alpha, logo.getAlpha()) << p.frames;
        EXPECT_EQ(p.phase, logo.getPhase()) << p.frames;
        if (p.frames <= 200) {
            EXPECT_EQ(p.howl, logo.getHowl()->isPlaying()) << p.frames;
        }
    }
    EXPECT_FALSE(FB_ProgramStates::isRequestPending());
    logo.leave();
    EXPECT_EQ(nullptr, logo.getHowl());
}

TEST_F(LogoScreens, AKeyOrAClickStopsTheHowlAndShowsTheMainMenu)
{
    FB_LogoIntro logo;
    struct Skip {
        const char* what;
        int key;
        bool click;
        bool escape;
    };
    const Skip skips[] = {{"space", Z_KEY_SPACE, false, false},
                          {"letter", Z_KEY_A, false, false},
                          {"click", -1, true, false},
                          {"escape", -1, false, true}};
    for (const Skip& s : skips) {
        setCurrentState(&logo);
        logo.enter();
        for (int i = 0; i < 100; ++i) {
            frame();
            logo.update();
        }
        ASSERT_TRUE(logo.getHowl()->isPlaying()) << s.what;
        if (s.key >= 0)
            ZInput::setKeyState(s.key, true);
        // A click is a release; Escape counts on its release too.
        if (s.click || s.escape) {
            frame(10, 10, s.click, s.escape);
            logo.update();
        }
        frame(10, 10, false, false);
        logo.update();
        if (s.key >= 0)
            ZInput::setKeyState(s.key, false);
        EXPECT_FALSE(logo.getHowl()->isPlaying()) << s.what;
        EXPECT_EQ(state(FB_STATE_MAIN_MENU), takeRequest()) << s.what;
        logo.leave();
    }
}

TEST_F(LogoScreens, PicturesMeetAtTheCentreOnBlackWithTheScreensOpacity)
{
    FB_LogoIntro logo;
    logo.enter();
    RecordingPicture* right = RecordingPicture::last;
    for (int i = 0; i < 16; ++i) {
        frame();
        logo.update();
    }
    stage.primitive.ops.clear();
    logo.draw();
    // Black over the whole 800 x 600 first, then the halves at a quarter of the fade-in.
    ASSERT_FALSE(stage.primitive.ops.empty());
    const Op fill = stage.primitive.ops.front();
    EXPECT_EQ('F', fill.kind);
    EXPECT_EQ(800, fill.x2);
    EXPECT_EQ(600, fill.y2);
    EXPECT_EQ(1, fill.a);
    ASSERT_EQ(1u, right->only('B').size());
    const Op b = right->only('B')[0];
    EXPECT_EQ(400, b.x1);
    EXPECT_EQ(172, b.y1);
    EXPECT_EQ(256, b.x2);
    EXPECT_EQ(256, b.y2);
    EXPECT_FLOAT_EQ(0.25f, b.a);
    logo.leave();

    FB_ShoalgateLogo publisher;
    publisher.enter();
    // The bottom-right quarter was made last: its corner is where the quarters meet.
    RecordingPicture* bottomRight = RecordingPicture::last;
    frame();
    publisher.update();
    publisher.draw();
    ASSERT_EQ(1u, bottomRight->only('B').size());
    EXPECT_EQ(435, bottomRight->only('B')[0].x1);
    EXPECT_EQ(335, bottomRight->only('B')[0].y1);
    publisher.leave();
}

TEST_F(LogoScreens, EveryEnterStartsAgainAndAMissingPictureLeavesTheTimingAlone)
{
    RecordingPicture::nextWidth = RecordingPicture::nextHeight = 0;
    FB_LogoIntro logo;
    setCurrentState(&logo);
    logo.enter();
    for (int i = 0; i < 150; ++i) {
        frame();
        logo.update();
    }
    logo.leave();
    logo.enter();
    EXPECT_EQ(0, logo.getPhase());
    logo.draw();
    EXPECT_EQ(288, runUntilRequest(logo, 400));
    EXPECT_NE(std::string::npos, std::string(ZLog::getMemoryText()).find("logoleft.jpg"));
    logo.leave();
}
