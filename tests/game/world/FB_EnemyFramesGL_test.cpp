// One of every enemy around the player's dolphin on a real Mesa context at 1/32 s a frame:
// the enemies are drawn, they fire (turret, auto gun, drone, bird, evil dolphin, missile fish),
// the eel zaps, and then every enemy is destroyed. Each scene is saved in the build folder
// (enemies_*.png) for a look; the checks here only make sure each scene happened.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "FB_Camera.h"
#include "FB_Entity.h"
#include "FB_EntityFactory.h"
#include "FB_EntityMaker.h"
#include "FB_EntityGrid.h"
#include "FB_Modules.h"
#include "FB_ParticleSystem.h"
#include "FB_PlayerRemovals.h"
#include "ZImage.h"
#include "ZMiscTools.h"
#include "engine/GLTestPictures.h"
#include "game/world/WorldClock.h"

namespace {

// The enemies still in play: an enemy that leaves (rammed to pieces, destroyed) is dropped
// before the grid deletes it.
std::vector<FB_Entity*> g_enemies;
void forget(FB_Entity* e)
{
    FB_PlayerRemovals::entityLeft(e);
    for (size_t i = 0; i < g_enemies.size(); ++i)
        if (g_enemies[i] == e) {
            g_enemies.erase(g_enemies.begin() + static_cast<long>(i));
            return;
        }
}

const int W = 800;
const int H = 600;
const double CAM_X = 1000, CAM_Y = 1000;

struct Placed {
    int32_t type;
    double x, y, angle;
    int32_t var1, var2;
};

// Screen positions (plus the camera): the hunters face the player in the middle; the bird
// flies along the top; the shark passes at once.
const Placed ENEMIES[] = {
    {3, 150, 150, 0, 0, 0},    {6, 400, 520, 90, 0, 0},  {8, 650, 150, 0, 0, 0},   {9, 720, 520, 135, 0, 0},
    {10, 100, 60, 0, 400, 0},  {12, 560, 300, 180, 0, 0}, {13, 150, 450, 0, 0, 0}, {14, 650, 420, 180, 0, 0},
    {16, 400, 100, 0, 0, 1},   {17, 80, 300, 0, 30, 2},
};

class EnemyFrames : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no X display: run under Xvfb";
        ASSERT_TRUE(gl().open(W, H)) << gl().error;
        ZMiscTools::initSystem();
        clock.reset(new WorldClock());
        clock->setFrame(1.0 / 32.0);
        std::srand(77);
        primitive.reset(new ZGraphicGL);
        FB_Modules::Setup setup;
        setup.modules = FB_Modules::FOLDERS | FB_Modules::WINDOW | FB_Modules::SPRITE_BANK | FB_Modules::WORLD |
                        FB_Modules::ENTITY_GRID | FB_Modules::PARTICLES | FB_Modules::CHEATS;
        setup.primitive = primitive.get();
        setup.makePicture = makeGLPicture;
        ASSERT_TRUE(FB_Modules::start(setup));
        // The enemies fire through the factory, as in the game.
        FB_EntityMaker::install(FB_EntityFactory::create);
        FB_Camera::setPosition(CAM_X, CAM_Y);
        g_enemies.clear();
        player = FB_EntityFactory::create(0, static_cast<int32_t>(CAM_X + 400), static_cast<int32_t>(CAM_Y + 300), 0,
                                          0, 0, 0, 0, 0, 0);
        ASSERT_NE(nullptr, player);
        ASSERT_TRUE(FB_EntityGrid::add(player));
        // After the dolphin, which connects the player's own listener; this one calls it too.
        FB_Entity::setRemovalListener(forget);
        for (const Placed& p : ENEMIES) {
            FB_Entity* e = FB_EntityFactory::create(p.type, static_cast<int32_t>(CAM_X + p.x),
                                                    static_cast<int32_t>(CAM_Y + p.y), p.var1, p.var2, 0, 0, 0,
                                                    p.angle, 0);
            ASSERT_NE(nullptr, e) << p.type;
            ASSERT_TRUE(FB_EntityGrid::add(e));
            g_enemies.push_back(e);
        }
    }
    void TearDown() override
    {
        FB_Entity::setRemovalListener(nullptr);
        FB_EntityMaker::install(nullptr);
        g_enemies.clear();
        FB_Modules::stop();
        primitive.reset();
        clock.reset();
    }
    static GLTestContext& gl() { return sharedGLContext(); }
    void frame()
    {
        clock->frame();
        FB_Camera::setPosition(CAM_X, CAM_Y);
        FB_EntityGrid::step(CAM_X, CAM_Y);
        FB_ParticleSystem::update();
    }
    // Draws the scene on a sea-blue ground and saves it as enemies_<name>.png; answers how many
    // of the probe points differ from the ground.
    int save(const std::string& name, const std::vector<std::pair<int, int>>& probes)
    {
        gl().clear(0.1f, 0.3f, 0.5f);
        uint32_t* empty = gl().frame();
        const uint32_t ground = empty[0];
        delete[] empty;
        FB_EntityGrid::drawBack(CAM_X, CAM_Y);
        FB_ParticleSystem::draw();
        FB_EntityGrid::drawFront(CAM_X, CAM_Y);
        uint32_t* pixels = gl().frame();
        int differing = 0;
        for (const auto& p : probes)
            if (p.first >= 0 && p.first < W && p.second >= 0 && p.second < H && pixels[p.second * W + p.first] != ground)
                ++differing;
        const std::string out = buildFolder() + "/enemies_" + name + ".png";
        EXPECT_TRUE(savePng(out, pixels, W, H)) << out;
        std::printf("saved %s\n", out.c_str());
        return differing;
    }
    std::vector<std::pair<int, int>> onScreen() const
    {
        std::vector<std::pair<int, int>> out;
        for (const FB_Entity* e : g_enemies)
            out.emplace_back(static_cast<int>(e->getX() - CAM_X), static_cast<int>(e->getY() - CAM_Y));
        return out;
    }

    std::unique_ptr<WorldClock> clock;
    std::unique_ptr<ZGraphic> primitive;
    FB_Entity* player = nullptr;
};

} // namespace

