// The map drawn on a real Mesa context with the baked tile sets: a default-size level with a
// sample of every tile sheet (water backdrop cut at the water line, sky, islands, rock and
// coral) in each of the five themes, saved as world_theme_<n>.png in the build folder for a
// look. The frames must differ from theme to theme, and nothing of the water backdrop may
// show above the water line.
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
#include "FB_TileBatch.h"
#include "FB_TileLayer.h"
#include "FB_World.h"
#include "ZBatchGL.h"
#include "ZImage.h"
#include "ZMiscTools.h"
#include "engine/GLTestPictures.h"

namespace {

const int W = 800;
const int H = 600;
// The camera: the water line (1500) crosses the screen at row 300.
const double CAM_X = 2000, CAM_Y = 1200;

void fill(FB_TileLayer* layer, int32_t c0, int32_t r0, int32_t c1, int32_t r1, int16_t code)
{
    for (int32_t r = r0; r <= r1; ++r)
        for (int32_t c = c0; c <= c1; ++c)
            layer->setTile(c, r, code);
}

// Sky and deep water behind, a far island, the water surface, a sand island, rock and coral.
void paintScene()
{
    fill(FB_World::getBackWaterLayer(), 0, 0, 13, 10, 2);
    FB_TileLayer* sky = FB_World::getBackAirLayer();
    for (int32_t r = 0; r < 24; ++r)
        for (int32_t c = 0; c < 14; ++c)
            sky->setTile(c, r, static_cast<int16_t>(r < 20 ? 209 + (c + r) % 4 : 67 + 2 * ((c + r) % 7)));
    FB_TileLayer* mid = FB_World::getMidAirLayer();
    for (int32_t c = 16; c < 30; ++c)
        mid->setTile(c, 22, static_cast<int16_t>(217 + (c - 16)));
    FB_TileLayer* front = FB_World::getFront1Layer();
    fill(front, 31, 23, 44, 23, 1);                   // the animated surface
    for (int32_t c = 33; c < 38; ++c)
        front->setTile(c, 22, static_cast<int16_t>(11 + 8 * ((c - 33) % 6)));   // sand slopes
    fill(front, 33, 23, 37, 24, 3);                   // sand island
    fill(front, 38, 27, 44, 29, 81);                  // rock bed
    for (int32_t c = 31; c < 38; ++c)
        front->setTile(c, 28, static_cast<int16_t>(145 + (c % 8)));
    FB_TileLayer* coral = FB_World::getFront2Layer();
    for (int32_t c = 38; c < 45; ++c)
        coral->setTile(c, 26, static_cast<int16_t>(245 + (c - 38)));
    for (int32_t c = 31; c < 38; ++c)
        coral->setTile(c, 27, static_cast<int16_t>(277 + (c - 31) * 3));
}

void drawMap()
{
    FB_World::drawBackLayers(CAM_X, CAM_Y);
    FB_World::drawMidLayers(CAM_X, CAM_Y);
    FB_World::drawFrontLayers1And2(CAM_X, CAM_Y);
    FB_World::drawFrontLayers3And4(CAM_X, CAM_Y);
}

ZBatch* makeGLBatch() { return new ZBatchGL; }
ZBatch* makeNoBatch() { return nullptr; }

// Every cell of every layer from a layer's own range of codes (plain, mirrored and turned,
// opaque and blended, several sheets in one layer), the water line across the screen.
void paintEveryCell()
{
    const int16_t first[FB_LAYER_COUNT] = {1, 209, 217, 67, 3, 81, 145, 237};
    const int16_t span[FB_LAYER_COUNT] = {2, 8, 14, 14, 64, 64, 64, 64};
    for (int32_t i = 0; i < FB_LAYER_COUNT; ++i) {
        FB_TileLayer* layer = FB_World::getLayer(i);
        for (int32_t r = 0; r < layer->getRows(); ++r)
            for (int32_t c = 0; c < layer->getColumns(); ++c)
                layer->setTile(c, r, static_cast<int16_t>(first[i] + (c * 7 + r * 13) % span[i]));
    }
}

int differingPixels(const uint32_t* a, const uint32_t* b)
{
    int n = 0;
    for (int i = 0; i < W * H; ++i)
        n += !near(a[i], b[i], 2);
    return n;
}

} // namespace

