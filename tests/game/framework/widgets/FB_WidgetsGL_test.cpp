// One of every widget drawn on a real Mesa context with the baked data (fonts, window frame,
// button pieces and sprite sheets from <build>/data/full), saved as widgets_all.png in the
// build folder for a look, and checked at a few pixels whose colours the widgets fix.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <sys/stat.h>

#include "FB_ButtonPanel.h"
#include "FB_CheckBox.h"
#include "FB_DialogBox.h"
#include "FB_Fonts.h"
#include "FB_GameScreen.h"
#include "FB_Label.h"
#include "FB_Modules.h"
#include "FB_RadioList.h"
#include "FB_Slider.h"
#include "FB_Sprite.h"
#include "FB_SpriteBank.h"
#include "FB_SpriteButton.h"
#include "FB_SpriteSheet.h"
#include "FB_TextBox.h"
#include "FB_TextButton.h"
#include "FB_TextButton2.h"
#include "FB_TextInput.h"
#include "FB_ToggleButton.h"
#include "FB_Tooltip.h"
#include "FB_TrueTypeFont.h"
#include "FB_TrueTypeFonts.h"
#include "FB_WindowFrame.h"
#include "ZImage.h"
#include "ZMiscTools.h"
#include "ZText.h"
#include "engine/GLTestPictures.h"

namespace {

const int W = 800;
const int H = 600;

// A sprite over frame 0 of two sheets: animations 0 and 2 (hover) show the second, 1 the
// first and 3 (selected) the second again.
void buildTwoLookSprite(FB_Sprite& sprite, FB_SpriteSheet* normal, FB_SpriteSheet* lit)
{
    sprite.addFrame(normal, 0);
    sprite.addFrame(lit, 0);
    const int32_t refs[] = {1, 0, 1, 1};
    for (int32_t ref : refs) {
        sprite.addAnimation(1.0);
        sprite.getLastAnimation()->addStep(ref, false, false, 1.0);
        sprite.getLastAnimation()->normalizeWeights();
    }
    sprite.setAnimation(1);
}

} // namespace

