// The picture in full screen on a real X server whose shape differs from the game's (the test
// command starts its own Xvfb, 1280 x 1024 or 1920 x 1080): the game is scaled between bars, and
// a sprite cut from a sheet must show nothing of its neighbouring cells, whatever the scale.
// The shown frame is read back from the X server after the flip.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_syswm.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "ReadFile.h"
#include "ZFactory.h"
#include "ZGraphic.h"
#include "ZImage.h"
#include "ZInput.h"
#include "ZWindowGL.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

struct Rgb {
    int r, g, b;
};

// A sheet of four 16 x 16 cells side by side, touching: red, green, blue, red (0xAABBGGRR).
const int kCell = 16;
const uint32_t kCellColours[4] = {0xFF0000FFu, 0xFF00FF00u, 0xFFFF0000u, 0xFF0000FFu};

std::vector<uint32_t> sheetPixels()
{
    std::vector<uint32_t> pixels(4 * kCell * kCell);
    for (int y = 0; y < kCell; ++y)
        for (int x = 0; x < 4 * kCell; ++x)
            pixels[y * 4 * kCell + x] = kCellColours[x / kCell];
    return pixels;
}

bool decodePng(const std::string& path, ZImage* image)
{
    std::vector<uint8_t> bytes;
    return readFile(path, &bytes) && image->decodeImage(ZImage::TYPE_PNG, bytes.data(), bytes.size());
}

std::string buildFile(const char* name)
{
    const char* build = std::getenv("FINBOLT_TEST_BUILD");
    return std::string(build ? build : ".") + "/" + name;
}

class FullScreenSeams : public ::testing::Test {
protected:
    void SetUp() override
    {
        window = static_cast<ZWindowGL*>(ZFactory::createWindow(Z_RENDERER_OPENGL, false));
        window->setAspectCorrection(true);
        ASSERT_TRUE(window->createGameWindow(800, 600, 32, false, "Finbolt full-screen seams", nullptr));
        ASSERT_TRUE(window->fullScreen);
        ASSERT_TRUE(window->barsActive) << "the screen must differ from the game's shape";
        ASSERT_NE(window->actualWidth, 800) << "the game must be scaled";
        sw = (int)window->drawableWidth;
        sh = (int)window->drawableHeight;
        sheet = ZFactory::createGraphic();
        ASSERT_NE(nullptr, sheet);
        pixels = sheetPixels();
        ASSERT_TRUE(sheet->loadPictureFromPixels(pixels.data(), 4 * kCell, kCell, true, false, false, nullptr));
        sheet->setTextureQuality(true);
        // The engine's own cursor, drawn in full screen, has colours of its own.
        ZInput::hideCursor();
    }
    void TearDown() override
    {
        ZInput::showCursor();
        delete sheet;
        delete window;
    }

    // The shown frame, rows from the top of the screen, as the X server holds it.
    void readShown()
    {
        shown.assign((size_t)sw * sh * 3, 0);
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        ASSERT_TRUE(SDL_GetWindowWMInfo((SDL_Window*)window->getNativeWindow(), &info));
        Display* display = info.info.x11.display;
        XSync(display, False);
        XImage* image = XGetImage(display, info.info.x11.window, 0, 0, (unsigned)sw, (unsigned)sh, AllPlanes, ZPixmap);
        ASSERT_NE(nullptr, image);
        for (int y = 0; y < sh; ++y)
            for (int x = 0; x < sw; ++x) {
                const unsigned long p = XGetPixel(image, x, y);
                uint8_t* out = &shown[((size_t)y * sw + x) * 3];
                out[0] = (uint8_t)((p & image->red_mask) >> 16);
                out[1] = (uint8_t)((p & image->green_mask) >> 8);
                out[2] = (uint8_t)(p & image->blue_mask);
            }
        XDestroyImage(image);
    }
    Rgb shownAt(int x, int y) const
    {
        const uint8_t* p = &shown[((size_t)y * sw + x) * 3];
        return {p[0], p[1], p[2]};
    }
    // The screen pixel that shows game point (x, y).
    void toScreen(double x, double y, int* px, int* py) const
    {
        const double k = (double)window->actualWidth / 800.0;
        *px = (int)(window->viewOffsetX + x * k);
        *py = (int)(sh - window->viewOffsetY - window->actualHeight + y * k);
    }
    // A frame of green cells drawn whole at game pixels, as the game draws its sprites and
    // tiles, on black; answers how many shown pixels carry red or blue, which only the red and
    // blue neighbouring cells could have put there.
    int drawGreenCellsAndCountBleeding()
    {
        window->setClearColour(0, 0, 0, 1);
        window->setWorldView(true, 0, 0, 0, 1);
        const float g1 = kCell, g2 = 2 * kCell;
        sheet->blitRect(g1, 0, g2, kCell, 100, 100, false, false);
        sheet->blitRect(g1, 0, g2, kCell, 101, 117, true, false);
        sheet->blitAlphaRect(g1, 0, g2, kCell, 203, 151, false, true);
        sheet->blitRectF(g1, 0, g2, kCell, 333, 271, false, false);
        sheet->blitAlphaRectFx(g1, 0, g2, kCell, 517, 389, 0, 1, 1, false, false, 0, 0);
        // A row of cells side by side, as tiles lie.
        for (int i = 0; i < 12; ++i)
            sheet->blitRect(g1, 0, g2, kCell, (int16_t)(600 + i * kCell), 577, false, false);
        window->flipBackBuffer(false);
        readShown();
        int bleeding = 0;
        for (int y = 0; y < sh; ++y)
            for (int x = 0; x < sw; ++x) {
                const Rgb c = shownAt(x, y);
                bleeding += c.r > 0 || c.b > 0;
            }
        return bleeding;
    }

