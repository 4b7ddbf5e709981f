// The game window on a real Mesa context (SDL's offscreen driver, or the X server the test
// runs under): creation and its log, the 2-D view and clip rectangles checked by reading
// pixels back, saving the frame, the start-up requirements and teardown.
#include <gtest/gtest.h>

#define GL_GLEXT_PROTOTYPES 1
#include <SDL.h>
#include <SDL_opengl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "ZBatch.h"
#include "ZFactory.h"
#include "ZGraphic.h"
#include "ZPixelShader.h"
#include "ZVertexList.h"
#include "ZImage.h"
#include "ZInput.h"
#include "ZLog.h"
#include "ReadFile.h"
#include "ZWindowGL.h"
#include "ZGLRecord.h"

namespace {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

std::ostream& operator<<(std::ostream& os, const Rgb& c)
{
    return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}

const Rgb kBlack = {0, 0, 0}, kRed = {255, 0, 0}, kBlue = {0, 0, 255};

// The pixel at game (x, y) of an unscaled windowed game area.
Rgb pixelAt(int x, int y, int gameHeight = 600)
{
    uint8_t p[4] = {};
    glReadPixels(x, gameHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    return {p[0], p[1], p[2]};
}

// A filled rectangle in game coordinates (y down), as the drawing module would draw it.
void fillGameRect(float x1, float y1, float x2, float y2, const Rgb& c, float gameHeight = 600)
{
    // Drawn straight to GL, after what the window has recorded of the frame so far.
    ZGLRecord::flush();
    glDisable(GL_TEXTURE_2D);
    glColor3ub((GLubyte)c.r, (GLubyte)c.g, (GLubyte)c.b);
    glBegin(GL_QUADS);
    glVertex2f(x1, gameHeight - y1);
    glVertex2f(x2, gameHeight - y1);
    glVertex2f(x2, gameHeight - y2);
    glVertex2f(x1, gameHeight - y2);
    glEnd();
}

void clearTo(const Rgb& c)
{
    glClearColor(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}

std::string tempPath(const char* name)
{
    const char* build = std::getenv("FINBOLT_TEST_BUILD");
    std::string folder = build ? std::string(build) + "/tests" : "/tmp";
    return folder + "/" + name;
}

bool decodePng(const std::string& path, ZImage* image)
{
    std::vector<uint8_t> bytes;
    return readFile(path, &bytes) && image->decodeImage(ZImage::TYPE_PNG, bytes.data(), bytes.size());
}

Rgb imagePixel(const ZImage& image, int x, int y)
{
    uint32_t p = image.getPixels()[y * image.getWidth() + x];
    return {(int)(p & 0xFF), (int)((p >> 8) & 0xFF), (int)((p >> 16) & 0xFF)};
}

class WindowGL : public ::testing::Test {
protected:
    void SetUp() override
    {
        ZLog::reset();
        // Through the factory, so that pictures (the engine's cursor among them) can be made.
        window = static_cast<ZWindowGL*>(ZFactory::createWindow(Z_RENDERER_OPENGL, false));
        ASSERT_TRUE(window->createGameWindow(800, 600, 32, true, "Finbolt test", nullptr));
        window->resetWorldView();
    }
    void TearDown() override { delete window; }
    ZWindowGL* window = nullptr;
};

} // namespace

TEST_F(WindowGL, CreationLogsInOrderAndProbesMesa)
{
    const char* expected[] = {
        "OpenGL: creating 800x600 game window (windowed mode)",
        "OpenGL: windowed doublebuffer context created",
        "OpenGL: fullscreen doublebuffer context created",
        "OpenGL: game window successfully created, actual size is 800x600",
        "OpenGL: system supports version ",
        "OpenGL: display adapter is '",
        "OpenGL: display adapter supports ",
        "MB of VRAM detected",
        "OpenGL: non-square textures are supported",
        "OpenGL: multitexturing is supported",
        "OpenGL: clamp to edge is supported",
        "OpenGL: VBOs are supported",
        "OpenGL: pixel shaders are supported",
    };
    std::string log = ZLog::getMemoryText();
    size_t at = 0;
    for (const char* line : expected) {
        size_t found = log.find(line, at);
        ASSERT_NE(std::string::npos, found) << line << "\n" << log;
        at = found;
    }
    EXPECT_EQ(std::string::npos, log.find("gl extensions"));
    EXPECT_EQ(800, window->getActualWidth());
    EXPECT_EQ(32, window->getDepth());
    EXPECT_TRUE(window->hasFramebufferObjects);
    char name[8];
    window->getAdapterName(name, sizeof name);
    EXPECT_EQ(7u, std::strlen(name));
}

TEST_F(WindowGL, GameOriginIsTheTopLeftPixel)
{
    clearTo(kBlack);
    fillGameRect(0, 0, 1, 1, kRed);
    fillGameRect(799, 599, 800, 600, kBlue);
    EXPECT_EQ(kRed, pixelAt(0, 0));
    EXPECT_EQ(kBlack, pixelAt(1, 0));
    EXPECT_EQ(kBlack, pixelAt(0, 1));
    EXPECT_EQ(kBlue, pixelAt(799, 599));
}

TEST_F(WindowGL, WorldViewTurnsZoomsAndMovesAboutTheCentre)
{
    struct Case {
        const char* name;
        float dx, dy, angle, zoom;
        int drawX, drawY; // game point drawn (a 4 x 4 square centred on it)
        int seenX, seenY; // where it lands on the screen
    } cases[] = {
        {"quarter turn counter-clockwise", 0, 0, 90, 1, 500, 300, 400, 200},
        {"zoom 2", 0, 0, 0, 2, 450, 320, 500, 340},
        {"offset", 10, 0, 0, 1, 100, 100, 110, 100},
        {"turn and zoom", 0, 0, 90, 2, 400, 250, 300, 300},
    };
    for (const Case& c : cases) {
        window->resetWorldView();
        clearTo(kBlack);
        window->setWorldView(false, c.dx, c.dy, c.angle, c.zoom);
        fillGameRect(c.drawX - 2, c.drawY - 2, c.drawX + 2, c.drawY + 2, kRed);
        EXPECT_EQ(kRed, pixelAt(c.seenX, c.seenY)) << c.name;
        EXPECT_EQ(kBlack, pixelAt(c.drawX + 20, c.drawY + 20)) << c.name;
    }
}

TEST_F(WindowGL, ClipRectangleConfinesDrawing)
{
    clearTo(kBlack);
    window->setClipRect(true, 100, 100, 200, 150);
    clearTo(kRed);
    EXPECT_EQ(kRed, pixelAt(100, 100));
    EXPECT_EQ(kRed, pixelAt(199, 149));
    EXPECT_EQ(kBlack, pixelAt(200, 125));
    EXPECT_EQ(kBlack, pixelAt(150, 150));
    EXPECT_EQ(kBlack, pixelAt(99, 99));
    window->setClipRect(false, 0, 0, 0, 0);
    EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST));
}

