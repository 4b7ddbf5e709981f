// The frame record in a real Mesa context: a frame drawn again the same is kept and nothing
// reaches GL, while every change a picture can see (a moved sprite, a changed colour, new pixels
// in a texture, even under a reused texture name, a render-target pass) draws the frame, and the
// drawn frame equals the one drawn straight to GL. Reads in the middle of a frame see what has
// been drawn so far.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/GLTestContext.h"
#include "ZGLRecord.h"

namespace {

const uint32_t RED = rgb(255, 0, 0), GREEN = rgb(0, 255, 0), BLUE = rgb(0, 0, 255), WHITE = rgb(255, 255, 255);

class FrameRecord : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(ctx.open(64, 48)) << ctx.error; }
    static void TearDownTestSuite() { ctx.close(); }
    void SetUp() override
    {
        ZGLRecord::setEnabled(false);
        ctx.setup(true);
        for (int i = 0; i < 16; ++i)
            quad[i] = i < 8 ? RED : GREEN;
        ASSERT_TRUE(picture.loadPictureFromPixels(quad, 4, 4, true, false, false, nullptr));
    }
    void TearDown() override
    {
        ZGLRecord::setEnabled(false);
        ZGraphicGL::endFrame();
    }

    struct Scene {
        int16_t x = 10, y = 10;
        float r = 1, g = 1, b = 1;
        bool target = false;
    };

    // One frame of the scene: cleared, the picture, a filled rectangle, and the render target's
    // texture when asked; answers whether the frame was kept.
    bool drawFrame(const Scene& s, const std::function<void()>& before = nullptr)
    {
        ZGLRecord::clearColor(0, 0, 0, 1);
        ZGLRecord::clear(GL_COLOR_BUFFER_BIT);
        if (before)
            before();
        picture.blitRect(0, 0, 4, 4, s.x, s.y, false, false);
        picture.fillRect(30, 30, 40, 40, s.r, s.g, s.b, 1);
        if (s.target && targetMade)
            target.blitRect(0, 0, 8, 8, 50, 5, false, false);
        return ZGLRecord::finishFrame(true);
    }

    std::vector<uint32_t> framePixels()
    {
        uint32_t* px = ctx.frame();
        std::vector<uint32_t> out(px, px + size_t(ctx.w) * ctx.h);
        delete[] px;
        return out;
    }

    // The scene drawn straight to GL, with keeping off.
    std::vector<uint32_t> immediate(const Scene& s, const std::function<void()>& before = nullptr)
    {
        ZGLRecord::setEnabled(false);
        drawFrame(s, before);
        std::vector<uint32_t> out = framePixels();
        ZGLRecord::setEnabled(true);
        return out;
    }

    void fillTarget(uint32_t colour)
    {
        target.beginRenderToTarget();
        target.fillRect(0, 0, 8, 8, float(colour & 0xFF) / 255, float((colour >> 8) & 0xFF) / 255,
                        float((colour >> 16) & 0xFF) / 255, 1);
        target.endRenderToTarget();
    }

    static GLTestContext ctx;
    uint32_t quad[16];
    ZGraphicGL picture;
    ZGraphicGL target;
    bool targetMade = false;
};

GLTestContext FrameRecord::ctx;

} // namespace

