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
#include "engine/GLTestPictures.h"
#include "engine/window/FakeWindow.h"
#include "game/world/WorldClock.h"

namespace {

const int W = 800;
const int H = 600;

class PlayerFrames : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no X display: run under Xvfb";
        ASSERT_TRUE(gl().open(W, H)) << gl().error;
        ZMiscTools::initSystem();
        clock.reset(new WorldClock());
        clock->setFrame(1.0 / 64.0);
        ZInput::init(&window, nullptr, 0, 0, true, 0, 0, 1.0f);
        ZTextFace::setPictureMaker(makeGLPicture);
        FB_SpriteSheet::setPictureMaker(makeGLPicture);
        FB_Paths::init();
        FB_SpriteBank::setTileSetHooks(FB_Themes::init, FB_Themes::shutdown);
        FB_SpriteBank::load();
        FB_Fonts::init();
        setPrimitiveGraphic(new ZGraphicGL);
        FB_World::init();
        FB_EntityGrid::init();
        FB_ParticleSystem::init();
        FB_EscapeKey::init();
        FB_Cheats::init();
        FB_Mouse::init();
        game = new FB_GameEngine(nullptr, nullptr, nullptr, nullptr);
        FB_ProgramStates::setScreens(game, nullptr, nullptr, nullptr);
        FB_LevelManager::init();
        const std::string path = FB_Paths::getLevelsFolder() + "01 First Dive.lvl";
        ASSERT_TRUE(FB_LevelManager::loadAndStartLevel(path)) << path;
        game->enter();
        dolphin = FB_EntityDolphin::getPlayerDolphin();
        ASSERT_NE(nullptr, dolphin);
    }
    void TearDown() override
    {
        if (!game)
            return;
        releaseAll();
        game->leave();
        FB_ProgramStates::clear();
        delete game;
        FB_LevelManager::shutdown();
        FB_Cheats::shutdown();
        FB_EscapeKey::shutdown();
        FB_ParticleSystem::shutdown();
        FB_EntityGrid::shutdown();
        FB_World::shutdown();
        ZGraphic* primitive = getPrimitiveGraphic();
        setPrimitiveGraphic(nullptr);
        delete primitive;
        FB_Fonts::shutdown();
        FB_SpriteBank::unload();
        FB_SpriteBank::setTileSetHooks(nullptr, nullptr);
        FB_SpriteSheet::setPictureMaker(nullptr);
        ZTextFace::setPictureMaker(nullptr);
        clock.reset();
    }
    static GLTestContext& gl() { return sharedGLContext(); }
    static void releaseAll()
    {
        for (int key = 0; key < 256; ++key)
            ZInput::setKeyState(key, false);
        ZInput::setButtonState(1, false);
    }
    // The cursor `dx`, `dy` screen pixels from the dolphin on screen.
    void aim(double dx, double dy, bool fire)
    {
        const double sx = dolphin->getX() - FB_Camera::getX() + dx;
        const double sy = dolphin->getY() - FB_Camera::getY() + dy;
        ZInput::setMousePosition(static_cast<int64_t>(sx), static_cast<int64_t>(sy));
        ZInput::setButtonState(1, fire);
    }
    void frame()
    {
        clock->frame();
        FB_Mouse::poll();
        game->update();
    }
    // Draws the frame and saves it as player_<name>.png; answers the pixel at (probeX, probeY).
    uint32_t save(const std::string& name, int probeX = 0, int probeY = 0)
    {
        gl().clear(0, 0, 0);
        game->draw();
        uint32_t* pixels = gl().frame();
        const uint32_t probe = pixels[probeY * W + probeX];
        const std::string out = buildFolder() + "/player_" + name + ".png";
        EXPECT_TRUE(savePng(out, pixels, W, H)) << out;
        std::printf("saved %s\n", out.c_str());
        return probe;
    }

    std::unique_ptr<WorldClock> clock;
    FakeWindow window;
    FB_GameEngine* game = nullptr;
    FB_EntityDolphin* dolphin = nullptr;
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
