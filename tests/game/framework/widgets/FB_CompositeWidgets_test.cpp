// The composite widgets built from sprite buttons: the panel's row wrapping and bottom shift,
// the check box flipping on the release, radio selection, and the slider's value mapping,
// dragging band and track pieces (including tracks too short for the knob).
#include <gtest/gtest.h>

#include "FB_ButtonPanel.h"
#include "FB_CheckBox.h"
#include "FB_RadioList.h"
#include "FB_Slider.h"
#include "WidgetFixture.h"

using widgettest::Op;
using widgettest::Stage;
using widgettest::TestSprite;

namespace {

// The top-left corners of the box-style buttons a panel draws (their blue half-transparent fills).
std::vector<std::pair<int, int>> buttonCorners(const std::vector<Op>& fills)
{
    std::vector<std::pair<int, int>> out;
    for (const Op& f : fills)
        if (f.r == 0.0f && f.g == 0.0f && f.b == 1.0f && f.a == 0.5f)
            out.push_back({(int)f.x1, (int)f.y1});
    return out;
}

// The panel's own fill.
Op panelFill(const std::vector<Op>& fills)
{
    for (const Op& f : fills)
        if (f.r == 1.0f && f.b == 0.8f)
            return f;
    return Op{};
}

} // namespace

TEST(ButtonPanel, RowsWrapAndThePanelStaysAboveTheScreenBottom)
{
    Stage stage;
    TestSprite tile({{64, 64}});
    TestSprite wide({{200, 30}});
    struct Case {
        const char* name;
        int32_t maxWidth, x, y;
        int count;
        TestSprite* sprite;
        std::vector<std::pair<int, int>> corners;
        int top, bottom;
    } cases[] = {
        {"six tiles in 400", 400, 50, 100, 6, &tile,
         {{60, 105 - 10}, {134, 95}, {208, 95}, {282, 95}, {356, 95}, {60, 169}},
         85, 243},
        {"a first picture wider than the panel", 100, 50, 100, 1, &wide, {{60, 105}}, 85, 145},
        // The second row's bottom margin would end at 643: everything moves up by 58.
        {"rows reaching the bottom", 400, 50, 500, 6, &tile,
         {{60, 437}, {134, 437}, {208, 437}, {282, 437}, {356, 437}, {60, 511}},
         427, 585},
    };
    for (const Case& c : cases) {
        FB_ButtonPanel panel(c.maxWidth, c.x, c.y);
        for (int i = 0; i < c.count; ++i)
            panel.addButton(&c.sprite->sprite, 0, false, false);
        stage.primitive.ops.clear();
        panel.draw();
        std::vector<Op> fills = stage.primitive.only('F');
        EXPECT_EQ(buttonCorners(fills), c.corners) << c.name;
        Op back = panelFill(fills);
        EXPECT_EQ(back.y1, c.top) << c.name;
        EXPECT_EQ(back.y2, c.bottom) << c.name;
        EXPECT_EQ(back.x1, c.x) << c.name;
    }
}

TEST(ButtonPanel, ReportsTheClickedButtonForOneUpdateAndContainsIsStrict)
{
    Stage stage;
    TestSprite tile({{64, 64}});
    FB_ButtonPanel panel(400, 50, 100);
    for (int i = 0; i < 3; ++i)
        panel.addButton(&tile.sprite, 0, false, false);
    // Button 1 covers (134, 95) - (198, 159).
    const struct {
        int32_t x, y;
        bool down;
        int32_t index;
    } steps[] = {{150, 120, false, -1}, {150, 120, true, -1}, {150, 120, false, 1}, {150, 120, false, -1},
                 {20, 20, true, -1},    {150, 120, false, -1}};
    int n = 0;
    for (const auto& s : steps) {
        stage.frame(s.x, s.y, s.down);
        panel.update();
        EXPECT_EQ(panel.getPressedIndex(), s.index) << n++;
    }
    // Three tiles: the panel spans x 50 to 282 and y 85 to 169.
    EXPECT_FALSE(panel.contains(50, 120));
    EXPECT_TRUE(panel.contains(51, 120));
    EXPECT_TRUE(panel.contains(281, 168));
    EXPECT_FALSE(panel.contains(282, 120));
    EXPECT_FALSE(panel.contains(100, 169));
}

TEST(CheckBox, FlipsOnTheReleaseThatClicksAndDrawsItsLabel)
{
    Stage stage;
    // Animation 1 (normal) is 28 wide, animation 3 (normal when selected) 31.
    TestSprite look({{28, 28}, {28, 28}, {30, 28}, {31, 28}});
    FB_CheckBox box(100, 100, &look.sprite, "Full screen", true);
    const struct {
        bool down;
        bool checked;
    } steps[] = {{true, false}, {true, false}, {false, true}, {false, true}, {true, true}, {false, false}};
    int n = 0;
    for (const auto& s : steps) {
        stage.frame(110, 110, s.down);
        box.update();
        EXPECT_EQ(box.isChecked(), s.checked) << n++;
    }
    // Away from the box until the hover look has faded out.
    for (int i = 0; i < 6; ++i) {
        stage.frame(300, 300, false);
        box.update();
    }
    box.setChecked(true);
    look.picture()->ops.clear();
    box.draw();
    std::vector<Op> blits = look.picture()->only('B');
    ASSERT_EQ(blits.size(), 1u);
    EXPECT_EQ(blits[0].x2, 31); // the ticked look
    EXPECT_EQ(stage.text(FB_FONT_MENU), std::vector<std::string>{"Full screen"});
}

