// The baked stunt and race levels on a real Mesa context, the player driven by injected keys and
// mouse at 1/64 s a frame: in the stunt level the dolphin leaps, fires and turns in the air and
// its tricks are named and scored on screen; in the race level it swims through the three hoops,
// which turn blue and are counted. The scenes are saved in the build folder (stunt_*.png,
// race_*.png) for a look. In the first built-in stunt level a plain first jump from the start
// passes a hoop.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FB_AIDolphinManual.h"
#include "FB_CameraTarget.h"
#include "FB_Cheats.h"
#include "FB_EntityDolphin.h"
#include "FB_EntityGrid.h"
#include "FB_EscapeKey.h"
#include "FB_Fonts.h"
#include "FB_FrameTimer.h"
#include "FB_GameEngine.h"
#include "FB_GameScreen.h"
#include "FB_LevelManager.h"
#include "FB_Mouse.h"
#include "FB_ParticleSystem.h"
#include "FB_Paths.h"
#include "FB_ProgramStates.h"
#include "FB_RaceGoals.h"
#include "FB_StuntScore.h"
#include "FB_SpriteBank.h"
#include "FB_SpriteSheet.h"
#include "FB_Themes.h"
#include "FB_TorpedoLocks.h"
#include "FB_World.h"
#include "ZImage.h"
#include "ZInput.h"
#include "ZMiscTools.h"
#include "ZTextFace.h"
#include "LevelFramesFixture.h"
#include "engine/GLTestPictures.h"
#include "engine/window/FakeWindow.h"
#include "game/world/WorldClock.h"

namespace {

class StuntRaceFrames : public LevelFrames {
protected:
    StuntRaceFrames()
    {
        // The dolphin draws the hoops handed to it in the draw before.
        drawBeforeSave = true;
    }
};

} // namespace

TEST_F(StuntRaceFrames, StuntLevelScoresTricksOnScreen)
{
    startBasin(basin::stuntBay());
    if (HasFatalFailure())
        return;
    const double water = FB_World::getClipLevel();
    // Deep first, then straight up and out with the cursor above.
    for (int i = 0; i < 64 && dolphin->getY() < water + 300; ++i) {
        ZInput::setKeyState(Z_KEY_S, true);
        aim(0, 200, false);
        frame();
    }
    releaseAll();
    bool airborne = false;
    for (int i = 0; i < 64 * 4 && !airborne; ++i) {
        ZInput::setKeyState(Z_KEY_W, true);
        ZInput::setKeyState(Z_KEY_D, true);
        aim(60, -250, false);
        frame();
        airborne = dolphin->isInAir();
    }
    ASSERT_TRUE(airborne);
    releaseAll();
    // In the air: laser clicks while the cursor circles the dolphin for a flip.
    double turn = 70;
    int frames = 0;
    for (; frames < 64 * 6 && dolphin->isInAir(); ++frames) {
        turn += 9;
        const double dx = 200 * std::cos(turn * M_PI / 180), dy = -200 * std::sin(turn * M_PI / 180);
        aim(dx, dy, frames % 8 < 2);
        frame();
        if (frames == 30)
            save("stunt_air");
    }
    // Nose down into the water.
    for (int i = 0; i < 64 * 4 && dolphin->isInAir(); ++i) {
        aim(0, 250, false);
        frame();
    }
    EXPECT_FALSE(dolphin->isInAir());
    for (int i = 0; i < 4; ++i) {
        aim(0, 250, false);
        frame();
    }
    std::printf("stunt: %d lines, first \"%s\", score %d, best trick %d\n", FB_StuntScore::getLineCount(),
                FB_StuntScore::getLine(0), game->getScore(), FB_StuntScore::getBestTrick());
    EXPECT_GE(FB_StuntScore::getLineCount(), 1);
    EXPECT_NE(std::string::npos, std::string(FB_StuntScore::getLine(0)).find("Laser Fire"));
    EXPECT_GT(game->getScore(), 0);
    EXPECT_EQ(game->getScore(), FB_StuntScore::getBestTrick());
    save("stunt_tricks");
}

