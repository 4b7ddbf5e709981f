// The player's dolphin: health by difficulty and the player cheats, the hoops drawn around it
// in the designed order, its death running once, and the hoop list staying bounded.
#include <memory>
#include <string>
#include <vector>

#include "FB_HoopHalves.h"
#include "FB_Sprite.h"
#include "FB_SpriteSheet.h"
#include "engine/RecordingGraphic.h"
#include "game/world/player/PlayerFixture.h"

namespace {

std::vector<std::string>* g_log = nullptr;

void note(const std::string& what)
{
    if (g_log)
        g_log->push_back(what);
}

// A picture that notes every rotated blit: the dolphin's and the sword's drawing.
class NotingPicture : public RecordingGraphic {
public:
    void blitAlphaRectFx(float, float, float, float, int16_t, int16_t, float, float, float, bool, bool, float,
                         float) override
    {
        note(name);
    }
    std::string name = "?";
};

ZGraphic* makeNotingPicture() { return new NotingPicture; }

// A hoop that notes its halves.
class FakeHoop : public TestEntity, public FB_HoopHalves {
public:
    explicit FakeHoop(const std::string& name) : name(name) {}
    void drawBackHalf(double, double) override { note(name + " back"); }
    void drawFrontHalf(double, double) override { note(name + " front"); }
    std::string name;
};

class Dolphin : public PlayerFixture {
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        g_log = &log;
    }
    void TearDown() override
    {
        g_log = nullptr;
        PlayerFixture::TearDown();
    }
    std::vector<std::string> log;
};

} // namespace

TEST_F(Dolphin, HealthByDifficultyAndThePlayerCheats)
{
    const struct {
        int difficulty;
        bool invincible, mini, big, cloaked;
        double health, scale, alpha;
    } cases[] = {
        {FB_DIFFICULTY_VERY_EASY, false, false, false, false, 4000, 1, 1},
        {FB_DIFFICULTY_EASY, false, false, false, false, 2000, 1, 1},
        {FB_DIFFICULTY_MEDIUM, false, false, false, false, 1000, 1, 1},
        {FB_DIFFICULTY_HARD, false, false, false, false, 500, 1, 1},
        {FB_DIFFICULTY_EXTREME, false, false, false, false, 110, 1, 1},
        {FB_DIFFICULTY_EXTREME, true, false, false, false, 1000000, 1, 1},
        {FB_DIFFICULTY_MEDIUM, false, true, false, false, 1000, 0.5, 1},
        {FB_DIFFICULTY_MEDIUM, false, true, true, false, 1000, 2, 1},
        {FB_DIFFICULTY_MEDIUM, false, false, false, true, 1000, 1, 0.2},
    };
    for (const auto& c : cases) {
        FB_Options::setDifficulty(c.difficulty);
        setCheat(FB_PLAYER_CHEAT_INVINCIBLE, c.invincible);
        setCheat(FB_PLAYER_CHEAT_MINI_DOLPHIN, c.mini);
        setCheat(FB_PLAYER_CHEAT_BIG_DOLPHIN, c.big);
        setCheat(FB_PLAYER_CHEAT_CLOAKED_DOLPHIN, c.cloaked);
        TestDolphin d(400, 300, 0, 0, 0);
        EXPECT_EQ(c.health, d.getHealth()) << c.difficulty;
        EXPECT_EQ(c.health, d.getMaxHealth()) << c.difficulty;
        EXPECT_TRUE(d.isPlayerEntity());
        // The scale and alpha take effect in the first update.
        d.update();
        EXPECT_DOUBLE_EQ(c.scale, d.getScale()) << c.difficulty;
        EXPECT_DOUBLE_EQ(c.alpha, d.getAlpha()) << c.difficulty;
    }
}

TEST_F(Dolphin, TakingExactlyItsHealthLeavesItAliveAtZero)
{
    TestDolphin* d = spawnDolphin();
    TestEntity biter;
    d->takeDamage(&biter, 1000);
    EXPECT_EQ(0.0, d->getHealth());
    EXPECT_FALSE(d->isDead());
}

