// Stunt scoring over scripted jumps: a stand-in player whose medium, angle, velocity and
// turn-around the test sets frame by frame (1/64 s frames, below the game's 60 a second cap),
// the real game state banking into its score, and the trick font on recording pages for the
// text. Tricks as a table of jumps, the glide and its double-counted hop, a twelve-flip jump
// held at the int32 limit, the text's wrapping and drawing, when the module is active, and a
// long run of jumps that allocates nothing.
#include <cmath>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "FB_Cheats.h"
#include "FB_Fonts.h"
#include "FB_GameEngine.h"
#include "FB_GameMode.h"
#include "FB_GameScreen.h"
#include "FB_ProgramStates.h"
#include "FB_StuntScore.h"
#include "FB_Utils.h"
#include "ZText.h"
#include "game/framework/widgets/WidgetFixture.h"
#include "game/world/WorldFixture.h"

namespace {

// The player as the stunt scoring sees it.
class Jumper : public TestEntity {
public:
    Jumper() : TestEntity(EntityArgs()) {}
    void set(bool air, double a, bool turning = false)
    {
        medium = air ? FB_SUBSTANCE_AIR : FB_SUBSTANCE_WATER;
        angle = a;
        turnPlaying = turning;
    }
    using FB_Entity::medium;
};

class StuntScore : public WorldFixture {
public:
    void SetUp() override
    {
        WorldFixture::SetUp();
        clock.setFrame(1.0 / 64.0);
        clock.frame();
        setScreenSize(800, 600);
        widgettest::RecordingPicture::nextWidth = 512;
        widgettest::RecordingPicture::nextHeight = 512;
        FB_Modules::Setup setup;
        setup.modules = FB_Modules::FONTS | FB_Modules::CHEATS;
        setup.makePicture = widgettest::makeRecordingPicture;
        ASSERT_TRUE(FB_Modules::start(setup));
        game = new FB_GameEngine(nullptr, nullptr, nullptr, nullptr);
        FB_ProgramStates::setScreens(game, nullptr, nullptr, nullptr);
        FB_GameMode::setMode(FB_MODE_STUNT);
        FB_PlayerRef::setPlayer(&player);
        game->enter();
        water(64);
    }
    void TearDown() override
    {
        FB_PlayerRef::reset();
        if (game) {
            game->leave();
            FB_ProgramStates::clear();
            delete game;
        }
        FB_Modules::stop();
        widgettest::RecordingPicture::nextWidth = widgettest::RecordingPicture::nextHeight = 0;
        FB_GameMode::setMode(FB_MODE_ACTION);
        WorldFixture::TearDown();
    }

    void step(bool air, double a, bool turning = false)
    {
        clock.frame();
        // The entity keeps its angle in [0, 360).
        a = std::fmod(a, 360.0);
        player.set(air, a < 0 ? a + 360 : a, turning);
        FB_StuntScore::update();
    }
    void water(int frames)
    {
        for (int i = 0; i < frames; ++i)
            step(false, angle);
    }
    // frames in the air, turning by spin degrees each frame (counter-clockwise when positive).
    void air(int frames, double spin = 0)
    {
        for (int i = 0; i < frames; ++i) {
            angle += spin;
            step(true, angle);
        }
    }
    // One turn-around: 170 degrees in a frame, the turn animation playing for four frames.
    void turnAround()
    {
        angle += 170;
        for (int i = 0; i < 4; ++i)
            step(true, angle, true);
    }
    // Lands at angle a with the velocity heading h: the entry is |h - a|.
    void land(double a, double h)
    {
        angle = a;
        player.setVX(500 * cosDeg(h));
        player.setVY(-500 * sinDeg(h));
        step(false, a);
    }
    std::string text()
    {
        std::string out;
        for (int32_t i = 0; i < FB_StuntScore::getLineCount(); ++i)
            out += std::string(i ? "|" : "") + FB_StuntScore::getLine(i);
        return out;
    }

    Jumper player;
    double angle = 270;
    FB_GameEngine* game = nullptr;
};

} // namespace

