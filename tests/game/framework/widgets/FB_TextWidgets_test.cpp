// The rectangle widgets of the editor's dialogs: the text button's click rules, the text
// input's focus, typed characters, limits and blinking cursor, the toggles switching on the
// press, the dialog box and label, and the tiled window frame (placement, small sizes, and
// reloading without a leak).
#include <gtest/gtest.h>

#include "FB_DialogBox.h"
#include "FB_Label.h"
#include "FB_TextButton.h"
#include "FB_TextInput.h"
#include "FB_ToggleButton.h"
#include "FB_WindowFrame.h"
#include "WidgetFixture.h"

using widgettest::Op;
using widgettest::RecordingPicture;
using widgettest::Stage;
using widgettest::TestSprite;

namespace {

// One frame of a mouse script: the pointer position, whether the left button is held, and the
// flags expected after the button's update ("P" pressed look, "C" clicked, both as "PC", or
// empty).
struct MouseStep {
    int32_t x, y;
    bool down;
    const char* expect;
};

// Only the first recorded line is checked: blue channel 1.0 with red 0.25 marks the hover outline.
// An empty list counts as no outline.
bool isBlueOutline(const std::vector<Op>& lines)
{
    return !lines.empty() && lines[0].b == 1.0f && lines[0].r == 0.25f;
}

} // namespace

TEST(TextButton, ClicksOnlyForAPressAndReleaseOverIt)
{
    Stage stage;
    // P pressed look, C clicked. The button covers (100, 100) - (160, 120).
    const struct {
        const char* name;
        std::vector<MouseStep> steps;
    } scripts[] = {
        {"press outside, release inside", {{50, 50, true, ""}, {110, 110, true, ""}, {110, 110, false, ""}}},
        {"press inside, release outside", {{110, 110, true, "P"}, {200, 200, true, ""}, {200, 200, false, ""}}},
        {"press inside, out and back, release inside",
         {{110, 110, true, "P"}, {200, 200, true, ""}, {159, 119, true, "P"}, {159, 119, false, "C"},
          {159, 119, false, ""}}},
        {"the right and bottom edges are outside", {{160, 110, true, ""}, {160, 110, false, ""}}},
    };
    for (const auto& script : scripts) {
        // Each script gets a new button, so one script's press state cannot carry into the next.
        // The Stage, and with it the mouse, is shared. In the third script the click shows only on
        // the release frame at (159, 119), the last pixel inside, and is gone on the following
        // frame.
        FB_TextButton button(100, 100, 60, 20, "OK");
        int n = 0;
        for (const MouseStep& s : script.steps) {
            stage.frame(s.x, s.y, s.down);
            button.update();
            // The flags are built in the order P then C, so the expected strings must use that
            // order.
            std::string flags = std::string(button.isPressed() ? "P" : "") + (button.isClicked() ? "C" : "");
            EXPECT_EQ(flags, s.expect) << script.name << ", frame " << n++;
        }
        // Releasing the mouse at the origin between scripts means the next button starts with the
        // button up and the pointer outside it.
        stage.frame(0, 0, false);
    }
}

TEST(TextButton, SizesFromTheCaptionAndHoverOnlyWithTheButtonUp)
{
    Stage stage;
    // A width and height of -1 make the button size itself: the caption's width plus 10, and a
    // height of 20.
    FB_TextButton button(100, 100, -1, -1, "Save");
    ZText* font = FB_Fonts::getFont(FB_FONT_WIDGET);
    // The 10 is added before the cast, so a fractional caption width is truncated once.
    EXPECT_EQ(button.getWidth(), (int32_t)(font->getStringWidth("Save", -1, 1.0f, 1.0f) + 10.0f));
    EXPECT_EQ(button.getHeight(), 20);

    stage.frame(110, 110, false);
    button.update();
    // The ops are cleared before each draw, so only this draw's lines and fills are checked.
    stage.primitive.ops.clear();
    button.draw();
    EXPECT_TRUE(isBlueOutline(stage.primitive.only('L')));
    // stage.text also clears the font page's blits, so each call reports only the text drawn since
    // the previous call.
    EXPECT_EQ(stage.text(FB_FONT_WIDGET), std::vector<std::string>{"Save"});
    // With the button held over it, the pressed look replaces the blue hover outline with a single
    // pink fill.
    stage.frame(110, 110, true);
    button.update();
    stage.primitive.ops.clear();
    button.draw();
    EXPECT_FALSE(isBlueOutline(stage.primitive.only('L')));
    std::vector<Op> fills = stage.primitive.only('F');
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].r, 1.0f); // pressed: pink
    EXPECT_EQ(fills[0].g, 0.5f);
}