TEST(RadioList, ClickingARowSelectsItAndOnlyIt)
{
    Stage stage;
    TestSprite look({{28, 28}, {28, 28}, {30, 28}, {31, 28}});
    FB_RadioList list(100, 100, &look.sprite);
    const char* labels[] = {"Very Easy", "Easy", "Medium"};
    for (const char* label : labels)
        list.addRow(label);
    EXPECT_EQ(list.getSelected(), 0);

    // Normal looks of the three rows: width 31 marks the selected one.
    auto selectedRows = [&]() {
        look.picture()->ops.clear();
        list.draw();
        std::string rows;
        for (const Op& b : look.picture()->only('B'))
            if (b.a == 1.0f)
                rows += b.x2 == 31 ? 'X' : '-';
        return rows;
    };
    EXPECT_EQ(selectedRows(), "---"); // nothing looks chosen before a click or a set
    struct Click {
        int32_t y;
        int32_t selected;
        const char* rows;
    } clicks[] = {{165, 2, "--X"}, {105, 0, "X--"}, {140, 1, "-X-"}, {300, 1, "-X-"}};
    for (const Click& c : clicks) {
        stage.frame(110, c.y, true);
        list.update();
        stage.frame(110, c.y, false);
        list.update();
        EXPECT_EQ(list.getSelected(), c.selected) << c.y;
        EXPECT_EQ(selectedRows(), c.rows) << c.y;
    }
    list.setSelected(2);
    EXPECT_EQ(selectedRows(), "--X");
    stage.text(FB_FONT_MENU);
    list.draw();
    EXPECT_EQ(stage.text(FB_FONT_MENU), (std::vector<std::string>{"Very Easy", "Easy", "Medium"}));
}

class SliderTest : public ::testing::Test {
protected:
    Stage stage;
    // Track pieces told apart by their heights 7, 8 and 9.
    TestSprite track{{{7, 7}, {7, 8}, {7, 9}}};
    TestSprite knob{{{32, 32}}};

    // Where the knob is drawn (its left edge).
    int32_t knobLeft(FB_Slider& slider)
    {
        knob.picture()->ops.clear();
        slider.draw();
        std::vector<Op> blits = knob.picture()->only('B');
        return blits.empty() ? -9999 : (int32_t)blits[0].x1;
    }
};

TEST_F(SliderTest, ValuesMapOntoTheKnobRangeAndShortTracksStayFinite)
{
    struct Case {
        int32_t width;
        double set;
        double value;
        int32_t knobLeft;
    } cases[] = {
        {200, 0.5, 93.0 / 187.0, 100 + 98 - 16},
        {200, 0.0, 0.0, 100 + 5 - 16},
        {200, 1.0, 1.0, 100 + 192 - 16},
        {200, -3.0, 0.0, 100 + 5 - 16},
        {200, 7.0, 1.0, 100 + 192 - 16},
        // No room for the knob to move: it rests at the left end and reports 0.
        {13, 0.5, 0.0, 100 + 5 - 16},
        {10, 1.0, 0.0, 100 + 5 - 16},
        {0, 1.0, 0.0, 100 + 5 - 16},
        {14, 1.0, 1.0, 100 + 6 - 16},
    };
    for (const Case& c : cases) {
        FB_Slider slider(100, 100, c.width, &track.sprite, &knob.sprite);
        EXPECT_EQ(slider.getValue(), c.width >= 14 ? 1.0 : 0.0) << "new slider of width " << c.width;
        slider.setValue(c.set);
        EXPECT_DOUBLE_EQ(slider.getValue(), c.value) << c.width << " " << c.set;
        EXPECT_EQ(knobLeft(slider), c.knobLeft) << c.width << " " << c.set;
    }
    FB_Slider slider(100, 100, 200, &track.sprite, &knob.sprite);
    slider.setKnobX(50);
    EXPECT_EQ(slider.getValue(), 0.0);
    slider.setKnobX(1000);
    EXPECT_EQ(slider.getValue(), 1.0);
}

TEST_F(SliderTest, AHeldKnobFollowsTheMouseOnlyInsideItsBand)
{
    FB_Slider slider(100, 100, 200, &track.sprite, &knob.sprite);
    slider.setValue(0.0); // knob centre at 105, covering x 89 to 120 and y 100 to 131
    const struct {
        int32_t x, y;
        bool down;
        int32_t knobX;
    } steps[] = {
        {105, 110, true, 105},  // grab
        {150, 110, true, 150},  // follows
        {180, 160, true, 150},  // below the band
        {180, 90, true, 150},   // above it
        {180, 152, true, 180},  // back on its last row
        {400, 120, true, 292},  // clamped at the right end
        {200, 120, false, 292}, // the release disarms before the slider looks
        {250, 120, true, 292},  // a new press off the knob grabs nothing
    };
    int n = 0;
    for (const auto& s : steps) {
        stage.frame(s.x, s.y, s.down);
        slider.update();
        EXPECT_DOUBLE_EQ(slider.getValue(), (s.knobX - 105) / 187.0) << n++;
    }
}

TEST_F(SliderTest, TrackIsDrawnFromCapsAndMiddlePieces)
{
    struct Case {
        int32_t width;
        std::vector<std::pair<int, int>> pieces; // x offset, piece height
    } cases[] = {
        {30, {{0, 7}, {7, 8}, {14, 8}, {21, 8}, {28, 9}}},
        {13, {{0, 7}, {7, 9}}},
        {5, {{0, 7}, {0, 9}}},
    };
    for (const Case& c : cases) {
        FB_Slider slider(100, 100, c.width, &track.sprite, &knob.sprite);
        track.picture()->ops.clear();
        slider.draw();
        std::vector<std::pair<int, int>> drawn;
        for (const Op& b : track.picture()->only('B')) {
            EXPECT_EQ(b.y1, 125);
            drawn.push_back({(int)b.x1 - 100, (int)b.y2});
        }
        EXPECT_EQ(drawn, c.pieces) << c.width;
    }
}