    ZWindowGL* window = nullptr;
    ZGraphic* sheet = nullptr;
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> shown;
    int sw = 0, sh = 0;
};

} // namespace

TEST_F(FullScreenSeams, ACellOfASheetShowsNothingOfItsNeighboursAndTheBarsStayBlack)
{
    EXPECT_EQ(0, drawGreenCellsAndCountBleeding());
    // The cells are there, scaled where the game put them.
    int x = 0, y = 0;
    toScreen(108, 108, &x, &y);
    EXPECT_EQ(255, shownAt(x, y).g);
    toScreen(600 + 100, 577 + 8, &x, &y);
    EXPECT_EQ(255, shownAt(x, y).g);
    // The bars, on both sides of the game area.
    const Rgb first = shownAt(0, 0), last = shownAt(sw - 1, sh - 1);
    EXPECT_EQ(0, first.r + first.g + first.b);
    EXPECT_EQ(0, last.r + last.g + last.b);
    // The same frame drawn again is kept and still shows. The window keeps a frame only when no
    // window event came since the last one shown, and a loaded X server may still be sending the
    // full-screen switch's focus and exposure events: draw until one is kept.
    bool kept = false;
    for (int frame = 0; frame < 300 && !kept; ++frame) {
        EXPECT_EQ(0, drawGreenCellsAndCountBleeding());
        kept = window->wasFrameKept();
    }
    ASSERT_TRUE(kept);
    toScreen(108, 108, &x, &y);
    EXPECT_EQ(255, shownAt(x, y).g) << "the kept frame";
}

// A picture drawn into a render target mid-frame, and the drawing after it, reach the scaled
// frame; the fade darkens the game area; the saved frame is the game's own 800 x 600 picture.
TEST_F(FullScreenSeams, RenderTargetsFadeAndTheSavedFrameFollowTheScaledFrame)
{
    ZGraphic* target = ZFactory::createGraphic();
    ASSERT_TRUE(target->makeRenderTarget(64, 64, true, false));
    window->setClearColour(0, 0, 1, 1);
    window->setWorldView(true, 0, 0, 0, 1);
    target->beginRenderToTarget();
    sheet->blitRect(kCell, 0, 2 * kCell, kCell, 0, 0, false, false);
    target->endRenderToTarget();
    target->blitRect(0, 0, kCell, kCell, 40, 40, false, false);
    sheet->blitRect(0, 0, kCell, kCell, 700, 500, false, false);

    const std::string path = buildFile("fullscreen-seams-saved.png");
    std::remove(path.c_str());
    ASSERT_TRUE(window->saveBackBuffer(path.c_str(), ZImage::TYPE_PNG, 0, 0));
    ZImage saved;
    ASSERT_TRUE(decodePng(path, &saved));
    ASSERT_EQ(800, saved.getWidth());
    ASSERT_EQ(600, saved.getHeight());
    const uint32_t* p = saved.getPixels();
    EXPECT_EQ(0xFF00FF00u, p[48 * 800 + 48]) << "the target's cell";
    EXPECT_EQ(0xFF0000FFu, p[508 * 800 + 708]) << "drawn after the target";
    EXPECT_EQ(0xFFFF0000u, p[300 * 800 + 400]) << "the cleared frame";
    EXPECT_EQ(0xFFFF0000u, p[599 * 800 + 799]) << "the game's last pixel";

    window->setFadeLevel(0.5f);
    window->flipBackBuffer(false);
    window->setFadeLevel(1);
    readShown();
    int x = 0, y = 0;
    toScreen(708, 508, &x, &y);
    EXPECT_NEAR(128, shownAt(x, y).r, 2) << "half faded";
    toScreen(48, 48, &x, &y);
    EXPECT_NEAR(128, shownAt(x, y).g, 2);
    const Rgb bar = shownAt(0, 0);
    EXPECT_EQ(0, bar.r + bar.g + bar.b);
    delete target;
}
