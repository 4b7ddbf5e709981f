// The editor on the baked data on a real Mesa context (SDL's offscreen driver): it enters on
// the start map, and each of its six modes is drawn with its panel (a palette opened, a tile
// stroke, the property dialog, the save dialog with a typed name) and saved as
// editor_mode<N>.png in the build folder for a look. Field texts are dark on their white boxes.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>

#include "FB_FrameTimer.h"
#include "FB_LevelEditor.h"
#include "FB_Modules.h"
#include "FB_Mouse.h"
#include "FB_PlacementList.h"
#include "FB_TileLayer.h"
#include "FB_World.h"
#include "ZInput.h"
#include "ZMiscTools.h"
#include "ZText.h"
#include "engine/GLTestPictures.h"
#include "engine/window/FakeWindow.h"

namespace {

const int W = 800;
const int H = 600;

void frameAt(FB_LevelEditor& editor, int32_t x, int32_t y, bool down)
{
    ZInput::setMousePosition(x, y);
    ZInput::setButtonState(1, down);
    FB_FrameTimer::tick();
    FB_Mouse::poll();
    editor.update();
}

void clickAt(FB_LevelEditor& editor, int32_t x, int32_t y)
{
    frameAt(editor, x, y, true);
    frameAt(editor, x, y, false);
}

int32_t rowY(int32_t row) { return 360 + 17 * row + 7; }

} // namespace

TEST(EditorGL, EachModeIsDrawnAndSaved)
{
    struct stat st;
    if (stat((buildFolder() + "/data/full/graphics").c_str(), &st) != 0)
        GTEST_SKIP() << "no baked data";
    GLTestContext& gl = sharedGLContext();
    ASSERT_TRUE(gl.open(W, H)) << gl.error;
    ZMiscTools::initSystem();
    ZGraphicGL primitive;
    FB_Modules::Setup setup;
    setup.modules = FB_Modules::FOLDERS | FB_Modules::WINDOW | FB_Modules::FRAME_TIMER | FB_Modules::SPRITE_BANK |
                    FB_Modules::WORLD | FB_Modules::ENTITY_GRID | FB_Modules::FONTS | FB_Modules::ESCAPE_KEY;
    setup.primitive = &primitive;
    setup.makePicture = makeGLPicture;
    ASSERT_TRUE(FB_Modules::start(setup));
    FakeWindow window;
    ZInput::init(&window, nullptr, 0, 0, true, 0, 0, 1.0f);

    FB_LevelEditor editor;
    editor.enter();
    EXPECT_TRUE(FB_World::isMapLoaded());   // the start map was read
    FB_PlacementList::add(0, 400, 850);
    struct Shot {
        int32_t row;
        int32_t mode;
    } shots[] = {{-1, 0}, {4, 1}, {8, 2}, {9, 3}, {10, 4}, {11, 5}};
    for (const Shot& s : shots) {
        if (s.row >= 0)
            clickAt(editor, 700, rowY(s.row));
        ASSERT_EQ(editor.mode, s.mode);
        if (s.mode == 1) {
            clickAt(editor, 70, 87);   // opens "Sand"
            clickAt(editor, 190, 107); // picks its fill, which closes it
            EXPECT_EQ(editor.getCurrentBrush(), editor.getBrush(3));
            for (int32_t x = 300; x <= 492; x += 64)
                frameAt(editor, x, 200, true);
            frameAt(editor, 492, 200, false);
            EXPECT_NE(FB_World::getFront1Layer()->getTile(300 / 64, (200 + 550) / 64), 0);
            clickAt(editor, 70, 87);   // open again for the picture
        } else if (s.mode == 2) {
            clickAt(editor, 60, 45);   // "Full Collision"
        } else if (s.mode == 4) {
            clickAt(editor, 400, 300); // the player start: opens the dialog
            EXPECT_TRUE(editor.isEntityDialogOpen());
        } else if (s.mode == 5) {
            clickAt(editor, 30, 575);  // the save dialog, a name typed into its field
            clickAt(editor, 300, 278);
            for (int32_t key : {Z_KEY_R, Z_KEY_E, Z_KEY_E, Z_KEY_F}) {
                ZInput::setKeyState(key, true);
                frameAt(editor, 300, 278, false);
                ZInput::setKeyState(key, false);
                frameAt(editor, 300, 278, false);
            }
        }
        gl.clear(0, 0, 0);
        editor.draw();
        uint32_t* frame = gl.frame();
        // The layer list's "Front 4" row is always drawn in its pale look.
        EXPECT_NE(frame[rowY(7) * W + 760], 0xFF000000u);
        // Field texts read on their white boxes: dark ink in the entity dialog's first field
        // and in the typed name.
        if (s.mode == 4 || s.mode == 5) {
            const int x0 = 222, y0 = s.mode == 4 ? 122 : 272;
            int dark = 0;
            for (int y = y0; y < y0 + 15; ++y)
                for (int x = x0 + 1; x < x0 + 40; ++x) {
                    const uint32_t c = frame[y * W + x];
                    dark += (c & 0xFF) < 90 && ((c >> 8) & 0xFF) < 90 && ((c >> 16) & 0xFF) < 90;
                }
            EXPECT_GT(dark, 20) << "mode " << s.mode;
        }
        const std::string out = buildFolder() + "/editor_mode" + std::to_string(s.mode) + ".png";
        EXPECT_TRUE(savePng(out, frame, W, H));
        std::printf("saved %s\n", out.c_str());
    }
    editor.leave();

    ZInput::release();
    FB_Modules::stop();
}