TEST_F(WindowGL, ClipBoxArithmetic)
{
    struct Case {
        const char* name;
        int64_t actualW, actualH, offX, offY;
        float x1, y1, x2, y2;
        GLint box[4];
    } cases[] = {
        {"plain", 800, 600, 0, 0, 100, 100, 200, 150, {100, 450, 100, 50}},
        {"clamped", 800, 600, 0, 0, -50, 100, 900, 200, {0, 400, 800, 100}},
        // A 1280 x 960 letterboxed full screen: offsets (0, 32).
        {"letterboxed", 1280, 960, 0, 32, -50, 100, 900, 200, {0, 672, 1280, 160}},
        {"pillarboxed", 1200, 900, 120, 0, 0, 0, 800, 600, {120, 0, 1200, 900}},
    };
    for (const Case& c : cases) {
        window->actualWidth = c.actualW;
        window->actualHeight = c.actualH;
        window->viewOffsetX = c.offX;
        window->viewOffsetY = c.offY;
        window->setClipRect(true, c.x1, c.y1, c.x2, c.y2);
        GLint box[4];
        glGetIntegerv(GL_SCISSOR_BOX, box);
        EXPECT_EQ(std::vector<GLint>(c.box, c.box + 4), std::vector<GLint>(box, box + 4)) << c.name;
        // With bars, switching the clip off keeps drawing inside the game area.
        window->barsActive = true;
        window->setClipRect(false, 0, 0, 0, 0);
        glGetIntegerv(GL_SCISSOR_BOX, box);
        EXPECT_TRUE(glIsEnabled(GL_SCISSOR_TEST)) << c.name;
        EXPECT_EQ((std::vector<GLint>{(GLint)c.offX, (GLint)c.offY, (GLint)c.actualW, (GLint)c.actualH}),
                  std::vector<GLint>(box, box + 4))
            << c.name;
        window->barsActive = false;
    }
    window->actualWidth = 800;
    window->actualHeight = 600;
    window->viewOffsetX = window->viewOffsetY = 0;
}

