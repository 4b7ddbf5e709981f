// The frame record in a real Mesa context: a frame drawn again the same is kept and nothing
// reaches GL, while every change a picture can see (a moved sprite, a changed colour, new pixels
// in a texture, a render-target pass, also after the frame drew the picture it changes, or a
// different state at the frame's start) draws the frame, and the drawn frame equals the one
// drawn straight to GL. A frame that flushed, or left another state than the one before it,
// never stands for the next. Reads in the middle of a frame see what has been drawn so far.
#include <gtest/gtest.h>

#include <functional>
#include <string>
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

    // One frame of the scene, from the engine's frame start: cleared, the picture, a filled
    // rectangle, and the render target's texture when asked; answers whether it was kept.
    bool drawFrame(const Scene& s, const std::function<void()>& before = nullptr,
                   const std::function<void()>& after = nullptr, bool mayKeep = true)
    {
        ZGraphicGL::endFrame();
        ZGLRecord::clearColor(0, 0, 0, 1);
        ZGLRecord::clear(GL_COLOR_BUFFER_BIT);
        if (before)
            before();
        picture.blitRect(0, 0, 4, 4, s.x, s.y, false, false);
        picture.fillRect(30, 30, 40, 40, s.r, s.g, s.b, 1);
        if (s.target && targetMade)
            target.blitRect(0, 0, 8, 8, 50, 5, false, false);
        if (after)
            after();
        return ZGLRecord::finishFrame(mayKeep);
    }

    // Draws the scene until a frame is kept; answers how many were drawn first (5: none kept).
    int framesUntilKept(const Scene& s)
    {
        int drawn = 0;
        while (drawn < 5 && !drawFrame(s))
            ++drawn;
        return drawn;
    }

    std::vector<uint32_t> framePixels()
    {
        uint32_t* px = ctx.frame();
        std::vector<uint32_t> out(px, px + size_t(ctx.w) * ctx.h);
        delete[] px;
        return out;
    }

    // The scene drawn straight to GL, with keeping off.
    std::vector<uint32_t> immediate(const Scene& s, const std::function<void()>& before = nullptr,
                                    const std::function<void()>& after = nullptr)
    {
        ZGLRecord::setEnabled(false);
        drawFrame(s, before, after);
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
    uint32_t white[16], grey[16];
    for (int i = 0; i < 16; ++i) {
        white[i] = WHITE;
        grey[i] = rgb(128, 128, 128);
    }
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
        // Run inside the change's frame, before and after its drawing.
        std::function<void()> before, after;
        bool needsTarget;
        // Frames drawn at most after the changed one before one is kept: a moved picture changes
        // no state; the frame after a changed state or a flushed frame is drawn too, and a
        // picture's first draw after new pixels sets its filter again, a state change of its own.
        int settling;
    };
    const std::vector<Case> cases = {
        {"a moved sprite", [](Scene& s) { ++s.x; }, nullptr, nullptr, false, 0},
        {"a changed colour", [](Scene& s) { s.g = 0.5f; }, nullptr, nullptr, false, 1},
        {"new pixels in the texture", [](Scene&) {},
         [&] { ASSERT_TRUE(picture.loadPictureFromPixels(white, 4, 4, true, false, false, nullptr)); }, nullptr,
         false, 3},
        {"new pixels after the frame drew the texture", [](Scene&) {}, nullptr,
         [&] { ASSERT_TRUE(picture.loadPictureFromPixels(grey, 4, 4, true, false, false, nullptr)); }, false, 3},
        {"the render target shown", [](Scene& s) { s.target = true; }, nullptr, nullptr, true, 3},
        {"a render-target pass", [](Scene&) {}, [&] { fillTarget(GREEN); }, nullptr, true, 3},
        {"a render-target pass after the frame drew the target", [](Scene&) {}, nullptr, [&] { fillTarget(RED); },
         true, 3},
    };
    Scene scene;
    ZGLRecord::setEnabled(true);
    EXPECT_LE(framesUntilKept(scene), 3) << "the first frames";
    EXPECT_TRUE(drawFrame(scene)) << "nothing changed";
    for (const Case& c : cases) {
        if (c.needsTarget && !targetMade)
            continue;
        c.change(scene);
        EXPECT_FALSE(drawFrame(scene, c.before, c.after)) << c.name;
        EXPECT_LE(framesUntilKept(scene), c.settling) << c.name;
        const std::vector<uint32_t> shown = framePixels();
        // The texture and the target keep what the frames gave them: the immediate frame repeats it.
        EXPECT_TRUE(shown == immediate(scene)) << c.name;
        EXPECT_EQ(2, framesUntilKept(scene)) << c.name << ": keeping back on, the first frame has no reference";
    }
    EXPECT_EQ(rgb(128, 128, 128), ctx.pixel(scene.x + 1, scene.y + 1));
    EXPECT_TRUE(near(rgb(255, 128, 255), ctx.pixel(35, 35), 1)) << "the changed colour";
    if (targetMade) {
        EXPECT_EQ(RED, ctx.pixel(52, 7)) << "the target's new contents";
    }
}

