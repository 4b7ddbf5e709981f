// The HUD through a recording primitive picture, recording sprite pictures and the game's
// bitmap fonts on recording pages: the bars at level start and their easing, the blinking full
// charge, the gold panel and its pulse, the race and stunt panel, the hurt sound's squeal rule,
// and a level without a player.
#include <algorithm>
#include <string>
#include <vector>

#include "FB_GameMode.h"
#include "FB_GoldCounter.h"
#include "FB_HurtSound.h"
#include "FB_Medals.h"
#include "FB_ModeHud.h"
#include "FB_Modules.h"
#include "FB_SpriteBank.h"
#include "FB_StatusBars.h"
#include "FB_Utils.h"
#include "game/framework/widgets/WidgetFixture.h"
#include "game/world/player/PlayerFixture.h"

using widgettest::Op;
using widgettest::RecordingPicture;

namespace {

class Hud : public PlayerFixture {
protected:
    Hud()
    {
        modules.modules |= FB_Modules::WINDOW | FB_Modules::SPRITE_BANK | FB_Modules::FONTS;
        modules.primitive = &primitive;
        modules.makePicture = widgettest::makeRecordingPicture;
    }
    void beforeStart() override
    {
        RecordingPicture::nextWidth = 512;
        RecordingPicture::nextHeight = 512;
    }
    void SetUp() override
    {
        PlayerFixture::SetUp();
        FB_GameMode::setMode(FB_MODE_ACTION);
        FB_StatusBars::reset();
        FB_HurtSound::reset();
        FB_GoldCounter::reset();
    }
    void TearDown() override
    {
        FB_Modules::stop();
        RecordingPicture::nextWidth = RecordingPicture::nextHeight = 0;
        FB_GameMode::setMode(FB_MODE_ACTION);
        PlayerFixture::TearDown();
    }
    // The fills of one drawn frame of the bars.
    std::vector<Op> drawBars()
    {
        primitive.ops.clear();
        FB_StatusBars::draw();
        return primitive.only('F');
    }
    static RecordingPicture* sheetPicture(int32_t sheet)
    {
        return static_cast<RecordingPicture*>(FB_SpriteBank::get(sheet)->getPicture());
    }
    std::vector<std::string> hudText()
    {
        return widgettest::drawnLines(FB_Fonts::getFont(FB_FONT_HUD), FB_FontTables::getRow(FB_FONT_HUD)->table);
    }

    RecordingPicture primitive;
};

bool isColour(const Op& op, float r, float g, float b, float a)
{
    return op.r == r && op.g == g && op.b == b && op.a == a;
}

} // namespace

TEST_F(Hud, BarsAtLevelStart)
{
    spawnDolphin();
    const std::vector<Op> fills = drawBars();
    ASSERT_EQ(6u, fills.size());
    // Health: three dim bands over the full 250 px, nothing empty.
    EXPECT_EQ(10, fills[0].x1);
    EXPECT_EQ(260, fills[0].x2);
    EXPECT_TRUE(isColour(fills[0], 0.5f, 0.5f, 1, 1));
    EXPECT_TRUE(isColour(fills[1], 0.3f, 0.3f, 1, 1));
    EXPECT_TRUE(isColour(fills[2], 0.1f, 0.1f, 0.7f, 1));
    EXPECT_EQ(260, fills[3].x1);
    // Weapon: empty, the dark red of the laser, then the shaded rest to 110.
    EXPECT_EQ(10, fills[4].x2);
    EXPECT_TRUE(isColour(fills[4], 0.8f, 0, 0, 1));
    EXPECT_EQ(10, fills[5].x1);
    EXPECT_EQ(110, fills[5].x2);
    EXPECT_EQ(0.5f, fills[5].a);
    // The outlines and the head.
    EXPECT_EQ(8u, primitive.only('L').size());
    const std::vector<Op> head = sheetPicture(FB_SHEET_HEALTHHEAD)->only('B');
    ASSERT_EQ(1u, head.size());
    EXPECT_EQ(10, head[0].x1);
    EXPECT_EQ(23, head[0].y1);
}