namespace {

// One step of typing: a click (or none), the keys held for one frame (then released for one
// frame), the text expected afterwards.
struct TypeStep {
    // A click is a press frame followed by a release frame, each followed by an update.
    int32_t clickX, clickY; // -1: no click
    std::vector<int32_t> keys;
    const char* text;
};

struct TypeScript {
    const char* name;
    int32_t maxLength;
    bool focusLocked, digitsOnly;
    std::vector<TypeStep> steps;
};

// The field covers (100, 100) - (200, 118); strictly inside from (101, 101).
const TypeScript kTyping[] = {
    {"unfocused ignores keys", 10, false, false, {{-1, -1, {Z_KEY_A}, ""}, {100, 110, {Z_KEY_B}, ""}}},
    {"digits only with a limit of three", 3, false, true,
     {{150, 110, {Z_KEY_1}, "1"},
      {-1, -1, {Z_KEY_A}, "1"},
      {-1, -1, {Z_KEY_2}, "12"},
      {-1, -1, {Z_KEY_KEYPAD3}, "123"},
      {-1, -1, {Z_KEY_4}, "123"},
      {-1, -1, {Z_KEY_BACKSPACE}, "12"},
      {-1, -1, {Z_KEY_9}, "129"}}},
    {"letters, shift and space", 10, false, false,
     {{150, 110, {Z_KEY_A}, "a"}, {-1, -1, {Z_KEY_LSHIFT, Z_KEY_B}, "aB"}, {-1, -1, {Z_KEY_SPACE}, "aB "}}},
    {"a click elsewhere takes the focus away", 10, false, false,
     {{150, 110, {Z_KEY_A}, "a"}, {300, 300, {Z_KEY_B}, "a"}, {150, 110, {Z_KEY_C}, "ac"}}},
    {"a locked focus stays", 10, true, false, {{300, 300, {Z_KEY_A}, "a"}, {20, 20, {Z_KEY_BACKSPACE}, ""}}},
    {"backspace on an empty text", 10, true, false, {{-1, -1, {Z_KEY_BACKSPACE}, ""}, {-1, -1, {Z_KEY_X}, "x"}}},
};

} // namespace

TEST(TextInput, TypedCharactersFollowFocusLimitsAndDigitsRule)
{
    Stage stage;
    for (const TypeScript& script : kTyping) {
        // A height of -1 gives the default of 18 (checked in the next test). With focusLocked, the
        // field types without a click: in "a locked focus stays", a click outside at (300, 300)
        // still lets "a" through. In "unfocused ignores keys", the click at (100, 110) lands on
        // the left edge, which is not strictly inside, so "b" is ignored.
        FB_TextInput input(100, 100, 100, -1, script.maxLength, script.focusLocked, script.digitsOnly);
        int n = 0;
        for (const TypeStep& s : script.steps) {
            if (s.clickX >= 0) {
                stage.frame(s.clickX, s.clickY, true);
                input.update();
                stage.frame(s.clickX, s.clickY, false);
                input.update();
            }
            // Keys are held for one frame and released in the next, so each key registers once.
            // The text is checked after the release. For digits only with a limit of three: A is
            // refused, keypad 3 is accepted, 4 is refused at the limit, and after backspace 9 fits
            // again, giving "129".
            for (int32_t key : s.keys)
                ZInput::setKeyState(key, true);
            // The mouse stays up during key frames. A release away from the field does not drop
            // the focus; only a click elsewhere does.
            stage.frame(0, 0, false);
            input.update();
            for (int32_t key : s.keys)
                ZInput::setKeyState(key, false);
            stage.frame(0, 0, false);
            input.update();
            EXPECT_EQ(input.getText(), s.text) << script.name << ", step " << n++;
        }
    }
}

