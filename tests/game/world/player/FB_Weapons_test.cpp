// The player's weapons through whole frames of the entity grid, with the fire button and the
// cursor injected: what each weapon fires and when, the charged shot's strength, aiming, the
// sword's life and the weapon bar. Frames are 1/64 s.
#include <cmath>
#include <set>

#include "FB_EntityBullet.h"
#include "FB_EntityLaser1.h"
#include "FB_EntityLaser2.h"
#include "FB_EntityLaserSword.h"
#include "FB_EntityPowerLaser.h"
#include "FB_EntityTorpedo1.h"
#include "game/world/player/PlayerFixture.h"

namespace {

// The shots of one class made so far: a shot is new when the grid did not hold it after the
// previous frame (one made in a frame cannot take the address of one freed in the same frame).
template <typename T>
struct Made {
    std::set<T*> previous;
    std::vector<T*> fresh;
    int count = 0;
    void look()
    {
        std::set<T*> now;
        fresh.clear();
        for (T* e : allInGrid<T>()) {
            now.insert(e);
            if (!previous.count(e))
                fresh.push_back(e);
        }
        count += static_cast<int>(fresh.size());
        previous.swap(now);
    }
};

class Weapons : public PlayerFixture {
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        dolphin = spawnDolphin(400, 300, 0);
        manual = dolphin->getManual();
        // The cursor straight ahead, so every shot leaves at 0 degrees.
        mouse(700, 300, false);
        frame();
    }
    void step()
    {
        frame();
        laser1.look();
        laser2.look();
        for (FB_EntityLaser2* shot : laser2.fresh)
            charges.push_back(shot->getCharge());
        torpedoes.look();
        bullets.look();
        powerLasers.look();
    }
    // Holds the button for `held` frames, then releases it for one frame.
    void click(int held)
    {
        mouse(700, 300, true);
        for (int i = 0; i < held; ++i)
            step();
        mouse(700, 300, false);
        step();
    }

    TestDolphin* dolphin = nullptr;
    FB_AIDolphinManual* manual = nullptr;
    Made<FB_EntityLaser1> laser1;
    Made<FB_EntityLaser2> laser2;
    Made<FB_EntityTorpedo1> torpedoes;
    Made<FB_EntityBullet> bullets;
    Made<FB_EntityPowerLaser> powerLasers;
    // The strength of every charged shot made, in order.
    std::vector<double> charges;
};

} // namespace

TEST_F(Weapons, LaserClicksAndChargedShots)
{
    // Held frames -> plain shots, charged shots, the charged shot's strength in percent.
    const struct {
        int frames;
        int plain, charged;
        double strength;
    } cases[] = {
        {19, 1, 0, -1},   // a 0.3 s click
        {31, 1, 0, -1},   // just under 0.5 s: no charged shot
        {32, 1, 1, 0},    // exactly the least charge
        {80, 1, 1, 0.5},  // 1.25 s
        {192, 1, 1, 1.0}, // 3 s: capped at full
    };
    for (const auto& c : cases) {
        laser1.count = laser2.count = 0;
        charges.clear();
        click(c.frames);
        EXPECT_EQ(c.plain, laser1.count) << c.frames;
        EXPECT_EQ(c.charged, laser2.count) << c.frames;
        if (c.strength >= 0) {
            ASSERT_FALSE(charges.empty());
            EXPECT_DOUBLE_EQ(c.strength, charges[0]) << c.frames;
        }
        EXPECT_EQ(0.0, manual->getCharge());
    }
}

TEST_F(Weapons, FullChargeBlinksTheBarAndHoldsItsFraction)
{
    mouse(700, 300, true);
    for (int i = 0; i < 128; ++i)
        step();
    EXPECT_DOUBLE_EQ(1.0, manual->getChargeFraction());
    // Past full charge the fraction keeps growing; the bar clamps it.
    step();
    EXPECT_GT(manual->getChargeFraction(), 1.0);
    // The bar's colour alternates white and light red every 0.2 s (13 frames of 1/64 s).
    int changes = 0;
    float lastG = -1;
    for (int i = 0; i < 64; ++i) {
        step();
        float r, g, b;
        manual->getWeaponBarColour(r, g, b);
        EXPECT_EQ(1.0f, r);
        EXPECT_TRUE(g == 1.0f || g == 0.2f);
        EXPECT_EQ(g, b);
        if (lastG >= 0 && g != lastG)
            ++changes;
        lastG = g;
    }
    EXPECT_GE(changes, 4);
    EXPECT_LE(changes, 5);
    mouse(700, 300, false);
    step();
    float r, g, b;
    manual->getWeaponBarColour(r, g, b);
    EXPECT_EQ(0.8f, r);
    EXPECT_EQ(0.0f, g);
}

