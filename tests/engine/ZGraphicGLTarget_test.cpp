// Render targets on framebuffer objects in a real Mesa context: drawing into a target and the
// target into the view with the right orientation, kept and cleared contents, nesting and its
// limit, ending a target that is not current, freeing a target while it is open, a target
// drawn into itself, the end-of-frame hook, and grabs that read the window's frame while a
// target is bound.
#include <gtest/gtest.h>

#include <string>

#include "ZLog.h"
#include "engine/GLTestContext.h"

#ifndef GL_TEXTURE_RECTANGLE_ARB
#define GL_TEXTURE_RECTANGLE_ARB 0x84F5
#endif

namespace {

const uint32_t RED = rgb(255, 0, 0), GREEN = rgb(0, 255, 0), BLUE = rgb(0, 0, 255), WHITE = rgb(255, 255, 255);
const uint32_t BLACK = rgb(0, 0, 0);

int countLines(const char* text)
{
    int n = 0;
    for (const char* p = ZLog::getMemoryText(); (p = std::strstr(p, text)) != nullptr; p += std::strlen(text))
        ++n;
    return n;
}

class Targets : public testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(ctx.open(160, 120)) << ctx.error; }
    static void TearDownTestSuite() { ctx.close(); }
    void SetUp() override
    {
        if (!ctx.hasFramebufferObjects)
            GTEST_SKIP() << "no framebuffer objects";
        ctx.setup(true);
        ctx.clear(0, 0, 0);
        ZLog::reset();
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                quad[y * 4 + x] = y < 2 ? (x < 2 ? RED : GREEN) : (x < 2 ? BLUE : WHITE);
        picture.loadPictureFromPixels(quad, 4, 4, true, false, false, nullptr);
    }
    void TearDown() override { ZGraphicGL::endFrame(); }
    static GLTestContext ctx;
    uint32_t quad[16];
    ZGraphicGL picture;
};

GLTestContext Targets::ctx;

}  // namespace

TEST_F(Targets, DrawIntoATargetThenTheTargetIntoTheView)
{
    for (bool rectangles : {true, false}) {
        ctx.setup(rectangles);
        ctx.clear(0, 0, 0);
        ZGraphicGL target;
        ASSERT_TRUE(target.makeRenderTarget(30, 14, true, false));
        EXPECT_EQ(target.getWidth(), 30.0f);
        EXPECT_EQ(target.getTextureWidth(), 32.0f);
        EXPECT_EQ(target.getTextureHeight(), rectangles ? 16.0f : 32.0f);
        EXPECT_EQ(target.getSlot(0).target, rectangles ? uint32_t(GL_TEXTURE_RECTANGLE_ARB) : uint32_t(GL_TEXTURE_2D));
        target.beginRenderToTarget();
        target.fillRect(0, 0, 6, 3, 1, 1, 0, 1);  // yellow top-left corner
        picture.blitRect(0, 0, 4, 4, 20, 10, false, false);
        target.endRenderToTarget();
        // Nothing of that reached the view.
        EXPECT_EQ(ctx.pixel(0, 0), BLACK);
        target.blitRect(0, 0, 30, 14, 50, 40, false, false);
        EXPECT_EQ(ctx.pixel(50, 40), rgb(255, 255, 0)) << rectangles;
        EXPECT_EQ(ctx.pixel(55, 42), rgb(255, 255, 0));
        EXPECT_EQ(ctx.pixel(56, 43), BLACK);  // cleared to transparent black
        EXPECT_EQ(ctx.pixel(70, 50), RED);    // the picture keeps its orientation
        EXPECT_EQ(ctx.pixel(73, 50), GREEN);
        EXPECT_EQ(ctx.pixel(70, 53), BLUE);
        EXPECT_EQ(ctx.pixel(73, 53), WHITE);
        // Blended, the cleared texels are transparent.
        ctx.clear(0.5f, 0.5f, 0.5f);
        target.blitAlphaRect(0, 0, 30, 14, 50, 40, false, false);
        EXPECT_TRUE(near(ctx.pixel(60, 45), rgb(128, 128, 128), 1));
    }
}