TEST_F(Dolphin, DamageToADeadPlayerDoesNothing)
{
    TestDolphin* d = spawnDolphin();
    d->getManual()->setWeapon(FB_WEAPON_SWORD, 30);
    frame();
    ASSERT_NE(nullptr, d->getManual()->getSword());
    TestEntity biter;
    d->takeDamage(&biter, 1001);
    EXPECT_TRUE(d->isDead());
    EXPECT_TRUE(d->isShrinking());
    EXPECT_EQ(nullptr, d->getManual()->getSword()) << "the sword is let go before the shrink";
    EXPECT_EQ(-1.0, d->getHealth());
    // A later bite changes nothing: no second death, no second removal.
    frames(4);
    const double scale = d->getScale();
    d->takeDamage(&biter, 50);
    EXPECT_EQ(-1.0, d->getHealth());
    EXPECT_EQ(scale, d->getScale());
    // Shrunk away: the explosion, then the grid hands it to the player reference.
    frames(40);
    EXPECT_EQ(d, FB_PlayerRef::getPlayer());
    EXPECT_TRUE(FB_PlayerRef::ownsPlayer());
}

TEST_F(Dolphin, HoopsAroundTheSpriteInTheDesignedOrder)
{
    FB_SpriteSheet::setPictureMaker(makeNotingPicture);
    std::unique_ptr<FB_SpriteSheet> sheet(new FB_SpriteSheet(true, true));
    FB_SpriteSheet::setPictureMaker(nullptr);
    sheet->addFrame(0, 0, 128, 64);
    static_cast<NotingPicture*>(sheet->getPicture())->name = "dolphin";

    TestDolphin* d = spawnDolphin();
    delete d->sprite;
    d->sprite = new FB_Sprite();
    d->sprite->addFrame(sheet.get(), 0);
    FakeHoop* a = new FakeHoop("a");
    FakeHoop* b = new FakeHoop("b");
    FB_EntityGrid::add(a);
    FB_EntityGrid::add(b);
    d->addHoop(a, a);
    d->addHoop(b, b);
    d->addHoop(a, a);
    EXPECT_EQ(2, d->getHoopCount()) << "each hoop once";
    d->draw(0, 0);
    EXPECT_EQ((std::vector<std::string>{"a back", "b back", "dolphin", "a front", "b front"}), log);
    EXPECT_EQ(0, d->getHoopCount()) << "every draw empties the list";

    // A hoop that leaves play before the next draw is forgotten, never read.
    d->addHoop(a, a);
    d->addHoop(b, b);
    a->destroy();
    EXPECT_EQ(1, d->getHoopCount());
    log.clear();
    d->draw(0, 0);
    EXPECT_EQ((std::vector<std::string>{"b back", "dolphin", "b front"}), log);
    // The dolphin's own removal empties the list.
    d->addHoop(b, b);
    d->notifyRemoved();
    EXPECT_EQ(0, d->getHoopCount());
}

TEST_F(Dolphin, HoopListStaysBoundedAfterDeath)
{
    TestDolphin* d = spawnDolphin();
    FakeHoop* a = new FakeHoop("a");
    FakeHoop* b = new FakeHoop("b");
    FB_EntityGrid::add(a);
    FB_EntityGrid::add(b);
    TestEntity biter;
    d->takeDamage(&biter, 5000);
    // The hoops keep offering themselves every frame; the dead player is no longer drawn.
    for (int i = 0; i < 1000; ++i) {
        d->addHoop(a, a);
        d->addHoop(b, b);
        frame();
    }
    EXPECT_LE(d->getHoopCount(), 2);
    // Clearing the grid (the next level) deletes the hoops: the list forgets them.
    FB_EntityGrid::clear();
    EXPECT_EQ(0, d->getHoopCount());
}
