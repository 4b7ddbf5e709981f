// The gold dolphin, the powerup, the ornament and the hoop on the empty all-water map, with the
// hooks above the entities replaced by counters and the sheets drawn into recording pictures:
// collecting (heal by difficulty, the count, the weapon and its length), what a cleared grid
// gives (nothing), the powerup's breathing, the ornament's variants, and the hoop's pass test and
// its ring of balls in perspective.
#include <cmath>
#include <string>
#include <vector>

#include "FB_EntityGoldFish.h"
#include "FB_EntityHoop.h"
#include "FB_EntityOrnament.h"
#include "FB_EntityPowerup.h"
#include "FB_GameScreen.h"
#include "FB_Options.h"
#include "FB_PickupHooks.h"
#include "FB_SpriteBank.h"
#include "FB_SpriteFrame.h"
#include "FB_SpriteSheet.h"
#include "FB_Utils.h"
#include "FB_RecordingPicture.h"
#include "game/world/WorldFixture.h"

namespace {

struct Told {
    int gold = 0, hoops = 0, added = 0;
    std::vector<std::pair<int32_t, double>> weapons;
    FB_HoopHalves* lastHalves = nullptr;
};
Told g_told;

template <typename T>
size_t allInGridCount()
{
    size_t n = 0;
    for (int32_t c = 0; c < FB_EntityGrid::getColumns(); ++c)
        for (int32_t r = 0; r < FB_EntityGrid::getRows(); ++r)
            for (int32_t i = 0; i < FB_EntityGrid::countInCell(c, r); ++i)
                if (dynamic_cast<T*>(FB_EntityGrid::getInCell(c, r, i)))
                    ++n;
    return n;
}

ZGraphic* makePicture()
{
    return new FB_RecordingPicture([](const std::string&, int* w, int* h) {
        *w = 256;
        *h = 256;
        return true;
    });
}

class Pickups : public WorldFixture {
protected:
    Pickups()
    {
        modules.modules |= FB_Modules::SPRITE_BANK;
        modules.makePicture = makePicture;
    }
    void SetUp() override
    {
        WorldFixture::SetUp();
        clock.setFrame(1.0 / 64.0);
        clock.frame();
        g_told = Told();
        FB_PickupHooks::Hooks h;
        h.collectGold = [] { ++g_told.gold; };
        h.grantWeapon = [](int32_t weapon, double seconds) { g_told.weapons.push_back({weapon, seconds}); };
        h.addHoop = [](FB_Entity*, FB_HoopHalves* halves) {
            ++g_told.added;
            g_told.lastHalves = halves;
        };
        h.hoopPassed = [] { ++g_told.hoops; };
        FB_PickupHooks::install(h);
        setScreenSize(800, 600);
    }
    void TearDown() override
    {
        FB_Modules::stop();
        FB_PickupHooks::install(FB_PickupHooks::Hooks());
        FB_Options::setDifficulty(FB_DIFFICULTY_MEDIUM);
        WorldFixture::TearDown();
    }
    // The player: a body with one circle of radius 20, in the grid.
    TestEntity* addPlayer(double x, double y, double maxHealth = 4000)
    {
        EntityArgs a;
        a.x = x;
        a.y = y;
        a.maxHealth = maxHealth;
        a.circle = 20;
        a.dynamic = false;
        TestEntity* p = new TestEntity(a);
        p->isPlayer = true;
        FB_PlayerRef::setPlayer(p);
        EXPECT_TRUE(FB_EntityGrid::add(p));
        return p;
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i) {
            clock.frame();
            FB_EntityGrid::step(0, 0);
        }
    }
    static FB_RecordingPicture* sheetPicture(int32_t sheet)
    {
        return static_cast<FB_RecordingPicture*>(FB_SpriteBank::get(sheet)->getPicture());
    }
};

} // namespace