TEST_F(FrameRecord, TheSameFrameIsKeptAndEveryChangeIsDrawnAsGLWouldDrawIt)
{
    targetMade = ctx.hasFramebufferObjects && target.makeRenderTarget(8, 8, false, false);
    if (targetMade) {
        fillTarget(BLUE);
        ZGLRecord::flush();
    }
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
        // Runs inside the next frame, before its drawing.
        std::function<void()> during;
        bool kept;
    };
    uint32_t other[16];
    for (uint32_t& p : other)
        p = WHITE;
    const std::vector<Case> cases = {
        {"nothing changed", [](Scene&) {}, nullptr, true},
        {"a moved sprite", [](Scene& s) { ++s.x; }, nullptr, false},
        {"the same again", [](Scene&) {}, nullptr, true},
        {"a changed colour", [](Scene& s) { s.g = 0.5f; }, nullptr, false},
        {"new pixels in the texture", [](Scene&) {},
         [&] { ASSERT_TRUE(picture.loadPictureFromPixels(other, 4, 4, true, false, false, nullptr)); }, false},
        {"the same again", [](Scene&) {}, nullptr, true},
        {"the render target shown", [](Scene& s) { s.target = true; }, nullptr, false},
        {"the same again", [](Scene&) {}, nullptr, true},
        {"a render-target pass", [](Scene&) {}, [&] { fillTarget(GREEN); }, false},
        {"the same again", [](Scene&) {}, nullptr, true},
    };
    Scene scene;
    ZGLRecord::setEnabled(true);
    EXPECT_FALSE(drawFrame(scene)) << "the first frame";
    // The state cache binds less once it knows what is bound: the second record may differ.
    drawFrame(scene);
    for (const Case& c : cases) {
        if (c.name == std::string("the render target shown") && !targetMade)
            continue;
        c.change(scene);
        const bool kept = drawFrame(scene, c.during);
        EXPECT_EQ(c.kept, kept) << c.name;
        const std::vector<uint32_t> shown = framePixels();
        // The texture and the target keep what the frame gave them: the immediate frame repeats it.
        const std::vector<uint32_t> want = immediate(scene);
        EXPECT_TRUE(shown == want) << c.name;
        // Drawn straight to GL, the next frame is never kept.
        EXPECT_FALSE(drawFrame(scene)) << c.name;
    }
    EXPECT_EQ(WHITE, ctx.pixel(scene.x + 1, scene.y + 1));
    EXPECT_TRUE(near(rgb(255, 128, 255), ctx.pixel(35, 35), 1)) << "the changed colour";
    if (targetMade) {
        EXPECT_EQ(GREEN, ctx.pixel(52, 7)) << "the target's new contents";
    }
}

TEST_F(FrameRecord, ReadsInTheMiddleOfAFrameSeeWhatWasDrawnAndTheFrameIsNotKept)
{
    Scene scene;
    ZGLRecord::setEnabled(true);
    EXPECT_FALSE(drawFrame(scene));
    drawFrame(scene);
    EXPECT_TRUE(drawFrame(scene));
    ZGLRecord::clearColor(0, 0, 0, 1);
    ZGLRecord::clear(GL_COLOR_BUFFER_BIT);
    picture.blitRect(0, 0, 4, 4, scene.x, scene.y, false, false);
    picture.fillRect(30, 30, 40, 40, 0, 0, 1, 1);
    uint8_t p[4] = {};
    ZGLRecord::readPixels(35, ctx.h - 1 - 35, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    EXPECT_EQ(0, p[0]);
    EXPECT_EQ(255, p[2]) << "the rectangle drawn in this frame, not the shown one";
    EXPECT_FALSE(ZGLRecord::finishFrame(true)) << "a frame partly in GL is shown";
    EXPECT_EQ(BLUE, ctx.pixel(35, 35));
}

TEST_F(FrameRecord, AWindowEventOrKeepingOffDrawsTheSameFrame)
{
    Scene scene;
    ZGLRecord::setEnabled(true);
    EXPECT_FALSE(drawFrame(scene));
    ZGLRecord::clearColor(0, 0, 0, 1);
    ZGLRecord::clear(GL_COLOR_BUFFER_BIT);
    picture.blitRect(0, 0, 4, 4, scene.x, scene.y, false, false);
    picture.fillRect(30, 30, 40, 40, 1, 1, 1, 1);
    EXPECT_FALSE(ZGLRecord::finishFrame(false)) << "the window asked for a drawn frame";
    drawFrame(scene);
    EXPECT_TRUE(drawFrame(scene));
    const size_t words = ZGLRecord::getRecordSize();
    EXPECT_EQ(0u, words) << "a finished frame starts an empty record";
    ZGLRecord::setEnabled(false);
    EXPECT_FALSE(drawFrame(scene)) << "keeping off";
}
