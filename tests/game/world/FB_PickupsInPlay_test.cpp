// Pickups in play with the player's dolphin, the game state and its hooks: six gold dolphins
// written into a level file and collected (the gold counter's laughs, its pulse from the fifth,
// the sixth counted without a digit), powerups refused at spawn for an unknown kind and giving
// the dolphin its weapon, and hoops drawn around the dolphin and counted by the race goals.
// Baked sounds on openal-soft's null output; sheets and the screen on recording pictures.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "FB_AIDolphinManual.h"
#include "FB_EntityDolphin.h"
#include "FB_EntityFactory.h"
#include "FB_EntityGoldFish.h"
#include "FB_EntityHoop.h"
#include "FB_GameEngine.h"
#include "FB_GameMode.h"
#include "FB_GoldCounter.h"
#include "FB_LevelManager.h"
#include "FB_Modules.h"
#include "FB_PlacementList.h"
#include "FB_ProgramStates.h"
#include "FB_RaceGoals.h"
#include "FB_SoundFX.h"
#include "FB_SpriteBank.h"
#include "FB_SpriteSheet.h"
#include "TestFolder.h"
#include "ZInput.h"
#include "ZLog.h"
#include "ZMiscTools.h"
#include "ZSound.h"
#include "game/framework/widgets/WidgetFixture.h"
#include "game/world/BasinLevels.h"
#include "game/world/WorldFixture.h"

using widgettest::RecordingPicture;