TEST_F(Targets, ContentsStayUntilCleared)
{
    ZGraphicGL target;
    ASSERT_TRUE(target.makeRenderTarget(16, 16, true, true));
    target.beginRenderToTarget();
    target.fillRect(0, 0, 4, 4, 1, 0, 0, 1);
    target.endRenderToTarget();
    target.beginRenderToTarget();
    target.fillRect(8, 8, 12, 12, 0, 0, 1, 1);
    target.endRenderToTarget();
    target.blitRect(0, 0, 16, 16, 0, 0, false, false);
    EXPECT_EQ(ctx.pixel(1, 1), RED);
    EXPECT_EQ(ctx.pixel(9, 9), BLUE);
    target.clearRenderTarget();
    target.beginRenderToTarget();
    target.endRenderToTarget();
    ctx.clear(0, 0, 0);
    target.blitRect(0, 0, 16, 16, 0, 0, false, false);
    EXPECT_EQ(ctx.pixel(1, 1), BLACK);
    EXPECT_EQ(ctx.pixel(9, 9), BLACK);
}

TEST_F(Targets, NestingResumesTheInterruptedTargetAndHasALimit)
{
    ZGraphicGL a, b;
    ASSERT_TRUE(a.makeRenderTarget(16, 16, true, false));
    ASSERT_TRUE(b.makeRenderTarget(16, 16, true, false));
    a.beginRenderToTarget();
    a.fillRect(0, 0, 4, 4, 1, 0, 0, 1);
    b.beginRenderToTarget();
    b.fillRect(0, 0, 4, 4, 0, 1, 0, 1);
    // Ending A, which is not current, changes nothing: drawing still goes into B.
    a.endRenderToTarget();
    b.fillRect(4, 0, 8, 4, 0, 1, 0, 1);
    b.endRenderToTarget();
    // A goes on where it left off, not cleared.
    a.fillRect(4, 0, 8, 4, 0, 0, 1, 1);
    a.endRenderToTarget();
    EXPECT_EQ(ZGLStateCache::get().renderTarget, nullptr);
    a.blitRect(0, 0, 16, 16, 0, 0, false, false);
    b.blitRect(0, 0, 16, 16, 20, 0, false, false);
    EXPECT_EQ(ctx.pixel(1, 1), RED);
    EXPECT_EQ(ctx.pixel(5, 1), BLUE);
    EXPECT_EQ(ctx.pixel(21, 1), GREEN);
    EXPECT_EQ(ctx.pixel(25, 1), GREEN);

    // Four open targets fill the stack; a fifth is refused and the four end in order.
    ZGraphicGL t[5];
    for (ZGraphicGL& target : t)
        ASSERT_TRUE(target.makeRenderTarget(8, 8, true, false));
    for (ZGraphicGL& target : t)
        target.beginRenderToTarget();
    EXPECT_EQ(countLines("OpenGL: render targets nested too deep"), 1);
    EXPECT_EQ(ZGLStateCache::get().renderTarget, &t[3]);
    for (int i = 3; i >= 0; --i) {
        EXPECT_EQ(ZGLStateCache::get().renderTarget, &t[i]);
        t[i].endRenderToTarget();
    }
    EXPECT_EQ(ZGLStateCache::get().renderTarget, nullptr);
}

