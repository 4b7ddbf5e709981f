// The sprite button's mouse rules as frame scripts (press outside then release inside, drag
// out and back, the held margin, disabled and inactive updates), its odd-width hit box, the
// hover fade, and the tooltip's delay and placement.
#include "FB_SpriteButton.h"

#include <gtest/gtest.h>

#include "FB_FrameTimer.h"
#include "WidgetFixture.h"

using widgettest::Op;
using widgettest::Stage;
using widgettest::TestSprite;

namespace {

// Reads the flags the way a derived button does.
class ProbeButton : public FB_SpriteButton {
public:
    using FB_SpriteButton::FB_SpriteButton;
    // H hover, P pressed look, A armed, C clicked, in that order.
    std::string flags() const { return widgettest::buttonFlags(hover, pressedLook, armed, clicked); }
    double fade() const { return hoverFade; }
    double normal() const { return normalAlpha; }
};

// One frame of a script: the mouse, an optional change of the disabled flag before the
// update, and the flags expected after it.
struct Step {
    int32_t x, y;
    bool down;
    const char* expect;
    int disable = -1; // -1 leave, 0 enable, 1 disable
};

struct Script {
    const char* name;
    int32_t heldMargin;
    std::vector<Step> steps;
};

// The button covers (100, 100) - (140, 120).
const Script kScripts[] = {
    {"press outside, release inside", 0,
     {{50, 50, true, ""}, {110, 110, true, ""}, {110, 110, false, "H"}, {110, 110, false, "H"}}},
    {"press inside, drag out and back, release inside", 0,
     {{110, 110, false, "H"},
      {110, 110, true, "HPA"},
      {200, 200, true, "A"},
      {110, 110, true, "HPA"},
      {110, 110, false, "HC"},
      {110, 110, false, "H"}}},
    {"press inside, release outside", 0,
     {{110, 110, true, "HPA"}, {200, 110, true, "A"}, {200, 110, false, ""}, {110, 110, false, "H"}}},
    {"release within the held margin", 10,
     {{139, 110, true, "HPA"}, {149, 110, true, "HPA"}, {149, 110, false, "HC"}}},
    {"release just past the held margin", 10,
     {{139, 110, true, "HPA"}, {150, 110, true, "A"}, {150, 110, false, ""}}},
    // The release frame tests with the margin, so the point counts as hover, but nothing clicks.
    {"a press in the margin does not arm", 10,
     {{145, 110, false, ""}, {145, 110, true, ""}, {145, 110, false, "H"}, {145, 110, false, ""}}},
    {"disabled never clicks", 0, {{110, 110, true, "", 1}, {110, 110, false, ""}, {110, 110, false, ""}}},
    {"armed survives disabling while held", 0,
     {{110, 110, true, "HPA"}, {110, 110, true, "A", 1}, {110, 110, false, "HC", 0}}},
};

class SpriteButtonTest : public ::testing::Test {
protected:
    Stage stage;
    TestSprite look{{{40, 20}, {40, 20}, {40, 20}, {40, 20}}};
};

} // namespace

TEST_F(SpriteButtonTest, FrameScripts)
{
    for (const Script& script : kScripts) {
        ProbeButton button(100, 100, &look.sprite, 0, false, false, FB_BUTTON_STYLE_SPRITE);
        button.setHeldMargin(script.heldMargin);
        int n = 0;
        for (const Step& s : script.steps) {
            stage.frame(s.x, s.y, s.down);
            if (s.disable >= 0)
                button.setDisabled(s.disable == 1);
            button.update(false);
            EXPECT_EQ(button.flags(), s.expect) << script.name << ", frame " << n;
            EXPECT_EQ(button.isClicked(), std::string(s.expect).find('C') != std::string::npos);
            ++n;
        }
        stage.frame(0, 0, false);
    }
}

TEST_F(SpriteButtonTest, HoverSetsTheHandCursorAndInactiveUpdatesForgetTheMouse)
{
    ProbeButton button(100, 100, &look.sprite, 0, false, false, FB_BUTTON_STYLE_SPRITE);
    stage.frame(110, 110, true);
    button.update(false);
    EXPECT_EQ(FB_Mouse::getCursorKind(), FB_CURSOR_HAND);
    EXPECT_EQ(button.flags(), "HPA");
    stage.frame(110, 110, true);
    button.update(true);
    EXPECT_EQ(button.flags(), "");
    EXPECT_EQ(FB_Mouse::getCursorKind(), FB_CURSOR_ARROW);
    // Disarmed: the release gives no click.
    stage.frame(110, 110, false);
    button.update(false);
    EXPECT_EQ(button.flags(), "H");
}