TEST_F(Hud, HealthEasesBrightWhileDrainingAndDimWhileHealing)
{
    TestDolphin* d = spawnDolphin();
    drawBars();
    d->health = 2000.0 / 3;
    clock.frame();
    std::vector<Op> fills = drawBars();
    EXPECT_TRUE(isColour(fills[0], 0.9f, 0.9f, 1, 1)) << "bright in the frame of the hit";
    float last = fills[0].x2;
    EXPECT_LT(last, 260);
    int brightFrames = 1;
    for (int i = 0; i < 64; ++i) {
        clock.frame();
        fills = drawBars();
        EXPECT_LE(fills[0].x2, last);
        last = fills[0].x2;
        if (fills[0].r == 0.9f)
            ++brightFrames;
    }
    // It drains over a few tenths of a second, bright until within 0.01 of the new value.
    EXPECT_GT(brightFrames, 10);
    EXPECT_LT(brightFrames, 40);
    EXPECT_NEAR(10 + 250 * 2.0 / 3, last, 1.0);
    EXPECT_TRUE(isColour(fills[0], 0.5f, 0.5f, 1, 1));
    // Healing: bright only in the frame of the change, then dim while the bar rises.
    d->health = 1000;
    clock.frame();
    fills = drawBars();
    EXPECT_TRUE(isColour(fills[0], 0.9f, 0.9f, 1, 1));
    clock.frame();
    fills = drawBars();
    EXPECT_TRUE(isColour(fills[0], 0.5f, 0.5f, 1, 1));
    EXPECT_GT(fills[0].x2, last);
}

TEST_F(Hud, WeaponBarFillsWithTheChargeAndBlinksWhenFull)
{
    spawnDolphin();
    mouse(700, 300, true);
    std::vector<Op> fills;
    float last = 10;
    for (int i = 0; i < 64; ++i) {
        frame();
        fills = drawBars();
        EXPECT_GE(fills[4].x2, last);
        last = fills[4].x2;
    }
    EXPECT_GT(last, 30);
    EXPECT_TRUE(isColour(fills[4], 0.8f, 0, 0, 1));
    // Full charge: white and light red by turns, every 0.2 s.
    int white = 0, red = 0, changes = 0;
    bool wasWhite = false;
    for (int i = 0; i < 128; ++i) {
        frame();
        fills = drawBars();
        if (i < 64)
            continue;
        const bool isWhite = isColour(fills[4], 1, 1, 1, 1);
        EXPECT_TRUE(isWhite || isColour(fills[4], 1, 0.2f, 0.2f, 1));
        (isWhite ? white : red)++;
        if (i > 64 && isWhite != wasWhite)
            ++changes;
        wasWhite = isWhite;
    }
    EXPECT_GT(white, 20);
    EXPECT_GT(red, 20);
    EXPECT_GE(changes, 4);
    EXPECT_NEAR(110, fills[4].x2, 0.5);
}

TEST_F(Hud, GoldPanelSlidesAndPulsesWhenFull)
{
    spawnDolphin();
    FB_GoldCounter::draw();
    const std::vector<Op> start = sheetPicture(FB_SHEET_GOLDENFISHHUD)->only('B');
    ASSERT_EQ(2u, start.size());
    EXPECT_EQ(675, start[0].x1);
    EXPECT_EQ(10, start[0].y1);
    EXPECT_EQ(750, start[1].x1);
    EXPECT_EQ(15, start[1].y1);
    // The count 0 frame is frame 2 of the sheet (67, 0)-(100, 43).
    EXPECT_EQ(33, start[1].x2);
    // Out of view after its 3 s, in again on a pickup.
    for (int i = 0; i < 64 * 4; ++i) {
        clock.frame();
        FB_GoldCounter::draw();
    }
    EXPECT_LE(FB_GoldCounter::getSlideY(), -64);
    for (int i = 0; i < 5; ++i)
        FB_GoldCounter::collect();
    EXPECT_EQ(5, FB_GoldCounter::getCount());
    double low = 2, high = 0;
    for (int i = 0; i < 128; ++i) {
        clock.frame();
        FB_GoldCounter::draw();
        low = std::min(low, FB_GoldCounter::getZoom());
        high = std::max(high, FB_GoldCounter::getZoom());
    }
    EXPECT_GT(FB_GoldCounter::getSlideY(), -64);
    EXPECT_LT(low, 0.9);
    EXPECT_GT(high, 1.1);
    // Only in action levels.
    sheetPicture(FB_SHEET_GOLDENFISHHUD)->ops.clear();
    FB_GameMode::setMode(FB_MODE_RACE);
    FB_GoldCounter::draw();
    EXPECT_TRUE(sheetPicture(FB_SHEET_GOLDENFISHHUD)->ops.empty());
}