TEST_F(Weapons, SuperLaserFiresFullChargedShotsOnly)
{
    setCheat(FB_PLAYER_CHEAT_SUPER_LASER, true);
    click(5);
    EXPECT_EQ(0, laser1.count);
    ASSERT_EQ(1, laser2.count);
    EXPECT_DOUBLE_EQ(1.0, charges[0]);
    // Held on for 0.5 s or more after the click: a second, partial shot on release.
    laser2.count = 0;
    charges.clear();
    click(40);
    ASSERT_EQ(2, laser2.count);
    EXPECT_DOUBLE_EQ(1.0, charges[0]);
    EXPECT_DOUBLE_EQ(0.08, charges[1]);
    EXPECT_EQ(0, laser1.count);
}

TEST_F(Weapons, TorpedoesWhileHeldEveryPointThreeSeconds)
{
    manual->setWeapon(FB_WEAPON_TORPEDO, 30);
    mouse(700, 300, true);
    // One at once, then each time more than 0.3 s have passed: 20 frames of 1/64 s.
    const int expected[] = {1, 1, 2, 2, 3, 3, 4};
    const int at[] = {1, 20, 21, 40, 41, 60, 61};
    int frameNo = 0;
    for (size_t i = 0; i < sizeof at / sizeof at[0]; ++i) {
        while (frameNo < at[i]) {
            step();
            ++frameNo;
        }
        EXPECT_EQ(expected[i], torpedoes.count) << "frame " << at[i];
    }
    // Release and press again: fires at once.
    mouse(700, 300, false);
    step();
    mouse(700, 300, true);
    step();
    EXPECT_EQ(5, torpedoes.count);
    EXPECT_EQ(FB_WEAPON_TORPEDO, manual->getWeapon());
}

TEST_F(Weapons, GunAndPowerLaserRates)
{
    const struct {
        int weapon;
        int frames, shots;
    } cases[] = {
        // Gun: more than 0.1 s apart (7 frames); power laser: more than 0.25 s (17 frames).
        {FB_WEAPON_GUN, 64, 10},
        {FB_WEAPON_POWER_LASER, 64, 4},
    };
    for (const auto& c : cases) {
        bullets.count = powerLasers.count = 0;
        manual->setWeapon(c.weapon, 30);
        mouse(700, 300, true);
        for (int i = 0; i < c.frames; ++i)
            step();
        mouse(700, 300, false);
        step();
        EXPECT_EQ(c.shots, c.weapon == FB_WEAPON_GUN ? bullets.count : powerLasers.count);
        EXPECT_EQ(0.0, manual->getCharge());
        EXPECT_EQ(0, laser1.count);
    }
}

TEST_F(Weapons, PowerupsTimeOutAndWeaponCheatsKeepTheirWeapon)
{
    manual->setWeapon(FB_WEAPON_GUN, 1.0);
    step();
    EXPECT_NEAR(1.0 - 1.0 / 64, manual->getWeaponBarValue(), 1e-12);
    // A second powerup replaces the first and restarts its time.
    frames(32);
    manual->setWeapon(FB_WEAPON_POWER_LASER, 1.0);
    step();
    EXPECT_EQ(FB_WEAPON_POWER_LASER, manual->getWeapon());
    EXPECT_NEAR(1.0 - 1.0 / 64, manual->getWeaponBarValue(), 1e-12);
    for (int i = 0; i < 70; ++i)
        step();
    EXPECT_EQ(FB_WEAPON_LASER, manual->getWeapon());
    int32_t frame = -1;
    EXPECT_EQ(nullptr, manual->getWeaponIcon(frame));

    // A weapon cheat: the new controller starts with it, and powerups change nothing.
    setCheat(FB_PLAYER_CHEAT_MACHINE_GUN, true);
    setCheat(FB_PLAYER_CHEAT_LASER_SWORD, true);
    TestDolphin other(600, 300, 0, 0, 0);
    EXPECT_EQ(FB_WEAPON_GUN, other.getManual()->getWeapon());
    other.getManual()->setWeapon(FB_WEAPON_TORPEDO, 30);
    EXPECT_EQ(FB_WEAPON_GUN, other.getManual()->getWeapon());
}