// Layers collected into one batch per sheet and blending show what cell-by-cell draws show,
// with the sparse scene and with every cell full, also after the window freed the batch's
// arrays with its context.
TEST(WorldFramesGL, BatchedLayersMatchCellByCell)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display: run under Xvfb";
    const std::string data = buildFolder() + "/data/full/graphics";
    ASSERT_TRUE(isFolder(data)) << "no baked data in " << data;

    GLTestContext& gl = sharedGLContext();
    ASSERT_TRUE(gl.open(W, H)) << gl.error;
    ZMiscTools::initSystem();
    FB_Modules::Setup setup;
    setup.modules = FB_Modules::FOLDERS | FB_Modules::SPRITE_BANK | FB_Modules::WORLD;
    setup.makePicture = makeGLPicture;
    ASSERT_TRUE(FB_Modules::start(setup));
    FB_Themes::selectTheme(1);

    for (int scene = 0; scene < 2; ++scene) {
        if (scene == 0)
            paintScene();
        else
            paintEveryCell();
        FB_TileBatch::setBatchMaker(makeNoBatch);
        gl.clear(0, 0, 0);
        drawMap();
        uint32_t* direct = gl.frame();

        FB_TileBatch::setBatchMaker(makeGLBatch);
        ASSERT_TRUE(FB_TileBatch::isAvailable());
        gl.clear(0, 0, 0);
        drawMap();
        uint32_t* batched = gl.frame();
        EXPECT_EQ(0, differingPixels(direct, batched)) << "scene " << scene;

        ZBatchGL::freeAll();
        gl.clear(0, 0, 0);
        drawMap();
        uint32_t* again = gl.frame();
        EXPECT_EQ(0, differingPixels(direct, again)) << "scene " << scene << " after the arrays were freed";
        delete[] direct;
        delete[] batched;
        delete[] again;
    }
    FB_TileBatch::setBatchMaker(nullptr);
    FB_Modules::stop();
}

TEST(WorldFramesGL, EachThemeDrawsTheMapAndIsSaved)
{
    if (!std::getenv("DISPLAY"))
        GTEST_SKIP() << "no X display: run under Xvfb";
    const std::string data = buildFolder() + "/data/full/graphics";
    ASSERT_TRUE(isFolder(data)) << "no baked data in " << data;

    GLTestContext& gl = sharedGLContext();
    ASSERT_TRUE(gl.open(W, H)) << gl.error;
    ZMiscTools::initSystem();
    FB_Modules::Setup setup;
    setup.modules = FB_Modules::FOLDERS | FB_Modules::SPRITE_BANK | FB_Modules::WORLD;
    setup.makePicture = makeGLPicture;
    ASSERT_TRUE(FB_Modules::start(setup));
    paintScene();

    uint32_t* frames[5] = {};
    for (int32_t theme = 0; theme < 5; ++theme) {
        FB_Themes::selectTheme(theme);
        gl.clear(0, 0, 0);
        drawMap();
        frames[theme] = gl.frame();
        // The water backdrop is cut at screen row 300; above it only the sky layer draws,
        // which covers the top of the screen.
        const uint32_t above = frames[theme][(300 - 2) * W + 10];
        EXPECT_NE(0xFF000000u, above) << theme;
    }
    for (int32_t a = 0; a < 5; ++a) {
        for (int32_t b = a + 1; b < 5; ++b) {
            int differing = 0;
            for (int i = 0; i < W * H; ++i)
                differing += frames[a][i] != frames[b][i];
            EXPECT_GT(differing, W * H / 20) << "themes " << a << " and " << b;
        }
    }
    // Without the sky, nothing covers the top: the backdrop must not show above the line.
    fill(FB_World::getBackAirLayer(), 0, 0, 13, 77, 0);
    gl.clear(0, 0, 0);
    FB_World::drawBackLayers(CAM_X, CAM_Y);
    uint32_t* cut = gl.frame();
    EXPECT_EQ(0xFF000000u, cut[299 * W + 400]);
    EXPECT_NE(0xFF000000u, cut[300 * W + 400]);
    delete[] cut;

    for (int32_t theme = 0; theme < 5; ++theme) {
        const std::string path = buildFolder() + "/world_theme_" + std::to_string(theme) + ".png";
        EXPECT_TRUE(savePng(path, frames[theme], W, H));   // the image takes the pixels
        std::printf("saved %s\n", path.c_str());
    }
    FB_Modules::stop();
}