TEST(TextInput, NumbersAndDefaultHeight)
{
    Stage stage;
    FB_TextInput input(100, 100, 100, -1, 10, false, true);
    // The digits-only field still accepts setInt's minus sign, giving "-42".
    input.setInt(-42);
    EXPECT_EQ(input.getText(), "-42");
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {{"123", 123}, {"", 0}, {"12ab", 12}, {"  7", 7}, {"x", 0}};
    // getInt reads a leading number: "12ab" gives 12, leading spaces are skipped, and empty or
    // non-digit text gives 0.
    for (const auto& c : cases) {
        input.setText(c.text);
        EXPECT_EQ(input.getInt(), c.value) << c.text;
    }
    stage.primitive.ops.clear();
    input.draw();
    std::vector<Op> fills = stage.primitive.only('F');
    ASSERT_EQ(fills.size(), 1u);
    // The single background fill spans the default height of 18.
    EXPECT_EQ(fills[0].y2 - fills[0].y1, 18);
}

TEST(TextInput, CursorBlinksHalfASecondEachWayOnlyWhileFocused)
{
    // Each frame advances the clock by 40 ms, so the blink period can be traced in whole frames.
    Stage stage(40);
    FB_TextInput input(100, 100, 100, 18, 10, false, false);
    input.setText("ab");
    ZText* font = FB_Fonts::getFont(FB_FONT_WIDGET);
    // The cursor sits 4 pixels right of the field's left edge plus the text's width, truncated to
    // a whole pixel.
    const float cursorX = 100 + 4 + (int32_t)font->getStringWidth("ab", -1, 1.0f, 1.0f);
    auto cursorShown = [&]() {
        stage.primitive.ops.clear();
        input.draw();
        for (const Op& l : stage.primitive.only('L'))
            if (l.x1 == l.x2 && l.y1 == 102 && l.y2 == 116) {
                EXPECT_EQ(l.x1, cursorX);
                return true;
            }
        return false;
    };
    // Unfocused: no cursor, and time does not run.
    for (int i = 0; i < 20; ++i) {
        stage.frame(0, 0, false);
        input.update();
    }
    EXPECT_FALSE(cursorShown());
    // Focusing starts the blink timer that did not run during the twenty unfocused frames.
    input.setFocus();
    // 40 ms frames: shown for 12 updates (0.48 s), hidden from the 13th (0.52 s > 0.5) to
    // the 25th, shown again from the 26th.
    std::string pattern;
    for (int update = 1; update <= 27; ++update) {
        stage.frame(0, 0, false);
        input.update();
        pattern += cursorShown() ? '|' : '.';
    }
    // 12 × 40 = 480 ms is shown, the 13th update at 520 ms hides it, and the 26th at 1040 ms shows
    // it again.
    EXPECT_EQ(pattern, std::string(12, '|') + std::string(13, '.') + "||");
    // This call discards the text drawn by cursorShown's draws, so the next call sees only the
    // draw below.
    stage.text(FB_FONT_WIDGET);
    input.draw();
    EXPECT_EQ(stage.text(FB_FONT_WIDGET), std::vector<std::string>{"ab"});
}

namespace {

// on is the expected isOn after the frame; turnedOn is whether that frame switched it on.
struct ToggleStep {
    int32_t x, y;
    bool down;
    bool on, turnedOn;
};

} // namespace