TEST_F(SpriteButtonTest, HitBoxes)
{
    // Centre (120, 110). An odd hit width loses a pixel on the right.
    struct Case {
        int32_t hitWidth;
        bool custom;
        int32_t px;
        bool inside;
    } cases[] = {
        {5, false, 117, false}, {5, false, 118, true}, {5, false, 121, true}, {5, false, 122, false},
        {40, false, 100, true}, {40, false, 139, true}, {40, false, 140, false},
        // Custom rectangle (-30, -5) - (-20, 5) relative to the centre: x 90 to 99.
        {0, true, 89, false},   {0, true, 90, true},    {0, true, 99, true},    {0, true, 100, false},
    };
    for (const Case& c : cases) {
        ProbeButton button(100, 100, &look.sprite, 0, false, false, FB_BUTTON_STYLE_BOX);
        if (c.custom)
            button.setHitRect(-30, -5, -20, 5);
        else
            button.setHitWidth(c.hitWidth);
        EXPECT_EQ(button.hitTest(c.px, 110), c.inside) << c.hitWidth << " " << c.px;
    }
    ProbeButton moved(100, 100, &look.sprite, 0, false, false, FB_BUTTON_STYLE_BOX);
    moved.setOffsetX(50);
    EXPECT_FALSE(moved.hitTest(110, 110));
    EXPECT_TRUE(moved.hitTest(160, 110));
}

TEST_F(SpriteButtonTest, HoverFadesInOverATenthOfASecond)
{
    ProbeButton button(100, 100, &look.sprite, 0, false, false, FB_BUTTON_STYLE_SPRITE);
    // 20 ms frames: 0.2 per frame; the normal look goes at 0.99, tested before the clamp.
    const double fades[] = {0.2, 0.4, 0.6, 0.8, 1.0, 1.0};
    const double normals[] = {1, 1, 1, 1, 0, 0};
    for (int i = 0; i < 6; ++i) {
        stage.frame(110, 110, false);
        button.update(false);
        EXPECT_NEAR(button.fade(), fades[i], 1e-9) << i;
        EXPECT_EQ(button.normal(), normals[i]) << i;
    }
    stage.frame(300, 300, false);
    button.update(false);
    EXPECT_NEAR(button.fade(), 0.8, 1e-9);
    EXPECT_EQ(button.normal(), 1.0);
}

TEST_F(SpriteButtonTest, SpriteLookDrawsNormalAndHoverPassesAndTheBoxLookItsVeils)
{
    ProbeButton sprite(100, 100, &look.sprite, 0, false, false, FB_BUTTON_STYLE_SPRITE);
    sprite.setSelected(true);
    stage.frame(110, 110, false);
    sprite.update(false);
    sprite.draw();
    // Selected: animation 3 (frame 3 at x 120) at alpha 1, then animation 2 at the fade 0.2.
    std::vector<Op> blits = look.picture()->only('B');
    ASSERT_EQ(blits.size(), 2u);
    EXPECT_EQ(blits[0].x1, 100);
    EXPECT_FLOAT_EQ(blits[0].a, 1.0f);
    EXPECT_FLOAT_EQ(blits[1].a, 0.2f);
    look.picture()->ops.clear();
    // Pressed while over it: drawn one right and two down.
    stage.frame(110, 110, true);
    sprite.update(false);
    sprite.draw();
    blits = look.picture()->only('B');
    ASSERT_FALSE(blits.empty());
    EXPECT_EQ(blits[0].x1, 101);
    EXPECT_EQ(blits[0].y1, 102);

    ProbeButton box(200, 100, &look.sprite, 0, false, false, FB_BUTTON_STYLE_BOX);
    stage.frame(210, 110, false);
    box.update(false);
    stage.primitive.ops.clear();
    box.draw();
    std::vector<Op> fills = stage.primitive.only('F');
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_FLOAT_EQ(fills[0].b, 1.0f); // the blue box
    EXPECT_FLOAT_EQ(fills[0].a, 0.5f);
    EXPECT_FLOAT_EQ(fills[1].r, 1.0f); // the white hover veil
    EXPECT_FLOAT_EQ(fills[1].a, 0.2f);
    EXPECT_EQ(fills[0].x2, 240);
    EXPECT_EQ(stage.primitive.only('L').size(), 4u);
}

