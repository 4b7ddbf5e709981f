// Blit cost on Mesa (llvmpipe through SDL's offscreen driver): 10,000 alpha-blended 64 x 64
// blits of one sheet per frame through ZGraphic, and the same quads collected in a batch,
// against the same quads drawn from one vertex array in one call. Each frame is timed in the
// processor time of all the process's threads (llvmpipe draws on its own), the fastest of five
// repetitions kept. Prints milliseconds per frame and the ratios.
#include <benchmark/benchmark.h>

#include "BenchRatio.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "ZBatchGL.h"
#include "engine/GLTestContext.h"

namespace {

// The count of quads drawn per frame in every benchmark; the vertex-array variant sizes its arrays
// and its draw call from it (six vertices per quad).
const int kBlits = 10000;
// The viewport size. Placements keep each 64 x 64 quad inside it, and the vertex-array variant
// flips y against kHeight.
const int kWidth = 800, kHeight = 600;

// Opens the shared context once, on first use, through the static lambda. A failure is only
// printed: the context is returned either way.
GLTestContext& context()
{
    static GLTestContext ctx;
    static bool opened = [] {
        // The last argument 0 means a value the user already set for SDL_VIDEODRIVER takes
        // precedence over offscreen.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        if (!ctx.open(kWidth, kHeight))
            std::fprintf(stderr, "no GL context: %s\n", ctx.error.c_str());
        return true;
    }();
    (void)opened;
    return ctx;
}

// A 512 x 512 sheet of 64 x 64 cells with soft-edged shapes.
std::vector<uint32_t>& sheetPixels()
{
    static std::vector<uint32_t> px = [] {
        std::vector<uint32_t> p(512 * 512);
        for (int y = 0; y < 512; ++y) {
            for (int x = 0; x < 512; ++x) {
                // The offset from the centre of this pixel's 64 x 64 cell, so every cell holds the
                // same shape.
                const int cx = x % 64 - 32, cy = y % 64 - 32;
                const int d = cx * cx + cy * cy;
                // d < 900 (radius under 30) is opaque and 900 to 1023 is half alpha, which gives
                // the soft edge. Anything else is clear; a cell corner, for example, has d = 32*32
                // + 32*32 = 2048.
                const uint32_t a = d < 900 ? 255u : (d < 1024 ? 128u : 0u);
                // Alpha goes in the top byte and x/2 and y/2 in the next two, which stay within
                // 255 because x and y are below 512.
                p[size_t(y) * 512 + x] = (a << 24) | (uint32_t(x / 2) << 16) | (uint32_t(y / 2) << 8) | 200u;
            }
        }
        return p;
    }();
    return px;
}

struct Placement {
    float x, y, sx, sy;
};

const std::vector<Placement>& placements()
{
    // A linear congruential generator with a fixed seed, so every benchmark and every run draws
    // the same 10,000 quads.
    static std::vector<Placement> list = [] {
        std::vector<Placement> l(kBlits);
        uint32_t seed = 99;
        for (Placement& p : l) {
            seed = seed * 1664525u + 1013904223u;
            // The modulo 736 and modulo 536 keep x + 64 and y + 64 inside 800 x 600.
            p.x = float((seed >> 8) % (kWidth - 64));
            p.y = float((seed >> 20) % (kHeight - 64));
            // The source corner is one of the 8 x 8 cells, a multiple of 64 from 0 to 448.
            p.sx = float(((seed >> 4) % 8) * 64);
            p.sy = float(((seed >> 12) % 8) * 64);
        }
        return l;
    }();
    return list;
}

void BM_Blits_ZGraphic(benchmark::State& state)
{
    GLTestContext& ctx = context();
    ctx.setup(true);
    ZGraphicGL sheet;
    sheet.loadPictureFromPixels(sheetPixels().data(), 512, 512, true, true, false, nullptr);
    const auto& list = placements();
    // Finishes the texture upload and setup before timing starts, so they are not counted in the
    // first frame.
    glFinish();
    for (auto _ : state) {
        const double t0 = processSeconds();
        ctx.clear(0.1f, 0.2f, 0.3f);
        for (const Placement& p : list)
            sheet.blitAlphaRectF(p.sx, p.sy, p.sx + 64, p.sy + 64, p.x, p.y, false, false);
        // Waits for llvmpipe's threads to draw everything, so the frame's processor time includes
        // the rasterising and not only the submission.
        glFinish();
        state.SetIterationTime(processSeconds() - t0);
    }
}

void BM_Blits_Batch(benchmark::State& state)
{
    GLTestContext& ctx = context();
    ctx.setup(true);
    ZGraphicGL sheet;
    sheet.loadPictureFromPixels(sheetPixels().data(), 512, 512, true, true, false, nullptr);
    ZBatchGL batch;
    // The quad storage is reserved once, outside the timed loop, so each frame only pays for
    // filling and drawing it.
    batch.allocateQuads(kBlits);
    const auto& list = placements();
    glFinish();
    for (auto _ : state) {
        const double t0 = processSeconds();
        ctx.clear(0.1f, 0.2f, 0.3f);
        batch.beginBatch(&sheet);
        for (const Placement& p : list)
            batch.blitRect(p.sx, p.sy, p.sx + 64, p.sy + 64, p.x, p.y, false, false);
        batch.endBatch();
        glFinish();
        state.SetIterationTime(processSeconds() - t0);
    }
}

void BM_Blits_OneVertexArray(benchmark::State& state)
{
    GLTestContext& ctx = context();
    ctx.setup(true);
    ZGraphicGL sheet;
    sheet.loadPictureFromPixels(sheetPixels().data(), 512, 512, true, true, false, nullptr);
    // The raw texture of slot 0 is drawn directly, without going through ZGraphicGL.
    const auto& slot = sheet.getSlot(0);
    const auto& list = placements();
    std::vector<float> positions, coords;
    positions.reserve(size_t(kBlits) * 12);
    coords.reserve(size_t(kBlits) * 12);
    for (const Placement& p : list) {
        // Placements use a top-left origin. Subtracting from kHeight maps them to GL's
        // bottom-left: with p.y = 100, t = 500 and b = 436.
        const float l = p.x, r = p.x + 64, t = float(kHeight) - p.y, b = t - 64;
        // Normalised texture coordinates. With p.sx = 128, u1 = 0.25 and u2 = 0.375.
        const float u1 = p.sx / 512, u2 = (p.sx + 64) / 512, v1 = p.sy / 512, v2 = (p.sy + 64) / 512;
        // Two triangles per quad, as a batching renderer would send them.
        const float pos[12] = {l, t, r, t, l, b, r, t, r, b, l, b};
        const float tex[12] = {u1, v1, u2, v1, u1, v2, u2, v1, u2, v2, u1, v2};
        positions.insert(positions.end(), pos, pos + 12);
        coords.insert(coords.end(), tex, tex + 12);
    }
    glFinish();
    for (auto _ : state) {
        const double t0 = processSeconds();
        ctx.clear(0.1f, 0.2f, 0.3f);
        // The state is set again inside the timed loop so that this variant also pays for it each
        // frame.
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, slot.textureId);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glColor4f(1, 1, 1, 1);
        glEnableClientState(GL_VERTEX_ARRAY);
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glVertexPointer(2, GL_FLOAT, 0, positions.data());
        glTexCoordPointer(2, GL_FLOAT, 0, coords.data());
        glDrawArrays(GL_TRIANGLES, 0, kBlits * 6);
        glFinish();
        state.SetIterationTime(processSeconds() - t0);
    }
    // Points the client arrays back at the cache's quad arrays, because positions and coords are
    // freed on return. The cache's texture state is then reset, since the texture was bound here
    // without it.
    ZGLStateCache& c = ZGLStateCache::get();
    glVertexPointer(2, GL_FLOAT, 0, c.quadPositions);
    glTexCoordPointer(2, GL_FLOAT, 0, c.quadTexCoords);
    c.resetTexture();
}

