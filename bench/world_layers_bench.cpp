// Tile drawing cost on Mesa (llvmpipe, SDL's offscreen driver): the eight layers of a full
// screen (14 x 11 cells each, 1,232 tiles: opaque and blended, plain, rotated and mirrored,
// animated water) drawn through the map and the engine, against the same number
// of 64 x 64 quads at the same places drawn from one vertex array in one call. Prints
// milliseconds per frame, the ratio, and the allocations of one frame of tile drawing.
#include <benchmark/benchmark.h>

#include "BenchModules.h"
#include "BenchRatio.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "AllocationCounter.h"
#include "FB_Modules.h"
#include "FB_SpriteBank.h"
#include "FB_SpriteSheet.h"
#include "FB_TileLayer.h"
#include "FB_World.h"
#include "ZBatchGL.h"
#include "ZMiscTools.h"
#include "engine/GLTestContext.h"

namespace {

const int kWidth = 800, kHeight = 600;
// The water line lies above the screen, so the two cut layers draw whole rows too.
const double kCamX = 3000, kCamY = 1600;
const int kTiles = FB_LAYER_COUNT * 14 * 11;

ZGraphic* makeGLPicture() { return new ZGraphicGL; }
ZBatch* makeGLBatch() { return new ZBatchGL; }

GLTestContext& context()
{
    static GLTestContext ctx;
    static bool opened = [] {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("FINBOLT_BASE", FINBOLT_BUILD_DIR, 1);
        if (!ctx.open(kWidth, kHeight))
            std::fprintf(stderr, "no GL context: %s\n", ctx.error.c_str());
        ZMiscTools::initSystem();
        FB_Modules::Setup setup;
        setup.modules = FB_Modules::FOLDERS | FB_Modules::SPRITE_BANK | FB_Modules::WORLD;
        setup.makePicture = makeGLPicture;
        setup.makeBatch = makeGLBatch;
        if (!startBenchModules(setup))
            return false;
        // Every cell of every layer holds a tile, each layer from the codes a level gives it:
        // deep water behind, sky, far islands, then sand, rock and coral in front, every
        // orientation and both blends mixed within a layer.
        const int16_t first[FB_LAYER_COUNT] = {1, 209, 217, 67, 3, 81, 145, 237};
        const int16_t span[FB_LAYER_COUNT] = {2, 8, 14, 14, 64, 64, 64, 64};
        for (int32_t i = 0; i < FB_LAYER_COUNT; ++i) {
            FB_TileLayer* layer = FB_World::getLayer(i);
            for (int32_t r = 0; r < layer->getRows(); ++r)
                for (int32_t c = 0; c < layer->getColumns(); ++c)
                    layer->setTile(c, r, static_cast<int16_t>(first[i] + (c * 7 + r * 13) % span[i]));
        }
        return true;
    }();
    (void)opened;
    return ctx;
}

void drawLayers()
{
    FB_World::updateTileAnimations();
    FB_World::drawBackLayers(kCamX, kCamY);
    FB_World::drawMidLayers(kCamX, kCamY);
    FB_World::drawFrontLayers1And2(kCamX, kCamY);
    FB_World::drawFrontLayers3And4(kCamX, kCamY);
}

void BM_Layers_Map(benchmark::State& state)
{
    GLTestContext& ctx = context();
    for (auto _ : state) {
        ctx.clear(0.1f, 0.2f, 0.3f);
        drawLayers();
        glFinish();
    }
}

void BM_Layers_OneVertexArray(benchmark::State& state)
{
    GLTestContext& ctx = context();
    ZGraphicGL* rock = static_cast<ZGraphicGL*>(FB_SpriteBank::get(FB_SHEET_ROCK)->getPicture());
    const auto& slot = rock->getSlot(0);
    const float su = slot.target == GL_TEXTURE_2D ? 1.0f / slot.textureWidth : 1.0f;
    const float sv = slot.target == GL_TEXTURE_2D ? 1.0f / slot.textureHeight : 1.0f;
    std::vector<float> positions, coords;
    positions.reserve(size_t(kTiles) * 12);
    coords.reserve(size_t(kTiles) * 12);
    for (int layer = 0; layer < FB_LAYER_COUNT; ++layer) {
        for (int r = 0; r < 11; ++r) {
            for (int c = 0; c < 14; ++c) {
                const float x = float(c * 64 - 8), y = float(r * 64 - 16);
                const float l = x, rr = x + 64, t = float(kHeight) - y, b = t - 64;
                const float sx = float(((c + r + layer) % 8) * 64), sy = float(((c + layer) % 2) * 64);
                const float u1 = sx * su, u2 = (sx + 64) * su, v1 = sy * sv, v2 = (sy + 64) * sv;
                const float pos[12] = {l, t, rr, t, l, b, rr, t, rr, b, l, b};
                const float tex[12] = {u1, v1, u2, v1, u1, v2, u2, v1, u2, v2, u1, v2};
                positions.insert(positions.end(), pos, pos + 12);
                coords.insert(coords.end(), tex, tex + 12);
            }
        }
    }
    for (auto _ : state) {
        ctx.clear(0.1f, 0.2f, 0.3f);
        glEnable(slot.target);
        glBindTexture(slot.target, slot.textureId);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(1, 1, 1, 1);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glVertexPointer(2, GL_FLOAT, 0, positions.data());
        glTexCoordPointer(2, GL_FLOAT, 0, coords.data());
        glDrawArrays(GL_TRIANGLES, 0, kTiles * 6);
        glFinish();
    }
    glDisable(slot.target);
    ZGLStateCache& c = ZGLStateCache::get();
    glVertexPointer(2, GL_FLOAT, 0, c.quadPositions);
    glTexCoordPointer(2, GL_FLOAT, 0, c.quadTexCoords);
    c.resetTexture();
}

BENCHMARK(BM_Layers_Map)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_Layers_OneVertexArray)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const char* a = "BM_Layers_Map/min_time:2.000";
    const char* b = "BM_Layers_OneVertexArray/min_time:2.000";
    if (reporter.times.count(a) && reporter.times.count(b) && reporter.times[b] > 0) {
        std::printf("eight layers, %d tiles: %.3f ms/frame; one vertex array: %.3f ms/frame; ratio %.3f\n", kTiles,
                    reporter.times[a], reporter.times[b], reporter.times[a] / reporter.times[b]);
        std::printf("renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    }
    startCountingAllocations();
    drawLayers();
    std::printf("allocations in one frame of tile drawing: %ld\n", stopCountingAllocations());
    FB_Modules::stop();
    context().close();
    benchmark::Shutdown();
    return 0;
}
