// Drawing speed of text: 2,000 glyphs of one TrueType face per frame against the same 2,000
// rectangles blitted straight from the face's atlas page, on Mesa through SDL's offscreen
// driver; and measuring the same lines. Prints the ratio of one run and the allocations made
// while drawing and measuring (there should be none).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchRatio.h"
#include "engine/GLTestContext.h"
#include "ZTrueText.h"


namespace {

// 20 lines of 100 characters give the 2,000 glyphs that every benchmark draws or measures.
const int LINES = 20;
const int CHARS = 100;

// Everything the three benchmarks share: the GL context, the face, the text and, for each
// character, the atlas rectangle and screen place of its glyph.
struct Scene {
    GLTestContext gl;
    ZTrueText* face = nullptr;
    std::vector<std::string> lines;
    struct Blit {
        float sx1, sy1, sx2, sy2, x, y;
    };
    std::vector<Blit> blits;
    bool ok = false;

    // When the context fails, ok stays false and face stays null, so every benchmark skips.
    Scene()
    {
        if (!gl.open(800, 600)) {
            std::fprintf(stderr, "no GL context: %s\n", gl.error.c_str());
            return;
        }
        // Each atlas page the face makes becomes a ZGraphicGL, so glyph drawing and the plain
        // blits go through the same GL class.
        ZTextFace::setPictureMaker([]() -> ZGraphic* { return new ZGraphicGL; });
        face = new ZTrueText("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
        face->setHeightPt(12);
        const std::string alphabet = "The quick brown fox jumps over the lazy dog; FINBOLT 0123456789! ";
        for (int l = 0; l < LINES; ++l) {
            std::string line;
            for (int c = 0; c < CHARS; ++c)
                line += alphabet[(l * 7 + c) % alphabet.size()];
            lines.push_back(line);
        }
        // The same rectangles at the same places, for the plain blits.
        for (int l = 0; l < LINES; ++l) {
            float pen = 0;
            for (char ch : lines[l]) {
                const ZTrueTextGlyph& g = face->getGlyphs()[face->findGlyph(static_cast<unsigned char>(ch))];
                blits.push_back({g.x1, g.y1, g.x2 + 1, g.y2 + 1, pen + g.xOffset, l * 20.0f + g.yOffset});
                pen += g.advance;
            }
        }
        // The plain blits draw every rectangle from page 0, so the comparison runs only when all
        // glyphs sit on that one page.
        ok = face->getPageCount() == 1;
    }
};

Scene& scene()
{
    // Built on first use and never deleted, so the context is still open after the benchmarks for
    // the allocation count in main.
    static Scene* s = new Scene;
    return *s;
}

void BM_TextDraw2000Glyphs(benchmark::State& state)
{
    Scene& s = scene();
    if (!s.ok) {
        state.SkipWithError("no context");
        return;
    }
    for (auto _ : state) {
        for (int l = 0; l < LINES; ++l)
            s.face->drawString(s.lines[l].c_str(), 0, l * 20, -1, 0.0f);
        // glFinish waits until all GL commands have finished, so the time covers the drawing and
        // not only the queuing of commands.
        glFinish();
    }
}

void BM_PlainBlits2000(benchmark::State& state)
{
    Scene& s = scene();
    if (!s.ok) {
        state.SkipWithError("no context");
        return;
    }
    ZGraphic* page = s.face->getPage(0);
    for (auto _ : state) {
        for (const Scene::Blit& b : s.blits)
            page->blitAlphaRectFxF(b.sx1, b.sy1, b.sx2, b.sy2, b.x, b.y, 0.0f, 1.0f, 1.0f, false, false, 0.0f, 0.0f);
        glFinish();
    }
}

void BM_TextMeasure2000Glyphs(benchmark::State& state)
{
    Scene& s = scene();
    if (!s.ok) {
        state.SkipWithError("no context");
        return;
    }
    for (auto _ : state) {
        float w = 0;
        for (int l = 0; l < LINES; ++l)
            w += s.face->getStringWidth(s.lines[l].c_str(), -1, 0.0f, 1.0f);
        benchmark::DoNotOptimize(w);
    }
}

BENCHMARK(BM_TextDraw2000Glyphs)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainBlits2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TextMeasure2000Glyphs)->Unit(benchmark::kMicrosecond);


} // namespace

int main(int argc, char** argv)
{
    // The last argument 0 keeps a video driver that is already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // With repetitions the medians are compared, which a busy machine disturbs least.
    for (const char* suffix : {"", "_median"}) {
        std::string a = std::string("BM_TextDraw2000Glyphs") + suffix;
        std::string b = std::string("BM_PlainBlits2000") + suffix;
        if (reporter.times.count(a) && reporter.times.count(b) && reporter.times[b] > 0)
            std::printf("%s / %s = %.3f (aim: at most 1.2)\n", a.c_str(), b.c_str(), reporter.times[a] / reporter.times[b]);
    }
    Scene& s = scene();
    if (s.ok) {
        // Counted after the benchmarks have run, over drawing, measuring and one justified
        // paragraph.
        startCountingAllocations();
        for (int l = 0; l < LINES; ++l) {
            s.face->drawString(s.lines[l].c_str(), 0, l * 20, -1, 0.0f);
            s.face->getStringWidth(s.lines[l].c_str(), -1, 0.0f, 1.0f);
        }
        s.face->drawParagraph(s.lines[0].c_str(), 0, 300, 0, Z_TEXT_STYLE_JUSTIFIED, 0.0f, -1.0f);
        std::printf("allocations while drawing and measuring one frame: %ld\n", stopCountingAllocations());
    }
    benchmark::Shutdown();
    return 0;
}
