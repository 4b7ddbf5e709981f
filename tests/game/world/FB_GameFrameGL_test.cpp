// The in-game state runs the baked small action level on a real Mesa context: the level loads
// through the level manager, the state updates a few frames and draws the map; the frame is
// saved as game_first_dive.png in the build folder for a look. Sky shows above the water line
// and the water backdrop below it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "FB_CameraTarget.h"
#include "FB_FrameTimer.h"
#include "FB_GameEngine.h"
#include "FB_LevelManager.h"
#include "FB_Modules.h"
#include "FB_ProgramStates.h"
#include "FB_World.h"
#include "ZImage.h"
#include "ZMiscTools.h"
#include "TestFolder.h"
#include "engine/GLTestPictures.h"
#include "game/world/BasinLevels.h"

namespace {

const int W = 800;
const int H = 600;

} // namespace

TEST(GameFrameGL, TheSmallActionLevelRunsWithItsMapDrawn)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display: run under Xvfb";
    GLTestContext& gl = sharedGLContext();
    ASSERT_TRUE(gl.open(W, H)) << gl.error;
    ZMiscTools::initSystem();
    FB_Modules::Setup setup;
    setup.modules = FB_Modules::FOLDERS | FB_Modules::FRAME_TIMER | FB_Modules::SPRITE_BANK | FB_Modules::WORLD |
                    FB_Modules::ENTITY_GRID | FB_Modules::PARTICLES | FB_Modules::ESCAPE_KEY | FB_Modules::LEVELS |
                    FB_Modules::CHEATS;
    setup.makePicture = makeGLPicture;
    ASSERT_TRUE(FB_Modules::start(setup));
    FB_GameEngine* game = new FB_GameEngine(nullptr, nullptr, nullptr, nullptr);
    FB_ProgramStates::setScreens(game, nullptr, nullptr, nullptr);
    TestFolder levelFolder;
    const std::string path = levelFolder / "first_dive.lvl";
    ASSERT_TRUE(basin::write(basin::firstDive(), path)) << path;
    ASSERT_TRUE(FB_LevelManager::loadAndStartLevel(path)) << path;
    EXPECT_EQ(FB_World::getLevelWidth(), 1600);

    game->enter();
    for (int i = 0; i < 5; ++i) {
        FB_FrameTimer::tick();
        game->update();
    }
    EXPECT_GT(game->getPlayTime(), 0);
    // The level's dolphin is the camera's target; this frame looks at the level's top-left.
    FB_Camera::setTarget(nullptr);
    FB_Camera::setPosition(0, 0);
    gl.clear(0, 0, 0);
    game->draw();
    uint32_t* frame = gl.frame();
    // The camera rests at the level's top-left: the water line (320) crosses row 320.
    EXPECT_NE(0xFF000000u, frame[100 * W + 400]);
    EXPECT_NE(0xFF000000u, frame[500 * W + 400]);
    EXPECT_NE(frame[100 * W + 400], frame[500 * W + 400]);
    const std::string out = buildFolder() + "/game_first_dive.png";
    EXPECT_TRUE(savePng(out, frame, W, H));
    std::printf("saved %s\n", out.c_str());

    game->leave();
    FB_ProgramStates::clear();
    delete game;
    FB_Modules::stop();
}
