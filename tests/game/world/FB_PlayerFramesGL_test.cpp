// The player in the baked small action level on a real Mesa context, driven by injected keys
// and mouse at 1/64 s a frame: the dolphin swims, jumps out of the water, fires each weapon,
// and the HUD shows. Each scene is saved in the build folder (player_*.png) for a look; the
// checks here only make sure each scene happened.
#include <gtest/gtest.h>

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

class PlayerFrames : public LevelFrames {
protected:
    PlayerFrames() { savePrefix = "player_"; }
    void SetUp() override
    {
        LevelFrames::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        startBasin(basin::firstDive());
    }
};

} // namespace

TEST_F(PlayerFrames, SwimJumpFireAndTheHud)
{
    // Swim right with D.
    ZInput::setKeyState(Z_KEY_D, true);
    for (int i = 0; i < 50; ++i) {
        aim(200, 0, false);
        frame();
    }
    EXPECT_GT(dolphin->getX(), 220);
    EXPECT_GT(dolphin->getVX(), 100);
    // The health bar's middle band is drawn at the top left, full and dim blue.
    const uint32_t bar = save("swim", 100, 22);
    EXPECT_NE(0xFF000000u, bar);
    releaseAll();

    // Up and out of the water, the cursor ahead and above.
    bool leftWater = false;
    for (int i = 0; i < 64 * 4 && !leftWater; ++i) {
        ZInput::setKeyState(Z_KEY_W, true);
        ZInput::setKeyState(Z_KEY_D, true);
        aim(150, -200, false);
        frame();
        leftWater = dolphin->isInAir() && dolphin->getY() < FB_World::getClipLevel() - 40;
    }
    EXPECT_TRUE(leftWater);
    releaseAll();
    for (int i = 0; i < 4; ++i) {
        aim(150, -100, false);
        frame();
    }
    save("jump");
    // Back under water before the weapons.
    for (int i = 0; i < 64 * 4 && dolphin->getY() < FB_World::getClipLevel() + 150; ++i) {
        ZInput::setKeyState(Z_KEY_S, true);
        aim(200, 60, false);
        frame();
    }
    releaseAll();
    for (int i = 0; i < 40; ++i) {
        aim(-300, 0, false);
        frame();
    }

    // Facing back across the open water for the weapons.
    // The plain laser: a click, and the shot a few frames later.
    aim(-300, 0, true);
    frame();
    for (int i = 0; i < 12; ++i) {
        aim(-300, 0, false);
        frame();
    }
    save("laser");
    // The charged laser: held to full charge (the bar blinks), then released.
    for (int i = 0; i < 140; ++i) {
        aim(-300, 0, true);
        frame();
    }
    EXPECT_GE(dolphin->getChargeFraction(), 1.0);
    save("charging");
    aim(-300, 0, false);
    frame();
    for (int i = 0; i < 8; ++i)
        frame();
    save("charged_laser");

    FB_AIDolphinManual* manual = dolphin->getManual();
    const struct {
        int weapon;
        const char* name;
        int frames;
    } weapons[] = {
        {FB_WEAPON_TORPEDO, "torpedo", 50},
        {FB_WEAPON_SWORD, "sword", 20},
        {FB_WEAPON_GUN, "gun", 30},
        {FB_WEAPON_POWER_LASER, "power_laser", 40},
    };
    for (const auto& w : weapons) {
        manual->setWeapon(w.weapon, 30);
        for (int i = 0; i < w.frames; ++i) {
            aim(-300, i % 20 - 10, true);
            frame();
        }
        EXPECT_EQ(w.weapon, manual->getWeapon()) << w.name;
        save(w.name);
        aim(-300, 0, false);
        frame();
    }
    EXPECT_FALSE(dolphin->isDead());
}

namespace {

class InvertedBoundsFrames : public LevelFrames {
protected:
    InvertedBoundsFrames() { savePrefix = "player_"; }
};

} // namespace

// A level whose camera bounds are inverted (left right of right, top below bottom) loads as
// stored and plays: the camera takes the right and bottom bounds last, so it looks at the
// level's top left corner and beyond it, where there is nothing to draw.
TEST_F(InvertedBoundsFrames, ALevelWithInvertedBoundsPlays)
{
    ASSERT_TRUE(levelFolder.valid());
    const std::string path = levelFolder / "inverted.lvl";
    ASSERT_TRUE(basin::write(basin::firstDive(), path));
    FB_World::setBoundLeft(1200);
    FB_World::setBoundRight(400);
    FB_World::setBoundTop(900);
    FB_World::setBoundBottom(300);
    ASSERT_TRUE(FB_LevelFile::write(path.c_str()));
    start(path);
    EXPECT_EQ(1200, FB_World::getBoundLeft());
    EXPECT_EQ(400, FB_World::getBoundRight());
    EXPECT_EQ(900, FB_World::getBoundTop());
    EXPECT_EQ(300, FB_World::getBoundBottom());
    ZInput::setKeyState(Z_KEY_D, true);
    for (int i = 0; i < 60; ++i) {
        frame();
        if (i % 10 == 0) {
            game->draw();
            EXPECT_EQ(400 - 800, FB_Camera::getX()) << i;
            EXPECT_EQ(300 - 600, FB_Camera::getY()) << i;
        }
    }
    ZInput::setKeyState(Z_KEY_D, false);
    save("inverted_bounds");
}