BENCHMARK(BM_Blits_ZGraphic)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseManualTime();
BENCHMARK(BM_Blits_Batch)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseManualTime();
BENCHMARK(BM_Blits_OneVertexArray)->Unit(benchmark::kMillisecond)->MinTime(0.5)->UseManualTime();


}  // namespace

int main(int argc, char** argv)
{
    // withRepetitions adds the five repetitions. The last element of args is not counted in the
    // argument count.
    std::vector<char*> args = withRepetitions(argc, argv, 5);
    int count = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // These keys are the names Google Benchmark builds from MinTime and UseManualTime. If those
    // registrations change, the lookups fail and nothing is printed.
    const char* a = "BM_Blits_ZGraphic/min_time:0.500/manual_time";
    const char* b = "BM_Blits_OneVertexArray/min_time:0.500/manual_time";
    const char* batch = "BM_Blits_Batch/min_time:0.500/manual_time";
    // Prints only when both times exist and the divisor is positive. For example, 12 ms against 3
    // ms prints a ratio of 4.000.
    if (reporter.times.count(a) && reporter.times.count(b) && reporter.times[b] > 0) {
        std::printf("processor time, all threads, fastest of the repetitions\n");
        std::printf("10,000 blits: %.2f ms/frame; one vertex array: %.2f ms/frame; ratio %.3f\n", reporter.times[a],
                    reporter.times[b], reporter.times[a] / reporter.times[b]);
        if (reporter.times.count(batch))
            std::printf("10,000 quads in a batch: %.2f ms/frame; ratio %.3f\n", reporter.times[batch],
                        reporter.times[batch] / reporter.times[b]);
        // The renderer is queried while the context is still open; it is closed only afterwards.
        std::printf("renderer: %s\n", reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    }
    context().close();
    benchmark::Shutdown();
    return 0;
}