namespace {

class PickupsInPlay : public WorldFixture {
protected:
    PickupsInPlay()
    {
        modules.modules |= FB_Modules::FOLDERS | FB_Modules::WINDOW | FB_Modules::SPRITE_BANK |
                           FB_Modules::SOUND_EFFECTS | FB_Modules::ESCAPE_KEY | FB_Modules::LEVELS;
        modules.primitive = &primitive;
        modules.makePicture = widgettest::makeRecordingPicture;
    }
    void beforeStart() override
    {
        clock.setFrame(1.0 / 64.0);
        ZInput::init(&window, nullptr, 0, 0, true, 0, 0, 1.0f);
        ZMiscTools::initSystem();
        RecordingPicture::nextWidth = 512;
        RecordingPicture::nextHeight = 512;
    }
    void SetUp() override
    {
        WorldFixture::SetUp();
        if (HasFatalFailure())
            return;
        game = new FB_GameEngine(nullptr, nullptr, nullptr, nullptr);
        FB_ProgramStates::setScreens(game, nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        if (game) {
            game->leave();
            FB_ProgramStates::clear();
            delete game;
        }
        FB_Modules::stop();
        ZSound::releaseAll();
        RecordingPicture::nextWidth = RecordingPicture::nextHeight = 0;
        FB_GameMode::setMode(FB_MODE_ACTION);
        WorldFixture::TearDown();
    }
    // The small action level, its placements replaced by these, written and started again.
    FB_EntityDolphin* startWith(const std::vector<FB_EntityPlacement>& extra)
    {
        const std::string base = folder.path() + "/first_dive.lvl";
        EXPECT_TRUE(basin::write(basin::firstDive(), base));
        EXPECT_TRUE(FB_LevelManager::readLevelFile(base));
        std::vector<FB_EntityPlacement> list;
        for (int32_t i = 0; i < FB_PlacementList::count(); ++i)
            list.push_back(*FB_PlacementList::get(i));
        list.insert(list.end(), extra.begin(), extra.end());
        FB_PlacementList::replaceAll(list);
        const std::string path = folder.path() + "/pickups.lvl";
        EXPECT_TRUE(FB_LevelManager::writeLevelFile(path));
        EXPECT_TRUE(FB_LevelManager::loadAndStartLevel(path));
        game->enter();
        return FB_EntityDolphin::getPlayerDolphin();
    }
    void frame()
    {
        clock.frame();
        game->update();
        game->draw();
    }
    // Holds the dolphin at a point for a few frames.
    void swimTo(FB_EntityDolphin* d, double x, double y, int frames = 3)
    {
        for (int i = 0; i < frames; ++i) {
            d->setX(x);
            d->setY(y);
            d->setVX(0);
            d->setVY(0);
            d->syncCircles();
            frame();
        }
    }
    static bool playing(int32_t sound)
    {
        FB_SoundGroup* g = FB_SoundFX::getGroup(sound);
        for (int32_t i = 0; g && i < g->getVoiceCount(); ++i)
            if (g->getVoice(i)->isPlaying())
                return true;
        return false;
    }
    static void stopLaughs()
    {
        stopSound(FB_SFX_LAUGH1);
        stopSound(FB_SFX_LAUGH2);
    }
    static RecordingPicture* sheetPicture(int32_t sheet)
    {
        return static_cast<RecordingPicture*>(FB_SpriteBank::get(sheet)->getPicture());
    }

    FakeWindow window;
    RecordingPicture primitive;
    TestFolder folder;
    FB_GameEngine* game = nullptr;
};

} // namespace

TEST_F(PickupsInPlay, SixGoldDolphinsInAFile)
{
    ASSERT_TRUE(folder.valid());
    std::vector<FB_EntityPlacement> gold;
    for (int32_t i = 0; i < 6; ++i)
        gold.emplace_back(5, 300 + 150 * i, 900);
    FB_EntityDolphin* dolphin = startWith(gold);
    ASSERT_NE(nullptr, dolphin);
    ASSERT_EQ(0, FB_GoldCounter::getCount());
    for (int32_t i = 0; i < 6; ++i) {
        stopLaughs();
        swimTo(dolphin, 300 + 150 * i, 900);
        EXPECT_EQ(i + 1, FB_GoldCounter::getCount());
        // A chuckle for each of the first four, the big laugh from the fifth.
        EXPECT_EQ(i < 4, playing(FB_SFX_LAUGH2)) << i + 1;
        EXPECT_EQ(i >= 4, playing(FB_SFX_LAUGH1)) << i + 1;
        // The panel pulses only with all five.
        double low = 2, high = 0;
        for (int f = 0; f < 40; ++f) {
            frame();
            low = std::min(low, FB_GoldCounter::getZoom());
            high = std::max(high, FB_GoldCounter::getZoom());
        }
        if (i == 4) {
            EXPECT_LT(low, 0.95);
            EXPECT_GT(high, 1.05);
        } else {
            EXPECT_EQ(1.0, low) << i + 1;
            EXPECT_EQ(1.0, high) << i + 1;
        }
    }
    // The sixth is counted; the panel shows without a digit.
    RecordingPicture* hud = sheetPicture(FB_SHEET_GOLDENFISHHUD);
    hud->ops.clear();
    frame();
    EXPECT_EQ(1u, hud->only('B').size());
    EXPECT_EQ(6, FB_GoldCounter::getCount());
}

TEST_F(PickupsInPlay, PowerupKindsAndTheWeaponTheyGive)
{
    ZLog::reset();
    for (int32_t kind : {-1, 4, 7}) {
        EXPECT_EQ(nullptr, FB_EntityFactory::create(22, 100, 100, kind, 0, 0, 0, 0, 0, 0)) << kind;
        const std::string line = "Powerup: kind " + std::to_string(kind) + " at 100,100 is not 0-3";
        EXPECT_NE(nullptr, std::strstr(ZLog::getMemoryText(), line.c_str())) << ZLog::getMemoryText();
    }
    for (int32_t kind = 0; kind < 4; ++kind) {
        FB_Entity* p = FB_EntityFactory::create(22, 100, 100, kind, 0, 0, 0, 0, 0, 0);
        EXPECT_NE(nullptr, p) << kind;
        delete p;
    }
    // A level file with a gun powerup of 5 s and one of an unknown kind.
    FB_EntityPlacement gun(22, 600, 900), odd(22, 900, 900);
    gun.vars[0] = 1;
    gun.vars[1] = 5;
    odd.vars[0] = 9;
    FB_EntityDolphin* dolphin = startWith({gun, odd});
    ASSERT_NE(nullptr, dolphin);
    swimTo(dolphin, 900, 900);
    EXPECT_EQ(FB_WEAPON_LASER, dolphin->getManual()->getWeapon());
    stopLaughs();
    swimTo(dolphin, 600, 900);
    EXPECT_EQ(FB_WEAPON_GUN, dolphin->getManual()->getWeapon());
    EXPECT_TRUE(playing(FB_SFX_LAUGH2));
    swimTo(dolphin, 600, 700, 64 * 5 + 4);
    EXPECT_EQ(FB_WEAPON_LASER, dolphin->getManual()->getWeapon());
}

TEST_F(PickupsInPlay, HoopsAroundTheDolphinCountForTheRace)
{
    std::vector<FB_EntityPlacement> hoops;
    for (int32_t i = 0; i < 3; ++i)
        hoops.emplace_back(24, 500 + 200 * i, 900);
    FB_EntityDolphin* dolphin = startWith(hoops);
    ASSERT_NE(nullptr, dolphin);
    FB_RaceGoals::setRequiredHoops(3);
    RecordingPicture* plain = sheetPicture(FB_SHEET_BALL);
    RecordingPicture* blue = sheetPicture(FB_SHEET_BALLBLUE);
    for (int32_t i = 0; i < 3; ++i) {
        swimTo(dolphin, 500 + 200 * i, 900);
        swimTo(dolphin, 500 + 200 * i, 700);
        EXPECT_EQ(i + 1, FB_RaceGoals::getHoopsPassed());
    }
    // Twice through the first counts once.
    swimTo(dolphin, 500, 900);
    EXPECT_EQ(3, FB_RaceGoals::getHoopsPassed());
    EXPECT_TRUE(FB_RaceGoals::allHoopsPassed());
    // Every hoop in view is drawn by the dolphin: 18 blue balls each, none plain.
    plain->ops.clear();
    blue->ops.clear();
    frame();
    EXPECT_TRUE(plain->only('B').empty());
    EXPECT_EQ(0u, blue->only('B').size() % 18);
    EXPECT_GE(blue->only('B').size(), 18u);
}
