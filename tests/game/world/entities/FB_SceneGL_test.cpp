// A test scene on a real Mesa context with the baked pictures: a map with its water line, a
// few entities in the grid (a dolphin the camera follows, a shark, a turtle and a shot) and
// the particles of a splash and an explosion, run for some frames and drawn in the game's
// order; saved as world_scene.png in the build folder for a look. The entities and the
// particles must show in the frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "FB_GameScreen.h"
#include "FB_Modules.h"
#include "FB_SpriteBank.h"
#include "FB_SpriteSheet.h"
#include "FB_Themes.h"
#include "FB_TileLayer.h"
#include "ZImage.h"
#include "engine/GLTestPictures.h"
#include "game/world/WorldFixture.h"

namespace {

const int W = 800;
const int H = 600;

// An entity drawn with frame 0 of a sprite bank sheet, its size taken from the frame.
class Actor : public TestEntity {
public:
    Actor(int32_t sheetIndex, EntityArgs s) : TestEntity(sized(sheetIndex, s))
    {
        FB_Sprite* sprite = new FB_Sprite();
        sprite->addFrame(FB_SpriteBank::get(sheetIndex), 0);
        setSprite(sprite);
    }

private:
    static EntityArgs sized(int32_t sheetIndex, EntityArgs s)
    {
        FB_SpriteSheet* sheet = FB_SpriteBank::get(sheetIndex);
        s.width = sheet ? sheet->getFrameWidth(0) : 64;
        s.height = sheet ? sheet->getFrameHeight(0) : 64;
        s.circle = s.height / 2.0;
        return s;
    }
};

// Water from row 24 down (the surface cells in row 23), a rock shelf, front tiles to match.
void paintMap()
{
    FB_ByteGrid* substance = FB_World::getSubstanceGrid();
    substance->fill(FB_SUBSTANCE_AIR);
    for (int32_t c = 0; c < substance->columns; ++c) {
        substance->set(c, 23, FB_SUBSTANCE_TRANSITION);
        for (int32_t r = 24; r < substance->rows; ++r)
            substance->set(c, r, FB_SUBSTANCE_WATER);
    }
    FB_TileLayer* sky = FB_World::getBackAirLayer();
    for (int32_t r = 0; r < 24; ++r)
        for (int32_t c = 0; c < 14; ++c)
            sky->setTile(c, r, static_cast<int16_t>(209 + (c + r) % 4));
    FB_TileLayer* back = FB_World::getBackWaterLayer();
    for (int32_t r = 0; r < 11; ++r)
        for (int32_t c = 0; c < 14; ++c)
            back->setTile(c, r, 2);
    FB_World::setClipLevel(23 * 64 + 32);
    FB_TileLayer* front = FB_World::getFront1Layer();
    for (int32_t c = 20; c < 50; ++c)
        front->setTile(c, 23, 1);
    for (int32_t c = 26; c < 34; ++c) {
        front->setTile(c, 28, 81);
        FB_World::getCollisionGrid()->set(c, 28, 1);
    }
}

// The baked sprite bank on GL pictures under the world fixture's modules; the particle kinds
// take their sheets from the bank, which starts before them.
class SceneGL : public WorldFixture {
protected:
    SceneGL()
    {
        modules.modules |= FB_Modules::FOLDERS | FB_Modules::SPRITE_BANK;
        modules.makePicture = makeGLPicture;
    }
    void beforeStart() override
    {
        if (!std::getenv("DISPLAY"))
            GTEST_SKIP() << "no X display: run under Xvfb";
        const std::string data = buildFolder() + "/data/full/graphics";
        ASSERT_TRUE(isFolder(data)) << "no baked data in " << data;
        ASSERT_TRUE(sharedGLContext().open(W, H)) << sharedGLContext().error;
        ZMiscTools::initSystem();
    }
};

TEST_F(SceneGL, EntitiesAndParticlesOverTheMapAreSaved)
{
    GLTestContext& gl = sharedGLContext();
    FB_Themes::selectTheme(0);
    paintMap();

    EntityArgs s;
    s.x = 1900;
    s.y = 1480; // in the air above the surface, falling in
    s.vx = 150;
    s.vy = 300;
    s.angle = 330;
    s.gravity = true;
    s.drag = true;
    s.dragAlong = 0.15;
    s.dragAcross = 0.4;
    s.tiles = true;
    Actor* dolphin = new Actor(FB_SHEET_FINBOLT1, s);
    s = EntityArgs();
    s.x = 2150;
    s.y = 1700;
    s.angle = 200; // facing left, mirrored
    s.enemy = true;
    Actor* shark = new Actor(FB_SHEET_SHARK, s);
    s.x = 1750;
    s.y = 1780;
    s.angle = 20;
    Actor* turtle = new Actor(FB_SHEET_TURTLE, s);
    s = EntityArgs();
    s.x = 1800;
    s.y = 1620;
    s.vx = 400;
    s.dynamic = false;
    s.projectile = true;
    s.solid = false;
    Actor* shot = new Actor(FB_SHEET_LASER, s);
    for (Actor* a : {dolphin, shark, turtle, shot})
        ASSERT_TRUE(FB_EntityGrid::add(a));
    FB_Camera::setTarget(dolphin);

    for (int frame = 0; frame < 20; ++frame) {
        clock.frame();
        FB_Camera::updateWithCursor(400, 300);
        FB_World::updateTileAnimations();
        FB_EntityGrid::step(FB_Camera::getX(), FB_Camera::getY());
        FB_ParticleSystem::update();
    }
    EXPECT_TRUE(dolphin->isInWater()) << "the dolphin dived in";
    FB_ParticleSystem::bigExplosion(shark->getX() + 60, shark->getY() - 40, 0, 0, 0, 360);
    clock.frame();
    FB_ParticleSystem::update();
    ASSERT_GT(FB_ParticleSystem::countActive(), 20);

    const double cx = FB_Camera::getX(), cy = FB_Camera::getY();
    auto drawScene = [&](bool entities, bool particles) {
        gl.clear(0, 0, 0);
        FB_World::drawBackLayers(cx, cy);
        FB_World::drawMidLayers(cx, cy);
        FB_World::drawFrontLayers1And2(cx, cy);
        if (entities)
            FB_EntityGrid::drawBack(cx, cy);
        if (particles)
            FB_ParticleSystem::draw();
        FB_World::drawFrontLayers3And4(cx, cy);
        if (entities)
            FB_EntityGrid::drawFront(cx, cy);
        return gl.frame();
    };
    uint32_t* full = drawScene(true, true);
    uint32_t* bare = drawScene(false, false);
    uint32_t* noParticles = drawScene(true, false);
    auto differing = [&](const uint32_t* a, const uint32_t* b) {
        int n = 0;
        for (int i = 0; i < W * H; ++i)
            n += a[i] != b[i];
        return n;
    };
    EXPECT_GT(differing(noParticles, bare), 5000) << "the entities show";
    EXPECT_GT(differing(full, noParticles), 500) << "the particles show";
    // The shark's centre is covered by its picture.
    const int sx = static_cast<int>(shark->getX() - cx), sy = static_cast<int>(shark->getY() - cy);
    ASSERT_TRUE(sx > 0 && sx < W && sy > 0 && sy < H);
    EXPECT_NE(bare[sy * W + sx], noParticles[sy * W + sx]);

    const std::string path = buildFolder() + "/world_scene.png";
    EXPECT_TRUE(savePng(path, full, W, H));
    std::printf("saved %s\n", path.c_str());
    delete[] bare;
    delete[] noParticles;
    FB_EntityGrid::clear();
}

} // namespace
