// The cheat notice on a real Mesa context with the baked menu font: drawn at the top centre
// while any cheat is on, gone once all are off.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "FB_Cheats.h"
#include "FB_GameScreen.h"
#include "FB_Modules.h"
#include "ZMiscTools.h"
#include "engine/GLTestContext.h"

namespace {

const int W = 800;
const int H = 600;

ZGraphic* makeGLPicture() { return new ZGraphicGL; }

// Pixels of the top band (rows 0-49) that differ from the cleared background, left and right
// of the centre.
void countInk(uint32_t* frame, int& left, int& right)
{
    left = right = 0;
    for (int y = 0; y < 50; ++y) {
        for (int x = 0; x < W; ++x) {
            if (frame[y * W + x] != 0xFF000000u)
                ++(x < W / 2 ? left : right);
        }
    }
}

} // namespace

TEST(CheatsNoticeGL, ShownWhileAnyCheatIsOn)
{
    const char* build = std::getenv("FINBOLT_TEST_BUILD");
    struct stat st;
    ASSERT_TRUE(build && stat((std::string(build) + "/data/full/graphics").c_str(), &st) == 0) << "no baked data";

    // Left open: closing unloads the driver, after which the leak checker cannot tell the
    // driver's allocations from ours.
    static GLTestContext gl;
    ASSERT_TRUE(gl.open(W, H)) << gl.error;
    ZMiscTools::initSystem();
    setScreenSize(W, H);
    FB_Modules::Setup setup;
    setup.modules = FB_Modules::FOLDERS | FB_Modules::FONTS | FB_Modules::CHEATS;
    setup.makePicture = makeGLPicture;
    ASSERT_TRUE(FB_Modules::start(setup));

    int left = 0, right = 0;
    gl.clear(0, 0, 0);
    FB_Cheats::drawNotice();
    uint32_t* off = gl.frame();
    countInk(off, left, right);
    delete[] off;
    EXPECT_EQ(0, left + right);

    FB_Cheats::setOn(FB_CHEAT_SHOW_TRICKS, true);
    gl.clear(0, 0, 0);
    FB_Cheats::drawNotice();
    uint32_t* on = gl.frame();
    countInk(on, left, right);
    // Text on both sides of the centre, nothing below the band.
    EXPECT_GT(left, 50);
    EXPECT_GT(right, 50);
    int below = 0;
    for (int i = 60 * W; i < W * H; ++i)
        below += on[i] != 0xFF000000u;
    EXPECT_EQ(0, below);
    delete[] on;

    FB_Cheats::setOn(FB_CHEAT_SHOW_TRICKS, false);
    gl.clear(0, 0, 0);
    FB_Cheats::drawNotice();
    uint32_t* again = gl.frame();
    countInk(again, left, right);
    delete[] again;
    EXPECT_EQ(0, left + right);

    FB_Modules::stop();
}