TEST_F(Hud, RaceAndStuntPanels)
{
    hudText();
    FB_ModeHud::draw();
    EXPECT_TRUE(hudText().empty()) << "nothing in action levels";
    FB_GameMode::setMode(FB_MODE_RACE);
    primitive.ops.clear();
    FB_ModeHud::draw();
    // Every glyph stays inside the box; a short line keeps its place.
    float rightmost = 0, bestTimeX = 0;
    for (const RecordedBlit& b : static_cast<RecordingGraphic*>(FB_Fonts::getFont(FB_FONT_HUD)->getPageGraphic(0))->blits) {
        rightmost = std::max(rightmost, b.x + (b.sx2 - b.sx1));
        if (b.y == 52 && bestTimeX == 0)
            bestTimeX = b.x;
    }
    EXPECT_LE(rightmost, 790 - 2) << "the time runs into the box's edge";
    EXPECT_EQ(593, bestTimeX);
    EXPECT_EQ((std::vector<std::string>{"Time: 00:00:000", "Best Time: -"}), hudText());
    const std::vector<Op> box = primitive.only('F');
    ASSERT_EQ(1u, box.size());
    EXPECT_EQ(585, box[0].x1);
    EXPECT_EQ(790, box[0].x2);
    EXPECT_TRUE(isColour(box[0], 0, 0, 0.2f, 0.7f));
    FB_GameMode::setMode(FB_MODE_STUNT);
    FB_ModeHud::draw();
    for (const RecordedBlit& b : static_cast<RecordingGraphic*>(FB_Fonts::getFont(FB_FONT_HUD)->getPageGraphic(0))->blits)
        EXPECT_LE(b.x + (b.sx2 - b.sx1), 790 - 2);
    const std::vector<std::string> stunt = hudText();
    ASSERT_EQ(3u, stunt.size());
    EXPECT_EQ("Score: 0", stunt[0]);
    EXPECT_EQ("Best Score: 0", stunt[1]);
    EXPECT_EQ("Time Left: " + formatTime(FB_Medals::getTimeLimit()), stunt[2]);
}

TEST_F(Hud, HurtSoundSquealsOnFiveOrMoreAtMostTwiceASecond)
{
    TestDolphin* d = spawnDolphin();
    // Health lost in each frame -> squeals so far.
    const struct {
        double loss;
        int squeals;
    } frames[] = {
        {0, 0}, {4, 0}, {0, 0}, // a single 4 makes no sound
        {3, 0}, {3, 1},         // 3 and 3 in consecutive frames squeal once
        {10, 1}, {10, 1},       // within 0.5 s: silent
    };
    // The count of time since a squeal starts at the reset: half a second of play first.
    for (int i = 0; i < 32; ++i) {
        clock.frame();
        FB_HurtSound::update();
    }
    for (const auto& f : frames) {
        clock.frame();
        d->health -= f.loss;
        FB_HurtSound::update();
        EXPECT_EQ(f.squeals, FB_HurtSound::getSquealCount()) << f.loss;
    }
    for (int i = 0; i < 32; ++i) {
        clock.frame();
        d->health -= 1;
        FB_HurtSound::update();
    }
    EXPECT_EQ(2, FB_HurtSound::getSquealCount()) << "summed small losses squeal again after 0.5 s";
}

TEST_F(Hud, NoPlayerNoHudWork)
{
    EXPECT_TRUE(drawBars().empty());
    EXPECT_TRUE(primitive.ops.empty());
    FB_HurtSound::update();
    EXPECT_EQ(0, FB_HurtSound::getSquealCount());
    FB_GoldCounter::collect();
    EXPECT_EQ(1, FB_GoldCounter::getCount());
    FB_StatusBars::update();
    EXPECT_EQ(1.0, FB_StatusBars::getShownHealth());
}