TEST_F(StuntScore, TricksOfScriptedJumps)
{
    struct Jump {
        const char* name;
        void (*air)(StuntScore& t);
        double landAngle, heading;
        const char* text;
        int32_t banked;
    };
    const Jump jumps[] = {
        {"one flip, perfect entry", [](StuntScore& t) { t.air(60, 6); }, 270, 270, "Single Flip + Perfect Entry", 3500},
        {"170 degrees: no flip", [](StuntScore& t) { t.air(17, 10); }, 270, 270, "Perfect Entry", 0},
        {"190 degrees: a flip", [](StuntScore& t) { t.air(19, 10); }, 270, 240, "Single Flip + Good Entry", 1400},
        {"900 degrees: triple", [](StuntScore& t) { t.air(90, -10); }, 270, 90, "Triple Flip + Bogus Entry", 30100},
        {"a turn-around", [](StuntScore& t) { t.air(10); t.turnAround(); t.air(10); }, 270, 268,
         "180^ + Perfect Entry", 500},
        {"two turn-arounds", [](StuntScore& t) { t.air(5); t.turnAround(); t.air(5); t.turnAround(); t.air(5); },
         270, 300, "360^ + Good Entry", 600},
        {"bad entry", [](StuntScore& t) { t.air(60, 6); }, 270, 320, "Single Flip + Bad Entry", 1050},
        {"belly flop", [](StuntScore& t) { t.air(60, 6); }, 2, 32, "Single Flip + Belly Flop", 1400},
        {"flat but perfect", [](StuntScore& t) { t.air(60, 6); }, 2, 2, "Single Flip + Perfect Entry", 3500},
        // With the take-off frame, 109 frames in the air: 1.703 s.
        {"big air at 1.7 s", [](StuntScore& t) { t.air(108); }, 270, 240, "Big Air + Good Entry", 340},
        {"two hoops", [](StuntScore& t) { t.air(5); FB_StuntScore::countHoop(); FB_StuntScore::countHoop(); t.air(5); },
         270, 270, "Hoop + Perfect Entry", 7500},
        {"three shots", [](StuntScore& t) {
             t.air(5);
             for (int i = 0; i < 3; ++i) {
                 FB_StuntScore::countLaserShot();
                 t.air(1);
             }
         }, 270, 150, "Laser Fire + Bogus Entry", 182},
        {"hit wall", [](StuntScore& t) { t.air(20, 6); FB_StuntScore::setHitWall(); t.air(40, 6); FB_StuntScore::countHoop(); t.air(2); },
         270, 270, "Hit Wall", 0},
    };
    for (const Jump& j : jumps) {
        const int32_t before = game->getScore();
        angle = 270;
        step(true, angle);  // take-off
        j.air(*this);
        land(j.landAngle, j.heading);
        EXPECT_EQ(j.text, text()) << j.name;
        EXPECT_EQ(j.banked, game->getScore() - before) << j.name;
        water(64);
    }
    EXPECT_EQ(30100, FB_StuntScore::getBestTrick());
}

TEST_F(StuntScore, TheWaterBeforeTakeOffCountsNothing)
{
    FB_StuntScore::countHoop();
    FB_StuntScore::countLaserShot();
    water(10);
    step(true, angle);
    air(20);
    land(270, 270);
    EXPECT_EQ("Perfect Entry", text());
    EXPECT_EQ(0, game->getScore());
}

TEST_F(StuntScore, ShortHopsMakeAGlide)
{
    // A short hop (0.25 s) banks its own jump: one shot, 50 at a good entry x2 = 100.
    step(true, angle);
    FB_StuntScore::countLaserShot();
    air(15);
    land(270, 240);
    EXPECT_EQ(100, game->getScore());
    EXPECT_FALSE(FB_StuntScore::isGliding());
    // Back out within 0.5 s: a glide, carrying on from the hop's 100 (counted a second time).
    water(16);
    step(true, angle);
    EXPECT_TRUE(FB_StuntScore::isGliding());
    EXPECT_EQ("Glide", text());
    // Hops of 0.25 s with 0.25 s of water between: 300 a second, 4 in each frame of 1/64 s.
    for (int hop = 0; hop < 4; ++hop) {
        air(15);
        water(16);
        step(true, angle);
    }
    EXPECT_TRUE(FB_StuntScore::isGliding());
    const int32_t running = FB_StuntScore::getPoints();
    EXPECT_EQ(100 + 4 * (1 + 4 * 32), running);
    // It ends after 0.5 s in the water and banks what ran.
    air(15);
    water(33);
    EXPECT_FALSE(FB_StuntScore::isGliding());
    // 15 more frames in the air and 32 in the water.
    EXPECT_EQ(100 + running + 4 * 47, game->getScore());
    EXPECT_EQ(FB_StuntScore::getBestTrick(), game->getScore() - 100);
}