TEST_F(Targets, FreeingAnOpenTargetUnlinksIt)
{
    ZGraphicGL outer;
    ASSERT_TRUE(outer.makeRenderTarget(16, 16, true, false));
    outer.beginRenderToTarget();
    {
        ZGraphicGL* inner = new ZGraphicGL();
        ASSERT_TRUE(inner->makeRenderTarget(16, 16, true, false));
        inner->beginRenderToTarget();
        delete inner;  // current: ends it, and the outer target resumes
    }
    EXPECT_EQ(ZGLStateCache::get().renderTarget, &outer);
    outer.fillRect(0, 0, 4, 4, 1, 0, 0, 1);
    {
        ZGraphicGL* inner = new ZGraphicGL();
        ASSERT_TRUE(inner->makeRenderTarget(16, 16, true, false));
        inner->beginRenderToTarget();
        outer.freePicture();  // interrupted: taken off the stack
        inner->endRenderToTarget();
        delete inner;
    }
    EXPECT_EQ(ZGLStateCache::get().renderTarget, nullptr);
    picture.fillRect(0, 0, 4, 4, 0, 1, 0, 1);  // back in the view
    EXPECT_EQ(ctx.pixel(1, 1), GREEN);
    ZGraphicGL::endFrame();
    EXPECT_EQ(countLines("OpenGL: missing endRenderToTarget"), 0);
}

TEST_F(Targets, ATargetIsNotDrawnIntoItself)
{
    ZGraphicGL target;
    ASSERT_TRUE(target.makeRenderTarget(16, 16, true, false));
    target.beginRenderToTarget();
    target.fillRect(0, 0, 4, 4, 1, 0, 0, 1);
    target.blitRect(0, 0, 4, 4, 8, 8, false, false);  // skipped
    target.endRenderToTarget();
    target.blitRect(0, 0, 16, 16, 0, 0, false, false);
    EXPECT_EQ(ctx.pixel(1, 1), RED);
    EXPECT_EQ(ctx.pixel(9, 9), BLACK);
}

TEST_F(Targets, EndFrameClosesForgottenTargets)
{
    ZGraphicGL a, b;
    ASSERT_TRUE(a.makeRenderTarget(8, 8, true, false));
    ASSERT_TRUE(b.makeRenderTarget(8, 8, true, false));
    a.beginRenderToTarget();
    b.beginRenderToTarget();
    ZGraphicGL::endFrame();
    EXPECT_EQ(countLines("OpenGL: missing endRenderToTarget"), 2);
    EXPECT_EQ(ZGLStateCache::get().renderTarget, nullptr);
    picture.fillRect(0, 0, 4, 4, 0, 0, 1, 1);
    EXPECT_EQ(ctx.pixel(1, 1), BLUE);
}

TEST_F(Targets, GrabsReadTheViewWhileATargetIsBound)
{
    picture.blitRect(0, 0, 4, 4, 0, 0, false, false);
    ZGraphicGL target;
    ASSERT_TRUE(target.makeRenderTarget(16, 16, true, false));
    target.beginRenderToTarget();
    target.fillRect(0, 0, 16, 16, 1, 1, 1, 1);
    ZGraphicGL grab;
    ASSERT_TRUE(grab.grabFromBackBuffer(nullptr, false, nullptr));
    target.endRenderToTarget();
    EXPECT_EQ(grab.getWidth(), 160.0f);
    ctx.clear(0, 0, 0);
    grab.blitRect(0, 0, 8, 8, 40, 40, false, false);
    EXPECT_EQ(ctx.pixel(40, 40), RED);
    EXPECT_EQ(ctx.pixel(43, 43), WHITE);
    EXPECT_EQ(ctx.pixel(45, 45), BLACK);  // not the target's white
}

TEST_F(Targets, RefusedWithoutFramebufferObjectsOrOverTheCardLimit)
{
    ZGraphicGL target;
    ctx.setup(true, 64);
    EXPECT_FALSE(target.makeRenderTarget(100, 10, true, false));
    EXPECT_FALSE(target.makeRenderTarget(0, 10, true, false));
    EXPECT_EQ(target.getTextureCount(), 0);
    EXPECT_EQ(countLines("OpenGL: couldn't create a render target of"), 2);
    target.beginRenderToTarget();  // no target: nothing happens
    EXPECT_EQ(ZGLStateCache::get().renderTarget, nullptr);
}