TEST_F(WindowGL, SaveBackBufferWritesThePicture)
{
    clearTo(kBlue);
    fillGameRect(0, 0, 400, 300, kRed);
    std::string full = tempPath("window_frame.png");
    std::remove(full.c_str());
    ASSERT_TRUE(window->saveBackBuffer(full.c_str(), ZImage::TYPE_PNG, 0, 0));
    ZImage image;
    ASSERT_TRUE(decodePng(full, &image));
    EXPECT_EQ(800, image.getWidth());
    EXPECT_EQ(600, image.getHeight());
    EXPECT_EQ(kRed, imagePixel(image, 0, 0));
    EXPECT_EQ(kRed, imagePixel(image, 399, 299));
    EXPECT_EQ(kBlue, imagePixel(image, 400, 300));
    EXPECT_EQ(kBlue, imagePixel(image, 799, 599));

    std::string half = tempPath("window_frame_half.png");
    ASSERT_TRUE(window->saveBackBuffer(half.c_str(), ZImage::TYPE_PNG, 400, 300));
    ZImage small;
    ASSERT_TRUE(decodePng(half, &small));
    EXPECT_EQ(400, small.getWidth());
    EXPECT_EQ(300, small.getHeight());
    std::remove(half.c_str());
}

// BMP and TGA frames read back: the TGA through its decoder, the BMP by its header and first
// stored (bottom-left) pixel.
TEST_F(WindowGL, SaveBackBufferWritesBmpAndTga)
{
    clearTo(kBlue);
    fillGameRect(0, 0, 400, 300, kRed);
    const std::string tga = tempPath("window_frame.tga"), bmp = tempPath("window_frame.bmp");
    ASSERT_TRUE(window->saveBackBuffer(tga.c_str(), ZImage::TYPE_TGA, 0, 0));
    ASSERT_TRUE(window->saveBackBuffer(bmp.c_str(), ZImage::TYPE_BMP, 200, 150));
    for (const std::string& path : {tga, bmp}) {
        FILE* f = std::fopen(path.c_str(), "rb");
        ASSERT_NE(f, nullptr);
        std::vector<uint8_t> bytes(800 * 600 * 4 + 100);
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), f));
        std::fclose(f);
        if (path == tga) {
            ZImage image;
            ASSERT_TRUE(image.decodeImage(ZImage::TYPE_TGA, bytes.data(), bytes.size()));
            EXPECT_EQ(800, image.getWidth());
            EXPECT_EQ(kRed, imagePixel(image, 0, 0));
            EXPECT_EQ(kBlue, imagePixel(image, 799, 599));
        } else {
            // 200 x 150, 24 bits: rows of 600 bytes, the bottom row first.
            ASSERT_EQ(bytes.size(), 54u + 600u * 150u);
            EXPECT_EQ(bytes[0], 'B');
            EXPECT_EQ(bytes[28], 24);
            EXPECT_EQ(bytes[54], 255);  // blue of the bottom-left pixel
            const uint8_t* top = bytes.data() + 54 + 600 * 149;
            EXPECT_EQ(top[2], 255);  // red of the top-left pixel
        }
        std::remove(path.c_str());
    }
}