// Frames drawn with the recorder's own calls, without the engine's frame start: a quad over the
// whole context (or the triangle of its first three corners) in the given colour, or in the
// colour and texture GL holds. Answers whether the frame was kept.
bool quadFrame(const float* colour, int corners, const std::function<void()>& after)
{
    static const float positions[8] = {0, 0, 64, 0, 0, 48, 64, 48};
    static const float texCoords[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    ZGLRecord::clear(GL_COLOR_BUFFER_BIT);
    if (colour)
        ZGLRecord::color4f(colour[0], colour[1], colour[2], 1);
    ZGLRecord::vertexPointer(2, GL_FLOAT, 0, positions);
    ZGLRecord::texCoordPointer(2, GL_FLOAT, 0, texCoords);
    ZGLRecord::drawArrays(GL_TRIANGLE_STRIP, 0, corners);
    after();
    return ZGLRecord::finishFrame(true);
}

// Keeping on, and the frame drawn until it is kept (at most three times).
bool settle(const float* colour, const std::function<void()>& after)
{
    ZGLRecord::matrixMode(GL_MODELVIEW);
    ZGLRecord::loadIdentity();
    ZGLRecord::clearColor(0, 0, 0, 1);
    ZGLRecord::enableClientState(GL_VERTEX_ARRAY);
    ZGLRecord::setEnabled(true);
    bool kept = false;
    for (int i = 0; i < 3 && !kept; ++i)
        kept = quadFrame(colour, 4, after);
    return kept;
}

// The record holds changes, not the state a frame starts from: a frame that draws with the
// colour it finds and then sets another records the same every time, yet draws differently once
// it follows itself. The shown frame stands for the next only when it left the state as the
// frame before it did: the same state changes in the same order and the same last value of each
// kind only draws read, whatever was drawn between them.
TEST_F(FrameRecord, TheNextFrameIsKeptOnlyWhenItStartsFromTheStateTheShownOneStartedFrom)
{
    static const float W[3] = {1, 1, 1}, R[3] = {1, 0, 0}, G[3] = {0, 1, 0}, B[3] = {0, 0, 1};
    const auto leaving = [](const float* c, GLenum shade) {
        return [c, shade] {
            ZGLRecord::color4f(c[0], c[1], c[2], 1);
            if (shade)
                ZGLRecord::shadeModel(shade);
        };
    };
    struct Step {
        const char* what;
        const float* drawnIn; // null: the colour the frame finds
        int corners;
        const float* left;
        GLenum shade; // a state change after the draw (0: none); the draw's colour is flat either way
        bool kept;
        uint32_t middle, corner; // pixels at (20, 20) and (50, 5)
    };
    const uint32_t BLACK = rgb(0, 0, 0);
    const Step steps[] = {
        {"red left for the next frame", nullptr, 4, R, 0, false, WHITE, WHITE},
        {"the shown record, started from red", nullptr, 4, R, 0, false, RED, RED},
        {"the same record from the same state", nullptr, 4, R, 0, true, RED, RED},
        {"a shorter draw", nullptr, 3, R, 0, false, RED, BLACK},
        {"only the draw changed: the next frame is kept", nullptr, 3, R, 0, true, RED, BLACK},
        {"a colour set for the draw, red left as before", B, 4, R, 0, false, BLUE, BLUE},
        {"the state is left as before: the next frame is kept", B, 4, R, 0, true, BLUE, BLUE},
        {"another colour for the draw, red again after it", G, 4, R, 0, false, GREEN, GREEN},
        {"only a value draws read changed: the next frame is kept", G, 4, R, 0, true, GREEN, GREEN},
        {"blue left for the next frame", G, 4, B, 0, false, GREEN, GREEN},
        {"the shown record, after a frame that left red", G, 4, B, 0, false, GREEN, GREEN},
        {"the same record from the same state again", G, 4, B, 0, true, GREEN, GREEN},
        {"another draw in the colour it finds, red left", nullptr, 3, R, 0, false, BLUE, BLACK},
        {"the shown record, started from red: drawn again", nullptr, 3, R, 0, false, RED, BLACK},
        {"kept from the same state", nullptr, 3, R, 0, true, RED, BLACK},
        {"a state change left after the draw", nullptr, 4, R, GL_FLAT, false, RED, RED},
        {"its next frame is drawn too", nullptr, 4, R, GL_FLAT, false, RED, RED},
        {"then kept", nullptr, 4, R, GL_FLAT, true, RED, RED},
        {"the change undone", nullptr, 4, R, GL_SMOOTH, false, RED, RED},
        {"its next frame drawn", nullptr, 4, R, GL_SMOOTH, false, RED, RED},
        {"and kept", nullptr, 4, R, GL_SMOOTH, true, RED, RED},
    };
    ZGraphicGL::endFrame();
    ASSERT_TRUE(settle(nullptr, leaving(W, 0))) << "a frame leaving the colour it starts with";
    for (const Step& step : steps) {
        EXPECT_EQ(step.kept, quadFrame(step.drawnIn, step.corners, leaving(step.left, step.shade))) << step.what;
        EXPECT_EQ(step.middle, ctx.pixel(20, 20)) << step.what;
        EXPECT_EQ(step.corner, ctx.pixel(50, 5)) << step.what;
    }
    ZGLRecord::setEnabled(false);
    ZGLRecord::disableClientState(GL_VERTEX_ARRAY);
}

// New pixels for a texture after the frame drew it are no recorded call: the next frame records
// what the changed one did, yet shows the new pixels.
TEST_F(FrameRecord, AFrameThatFlushedNeverStandsForTheNext)
{
    ZGraphicGL::endFrame();
    GLuint texture = 0;
    const uint32_t white = WHITE, red = RED;
    ZGLRecord::genTextures(1, &texture);
    ZGLRecord::bindTexture(GL_TEXTURE_2D, texture);
    ZGLRecord::texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    ZGLRecord::texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    ZGLRecord::texImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &white);
    ZGLRecord::enable(GL_TEXTURE_2D);
    ZGLRecord::enableClientState(GL_TEXTURE_COORD_ARRAY);
    const auto nothing = [] {};
    ASSERT_TRUE(settle(nullptr, nothing)) << "the steady frame";
    EXPECT_FALSE(quadFrame(nullptr, 4, [&] {
        ZGLRecord::texSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &red);
    })) << "the frame that changed the texture after drawing it";
    EXPECT_EQ(WHITE, ctx.pixel(20, 20));
    EXPECT_FALSE(quadFrame(nullptr, 4, nothing)) << "the same record after it";
    EXPECT_EQ(RED, ctx.pixel(20, 20));
    EXPECT_TRUE(quadFrame(nullptr, 4, nothing));
    EXPECT_EQ(RED, ctx.pixel(20, 20));
    ZGLRecord::setEnabled(false);
    ZGLRecord::disableClientState(GL_TEXTURE_COORD_ARRAY);
    ZGLRecord::disableClientState(GL_VERTEX_ARRAY);
    ZGLRecord::disable(GL_TEXTURE_2D);
    ZGLRecord::deleteTextures(1, &texture);
}

