// The options screen: values from a damaged options file are clamped before they reach the
// widgets; full screen switches the window at once and once per change; the file written at
// leave holds the window flag at byte 44 and auto-aim at 48; locked cheats keep their place in
// the grid but are neither updated nor drawn.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "FB_Cheats.h"
#include "FB_CheckBox.h"
#include "FB_RadioList.h"
#include "FB_Slider.h"
#include "FB_SpriteButton.h"
#include "ScreensFixture.h"
#include "game/framework/base/FB_TestFiles.h"

using screentest::ScreensFixture;

namespace {

std::vector<uint8_t> readAll(const std::string& path)
{
    std::vector<uint8_t> bytes;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return bytes;
    int c;
    while ((c = std::fgetc(f)) != EOF)
        bytes.push_back((uint8_t)c);
    std::fclose(f);
    return bytes;
}

int32_t intAt(const std::vector<uint8_t>& b, size_t at)
{
    int32_t v = 0;
    std::memcpy(&v, b.data() + at, 4);
    return v;
}

double doubleAt(const std::vector<uint8_t>& b, size_t at)
{
    double v = 0;
    std::memcpy(&v, b.data() + at, 8);
    return v;
}

class OptionsTest : public ScreensFixture {
protected:
    void SetUp() override
    {
        ScreensFixture::SetUp();
        mkdir(folder.file("prefs").c_str(), 0700);
        start();
    }
    std::string optionsPath() { return FB_Paths::getUserFolder() + "options"; }
};

} // namespace

TEST_F(OptionsTest, StoredValuesOutOfRangeAreClampedBeforeTheWidgetsSeeThem)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        int32_t difficulty;
        double music, effects;
        int32_t row;
        double musicShown, effectsShown;
    } cases[] = {
        {3, 0.25, 0.75, 3, 0.25, 0.75},   {-7, -0.5, 3.0, 0, 0.0, 1.0},
        {99, nan, 1.0, 4, 0.0, 1.0},      {2147483647, 1e300, -1e300, 4, 1.0, 0.0},
    };
    for (const auto& c : cases) {
        FB_Options::setDifficulty(c.difficulty);
        FB_Options::setMusicVolume(c.music);
        FB_Options::setEffectsVolume(c.effects);
        show(FB_STATE_OPTIONS);
        EXPECT_EQ(c.row, options->getDifficultyList()->getSelected()) << c.difficulty;
        EXPECT_NEAR(c.musicShown, options->getMusicSlider()->getValue(), 0.01) << c.music;
        EXPECT_NEAR(c.effectsShown, options->getEffectsSlider()->getValue(), 0.01) << c.effects;
        // Leaving stores what the widgets show: the options now hold values in range.
        options->leave();
        EXPECT_EQ(c.row, FB_Options::getDifficulty());
        EXPECT_TRUE(FB_Options::getMusicVolume() >= 0.0 && FB_Options::getMusicVolume() <= 1.0);
        EXPECT_TRUE(FB_Options::getEffectsVolume() >= 0.0 && FB_Options::getEffectsVolume() <= 1.0);
        FB_ProgramStates::clear();
        FB_ProgramStates::setState(FB_STATE_OPTIONS, options);
        FB_ProgramStates::setScreens(nullptr, nullptr, levelSelect, options);
    }
}