TEST_F(Pickups, GoldDolphinHealsByDifficultyAndAlwaysCounts)
{
    // difficulty, health before -> after (maximum 4000).
    const struct {
        int32_t difficulty;
        double before, after;
    } cases[] = {
        {FB_DIFFICULTY_VERY_EASY, 1000, 3000}, {FB_DIFFICULTY_VERY_EASY, 3500, 4000}, {FB_DIFFICULTY_EASY, 1000, 2000},
        {FB_DIFFICULTY_MEDIUM, 1000, 1500},    {FB_DIFFICULTY_HARD, 1000, 1250},      {FB_DIFFICULTY_EXTREME, 1000, 1000},
    };
    int collected = 0;
    for (const auto& c : cases) {
        FB_Options::setDifficulty(c.difficulty);
        TestEntity* player = addPlayer(500, 500);
        player->health = c.before;
        FB_EntityGoldFish* gold = new FB_EntityGoldFish(510, 500);
        ASSERT_TRUE(FB_EntityGrid::add(gold));
        frames(2);
        ++collected;
        EXPECT_DOUBLE_EQ(c.after, player->health) << c.difficulty << " " << c.before;
        EXPECT_EQ(collected, g_told.gold);
        EXPECT_EQ(0u, allInGridCount<FB_EntityGoldFish>());
        FB_EntityGrid::clear();
        FB_PlayerRef::reset();
    }
}

TEST_F(Pickups, ClearingTheGridCollectsNothing)
{
    TestEntity* player = addPlayer(100, 100);
    player->health = 100;
    ASSERT_TRUE(FB_EntityGrid::add(new FB_EntityGoldFish(800, 800)));
    ASSERT_TRUE(FB_EntityGrid::add(new FB_EntityPowerup(900, 800, 0, 0, 0, 1, 10)));
    frames(3);
    FB_EntityGrid::clear();
    EXPECT_EQ(0, g_told.gold);
    EXPECT_TRUE(g_told.weapons.empty());
    EXPECT_DOUBLE_EQ(100, player->health);
}

TEST_F(Pickups, PowerupGivesItsKindsWeaponForItsLength)
{
    // kind, length -> weapon, seconds.
    const struct {
        int32_t kind, length, weapon;
        double seconds;
        int32_t icon;
    } cases[] = {
        {0, 0, 1, 30, 2}, {1, 5, 3, 5, 3}, {2, 12, 2, 12, 1}, {3, 0, 4, 30, 0},
    };
    for (const auto& c : cases) {
        g_told.weapons.clear();
        addPlayer(500, 500);
        FB_EntityPowerup* p = new FB_EntityPowerup(520, 500, 0, 0, 0, c.kind, c.length);
        ASSERT_TRUE(FB_EntityGrid::add(p));
        // The icon frame of the kind: 64 px cells of the sheet.
        bool flipX = false, flipY = false;
        ASSERT_NE(nullptr, p->getSprite()->getCurrentFrame(flipX, flipY));
        EXPECT_EQ(c.icon * 64, p->getSprite()->getCurrentFrame(flipX, flipY)->getLeft()) << c.kind;
        frames(2);
        ASSERT_EQ(1u, g_told.weapons.size()) << c.kind;
        EXPECT_EQ(c.weapon, g_told.weapons[0].first);
        EXPECT_DOUBLE_EQ(c.seconds, g_told.weapons[0].second);
        FB_EntityGrid::clear();
        FB_PlayerRef::reset();
    }
    EXPECT_FALSE(FB_EntityPowerup::isValidKind(-1));
    EXPECT_FALSE(FB_EntityPowerup::isValidKind(4));
}

TEST_F(Pickups, PowerupShrinksOnceThenBreathesBetween08And09)
{
    FB_EntityPowerup* p = new FB_EntityPowerup(500, 500, 0, 0, 0, 0, 0);
    ASSERT_TRUE(FB_EntityGrid::add(p));
    double low = 2, high = 0;
    // 0.2 of shrinking at 0.5 a second: 0.4 s, the 26th frame of 1/64 s reaches 0.8.
    frames(25);
    EXPECT_GT(p->getPulseFactor(), 0.8);
    frames(1);
    EXPECT_LE(p->getPulseFactor(), 0.8);
    for (int i = 0; i < 64 * 4; ++i) {
        frames(1);
        low = std::min(low, p->getPulseFactor());
        high = std::max(high, p->getPulseFactor());
        EXPECT_DOUBLE_EQ(p->getPulseFactor(), p->getScale());
    }
    EXPECT_NEAR(0.8, low, 0.01);
    EXPECT_NEAR(0.9, high, 0.01);
}