TEST_F(FrameRecord, ReadsInTheMiddleOfAFrameSeeWhatWasDrawnAndTheFrameIsNotKept)
{
    Scene scene;
    ZGLRecord::setEnabled(true);
    EXPECT_LE(framesUntilKept(scene), 3);
    ZGraphicGL::endFrame();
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
    EXPECT_LE(framesUntilKept(scene), 3);
    EXPECT_FALSE(drawFrame(scene, nullptr, nullptr, false)) << "the window asked for a drawn frame";
    EXPECT_TRUE(drawFrame(scene)) << "and that frame stands for the next";
    EXPECT_EQ(0u, ZGLRecord::getRecordSize()) << "a finished frame starts an empty record";
    ZGLRecord::setEnabled(false);
    EXPECT_FALSE(drawFrame(scene)) << "keeping off";
}

// Enabling a capability the frame has already enabled changes nothing and is not recorded: a
// shape drawn in one frame and not in the next (a caret that blinks) leaves the same state
// changes, so each blink costs one drawn frame. Every other enable or disable is recorded and
// draws what GL draws at once.
TEST_F(FrameRecord, ACapabilityEnabledAgainIsNotRecordedAndEveryOtherIs)
{
    Scene scene;
    // A blue caret, and a white dot drawn after it in both frames, as widgets follow a caret.
    const std::function<void()> dot = [&] { picture.fillRect(0, 44, 2, 46, 1, 1, 1, 1); };
    const std::function<void()> caret = [&] {
        picture.fillRect(50, 30, 51, 40, 0, 0, 1, 1);
        dot();
    };
    ZGLRecord::setEnabled(true);
    EXPECT_FALSE(drawFrame(scene, nullptr, dot));
    EXPECT_FALSE(drawFrame(scene, nullptr, dot));
    for (int blink = 0; blink < 4; ++blink) {
        const bool on = blink % 2 == 0;
        EXPECT_FALSE(drawFrame(scene, nullptr, on ? caret : dot)) << "blink " << blink;
        EXPECT_TRUE(drawFrame(scene, nullptr, on ? caret : dot)) << "the frame after blink " << blink;
        EXPECT_EQ(on ? BLUE : rgb(0, 0, 0), ctx.pixel(50, 35)) << "blink " << blink;
    }

    GLuint textures[2] = {};
    const uint32_t white = WHITE, red = RED;
    const auto texture = [](GLuint name, const uint32_t* texel) {
        ZGLRecord::bindTexture(GL_TEXTURE_2D, name);
        ZGLRecord::texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        ZGLRecord::texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        ZGLRecord::texImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, texel);
    };
    if (ctx.hasMultitexture) {
        ZGLRecord::genTextures(2, textures);
        ZGLRecord::activeTexture(GL_TEXTURE1);
        texture(textures[1], &red);
        ZGLRecord::activeTexture(GL_TEXTURE0);
        texture(textures[0], &white);
    }
    static const float unitCoords[8] = {0, 0, 1, 0, 0, 1, 1, 1};
    struct Case {
        const char* name;
        std::function<void()> before;
        bool needsMultitexture;
    };
    const std::vector<Case> cases = {
        {"blending off, then on again for a half-transparent rectangle",
         [&] {
             ZGLRecord::disable(GL_BLEND);
             picture.fillRect(0, 0, 20, 20, 1, 0, 0, 0.5f);
         },
         false},
        {"blending on twice, off, then on again",
         [&] {
             picture.fillRect(0, 0, 20, 20, 0, 1, 0, 0.5f);
             ZGLRecord::enable(GL_BLEND);
             ZGLRecord::disable(GL_BLEND);
             picture.fillRect(20, 0, 40, 20, 0, 0, 1, 0.5f);
         },
         false},
        // The same texture target enabled on unit 0, then on unit 1: the second is another unit's.
        {"a texture target enabled on two units",
         [&] {
             ZGLRecord::enable(GL_TEXTURE_2D);
             ZGLRecord::activeTexture(GL_TEXTURE1);
             ZGLRecord::enable(GL_TEXTURE_2D);
             ZGLRecord::clientActiveTexture(GL_TEXTURE1);
             ZGLRecord::texCoordPointer(2, GL_FLOAT, 0, unitCoords);
             ZGLRecord::enableClientState(GL_TEXTURE_COORD_ARRAY);
             ZGLRecord::clientActiveTexture(GL_TEXTURE0);
             ZGLRecord::texCoordPointer(2, GL_FLOAT, 0, unitCoords);
             ZGLRecord::enableClientState(GL_TEXTURE_COORD_ARRAY);
             ZGLRecord::color4f(1, 1, 1, 1);
             static const float corners[8] = {0, 0, 20, 0, 0, 20, 20, 20};
             ZGLRecord::vertexPointer(2, GL_FLOAT, 0, corners);
             ZGLRecord::drawArrays(GL_TRIANGLE_STRIP, 0, 4);
             ZGLRecord::disable(GL_TEXTURE_2D);
             ZGLRecord::clientActiveTexture(GL_TEXTURE1);
             ZGLRecord::disableClientState(GL_TEXTURE_COORD_ARRAY);
             ZGLRecord::clientActiveTexture(GL_TEXTURE0);
             ZGLRecord::activeTexture(GL_TEXTURE0);
             ZGraphicGL::endFrame();
             ZGLStateCache::get().installQuadArrays();
         },
         true},
    };
    for (const Case& c : cases) {
        if (c.needsMultitexture && !ctx.hasMultitexture)
            continue;
        EXPECT_LE(framesUntilKept(scene), 3) << c.name;
        EXPECT_FALSE(drawFrame(scene, c.before)) << c.name;
        const std::vector<uint32_t> shown = framePixels();
        EXPECT_TRUE(shown == immediate(scene, c.before)) << c.name;
    }
    if (ctx.hasMultitexture) {
        EXPECT_EQ(RED, ctx.pixel(10, 10)) << "white on unit 0 times red on unit 1";
        ZGLRecord::deleteTextures(2, textures);
    }
    ZGLRecord::setEnabled(false);
}