TEST(ToggleButton, SwitchesOnThePress)
{
    Stage stage;
    // The toggle covers (100, 100) - (160, 120).
    const struct {
        const char* name;
        bool canTurnOff;
        std::vector<ToggleStep> steps;
    } scripts[] = {
        {"radio-like: stays on",
         false,
         {{110, 110, true, true, true},
          {110, 110, true, true, false},
          {110, 110, false, true, false},
          {110, 110, true, true, false}}},
        {"can turn off",
         true,
         {{110, 110, true, true, true}, {110, 110, false, true, false}, {110, 110, true, false, false}}},
        {"a press outside, then moving in while held", true,
         {{50, 50, true, false, false}, {110, 110, true, false, false}, {110, 110, false, false, false}}},
    };
    for (const auto& script : scripts) {
        FB_ToggleButton button(100, 100, 60, 20, "Layer", script.canTurnOff);
        // Two frames of widths 60 and 61, so a blit's source width tells which animation was
        // drawn.
        TestSprite look({{60, 20}, {61, 20}});
        // Both toggles get the same frames and canTurnOff and must agree each frame. A press that
        // starts outside never switches them, even when the pointer moves in while held.
        FB_SpriteToggle sprite(100, 100, 60, 20, &look.sprite, script.canTurnOff);
        int n = 0;
        for (const ToggleStep& s : script.steps) {
            stage.frame(s.x, s.y, s.down);
            button.update();
            sprite.update();
            EXPECT_EQ(button.isOn(), s.on) << script.name << ", frame " << n;
            EXPECT_EQ(button.turnedOn(), s.turnedOn) << script.name << ", frame " << n;
            EXPECT_EQ(sprite.isOn(), s.on) << script.name << ", frame " << n;
            EXPECT_EQ(sprite.turnedOn(), s.turnedOn) << script.name << ", frame " << n;
            // n is increased once after all four checks, so every message names the same frame.
            ++n;
        }
        // The sprite toggle shows animation 0 (frame width 60) when on, 1 (61) when off.
        look.picture()->ops.clear();
        sprite.draw();
        ASSERT_EQ(look.picture()->only('B').size(), 1u);
        EXPECT_EQ(look.picture()->only('B')[0].x2, sprite.isOn() ? 60 : 61) << script.name;
        stage.frame(0, 0, false);
    }
}

TEST(ToggleButton, SetOnCountsAsTurnedOnUntilTheNextUpdate)
{
    Stage stage;
    FB_ToggleButton button(100, 100, -1, -1, "Go", false);
    stage.frame(0, 0, false);
    button.update();
    // setOn between updates reports turnedOn until the next update clears it.
    button.setOn();
    EXPECT_TRUE(button.turnedOn());
    stage.frame(0, 0, false);
    button.update();
    EXPECT_TRUE(button.isOn());
    EXPECT_FALSE(button.turnedOn());
    button.toggle();
    EXPECT_FALSE(button.isOn());
    stage.primitive.ops.clear();
    // Turned on again before drawing: the fill is pink and 20 high, the size chosen for a -1
    // height.
    button.setOn();
    button.draw();
    std::vector<Op> fills = stage.primitive.only('F');
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_EQ(fills[0].r, 1.0f); // on: pink
    EXPECT_EQ(fills[0].y2 - fills[0].y1, 20);
    EXPECT_EQ(stage.text(FB_FONT_WIDGET), std::vector<std::string>{"Go"});
    // implies(a, b) is false only when a is true and b is false; all four cases are checked.
    EXPECT_TRUE(implies(false, false));
    EXPECT_TRUE(implies(false, true));
    EXPECT_FALSE(implies(true, false));
    EXPECT_TRUE(implies(true, true));
}

TEST(DialogBoxAndLabel, DrawTheirRectangleAndText)
{
    Stage stage;
    FB_DialogBox box(10, 20, 300, 200);
    box.draw();
    std::vector<Op> fills = stage.primitive.only('F');
    ASSERT_EQ(fills.size(), 1u);
    // The fill ends at the corner plus the size: 10 + 300 and 20 + 200.
    EXPECT_EQ(fills[0].x2, 310);
    EXPECT_EQ(fills[0].y2, 220);
    EXPECT_EQ(fills[0].r, 0.8f);
    EXPECT_EQ(stage.primitive.only('L').size(), 4u);
    FB_Label label(30, 40, "Name");
    label.draw();
    label.setText("Time");
    label.draw();
    // Both label draws are at the same y, so drawnLines joins them into one string. setText
    // changes what the next draw shows.
    EXPECT_EQ(stage.text(FB_FONT_WIDGET), (std::vector<std::string>{"NameTime"}));
}