TEST_F(Pickups, OrnamentVariants)
{
    // variant -> rock, circles.
    const struct {
        int32_t variant;
        bool rock;
        size_t circles;
        double radius0;
    } cases[] = {{0, false, 1, 30}, {1, false, 1, 30}, {2, true, 1, 21}, {3, true, 2, 22}, {7, true, 2, 22},
                 {-1, true, 2, 22}};
    for (const auto& c : cases) {
        FB_EntityOrnament o(500, 500, 0, 0, 0, c.variant);
        EXPECT_EQ(c.rock, o.isBody()) << c.variant;
        EXPECT_EQ(c.rock, o.getHitsOwnTeam()) << c.variant;
        ASSERT_EQ(c.circles, o.getCircles().size()) << c.variant;
        EXPECT_EQ(c.radius0, o.getCircles()[0]->getRadius());
        EXPECT_TRUE(o.isDrawnInFront());
        EXPECT_TRUE(o.isEnemy());
    }
    // Practically indestructible; shot away below 0 it shrinks.
    FB_EntityOrnament* rock = new FB_EntityOrnament(500, 500, 0, 0, 0, 3);
    ASSERT_TRUE(FB_EntityGrid::add(rock));
    TestEntity shooter;
    rock->takeDamage(&shooter, 99999);
    frames(1);
    EXPECT_FALSE(rock->isDead());
    rock->takeDamage(&shooter, 2);
    frames(1);
    EXPECT_TRUE(rock->isShrinking());
}

TEST_F(Pickups, HoopCountsOnceAndTurnsBlue)
{
    TestEntity* player = addPlayer(200, 500);
    FB_EntityHoop* hoop = new FB_EntityHoop(500, 500, 0, 0, 0);
    ASSERT_TRUE(FB_EntityGrid::add(hoop));
    frames(2);
    EXPECT_EQ(0, g_told.hoops);
    // Through it, out, and through again.
    for (double x : {500.0, 700.0, 500.0}) {
        player->setX(x);
        player->syncCircles();
        frames(2);
    }
    EXPECT_TRUE(hoop->isPassed());
    EXPECT_EQ(1, g_told.hoops);
    // The ring asks the player to draw it; the passed ring is drawn with the blue ball.
    FB_EntityGrid::drawFront(0, 0);
    FB_EntityGrid::drawBack(0, 0);
    EXPECT_GE(g_told.added, 1);
    EXPECT_EQ(static_cast<FB_HoopHalves*>(hoop), g_told.lastHalves);
    sheetPicture(FB_SHEET_BALL)->drawCount = 0;
    sheetPicture(FB_SHEET_BALLBLUE)->drawCount = 0;
    hoop->drawFrontHalf(0, 0);
    EXPECT_EQ(0, sheetPicture(FB_SHEET_BALL)->drawCount);
    EXPECT_EQ(10, sheetPicture(FB_SHEET_BALLBLUE)->drawCount);
}

TEST_F(Pickups, HoopFarOffScreenDrawsNothingAndNeverWraps)
{
    // A ring sent flying by a level's start velocity: its balls' screen points saturate on
    // the side it lies on (the sanitizer build reports any wrapped int arithmetic) and nothing
    // lands on the screen.
    FB_RecordingPicture* ball = sheetPicture(FB_SHEET_BALL);
    const double far[][2] = {{-1e12, 300}, {1e12, 300}, {400, -1e15}, {400, 1e15}, {-3e9, 3e9}};
    for (const auto& at : far) {
        SCOPED_TRACE(at[0]);
        FB_EntityHoop hoop(at[0], at[1], 0, 0, 90);
        ball->drawCount = 0;
        hoop.drawBackHalf(0, 0);
        hoop.drawFrontHalf(0, 0);
        EXPECT_EQ(0, ball->drawCount);
    }
}

