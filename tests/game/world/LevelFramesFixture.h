// The set-up the GL frame tests of a whole level share: a real Mesa context, the modules a level
// needs started through the program's start-up, the game engine, a level loaded and entered,
// keys and mouse injected at 1/64 s a frame, and each scene saved as a PNG in the build folder.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "TestFolder.h"
#include "game/world/BasinLevels.h"
#include "FB_AIDolphinManual.h"
#include "FB_CameraTarget.h"
#include "FB_EntityDolphin.h"
#include "FB_GameEngine.h"
#include "FB_LevelManager.h"
#include "FB_Modules.h"
#include "FB_Mouse.h"
#include "FB_ProgramStates.h"
#include "FB_TorpedoLocks.h"
#include "ZImage.h"
#include "ZInput.h"
#include "ZMiscTools.h"
#include "ZTextFace.h"
#include "engine/GLTestPictures.h"
#include "engine/window/FakeWindow.h"
#include "game/world/WorldClock.h"

const int W = 800;
const int H = 600;

class LevelFrames : public ::testing::Test {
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
        primitive.reset(new ZGraphicGL);
        FB_Modules::Setup setup;
        setup.modules = FB_Modules::FOLDERS | FB_Modules::WINDOW | FB_Modules::SPRITE_BANK | FB_Modules::WORLD |
                        FB_Modules::ENTITY_GRID | FB_Modules::PARTICLES | FB_Modules::FONTS | FB_Modules::MOUSE |
                        FB_Modules::ESCAPE_KEY | FB_Modules::LEVELS | FB_Modules::CHEATS;
        setup.primitive = primitive.get();
        setup.makePicture = makeGLPicture;
        ASSERT_TRUE(FB_Modules::start(setup));
        game = new FB_GameEngine(nullptr, nullptr, nullptr, nullptr);
        FB_ProgramStates::setScreens(game, nullptr, nullptr, nullptr);
    }
    void start(const std::string& path)
    {
        ASSERT_TRUE(FB_LevelManager::loadAndStartLevel(path)) << path;
        game->enter();
        dolphin = FB_EntityDolphin::getPlayerDolphin();
        ASSERT_NE(nullptr, dolphin);
    }
    // One of the small basin levels, written into this test's folder and started.
    void startBasin(const basin::Level& level)
    {
        ASSERT_TRUE(levelFolder.valid());
        const std::string path = levelFolder / "basin.lvl";
        ASSERT_TRUE(basin::write(level, path)) << path;
        start(path);
    }
    void TearDown() override
    {
        if (game) {
            releaseAll();
            game->leave();
            FB_ProgramStates::clear();
            delete game;
        }
        FB_Modules::stop();
        primitive.reset();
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
    // Draws the frame and saves it as <savePrefix><name>.png; answers the pixel at (probeX, probeY).
    uint32_t save(const std::string& name, int probeX = 0, int probeY = 0)
    {
        if (drawBeforeSave)
            game->draw();
        gl().clear(0, 0, 0);
        game->draw();
        uint32_t* pixels = gl().frame();
        const uint32_t probe = pixels[probeY * W + probeX];
        const std::string out = buildFolder() + "/" + savePrefix + name + ".png";
        EXPECT_TRUE(savePng(out, pixels, W, H)) << out;
        std::printf("saved %s\n", out.c_str());
        return probe;
    }

    // Set by each test file: its pictures' name prefix, and whether a frame is drawn once
    // before the saved one.
    std::string savePrefix;
    bool drawBeforeSave = false;
    std::unique_ptr<WorldClock> clock;
    std::unique_ptr<ZGraphic> primitive;
    TestFolder levelFolder;
    FakeWindow window;
    FB_GameEngine* game = nullptr;
    FB_EntityDolphin* dolphin = nullptr;
};