TEST(SpriteButtonTooltip, DueAfterSevenTenthsOfASecondAtTheMousePointOfThatMoment)
{
    Stage stage(40);
    TestSprite look({{40, 20}});
    ProbeButton button(100, 100, &look.sprite, 0, false, false, FB_BUTTON_STYLE_SPRITE);
    button.setTooltip("Tip");
    // 40 ms frames: 0.68 s after 17 updates, 0.72 s after 18; the delay is tested against
    // the previous update's hover time, so the 19th update makes it due.
    int dueAt = -1;
    for (int update = 1; update <= 25 && dueAt < 0; ++update) {
        stage.frame(100 + update, 110, false);
        button.update(false);
        stage.primitive.ops.clear();
        button.draw();
        FB_Tooltip::draw();
        if (!stage.primitive.only('F').empty())
            dueAt = update;
    }
    EXPECT_EQ(dueAt, 19);
    stage.text(FB_FONT_WIDGET);
    // The box stays at the point of the 19th frame (x 119) while the mouse moves on.
    stage.frame(130, 115, false);
    button.update(false);
    stage.primitive.ops.clear();
    button.draw();
    FB_Tooltip::draw();
    std::vector<Op> fills = stage.primitive.only('F');
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].x1, 119 + 16);
    EXPECT_EQ(fills[0].y1, 110 + 32);
    EXPECT_EQ(stage.text(FB_FONT_WIDGET), std::vector<std::string>{"Tip"});
    // Drawn only while shown again: the next frame without a button draw has none.
    stage.primitive.ops.clear();
    FB_Tooltip::draw();
    EXPECT_TRUE(stage.primitive.ops.empty());
    // Disabling ends it from the second update on (the first one only resets the hover time).
    auto tooltipAfterUpdate = [&](int32_t x) {
        stage.frame(x, 110, false);
        button.update(false);
        stage.primitive.ops.clear();
        button.draw();
        FB_Tooltip::draw();
        return !stage.primitive.only('F').empty();
    };
    button.setDisabled(true);
    EXPECT_TRUE(tooltipAfterUpdate(120));
    EXPECT_FALSE(tooltipAfterUpdate(120));
    // Enabled again, the delay starts over; leaving the button ends it the same way.
    button.setDisabled(false);
    for (int update = 1; update <= 18; ++update)
        EXPECT_FALSE(tooltipAfterUpdate(120)) << update;
    EXPECT_TRUE(tooltipAfterUpdate(120));
    EXPECT_TRUE(tooltipAfterUpdate(300));
    EXPECT_FALSE(tooltipAfterUpdate(300));
    stage.text(FB_FONT_WIDGET);
}

TEST(Tooltip, BoxOpensBelowRightOrFlipsAtTheScreenEdges)
{
    Stage stage;
    ZText* menu = FB_Fonts::getFont(FB_FONT_MENU);
    const int32_t w = (int32_t)(menu->getStringWidth("Hello", -1, 1.0f, 1.0f) + 9.0f);
    const int32_t h = 16 + 4;
    struct Case {
        int32_t x, y;
        int32_t left, top;
    } cases[] = {
        {100, 100, 116, 132},
        {790, 100, 790 - 2 - w, 132},        // past the right edge: left of the point
        {100, 590, 116, 590 - 2 - h},        // past the bottom: above the point
        {790, 590, 790 - 2 - w, 590 - 2 - h} // the corner: both
    };
    for (const Case& c : cases) {
        FB_Tooltip::show("Hello", c.x, c.y);
        stage.primitive.ops.clear();
        FB_Tooltip::draw();
        std::vector<Op> fills = stage.primitive.only('F');
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_EQ(fills[0].x1, c.left) << c.x << "," << c.y;
        EXPECT_EQ(fills[0].y1, c.top) << c.x << "," << c.y;
        EXPECT_EQ(fills[0].x2 - fills[0].x1, w);
        EXPECT_EQ(fills[0].y2 - fills[0].y1, h);
        EXPECT_EQ(stage.text(FB_FONT_WIDGET), std::vector<std::string>{"Hello"});
    }
    // The last show of a frame wins.
    FB_Tooltip::show("One", 10, 10);
    FB_Tooltip::show("Two", 20, 20);
    FB_Tooltip::draw();
    EXPECT_EQ(stage.text(FB_FONT_WIDGET), std::vector<std::string>{"Two"});
}
