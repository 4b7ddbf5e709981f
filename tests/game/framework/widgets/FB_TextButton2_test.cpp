// The three-part text button: the tight press box and the grown hover and release box as
// frame scripts, the disabled rules, and the pieces it draws (caps, middle pieces cut at the
// right cap, brightness and alpha).
#include "FB_TextButton2.h"

#include <gtest/gtest.h>

#include "FB_Modules.h"
#include "FB_SpriteBank.h"
#include "FB_TrueTypeFonts.h"
#include "WidgetFixture.h"

using widgettest::Op;
using widgettest::RecordingPicture;
using widgettest::Stage;

namespace {

// Exposes the button's protected state as a letter string from widgettest::buttonFlags, so each
// script step can compare every flag at once.
class ProbeButton : public FB_TextButton2 {
public:
    using FB_TextButton2::FB_TextButton2;
    std::string flags() const { return widgettest::buttonFlags(hover, pressedLook, armed, clicked); }
};

// One scripted frame: where the mouse is, whether it is held, and the flag string expected after
// that frame's update.
struct Step {
    int32_t x, y;
    bool down;
    const char* expect;
};

} // namespace

TEST(TextButton2, PressInTheTightBoxHoverAndReleaseInTheGrownOne)
{
    Stage stage;
    // Width 300 at (100, 100): centre (250, 170). Press box x 100-399, y 119-220; grown box
    // (390 x 182) x 55-444, y 79-260.
    const struct {
        const char* name;
        bool disabled;
        std::vector<Step> steps;
    } scripts[] = {
        {"press and release in the middle", false,
         {{250, 170, false, "H"}, {250, 170, true, "HPA"}, {250, 170, false, "HC"}, {250, 170, false, "H"}}},
        {"press in the outer band", false,
         {{60, 170, false, "H"}, {60, 170, true, ""}, {60, 170, false, "H"}}},
        {"press edges of the tight box", false,
         {{399, 220, true, "HPA"}, {0, 0, false, ""}, {400, 170, true, ""}, {0, 0, false, ""},
          {250, 221, true, ""}, {0, 0, false, ""}, {250, 118, true, ""}}},
        {"drag into the band and release there", false,
         {{250, 170, true, "HPA"}, {444, 260, true, "HPA"}, {444, 260, false, "HC"}}},
        {"drag out of the grown box and release", false,
         {{250, 170, true, "HPA"}, {445, 170, true, "A"}, {445, 170, false, ""}, {250, 170, false, "H"}}},
        {"disabled", true, {{250, 170, false, ""}, {250, 170, true, ""}, {250, 170, false, ""}}},
    };
    // Each script gets a fresh button, so no armed or hover state leaks between scripts.
    for (const auto& script : scripts) {
        ProbeButton button(100, 100, 300);
        button.setDisabled(script.disabled);
        int n = 0;
        for (const Step& s : script.steps) {
            stage.frame(s.x, s.y, s.down);
            button.update(false);
            EXPECT_EQ(button.flags(), s.expect) << script.name << ", frame " << n++;
        }
        // Ends each script with the mouse up and off the button before the next script's first
        // frame.
        stage.frame(0, 0, false);
    }
}

TEST(TextButton2, TooltipAndInactiveUpdates)
{
    // With 40 ms frames, 19 hovering updates make the tooltip due, the same count the sprite
    // button needs.
    Stage stage(40);
    ProbeButton button(100, 100, 300);
    button.setTooltip("Play");
    for (int i = 0; i < 19; ++i) {
        stage.frame(250, 170, false);
        button.update(false);
    }
    stage.primitive.ops.clear();
    button.drawTooltip();
    FB_Tooltip::draw();
    std::vector<Op> fills = stage.primitive.only('F');
    ASSERT_EQ(fills.size(), 1u);
    // The box opens 16 pixels right of the mouse point, here x 250.
    EXPECT_EQ(fills[0].x1, 250 + 16);
    stage.frame(250, 170, true);
    // An inactive update drops hover, the pressed look and arming even though the mouse is down on
    // the button.
    button.update(true);
    EXPECT_EQ(button.flags(), "");
    stage.frame(250, 170, false);
    button.update(false);
    EXPECT_EQ(button.flags(), "H"); // the release of a forgotten press does not click
}