TEST_F(StuntScore, TwelveFlipsAreHeldAtTheLimit)
{
    step(true, angle);
    air(48, 90);  // 4,320 degrees
    land(270, 270);
    EXPECT_EQ("Extreme Flip + Perfect Entry", text());
    EXPECT_EQ(INT32_MAX, FB_StuntScore::getBestTrick());
    EXPECT_EQ(INT32_MAX, game->getScore());
    ZText* font = FB_Fonts::getFont(FB_FONT_TRICK);
    const ZTextGlyph* table = FB_FontTables::getRow(FB_FONT_TRICK)->table;
    widgettest::drawnLines(font, table);
    FB_StuntScore::draw();
    EXPECT_EQ("TOO MANY POINTS!", widgettest::drawnLines(font, table).back());
    // Another jump leaves the held score where it is.
    water(64);
    step(true, angle);
    air(60, 6);
    land(270, 270);
    EXPECT_EQ(INT32_MAX, game->getScore());
    EXPECT_EQ(3500, FB_StuntScore::getPoints());
    // Nine flips and a perfect entry no longer wrap either.
    water(64);
    step(true, angle);
    air(36, 90);
    land(270, 270);
    EXPECT_EQ(INT32_MAX, FB_StuntScore::getPoints());
}

TEST_F(StuntScore, TextWrapsAndDraws)
{
    step(true, angle);
    // A flip named at every turn-around: "Single Flip" again and again.
    for (int i = 0; i < 12; ++i) {
        air(5, 72);
        angle += 5;
        step(true, angle, true);
    }
    ZText* font = FB_Fonts::getFont(FB_FONT_TRICK);
    ASSERT_GT(FB_StuntScore::getLineCount(), 1);
    for (int32_t i = 0; i < FB_StuntScore::getLineCount(); ++i) {
        const std::string line = FB_StuntScore::getLine(i);
        EXPECT_LT(font->getStringWidth(line.c_str(), -1, 0.0f, 1.0f), 770) << line;
        EXPECT_EQ(i > 0, line.rfind(" + ", 0) == 0) << line;
        // The next line's first trick would not have fitted.
        if (i + 1 < FB_StuntScore::getLineCount()) {
            const std::string joined = line + FB_StuntScore::getLine(i + 1);
            EXPECT_GE(font->getStringWidth(joined.substr(0, line.size() + 14).c_str(), -1, 0.0f, 1.0f), 770);
        }
    }
    // Drawn centred, bottom up, with the running total below.
    const std::vector<std::string> drawn = [&] {
        widgettest::drawnLines(font, FB_FontTables::getRow(FB_FONT_TRICK)->table);
        FB_StuntScore::draw();
        return widgettest::drawnLines(font, FB_FontTables::getRow(FB_FONT_TRICK)->table);
    }();
    ASSERT_EQ(static_cast<size_t>(FB_StuntScore::getLineCount() + 1), drawn.size());
    EXPECT_EQ("8,400", drawn.back());
}

TEST_F(StuntScore, ActiveInStuntLevelsOrWithShowTricks)
{
    FB_GameMode::setMode(FB_MODE_ACTION);
    EXPECT_FALSE(FB_StuntScore::isActive());
    step(true, angle);
    air(60, 6);
    land(270, 270);
    EXPECT_EQ(0, game->getScore());
    FB_GameMode::setMode(FB_MODE_RACE);
    FB_Cheats::setOn(FB_CHEAT_SHOW_TRICKS, true);
    EXPECT_TRUE(FB_StuntScore::isActive());
    water(64);
    step(true, angle);
    air(60, 6);
    land(270, 270);
    EXPECT_EQ(3500, game->getScore());
    FB_Cheats::setOn(FB_CHEAT_SHOW_TRICKS, false);
    // No player: nothing happens, nothing breaks.
    FB_GameMode::setMode(FB_MODE_STUNT);
    FB_PlayerRef::reset();
    for (int i = 0; i < 100; ++i) {
        clock.frame();
        FB_StuntScore::update();
        FB_StuntScore::draw();
    }
    EXPECT_EQ(3500, game->getScore());
}

TEST_F(StuntScore, JumpsAllocateNothing)
{
    // The per-frame step, trick lines included (the recording pages of the test's fonts keep
    // what is drawn, so drawing is left out).
    startCountingAllocations();
    for (int jump = 0; jump < 20; ++jump) {
        water(40);
        step(true, angle);
        FB_StuntScore::countHoop();
        FB_StuntScore::countLaserShot();
        air(30, 12);
        turnAround();
        air(80, 6);
        land(270, 250);
        // A glide as well.
        water(10);
        step(true, angle);
        air(10);
        water(10);
        step(true, angle);
        air(10);
        water(40);
    }
    EXPECT_EQ(0, stopCountingAllocations());
}