TEST_F(OptionsTest, FullScreenAndAutoAimFollowTheirBoxesAndTheFileIsWrittenAtLeave)
{
    FB_Options::setWindowed(true);
    FB_Options::setAutoAim(false);
    FB_Options::setDifficulty(1);
    show(FB_STATE_OPTIONS);
    EXPECT_FALSE(options->getFullScreenBox()->isChecked());
    // The full-screen box at (240, 100), auto-aim at (240, 130), both 28 pixels square.
    click(options, 250, 110);
    EXPECT_EQ(std::vector<bool>{true}, window.switches);
    EXPECT_FALSE(FB_Options::isWindowed());
    click(options, 250, 110);
    EXPECT_EQ((std::vector<bool>{true, false}), window.switches);
    click(options, 250, 110);
    click(options, 250, 140);
    EXPECT_TRUE(FB_Options::isAutoAim());
    // Nothing is written before the screen is left.
    std::remove(optionsPath().c_str());
    for (int i = 0; i < 30; ++i) {
        frame(10, 10, false);
        options->update();
    }
    struct stat info;
    EXPECT_NE(0, stat(optionsPath().c_str(), &info));
    // The back button returns to the main menu; the leave writes the file.
    click(options, 720, 570);
    EXPECT_EQ(&mainMenu, switched());
    EXPECT_EQ((std::vector<bool>{true, false, true}), window.switches) << "leaving switches nothing";
    const std::vector<uint8_t> bytes = readAll(optionsPath());
    ASSERT_EQ(52u, bytes.size());
    EXPECT_EQ(4, intAt(bytes, 0));
    EXPECT_EQ(1, intAt(bytes, 4));
    EXPECT_EQ(0, intAt(bytes, 44)); // full screen: not windowed
    EXPECT_EQ(1, intAt(bytes, 48)); // auto-aim on
    EXPECT_GE(doubleAt(bytes, 8), 0.0);
    EXPECT_LE(doubleAt(bytes, 8), 1.0);
    // The switch survives a restart: the flag reads back.
    FB_Options::resetDefaults();
    loadOptions();
    EXPECT_FALSE(FB_Options::isWindowed());
    EXPECT_TRUE(FB_Options::isAutoAim());
}

TEST_F(OptionsTest, ALockedCheatBoxIsNeitherUpdatedNorDrawn)
{
    // 35 gold dolphins unlock "Big Dolphin" (2); "Invincible" (0) stays locked.
    for (int i = 0; i < 7; ++i) {
        FB_LevelRecord r("level" + std::to_string(i));
        r.goldDolphins = 5;
        FB_LevelStats::updateActionRecord(r);
    }
    ASSERT_FALSE(FB_Cheats::isUnlocked(FB_CHEAT_INVINCIBLE));
    ASSERT_TRUE(FB_Cheats::isUnlocked(FB_CHEAT_BIG_DOLPHIN));
    show(FB_STATE_OPTIONS);
    ASSERT_EQ(FB_Cheats::count(), options->getCheatBoxCount());
    // Five columns 150 apart from (20, 420), rows 30 apart: cheat 2 is at (320, 420).
    click(options, 30, 430);
    EXPECT_FALSE(FB_Cheats::isOn(FB_CHEAT_INVINCIBLE));
    EXPECT_FALSE(options->getCheatBox(FB_CHEAT_INVINCIBLE)->isChecked());
    click(options, 330, 430);
    EXPECT_TRUE(FB_Cheats::isOn(FB_CHEAT_BIG_DOLPHIN));

    stage.text(FB_FONT_MENU);
    options->draw();
    const std::string text = screentest::drawnText(stage, FB_FONT_MENU);
    EXPECT_EQ(std::string::npos, text.find("Invincible")) << text;
    EXPECT_NE(std::string::npos, text.find("BigDolphin")) << text;
    EXPECT_NE(std::string::npos, text.find("Cheats-Finishingaleveldoesnotcount")) << text;
    EXPECT_NE(std::string::npos, text.find("Difficulty:")) << text;
}

// The volume captions stand above their sliders: wherever a knob is dragged, its art (the
// knob frame's rows 5 to 47) covers no caption glyph.
TEST_F(OptionsTest, VolumeKnobsCoverNoCaption)
{
    show(FB_STATE_OPTIONS);
    for (int32_t knobX : {260, 360, 400, 440, 540}) {
        options->getMusicSlider()->setKnobX(knobX);
        options->getEffectsSlider()->setKnobX(knobX);
        stage.text(FB_FONT_MENU);
        options->draw();
        const auto* page = static_cast<RecordingGraphic*>(FB_Fonts::getFont(FB_FONT_MENU)->getPageGraphic(0));
        int covered = 0;
        for (const RecordedBlit& b : page->blits)
            for (int32_t sliderY : {275, 345}) {
                const bool acrossKnob = b.x < knobX - 16 + 25 && b.x + (b.sx2 - b.sx1) > knobX - 16 + 7;
                const bool besideKnob = b.y + 14 > sliderY + 5 && b.y < sliderY + 47;
                covered += acrossKnob && besideKnob;
            }
        EXPECT_EQ(0, covered) << "knob at " << knobX;
    }
}