// A frame that makes the shown frame's state changes and differs from it in a few draws is
// redrawn only inside their bounds, over the picture the window still holds; it shows what the
// whole frame shows, whatever placed the changed draws (a turn, a zoom, a matrix loaded or
// multiplied, a viewport), wherever a draw was before, and inside the game's own scissor, which
// GL keeps afterwards. A change over most of the window, a window that lost the shown picture, a
// clear in a changed colour, a line wider than a pixel, a colour that sets a material, a draw
// placed by a matrix from before the frame, or a frame that found GL's matrices otherwise than
// the shown one did draws the frame whole.
TEST_F(FrameRecord, AFrameThatChangesInASmallAreaIsRedrawnOnlyThere)
{
    ZGLRecord::setDrawableSize(ctx.w, ctx.h);
    // Reads come from the buffer the frame is drawn in, as in the game's window.
    ZGLRecord::readBuffer(GL_BACK);
    ASSERT_EQ(GLenum(GL_NO_ERROR), ZGLRecord::getError());
    const long half = long(ctx.w) * ctx.h / 2;
    // GL itself, past the recorder: a query through it would send the next frame to GL as it comes.
    const struct {
        void(APIENTRY* clearColor)(GLfloat, GLfloat, GLfloat, GLfloat);
        void(APIENTRY* clear)(GLbitfield);
        void(APIENTRY* getIntegerv)(GLenum, GLint*);
        GLboolean(APIENTRY* isEnabled)(GLenum);
    } glNow = {reinterpret_cast<void(APIENTRY*)(GLfloat, GLfloat, GLfloat, GLfloat)>(SDL_GL_GetProcAddress("glClearColor")),
               reinterpret_cast<void(APIENTRY*)(GLbitfield)>(SDL_GL_GetProcAddress("glClear")),
               reinterpret_cast<void(APIENTRY*)(GLenum, GLint*)>(SDL_GL_GetProcAddress("glGetIntegerv")),
               reinterpret_cast<GLboolean(APIENTRY*)(GLenum)>(SDL_GL_GetProcAddress("glIsEnabled"))};
    const auto loaded = [](float x, float zoom) {
        const float move[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, 0, 0, 1};
        const float scale[16] = {zoom, 0, 0, 0, 0, zoom, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        ZGLRecord::matrixMode(GL_MODELVIEW);
        ZGLRecord::pushMatrix();
        ZGLRecord::loadMatrixf(move);
        ZGLRecord::multMatrixf(scale);
    };
    struct Case {
        const char* name;
        // The case's drawing in its frame number k, after the scene's.
        std::function<void(int k)> draw;
        bool inPart;
        bool loseThePicture = false;
    };
    // Each case ends on the same white dot, so that every frame leaves the colour it started with.
    const auto dot = [&] { picture.fillRect(0, 44, 2, 46, 1, 1, 1, 1); };
    static const float shifted[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 20, 0, 0, 1};
    const std::vector<Case> cases = {
        {"a turned and zoomed sprite showing another part of its picture",
         [&](int k) {
             picture.blitRectFx(0, float(k % 2), 4, float(k % 2 + 2), 40, 20, 30, 4, false, false, 0, 0);
             dot();
         },
         true},
        {"a half-transparent rectangle over the sprite changing colour",
         [&](int k) {
             picture.fillRect(8, 8, 16, 16, 1, float(k % 2) * 0.5f, 0, 0.5f);
             dot();
         },
         true},
        {"a caret in every other frame",
         [&](int k) {
             if (k % 2)
                 picture.fillRect(50, 30, 51, 40, 0, 0, 1, 1);
             dot();
         },
         true},
        {"a rectangle moving under a loaded and multiplied matrix",
         [&](int k) {
             loaded(20, 1.5f);
             picture.fillRect(float(4 + k), 30, 12, 36, 0, 1, 1, 1);
             ZGLRecord::popMatrix();
             dot();
         },
         true},
        {"a rectangle moving inside the game's scissor",
         [&](int k) {
             ZGLRecord::enable(GL_SCISSOR_TEST);
             ZGLRecord::scissor(20, 10, 10, 10);
             picture.fillRect(float(14 + k), 24, 34, 40, 1, 1, 0, 1);
             ZGLRecord::disable(GL_SCISSOR_TEST);
             dot();
         },
         true},
        {"a rectangle jumping further than the margin, so that its old place is painted over",
         [&](int k) {
             picture.fillRect(float(4 + 12 * k), 14, float(10 + 12 * k), 20, 1, 0, 1, 1);
             dot();
         },
         true},
        // On whole pixels, where a line or a point has bounds of no width.
        {"a line moving",
         [&](int k) {
             picture.drawLine(float(4 + 3 * k), 24, float(20 + 3 * k), 24, 0, 1, 0, 1);
             dot();
         },
         true},
        {"a point moving",
         [&](int k) {
             picture.plotPixel(float(50 + 3 * k), 8, 1, 0, 0, 1);
             dot();
         },
         true},
        {"a rectangle moving in a viewport over the right half of the window",
         [&](int k) {
             ZGLRecord::viewport(32, 0, 32, 48);
             picture.fillRect(float(4 + 3 * k), 4, float(10 + 3 * k), 10, 1, 0.5f, 0, 1);
             ZGLRecord::viewport(0, 0, 64, 48);
             dot();
         },
         true},
        {"a line eight pixels wide moving one pixel",
         [&](int k) {
             ZGLRecord::lineWidth(8);
             picture.drawLine(4, float(20 + k), 30, float(20 + k), 0, 1, 1, 1);
             ZGLRecord::lineWidth(1);
             dot();
         },
         false},
        {"a clear in a changed colour inside a small scissor",
         [&](int k) {
             ZGLRecord::clearColor(0, float(k) / 4, 1, 1);
             ZGLRecord::enable(GL_SCISSOR_TEST);
             ZGLRecord::scissor(44, 20, 8, 8);
             ZGLRecord::clear(GL_COLOR_BUFFER_BIT);
             ZGLRecord::disable(GL_SCISSOR_TEST);
             ZGLRecord::clearColor(0, 0, 0, 1);
             dot();
         },
         false},
        // The colour becomes the material while GL_COLOR_MATERIAL is on, and stays it after.
        {"a colour that sets the material of a lit rectangle drawn after it",
         [&](int k) {
             ZGLRecord::enable(GL_COLOR_MATERIAL);
             ZGLRecord::color4f(float(k) / 4, 1, 0, 1);
             ZGLRecord::disable(GL_COLOR_MATERIAL);
             ZGLRecord::enable(GL_LIGHTING);
             ZGLRecord::enable(GL_LIGHT0);
             picture.fillRect(40, 4, 48, 12, 1, 1, 1, 1);
             ZGLRecord::disable(GL_LIGHT0);
             ZGLRecord::disable(GL_LIGHTING);
             dot();
         },
         false},
        // The frame starts with the view shifted over the matrix the level below holds.
        {"a rectangle moving under the matrix below the frame's start",
         [&](int k) {
             ZGLRecord::popMatrix();
             picture.fillRect(float(4 + 3 * k), 2, float(10 + 3 * k), 8, 1, 1, 1, 1);
             ZGLRecord::pushMatrix();
             ZGLRecord::loadMatrixf(shifted);
             dot();
         },
         false},
        // Each frame mirrors the view it found: the next starts from another one.
        {"a frame that leaves the view mirrored for the next",
         [&](int k) {
             picture.fillRect(float(4 + 3 * k), 2, float(10 + 3 * k), 8, 1, 1, 1, 1);
             dot();
             ZGLRecord::translatef(64, 0, 0);
             ZGLRecord::scalef(-1, 1, 1);
         },
         false},
        {"a change over the whole window",
         [&](int k) {
             picture.fillRect(0, 0, 64, 48, 0, 0, 1, 0.1f * float(k));
             dot();
         },
         false},
        {"a window that lost the shown picture",
         [&](int k) {
             picture.fillRect(2, 2, 6, 6, 1, float(k % 2), 1, 1);
             dot();
         },
         false, true},
    };
    for (const Case& c : cases) {
        Scene scene;
        int k = 0;
        const std::function<void()> draw = [&] { c.draw(k); };
        // A level over the window's view, as a frame pushes one: a frame may pop past its start.
        ZGLRecord::pushMatrix();
        ZGLRecord::setEnabled(true);
        int drawn = 0;
        while (drawn < 5 && !drawFrame(scene, nullptr, draw))
            ++drawn;
        ASSERT_LE(drawn, 3) << c.name;
        // The first changed frame is drawn whole and its picture kept for the next.
        k = 1;
        EXPECT_FALSE(drawFrame(scene, nullptr, draw)) << c.name;
        EXPECT_EQ(-1, ZGLRecord::getRedrawnPixels()) << c.name;
        if (c.loseThePicture) {
            // What a swap that does not keep the frame leaves behind.
            glNow.clearColor(1, 0, 1, 1);
            glNow.clear(GL_COLOR_BUFFER_BIT);
        }
        // Two more changed frames: the second shows the first left the picture it drew behind.
        std::vector<uint32_t> shown[4];
        for (k = 2; k <= 3; ++k) {
            EXPECT_FALSE(drawFrame(scene, nullptr, draw)) << c.name;
            const long redrawn = ZGLRecord::getRedrawnPixels();
            if (c.inPart || (c.loseThePicture && k == 3)) {
                EXPECT_GT(redrawn, 0) << c.name << ", frame " << k;
                EXPECT_LT(redrawn, half) << c.name << ", frame " << k;
            } else {
                EXPECT_EQ(-1, redrawn) << c.name << ", frame " << k;
            }
            shown[k] = framePixels();
            GLint box[4] = {};
            glNow.getIntegerv(GL_SCISSOR_BOX, box);
            EXPECT_FALSE(glNow.isEnabled(GL_SCISSOR_TEST)) << c.name;
            if (std::string(c.name) == "a rectangle moving inside the game's scissor") {
                EXPECT_EQ(20, box[0]);
                EXPECT_EQ(10, box[1]);
                EXPECT_EQ(10, box[2]);
                EXPECT_EQ(10, box[3]);
            }
        }
        for (k = 2; k <= 3; ++k)
            EXPECT_TRUE(shown[k] == immediate(scene, nullptr, draw)) << c.name << ", frame " << k;
        ZGLRecord::setEnabled(false);
        ZGLRecord::popMatrix();
    }
    ZGLRecord::setDrawableSize(0, 0);
}