TEST(TextButton2, DrawsCapsAndMiddlePiecesCutAtTheRightCap)
{
    // Every bank picture "loads" at 256 x 256; the button pieces keep their own rectangles
    // (caps 40 wide, middle 32). The bank starts before the stage's fonts, as in the program.
    RecordingPicture::nextWidth = RecordingPicture::nextHeight = 256;
    // Declared before the Stage, so its destructor runs after the stage's, and the modules stop
    // only once the stage is gone.
    struct StopAfterTheStage {
        ~StopAfterTheStage() { FB_Modules::stop(); }
    } stopAfterTheStage;
    FB_Modules::Setup setup;
    setup.modules = FB_Modules::SPRITE_BANK;
    setup.makePicture = widgettest::makeRecordingPicture;
    ASSERT_TRUE(FB_Modules::start(setup));
    // Back to 0 so pictures made after the bank, such as the stage's fonts, do not also take the
    // 256 x 256 size.
    RecordingPicture::nextWidth = RecordingPicture::nextHeight = 0;
    Stage stage;
    // The cast holds because every bank picture came from widgettest::makeRecordingPicture.
    auto picture = [](int32_t sheet) {
        return static_cast<RecordingPicture*>(FB_SpriteBank::get(sheet)->getPicture());
    };
    struct Case {
        int32_t width;
        bool pressed, disabled;
        std::vector<std::pair<int, int>> middles; // x, drawn width
        float brightness, alpha;
    } cases[] = {
        {300, false, false, {{140, 32}, {172, 32}, {204, 32}, {236, 32}, {268, 32}, {300, 32}, {332, 28}}, 1.0f,
         1.0f},
        {300, true, false, {{140, 32}, {172, 32}, {204, 32}, {236, 32}, {268, 32}, {300, 32}, {332, 28}}, 0.8f,
         1.0f},
        {300, false, true, {{140, 32}, {172, 32}, {204, 32}, {236, 32}, {268, 32}, {300, 32}, {332, 28}}, 1.0f,
         0.5f},
        {100, false, false, {{140, 20}}, 1.0f, 1.0f}, // less than one piece: still one, cut
    };
    for (const Case& c : cases) {
        ProbeButton button(100, 100, c.width);
        button.setCaption("Play");
        button.setDisabled(c.disabled);
        if (c.pressed) {
            // A press at the button's centre gives it the pressed look, which this draw must show
            // as brightness 0.8.
            stage.frame(100 + c.width / 2, 170, true);
            button.update(false);
        }
        // Cleared on all three sheets so only this draw's operations are checked.
        for (int32_t sheet : {FB_SHEET_TEXTBUTTON2_LEFT, FB_SHEET_TEXTBUTTON2_MIDDLE, FB_SHEET_TEXTBUTTON2_RIGHT})
            picture(sheet)->ops.clear();
        button.draw(1.0);

        std::vector<Op> left = picture(FB_SHEET_TEXTBUTTON2_LEFT)->ops;
        ASSERT_EQ(left.size(), 3u); // colour, blit, colour back
        EXPECT_EQ(left[0].kind, 'C');
        EXPECT_FLOAT_EQ(left[0].r, c.brightness);
        EXPECT_FLOAT_EQ(left[0].a, c.alpha);
        EXPECT_EQ(left[1].x1, 100);
        EXPECT_EQ(left[1].y1, 100);
        // After the blit the colour goes back to opaque white, so later draws on the sheet are not
        // tinted.
        EXPECT_EQ(left[2].r, 1.0f);
        EXPECT_EQ(left[2].a, 1.0f);
        std::vector<Op> right = picture(FB_SHEET_TEXTBUTTON2_RIGHT)->only('B');
        ASSERT_EQ(right.size(), 1u);
        EXPECT_EQ(right[0].x1, 100 + c.width - 40);
        std::vector<std::pair<int, int>> middles;
        for (const Op& b : picture(FB_SHEET_TEXTBUTTON2_MIDDLE)->only('B'))
            middles.push_back({(int)b.x1, (int)b.x2});
        EXPECT_EQ(middles, c.middles) << c.width;
        // The middle sheet also ends with its colour restored.
        EXPECT_EQ(picture(FB_SHEET_TEXTBUTTON2_MIDDLE)->ops.back().kind, 'C');
        stage.frame(0, 0, false);
    }
    FB_TrueTypeFonts::destroyInstance();
}