TEST_F(Pickups, HoopTurnedNinetyIsAHorizontalRing)
{
    // angle, player offset from the centre -> passes.
    const struct {
        double angle, dx, dy;
        bool passes;
    } cases[] = {{0, 0, 60, true}, {0, 60, 0, false}, {90, 60, 0, true}, {90, 0, 60, false}, {90, 0, 0, true}};
    for (const auto& c : cases) {
        g_told.hoops = 0;
        addPlayer(500 + c.dx, 500 + c.dy);
        ASSERT_TRUE(FB_EntityGrid::add(new FB_EntityHoop(500, 500, 0, 0, c.angle)));
        frames(2);
        EXPECT_EQ(c.passes ? 1 : 0, g_told.hoops) << c.angle << " " << c.dx << "," << c.dy;
        FB_EntityGrid::clear();
        FB_PlayerRef::reset();
    }
}

TEST_F(Pickups, HoopWithoutPlayerDoesNothing)
{
    FB_EntityHoop* hoop = new FB_EntityHoop(500, 500, 0, 0, 0);
    ASSERT_TRUE(FB_EntityGrid::add(hoop));
    frames(10);
    FB_EntityGrid::drawBack(0, 0);
    FB_EntityGrid::drawFront(0, 0);
    EXPECT_FALSE(hoop->isPassed());
    EXPECT_EQ(0, g_told.hoops);
    EXPECT_EQ(0, g_told.added);
    EXPECT_EQ(0, sheetPicture(FB_SHEET_BALL)->drawCount);
}

TEST_F(Pickups, HoopBallsFormARingInPerspective)
{
    FB_EntityHoop hoop(400, 300, 0, 0, 0);
    FB_RecordingPicture* ball = sheetPicture(FB_SHEET_BALL);
    ball->drawCount = 0;
    hoop.drawBackHalf(0, 0);
    ASSERT_EQ(8, ball->drawCount);
    hoop.drawFrontHalf(0, 0);
    ASSERT_EQ(18, ball->drawCount);
    // Drawn order: back 9 8 7 6 5 10 11 12, front 4 3 2 1 0 13 .. 17. The ring stands on the
    // screen centre, so only its depth moves the balls vertically: ball i at 20 i degrees.
    const int order[18] = {9, 8, 7, 6, 5, 10, 11, 12, 4, 3, 2, 1, 0, 13, 14, 15, 16, 17};
    for (int k = 0; k < 18; ++k) {
        const FB_RecordedDraw& d = ball->draws[k];
        const double deg = order[k] * 20.0;
        const double e = cosDeg(deg) * -0.12;
        const double py = 300 + 80 * sinDeg(deg);
        EXPECT_EQ(384, d.dest[0]) << order[k];
        EXPECT_EQ(static_cast<int>((300 - py) * e + py) - 16, d.dest[1]) << order[k];
        EXPECT_NEAR(1 - (0.12 + e), d.zoom, 1e-6) << order[k];
        EXPECT_NEAR(d.zoom, d.alpha, 1e-6);
        // The back half lies on the far side: smaller than the ring's middle.
        if (k < 8) {
            EXPECT_LT(d.zoom, 0.88) << order[k];
        }
    }
    // Known balls: 0 the near top of the axis, 9 the far bottom.
    EXPECT_EQ(284, ball->draws[12].dest[1]);
    EXPECT_FLOAT_EQ(1.0f, ball->draws[12].zoom);
    EXPECT_FLOAT_EQ(0.76f, ball->draws[0].zoom);
    // Ball 4 (80 degrees): 378.8 below, pulled 2 % toward the centre: 380 - 16.
    EXPECT_EQ(364, ball->draws[8].dest[1]);

    // Off the screen centre and turned 90 degrees the ring lies along x; the near balls are pushed
    // away from the centre and the far ones pulled toward it.
    FB_EntityHoop turned(200, 300, 0, 0, 90);
    ball->drawCount = 0;
    turned.drawFrontHalf(0, 0);
    // Ball 0 near, at the hoop's centre: (200 - 400) x -0.12 further out.
    EXPECT_EQ(static_cast<int>((400 - 200) * -0.12 + 200) - 16, ball->draws[4].dest[0]);
    for (int k = 0; k < ball->drawCount; ++k)
        EXPECT_NEAR(284, ball->draws[k].dest[1], 1.0) << k;
}