// The factory makes every drawing object once the window exists; a render target goes through
// the window's view and back, and a shader deleted while selected is deselected.
TEST_F(WindowGL, FactoryObjectsAndARenderTargetThroughTheWindow)
{
    ZVertexList* list = ZFactory::createVertexList();
    ZBatch* batch = ZFactory::createBatch();
    ZPixelShader* shader = ZFactory::createPixelShader();
    ZGraphic* target = ZFactory::createGraphic();
    ZGraphic* sprite = ZFactory::createGraphic();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(batch, nullptr);
    ASSERT_NE(shader, nullptr);
    ASSERT_NE(target, nullptr);

    ASSERT_TRUE(target->makeRenderTarget(64, 32, true, false));
    target->beginRenderToTarget();
    EXPECT_TRUE(window->renderingToTarget);
    target->fillRect(0, 0, 8, 4, 1, 0, 0, 1);
    uint32_t green[4] = {0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u, 0xFF00FF00u};
    sprite->loadPictureFromPixels(green, 2, 2, true, false, false, nullptr);
    batch->allocateQuads(4);
    batch->beginBatch(sprite);
    batch->blitRect(0, 0, 2, 2, 60, 28, false, false);
    batch->endBatch();
    target->endRenderToTarget();
    EXPECT_FALSE(window->renderingToTarget);

    clearTo(kBlue);
    target->blitRect(0, 0, 64, 32, 100, 50, false, false);
    EXPECT_EQ(kRed, pixelAt(100, 50));
    EXPECT_EQ(kRed, pixelAt(107, 53));
    EXPECT_EQ(kBlack, pixelAt(108, 53));
    EXPECT_EQ((Rgb{0, 255, 0}), pixelAt(161, 79));  // the batch's quad, bottom-right
    EXPECT_EQ(kBlue, pixelAt(164, 50));
    // The window's own view is back: the game area's far corner is drawn where it belongs.
    target->fillRect(790, 590, 800, 600, 1, 0, 0, 1);
    EXPECT_EQ(kRed, pixelAt(799, 599));

    window->setPixelShader(shader);
    EXPECT_EQ(window->getPixelShader(), shader);
    delete shader;
    EXPECT_EQ(window->getPixelShader(), nullptr);
    delete batch;
    delete list;
    delete sprite;
    delete target;
}

TEST_F(WindowGL, SaveBackBufferReportsFailures)
{
    std::string bad = tempPath("window_frame_bad.png");
    std::remove(bad.c_str());
    ZLog::reset();
    EXPECT_FALSE(window->saveBackBuffer(bad.c_str(), 7, 0, 0));
    EXPECT_NE(nullptr, std::strstr(ZLog::getMemoryText(), "OpenGL: failed to encode image in format 7 for saveBackBuffer"));
    EXPECT_NE(0, access(bad.c_str(), F_OK));
    EXPECT_FALSE(window->saveBackBuffer("/nonexistent-folder/frame.png", ZImage::TYPE_PNG, 0, 0));
}

TEST(WindowGLOddSize, ReadbackOfAnOddWidthIsTightlyPacked)
{
    // 333 pixels of three bytes make rows that are not a multiple of four bytes.
    ZWindowGL window(false);
    ASSERT_TRUE(window.createGameWindow(333, 200, 32, true, "odd", nullptr));
    window.resetWorldView();
    clearTo(kBlue);
    fillGameRect(332, 0, 333, 200, kRed, 200);
    std::string path = tempPath("window_frame_odd.png");
    ASSERT_TRUE(window.saveBackBuffer(path.c_str(), ZImage::TYPE_PNG, 0, 0));
    ZImage image;
    ASSERT_TRUE(decodePng(path, &image));
    for (int y : {0, 100, 199}) {
        EXPECT_EQ(kRed, imagePixel(image, 332, y)) << y;
        EXPECT_EQ(kBlue, imagePixel(image, 0, y)) << y;
    }
    std::remove(path.c_str());
}

TEST(WindowGLLifecycle, FailedRequirementsLeaveNothingBehind)
{
    ZLog::reset();
    ZWindowGL* window = static_cast<ZWindowGL*>(ZFactory::createWindow(Z_RENDERER_OPENGL, false));
    window->setRequirements(1 << 20, 0, 0);
    EXPECT_FALSE(window->createGameWindow(800, 600, 32, true, "t", nullptr));
    EXPECT_NE(nullptr, std::strstr(ZLog::getMemoryText(),
                                   "OpenGL: minimum requirement of 1048576x1048576 textures not met, ERROR"));
    EXPECT_EQ(nullptr, window->getNativeWindow());
    EXPECT_FALSE(window->hasContext());
    // A later attempt starts from scratch; a second creation replaces the first.
    window->setRequirements(512, 0, 0);
    EXPECT_TRUE(window->createGameWindow(640, 480, 16, true, "t", nullptr));
    EXPECT_EQ(32, window->getDepth()); // the desktop's depth, whatever was asked
    EXPECT_TRUE(window->createGameWindow(800, 600, 32, true, "t", nullptr));
    EXPECT_EQ(800, window->getGameWidth());
    EXPECT_EQ(window, ZFactory::getWindow());
    // The render-target requirement asks the picture module; when it cannot, nothing is left.
    ZLog::reset();
    window->setRequirements(512, 0, 1);
    if (!window->createGameWindow(800, 600, 32, true, "t", nullptr)) {
        EXPECT_NE(nullptr, std::strstr(ZLog::getMemoryText(), "OpenGL: render target test failed\n"));
        EXPECT_NE(nullptr, std::strstr(ZLog::getMemoryText(),
                                       "OpenGL: minimum requirement of render targets support not met, ERROR"));
        EXPECT_EQ(nullptr, window->getNativeWindow());
        EXPECT_FALSE(window->hasContext());
    }
    delete window;
    // The platform shell's notifications no longer reach the deleted window.
    EXPECT_EQ(nullptr, ZFactory::getWindow());
    ZFactory::requestQuit();
    ZFactory::onFocusChange(false);
}

