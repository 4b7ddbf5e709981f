// Entity physics: drag along and across the facing, gravity and water weight with the gravity
// cheats, the speed limits, fixed-velocity entities, and the one splash of a surface crossing.
#include <cmath>

#include "FB_ParticleSystem.h"
#include "game/world/WorldFixture.h"

namespace {

class PhysicsTest : public WorldFixture {};

TEST_F(PhysicsTest, DragAlongAndAcrossTheFacing)
{
    const double r2 = std::sqrt(0.5);
    // Facing 0 in water, drag 1 along and 3 across, speed 100: D = k x 0.01 x 100^2.
    struct Case { double vx, vy, fx, fy; const char* what; } cases[] = {
        {100 * r2, -100 * r2, -200 * r2, 200 * r2, "heading 45: the mean coefficient, 2"},
        {0, -100, 0, 300, "heading 90: only the drag across"},
        {-100, 0, 100, 0, "heading 180: backward counts as along"},
        {100, 0, -100, 0, "heading 0: along"},
        {0, 0, 0, 0, "at rest: no drag and no division by zero"},
    };
    for (const Case& c : cases) {
        EntityArgs s;
        s.vx = c.vx;
        s.vy = c.vy;
        s.dragAlong = 1;
        s.dragAcross = 3;
        TestEntity e(s);
        ASSERT_TRUE(e.isInWater());
        e.applyDrag();
        EXPECT_NEAR(c.fx, e.forceX, 1e-9) << c.what;
        EXPECT_NEAR(c.fy, e.forceY, 1e-9) << c.what;
        EXPECT_FALSE(std::isnan(e.forceX) || std::isnan(e.forceY)) << c.what;
    }
}

TEST_F(PhysicsTest, AirDragIsTenTimesWeakerAndScaledByItsFactor)
{
    fillSubstance(FB_SUBSTANCE_AIR);
    EntityArgs s;
    s.vx = 100;
    s.dragAlong = 1;
    s.angularDrag = 2;
    s.spin = -10;
    TestEntity e(s);
    ASSERT_TRUE(e.isInAir());
    e.applyDrag();
    EXPECT_NEAR(-10, e.forceX, 1e-9);
    EXPECT_NEAR(0.001 * 2 * 100, e.torque, 1e-12); // against a negative spin
    e.forceX = 0;
    e.airDragFactor = 3;
    e.applyDrag();
    EXPECT_NEAR(-30, e.forceX, 1e-9);
}

TEST_F(PhysicsTest, GravityInAirWithTheCheatsAndWeightInWater)
{
    static int s_cheats;
    FB_World::setCheatQuery([](int32_t cheat) { return (cheat == 5 && (s_cheats & 1)) || (cheat == 6 && (s_cheats & 2)); });
    struct Case { int cheats; double gravity; } cases[] = {{0, 800}, {1, 400}, {2, 1600}, {3, 400}};
    for (const Case& c : cases) {
        s_cheats = c.cheats;
        fillSubstance(FB_SUBSTANCE_AIR);
        EntityArgs s;
        s.mass = 2;
        s.gravity = true;
        TestEntity e(s);
        clock.frame();
        e.update();
        EXPECT_DOUBLE_EQ(2 * c.gravity, e.forceY) << "cheats " << c.cheats;
        EXPECT_DOUBLE_EQ(c.gravity / 32.0, e.getVY()) << "cheats " << c.cheats;
    }
    fillSubstance(FB_SUBSTANCE_WATER);
    EntityArgs s;
    s.mass = 2;
    s.gravity = true;
    s.waterWeight = -50; // floats up
    TestEntity e(s);
    clock.frame();
    e.update();
    EXPECT_DOUBLE_EQ(-100, e.forceY);
}

// Pushes far beyond the limits from the controller, whose forces count in the same frame.
struct Shove : FB_AI {
    explicit Shove(FB_Entity* o) : FB_AI(o) {}
    void think() override
    {
        owner->addForceX(2500 * 32.0);
        owner->addForceY(-1e9);
        owner->turnToward(90, 1e9);
    }
};

TEST_F(PhysicsTest, SpeedAndSpinLimits)
{
    TestEntity e;
    e.setController(new Shove(&e));
    clock.frame();
    e.update();
    EXPECT_EQ(2000, e.getVX());
    EXPECT_EQ(-2000, e.getVY());
    EXPECT_EQ(-1000, e.getAngularVelocity());
    EXPECT_NEAR(2828.43, std::sqrt(e.getVX() * e.getVX() + e.getVY() * e.getVY()), 0.01);
}

TEST_F(PhysicsTest, FixedVelocityEntitiesIgnoreForces)
{
    EntityArgs s;
    s.dynamic = false;
    s.vx = 64;
    s.spin = 32;
    s.gravity = true;
    s.drag = true;
    s.dragAlong = 5;
    TestEntity e(s);
    for (int i = 0; i < 32; ++i) {
        clock.frame();
        e.addForceX(1e6);
        e.update();
    }
    EXPECT_DOUBLE_EQ(64, e.getVX());
    EXPECT_DOUBLE_EQ(564, e.getX());
    EXPECT_DOUBLE_EQ(32, e.getAngle());
    EXPECT_DOUBLE_EQ(564 - 16, e.getLeft()); // the corner follows the centre
}

TEST_F(PhysicsTest, AngleStaysInRangeAtTheFastestSpin)
{
    clock.setFrame(1.0 / 32.0);
    EntityArgs s;
    s.dynamic = false;
    s.spin = -1000;
    TestEntity e(s);
    for (int i = 0; i < 200; ++i) {
        clock.frame();
        e.update();
        ASSERT_GE(e.getAngle(), 0.0) << i;
        ASSERT_LE(e.getAngle(), 360.0) << i;
    }
}

TEST_F(PhysicsTest, CrossingTheSurfaceSplashesOnce)
{
    // Air above row 8, the surface cell in row 8 (air in its top half), water below.
    fillSubstance(FB_SUBSTANCE_AIR);
    for (int32_t c = 0; c < FB_World::getSubstanceGrid()->columns; ++c) {
        setSubstance(c, 8, FB_SUBSTANCE_TRANSITION);
        for (int32_t r = 9; r < FB_World::getSubstanceGrid()->rows; ++r)
            setSubstance(c, r, FB_SUBSTANCE_WATER);
    }
    EntityArgs s;
    s.y = 600;
    s.vy = -300;
    s.dynamic = false;
    TestEntity e(s);
    ASSERT_TRUE(e.isInWater());
    int splashes = 0, spawned = 0;
    for (int frame = 0; frame < 40; ++frame) {
        const int before = FB_ParticleSystem::countActive();
        clock.frame();
        e.update();
        if (FB_ParticleSystem::countActive() != before) {
            ++splashes;
            spawned = FB_ParticleSystem::countActive() - before;
        }
    }
    EXPECT_TRUE(e.isInAir());
    EXPECT_EQ(1, splashes);
    // Speed 300 and radius 22.6: n = 1 + 2, leaving the water: 1 + 1 drops, 1 + 1 bubbles,
    // and one ripple pair.
    EXPECT_EQ(6, spawned);
}

} // namespace