TEST(WindowFrame, TilesCoverWholeSixteenPixelStepsFromAnEvenCorner)
{
    Stage stage;
    // The next picture made claims 128 × 16, so the frame's sheet can cut 16-pixel tiles from it.
    RecordingPicture::nextWidth = 128;
    RecordingPicture::nextHeight = 16;
    FB_WindowFrame::load();
    // Loading again (a screen entered twice without leaving) replaces the sheet; the leak
    // checker of the sanitizer build sees the first one freed.
    FB_WindowFrame::load();
    // Reset so pictures made later do not load.
    RecordingPicture::nextWidth = RecordingPicture::nextHeight = 0;
    // last is the sheet from the second load.
    RecordingPicture* tiles = RecordingPicture::last;
    ASSERT_NE(tiles, nullptr);

    struct Case {
        int32_t x, y, w, h;
        size_t tiles;
        int32_t firstX, firstY, lastX, lastY;
    } cases[] = {
        {101, 37, 500, 354, 4 + 2 * 29 + 2 * 20, 100, 36, 580, 372},
        {10, 10, 40, 20, 4, 10, 10, 26, 10},  // corners only; both rows on one place
        {-3, 5, 16, 31, 4, -2, 4, -2, 4},     // rounded toward zero
        {0, 0, 47, 47, 4, 0, 0, 16, 16},      // below 48: no edge tiles
        {0, 0, 48, 48, 8, 0, 0, 32, 32},
    };
    for (const Case& c : cases) {
        tiles->ops.clear();
        stage.primitive.ops.clear();
        // The corner rounds toward zero to an even number (101→100, -3→-2), and the size is cut to
        // whole 16-pixel steps. For 500 × 354 that gives 31 columns (100 to 580) and 22 rows (36
        // to 372): 4 corners, 29 tiles on each horizontal edge and 20 on each vertical edge. 47
        // gives two steps, so no edge tiles; 48 gives three.
        FB_WindowFrame::draw(c.x, c.y, c.w, c.h);
        std::vector<Op> blits = tiles->only('B');
        ASSERT_EQ(blits.size(), c.tiles) << c.w << "x" << c.h;
        // The start value is below any tile position in the cases.
        int32_t maxX = -9999, maxY = -9999;
        for (const Op& b : blits) {
            // x2 holds the blit's source width, 16 for every tile.
            EXPECT_EQ(b.x2, 16);
            maxX = std::max(maxX, (int32_t)b.x1);
            maxY = std::max(maxY, (int32_t)b.y1);
        }
        EXPECT_EQ(blits[0].x1, c.firstX);
        EXPECT_EQ(blits[0].y1, c.firstY);
        EXPECT_EQ(maxX, c.lastX) << c.w << "x" << c.h;
        EXPECT_EQ(maxY, c.lastY) << c.w << "x" << c.h;
        std::vector<Op> fills = stage.primitive.only('F');
        ASSERT_EQ(fills.size(), 1u);
        // The inner fill runs from the middle of the first tile to the middle of the last.
        EXPECT_EQ(fills[0].x1, c.firstX + 8);
        EXPECT_EQ(fills[0].x2, c.lastX + 8);
        EXPECT_EQ(fills[0].b, 0.2f);
    }
    FB_WindowFrame::unload();
    // Unloading deletes the sheet's picture, whose destructor clears last.
    EXPECT_EQ(RecordingPicture::last, nullptr);
    // Nothing to draw with between an unload and the next load.
    stage.primitive.ops.clear();
    // Drawing with no sheet loaded records no primitive at all.
    FB_WindowFrame::draw(0, 0, 100, 100);
    EXPECT_TRUE(stage.primitive.ops.empty());
}