TEST_F(StuntRaceFrames, RaceLevelCountsHoops)
{
    startBasin(basin::hoopRun());
    if (HasFatalFailure())
        return;
    ASSERT_EQ(3, FB_RaceGoals::getRequiredHoops());
    const double hoops[3][2] = {{600, 800}, {1000, 700}, {1400, 800}};
    bool savedInside = false;
    for (int h = 0; h < 3; ++h) {
        for (int i = 0; i < 64 * 8 && FB_RaceGoals::getHoopsPassed() <= h; ++i) {
            const double dy = hoops[h][1] - dolphin->getY();
            ZInput::setKeyState(Z_KEY_D, true);
            ZInput::setKeyState(Z_KEY_W, dy < -10);
            ZInput::setKeyState(Z_KEY_S, dy > 10);
            aim(hoops[h][0] + 100 - dolphin->getX(), hoops[h][1] - dolphin->getY(), false);
            frame();
        }
        EXPECT_EQ(h + 1, FB_RaceGoals::getHoopsPassed()) << "hoop " << h;
        if (!savedInside) {
            savedInside = true;
            save("race_through_hoop");
        }
    }
    releaseAll();
    for (int i = 0; i < 20; ++i) {
        aim(200, 0, false);
        frame();
    }
    EXPECT_TRUE(FB_RaceGoals::allHoopsPassed());
    save("race_hoops");
}

// A first-time player's first jump in the first stunt level: the pointer put up and to the right
// of the dolphin (or above it) and left there, the dolphin pushed that way from its start until
// it leaps. Each plain push passes a hoop in the air and the trick line names it.
TEST_F(StuntRaceFrames, FirstJumpInTheFirstStuntLevelPassesAHoop)
{
    const std::vector<FB_LevelEntry>& stunts = FB_LevelManager::getList(FB_CATEGORY_STUNT);
    ASSERT_FALSE(stunts.empty());
    struct Push {
        const char* name;
        bool up, right, space;
        double pointerX, pointerY;
    };
    const Push pushes[] = {
        {"up and right keys", true, true, false, 200, -200},
        {"Space toward the pointer", false, false, true, 200, -200},
        {"up key, pointer above", true, false, false, 0, -250},
    };
    bool started = false;
    for (const Push& push : pushes) {
        SCOPED_TRACE(push.name);
        if (started)
            game->leave();
        started = true;
        start(stunts[0].path);
        if (HasFatalFailure())
            return;
        aim(push.pointerX, push.pointerY, false);
        int frames = 0;
        for (; frames < 64 * 4 && !dolphin->isInAir(); ++frames) {
            ZInput::setKeyState(Z_KEY_W, push.up);
            ZInput::setKeyState(Z_KEY_D, push.right);
            ZInput::setKeyState(Z_KEY_SPACE, push.space);
            frame();
        }
        ASSERT_TRUE(dolphin->isInAir()) << "no leap after " << frames << " frames";
        releaseAll();
        std::printf("%s: leaps at %.0f, %.0f at %.0f px/s after %.2f s\n", push.name, dolphin->getX(), dolphin->getY(),
                    std::hypot(dolphin->getVX(), dolphin->getVY()), frames / 64.0);
        double top = dolphin->getY();
        for (int i = 0; i < 64 * 4 && dolphin->isInAir(); ++i) {
            frame();
            top = std::min(top, dolphin->getY());
        }
        ASSERT_FALSE(dolphin->isInAir());
        std::string line;
        for (int32_t i = 0; i < FB_StuntScore::getLineCount(); ++i)
            line += FB_StuntScore::getLine(i);
        std::printf("  lands at %.0f, %.0f, highest %.0f; hoops %d; \"%s\"\n", dolphin->getX(), dolphin->getY(), top,
                    FB_RaceGoals::getHoopsPassed(), line.c_str());
        EXPECT_NE(std::string::npos, line.find("Hoop")) << line;
    }
}