TEST(WidgetsGL, OneOfEveryWidgetIsDrawnAndSaved)
{
    const std::string data = buildFolder() + "/data/full/graphics";
    if (!isFolder(data))
        GTEST_SKIP() << "no baked data in " << data;

    GLTestContext& gl = sharedGLContext();
    ASSERT_TRUE(gl.open(W, H)) << gl.error;
    // Finds the base folder (FINBOLT_BASE) and starts the resource manager, as the program's
    // start-up does.
    ZMiscTools::initSystem();
    // The user folder goes where the test's environment puts XDG_CONFIG_HOME. The widget font
    // keeps the colour the program leaves it in (white): its own ink is dark.
    std::unique_ptr<ZGraphicGL> primitive(new ZGraphicGL);
    FB_Modules::Setup setup;
    setup.modules = FB_Modules::FOLDERS | FB_Modules::WINDOW | FB_Modules::SPRITE_BANK | FB_Modules::FONTS |
                    FB_Modules::TOOLTIP;
    setup.primitive = primitive.get();
    setup.makePicture = makeGLPicture;
    ASSERT_TRUE(FB_Modules::start(setup));
    FB_WindowFrame::load();

    FB_SpriteSheet* ball = FB_SpriteBank::get(FB_SHEET_BALL);
    FB_SpriteSheet* blue = FB_SpriteBank::get(FB_SHEET_BALLBLUE);
    ASSERT_NE(ball, nullptr);
    FB_Sprite toggleLook, knobLook, trackLook, iconLook[4];
    buildTwoLookSprite(toggleLook, ball, blue);
    buildTwoLookSprite(knobLook, ball, blue);
    FB_SpriteSheet track("windowframe.png", true, true);
    track.addFrame(0, 4, 7, 11);
    track.addFrame(64, 4, 71, 11);
    track.addFrame(9, 4, 16, 11);
    for (int32_t i = 0; i < 3; ++i) {
        trackLook.addFrame(&track, i);
        trackLook.addAnimation(1.0);
        trackLook.getLastAnimation()->addStep(i, false, false, 1.0);
    }
    for (int32_t i = 0; i < 4; ++i)
        iconLook[i].addFrame(FB_SpriteBank::get(FB_SHEET_POWERUPICONS), i);

    // Left half: an overlay window with a help text, the options widgets below it.
    FB_TextBox help("Swim toward the mouse pointer. Jump out of the water and flip for stunt points.\n"
                    "Press space to fire.",
                    40, 44, 320, 18, FB_Fonts::getFont(FB_FONT_MENU), 0);
    FB_CheckBox check(40, 300, &toggleLook, "Full screen", true);
    check.setChecked(true);
    FB_CheckBox plain(40, 340, &toggleLook, "Auto aim", true);
    FB_RadioList radio(220, 300, &toggleLook);
    for (const char* label : {"Easy", "Medium", "Hard"})
        radio.addRow(label);
    radio.setSelected(1);
    FB_Slider slider(40, 400, 300, &trackLook, &knobLook);
    slider.setValue(0.6);
    FB_SpriteButton spriteButton(40, 470, &toggleLook, 0, false, false, FB_BUTTON_STYLE_SPRITE);
    FB_SpriteButton boxButton(100, 470, &iconLook[0], 0, false, false, FB_BUTTON_STYLE_BOX);

    // Right half: an editor dialog and the level window's large button.
    FB_DialogBox dialog(400, 20, 380, 260);
    FB_Label label(410, 30, "Level name");
    FB_TextInput input(410, 50, 200, -1, 20, true, false);
    input.setText("Reef run");
    FB_TextButton ok(620, 50, -1, -1, "Save level");
    FB_ToggleButton layerOn(410, 90, -1, -1, "Layer 1", false);
    layerOn.setOn();
    FB_ToggleButton layerOff(480, 90, -1, -1, "Layer 2", false);
    FB_SpriteToggle spriteToggle(560, 90, 32, 32, &toggleLook, true);
    FB_TrueTypeFont* textFont = FB_TrueTypeFonts::instance()->getFont(FB_TTFONT_TEXT);
    ASSERT_NE(textFont, nullptr);
    FB_TrueTypeTextBox ttBox("Best time 01:23:456, gold pickups 12 of 15", 410, 140, 360, 26, textFont);
    FB_ButtonPanel panel(300, 400, 300);
    for (FB_Sprite& icon : iconLook)
        panel.addButton(&icon, 0, false, false);
    FB_TextButton2 play(430, 440, 300);
    play.setCaption("Play");

    gl.clear(0.1f, 0.3f, 0.5f);
    FB_WindowFrame::draw(20, 20, 360, 260);
    help.draw();
    check.draw();
    plain.draw();
    radio.draw();
    slider.draw();
    spriteButton.draw();
    boxButton.draw();
    dialog.draw();
    label.draw();
    input.draw();
    ok.draw();
    layerOn.draw();
    layerOff.draw();
    spriteToggle.draw();
    ttBox.draw();
    panel.draw();
    play.draw(1.0);
    FB_Tooltip::show("A tooltip", 150, 480);
    FB_Tooltip::draw();

    uint32_t* frame = gl.frame();
    auto at = [&](int x, int y) { return frame[y * W + x]; };
    // The dialog's grey, the "on" toggle's pink, the text input's white, the window frame's
    // dark inside over the blue background, the tooltip's white box.
    EXPECT_TRUE(near(at(770, 270), rgb(204, 204, 204), 3));
    EXPECT_TRUE(near(at(412, 108), rgb(255, 128, 128), 3));
    EXPECT_TRUE(near(at(600, 52), rgb(255, 255, 255), 3));
    const uint32_t inside = at(200, 250);
    EXPECT_LT(inside & 0xFF, 40u);
    EXPECT_LT((inside >> 16) & 0xFF, 140u);
    EXPECT_TRUE(near(at(150 + 16 + 2, 480 + 32 + 2), rgb(255, 255, 255), 3));
    // The widget font's text reads on its light fills: dark ink inside the text input, the
    // pressed-look toggle, the plain text button and the tooltip box.
    auto darkPixels = [&](int x1, int y1, int x2, int y2) {
        int dark = 0;
        for (int y = y1; y < y2; ++y)
            for (int x = x1; x < x2; ++x) {
                const uint32_t c = at(x, y);
                dark += (c & 0xFF) < 90 && ((c >> 8) & 0xFF) < 90 && ((c >> 16) & 0xFF) < 90;
            }
        return dark;
    };
    struct Box {
        const char* what;
        int x1, y1, x2, y2;
    } const texts[] = {
        {"text input", 412, 52, 470, 66},
        {"toggle caption", 412, 92, 464, 106},
        {"text button caption", 622, 52, 690, 66},
        {"tooltip", 150 + 16 + 3, 480 + 32 + 3, 150 + 16 + 60, 480 + 32 + 17},
    };
    for (const Box& b : texts)
        EXPECT_GT(darkPixels(b.x1, b.y1, b.x2, b.y2), 20) << b.what;
    const std::string path = buildFolder() + "/widgets_all.png";
    EXPECT_TRUE(savePng(path, frame, W, H)); // the image takes the pixels
    std::printf("saved %s\n", path.c_str());

    FB_WindowFrame::unload();
    FB_TrueTypeFonts::destroyInstance();
    FB_Modules::stop();
}