TEST_F(EnemyFrames, EveryEnemyVisibleFiringAndDying)
{
    frame();
    // The shark waits outside the view; every other enemy shows at its centre.
    EXPECT_GE(save("placed", onScreen()), 9);
    const int32_t before = FB_EntityGrid::countAll();
    for (int i = 0; i < 40; ++i)
        frame();
    // Shots, bombs and missiles are in the air.
    EXPECT_GT(FB_EntityGrid::countAll(), before);
    save("firing", onScreen());
    for (int i = 0; i < 20; ++i)
        frame();
    save("firing_later", onScreen());

    // Every enemy destroyed: the explosions show, then the enemies are gone.
    const double healthBefore = player->getHealth();
    const std::vector<FB_Entity*> living = g_enemies;
    for (FB_Entity* e : living)
        if (!e->isDead())
            e->takeDamage(player, e->getHealth() + 5);
    frame();
    frame();
    EXPECT_GT(FB_ParticleSystem::countActive(), 0);
    save("dying", onScreen());
    for (int i = 0; i < 10; ++i)
        frame();
    save("gone", onScreen());
    EXPECT_LE(player->getHealth(), healthBefore);
    int32_t alive = 0;
    for (int32_t c = 0; c < FB_EntityGrid::getColumns(); ++c)
        for (int32_t r = 0; r < FB_EntityGrid::getRows(); ++r)
            for (int32_t i = 0; i < FB_EntityGrid::countInCell(c, r); ++i)
                alive += FB_EntityGrid::getInCell(c, r, i)->isCountedEnemy() ? 1 : 0;
    EXPECT_EQ(0, alive);
}