TEST(WindowGLLifecycle, RenderTargetsAreFramebufferObjects)
{
    ZWindowGL window(false);
    ASSERT_TRUE(window.createGameWindow(800, 600, 32, true, "t", nullptr));
    ZRenderTargetGL target;
    ASSERT_TRUE(window.createRenderTarget(256, 128, true, true, GL_TEXTURE_2D, GL_RGBA8, &target));
    window.makeContextCurrent(&target);
    glViewport(0, 0, 256, 128);
    clearTo(kRed);
    uint8_t p[4] = {};
    glReadPixels(255, 127, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
    EXPECT_EQ(255, p[0]);
    window.makeContextCurrent(nullptr);
    EXPECT_EQ(nullptr, window.getCurrentContext());
    window.releaseRenderTargetContext(&target);
    window.releaseRenderTargetBuffer(&target);
    window.releaseRenderTargetBuffer(&target);
    EXPECT_EQ(0u, target.colourTexture);
    ZRenderTargetGL tooBig;
    EXPECT_FALSE(window.createRenderTarget(1 << 20, 4, true, false, GL_TEXTURE_2D, GL_RGBA8, &tooBig));
}

TEST_F(WindowGL, SoftwareCursorTipLandsOnTheMousePoint)
{
    clearTo(kBlue);
    // The system mouse at game (200, 150): window pixels with y up from the bottom.
    ZNativeEvent move;
    move.type = Z_NATIVE_MOUSE_MOVED;
    move.hasPosition = true;
    move.windowX = 200;
    move.windowY = 150;
    window->dispatchEvent(move);
    ASSERT_EQ(200, ZInput::getMouseX());
    ASSERT_EQ(150, ZInput::getMouseY());
    ZInput::drawCursor();
    Rgb tip = pixelAt(200, 150);
    EXPECT_LT(tip.b, 100) << tip; // the dark outline, not the blue ground
    EXPECT_EQ(kBlue, pixelAt(199, 149));
    Rgb body = pixelAt(202, 160);
    EXPECT_GT(body.r, 150) << body; // the pale body
    // The frame stays in the build folder for a look at the cursor.
    std::string path = tempPath("window_cursor.png");
    EXPECT_TRUE(window->saveBackBuffer(path.c_str(), ZImage::TYPE_PNG, 0, 0));
}

TEST_F(WindowGL, InactiveFlipEndsOnQuitAndReleasesInput)
{
    ZInput::setKeyState(Z_KEY_A, true);
    ZInput::setButtonState(1, true);
    window->onFocusChange(false);
    // The first waiting flip after a focus loss in a window does not wait.
    window->flipBackBuffer(true);
    EXPECT_FALSE(ZInput::isKeyDown(Z_KEY_A));
    EXPECT_FALSE(ZInput::isLeftButtonDown());
    // Still in the background: a quit request ends the wait (headless, nothing waits at all).
    window->requestQuit();
    window->flipBackBuffer(true);
    EXPECT_TRUE(window->isQuitRequested());
}

TEST_F(WindowGL, EventPumpStopsOnceQuitIsRequested)
{
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_Event user;
    std::memset(&user, 0, sizeof user);
    user.type = SDL_USEREVENT;
    ASSERT_EQ(1, SDL_PushEvent(&user));
    window->requestQuit();
    window->processEvents();
    EXPECT_EQ(1, SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_USEREVENT, SDL_USEREVENT));
    window->setQuit(false);
    window->processEvents();
    EXPECT_EQ(0, SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_USEREVENT, SDL_USEREVENT));
}