TEST_F(Weapons, TheSwordIsCarriedThenLetGoWithTheDolphinsVelocity)
{
    manual->setWeapon(FB_WEAPON_SWORD, 0.5);
    step();
    FB_EntityLaserSword* sword = dynamic_cast<FB_EntityLaserSword*>(manual->getSword());
    ASSERT_NE(nullptr, sword);
    EXPECT_EQ(1u, allInGrid<FB_EntityLaserSword>().size());
    for (int i = 0; i < 10; ++i)
        step();
    EXPECT_EQ(sword, manual->getSword()) << "one sword while the weapon lasts";
    EXPECT_FALSE(sword->isDead());
    for (int i = 0; i < 30 && manual->getSword(); ++i) {
        dolphin->setVX(120);
        step();
    }
    EXPECT_EQ(nullptr, manual->getSword());
    EXPECT_EQ(FB_WEAPON_LASER, manual->getWeapon());
    step();
    EXPECT_TRUE(sword->isDead());
    EXPECT_TRUE(sword->isFading());
    EXPECT_DOUBLE_EQ(120.0, sword->getVX());
}

TEST_F(Weapons, EveryShotIsMadeByTheInstalledMaker)
{
    // Weapon, frames the button is held -> the types asked of the maker, in order.
    const struct {
        int weapon;
        int held;
        std::vector<int32_t> types;
    } cases[] = {
        {FB_WEAPON_LASER, 1, {FB_TYPE_LASER1}},
        {FB_WEAPON_LASER, 40, {FB_TYPE_LASER1, FB_TYPE_LASER2}},
        {FB_WEAPON_TORPEDO, 1, {FB_TYPE_TORPEDO1}},
        {FB_WEAPON_GUN, 1, {FB_TYPE_BULLET}},
        {FB_WEAPON_POWER_LASER, 1, {FB_TYPE_POWER_LASER}},
        {FB_WEAPON_SWORD, 1, {FB_TYPE_LASER_SWORD}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weapon);
        FB_EntityGrid::clear();
        dolphin = spawnDolphin(400, 300, 0);
        manual = dolphin->getManual();
        testshots::requested().clear();
        manual->setWeapon(c.weapon, 30);
        step();
        click(c.held);
        EXPECT_EQ(c.types, testshots::requested());
    }
    // Without a maker nothing is fired, and nothing breaks.
    FB_EntityMaker::install(nullptr);
    FB_EntityGrid::clear();
    dolphin = spawnDolphin(400, 300, 0);
    manual = dolphin->getManual();
    for (int weapon : {FB_WEAPON_LASER, FB_WEAPON_TORPEDO, FB_WEAPON_GUN, FB_WEAPON_SWORD}) {
        manual->setWeapon(weapon, 30);
        click(40);
    }
    EXPECT_EQ(1, FB_EntityGrid::countAll());
    EXPECT_EQ(nullptr, manual->getSword());
}

TEST_F(Weapons, ManualAimStaysWithin20DegreesOfTheFacing)
{
    // Cursor heading from the muzzle (the centre: no pictures) -> firing angle, facing 0.
    const struct {
        double cursorAngle, fired;
    } cases[] = {{0, 0}, {10, 10}, {20, 20}, {90, 20}, {-90, -20}, {-15, -15}, {179, 20}};
    for (const auto& c : cases) {
        const double r = c.cursorAngle * M_PI / 180;
        mouse(static_cast<int32_t>(std::lround(400 + 200 * std::cos(r))),
              static_cast<int32_t>(std::lround(300 - 200 * std::sin(r))), false);
        FB_Mouse::poll();
        EXPECT_NEAR(c.fired, manual->manualAimAngle(400, 300), 0.5) << c.cursorAngle;
    }
}

TEST_F(Weapons, AutoAimLimitNarrowsWithDistance)
{
    FB_Options::setAutoAim(true);
    // A dolphin outside the grid, so it keeps facing 0 while the grid steps.
    TestDolphin shooter(400, 800, 0, 0, 0);
    // A resting homing target 80 degrees off the facing, at distance d from the muzzle.
    const struct {
        double d, limit;
    } cases[] = {{20, 60}, {10, 60}, {210, 45}, {400, 30}, {600, 30}};
    for (const auto& c : cases) {
        EntityArgs traits;
        traits.x = 400 + c.d * std::cos(80 * M_PI / 180);
        traits.y = 800 - c.d * std::sin(80 * M_PI / 180);
        TestEntity* target = new TestEntity(traits);
        target->homingTarget = true;
        ASSERT_TRUE(FB_EntityGrid::add(target));
        mouse(static_cast<int32_t>(traits.x), static_cast<int32_t>(traits.y), false);
        FB_EntityGrid::step(0, 200);
        FB_Mouse::poll();
        EXPECT_NEAR(c.limit, shooter.getManual()->autoAimAngle(400, 800), 1e-9) << c.d;
        target->requestRemove();
        FB_EntityGrid::step(0, 200);
    }
}
