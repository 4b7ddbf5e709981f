// The entity base: construction, mirroring with its hysteresis, turning, the hit flash, the
// three endings and their removal hook, health, controllers and hotspots. Frame times are
// exact binary fractions, so frame counts are exact.
#include <cmath>
#include <limits>
#include <memory>

#include "FB_RecordingPicture.h"
#include "FB_SpriteSheet.h"
#include "FB_Utils.h"
#include "game/world/WorldFixture.h"

namespace {

class EntityTest : public WorldFixture {};

TEST_F(EntityTest, AngleIsNormalisedBeforeTheMirroredFlag)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { double given, angle; bool mirrored; } cases[] = {
        {200, 200, true},  {180, 180, false}, {-160, 200, true}, {540, 180, false},
        {-720, 0, false},  {360, 0, false},   {725, 5, false},   {-1, 359, true},
        {nan, 0, false},   {1e300, std::fmod(1e300, 360.0), std::fmod(1e300, 360.0) > 180},
    };
    for (const Case& c : cases) {
        EntityArgs s;
        s.angle = c.given;
        TestEntity e(s);
        EXPECT_DOUBLE_EQ(c.angle, e.getAngle()) << c.given;
        EXPECT_EQ(c.mirrored, e.isMirrored()) << c.given;
        EXPECT_GE(e.getAngle(), 0.0);
        EXPECT_LT(e.getAngle(), 360.0);
    }
}

TEST_F(EntityTest, HealthFractionAndHealing)
{
    struct Case { double maxHealth, health, fraction; } cases[] = {
        {10, 5, 0.5}, {10, 10, 1}, {0, 0, 0}, {-4, 3, 0}, {10, -2, -0.2},
    };
    for (const Case& c : cases) {
        EntityArgs s;
        s.maxHealth = c.maxHealth;
        TestEntity e(s);
        e.health = c.health;
        EXPECT_DOUBLE_EQ(c.fraction, e.getHealthFraction()) << c.maxHealth << " " << c.health;
    }
    TestEntity e;
    e.health = 4;
    e.heal(3);
    EXPECT_EQ(7, e.getHealth());
    e.heal(100);
    EXPECT_EQ(10, e.getHealth()); // never above the maximum
}

// Rest animation 0, flip animation 1 of 8 frames (1/4 s at 1/32 s), turn animation 2.
std::unique_ptr<TestEntity> flipper(double angle)
{
    EntityArgs s;
    s.angle = angle;
    s.flipAnimation = 1;
    s.turnAnimation = 2;
    std::unique_ptr<TestEntity> e(new TestEntity(s));
    e->giveSprite(3, 0.25);
    return e;
}

TEST_F(EntityTest, MirroringHasHysteresisAndWaitsForItsAnimation)
{
    auto e = flipper(100);
    int mirroredAt = -1;
    for (int a = 100; a <= 120; ++a) {
        e->angle = a;
        clock.frame();
        e->update();
        if (e->isMirrored() && mirroredAt < 0)
            mirroredAt = a;
    }
    EXPECT_EQ(116, mirroredAt); // mirrors once past 115
    EXPECT_TRUE(e->flipPlaying);

    // While the flip animation plays nothing flips back, even far below 65.
    e->angle = 30;
    clock.frame();
    e->update();
    EXPECT_TRUE(e->isMirrored());

    for (int i = 0; i < 10 && e->flipPlaying; ++i) {
        e->angle = 110;
        clock.frame();
        e->update();
    }
    ASSERT_FALSE(e->flipPlaying);
    EXPECT_TRUE(e->isAtRest());
    for (int a : {110, 70, 65, 245, 295}) {
        e->angle = a;
        clock.frame();
        e->update();
        EXPECT_TRUE(e->isMirrored()) << "back to " << a << " stays mirrored";
    }
    e->angle = 64;
    clock.frame();
    e->update();
    EXPECT_FALSE(e->isMirrored());
}

TEST_F(EntityTest, WithoutFlipAnimationOnlyATurnAroundMirrors)
{
    TestEntity e;
    e.giveSprite(1, 0.25);
    e.angle = 200;
    clock.frame();
    e.update();
    EXPECT_FALSE(e.isMirrored());
    e.turnToward(0, 100); // 160 degrees away: turn around
    EXPECT_TRUE(e.isMirrored());
    EXPECT_DOUBLE_EQ(20, e.getAngle());
}

TEST_F(EntityTest, TurnTowardBeyondMaxTurnTurnsAroundThenSteersTheRest)
{
    auto e = flipper(0);
    clock.frame();
    e->turnToward(150, 100);
    EXPECT_DOUBLE_EQ(180, e->getAngle());
    EXPECT_TRUE(e->isMirrored());
    EXPECT_TRUE(e->turnPlaying);
    EXPECT_DOUBLE_EQ(-30, angleDiff(150, e->getAngle())); // 30 degrees left to turn
    EXPECT_EQ(-100, e->torque);                           // pushing toward them

    // While the turn animation plays a second turn-around cannot happen.
    e->turnToward(0, 100);
    EXPECT_DOUBLE_EQ(180, e->getAngle());
    EXPECT_TRUE(e->isMirrored());

    // Once it wraps, it can.
    for (int i = 0; i < 10 && e->turnPlaying; ++i) {
        clock.frame();
        e->update();
    }
    ASSERT_FALSE(e->turnPlaying);
    e->turnToward(0, 100);
    EXPECT_FALSE(e->isMirrored());
}

// Turns its owner toward a fixed heading from inside the update, as controllers do.
struct TurnAI : FB_AI {
    TurnAI(FB_Entity* o, double target, double torque) : FB_AI(o), target(target), torque(torque) {}
    void think() override { owner->turnToward(target, torque); }
    double target, torque;
};

// Frames until the entity settles on the target (angle equal, spin 0), or -1 within 10 s.
int framesToSettle(TestEntity& e, WorldClock& clock, double target)
{
    for (int frame = 1; frame <= 320; ++frame) {
        clock.frame();
        e.update();
        if (e.getAngle() == target && e.getAngularVelocity() == 0)
            return frame;
    }
    return -1;
}

TEST_F(EntityTest, TurnFromRestStartsTheOtherWay)
{
    TestEntity e;
    e.setController(new TurnAI(&e, 30, 500));
    clock.frame();
    e.update();
    EXPECT_EQ(-500, e.torque); // a target on the left, and the first push goes right
    EXPECT_LT(e.getAngularVelocity(), 0);
    e.setController(new TurnAI(&e, 330, 500));
    clock.frame();
    e.update();
    EXPECT_EQ(-500, e.torque); // a target on the right: the right way at once
}

// The turning entities of the game with their controllers' torques: all of them settle. An
// entity without rotational drag never does at a steady frame rate: from rest it pushes the
// wrong way, the next frame's push cancels that spin exactly, and it is at rest again.
TEST_F(EntityTest, WhichEntitiesCanTurn)
{
    struct Case { const char* who; double torque, inertia, angularDrag; bool inAir; bool settles; } cases[] = {
        {"dolphin", 2000, 1, 1, false, true},     {"laser fish", 1000, 1, 2, false, true},
        {"evil dolphin", 2000, 1, 1, false, true}, {"TNT turtle", 700, 1, 2, false, true},
        {"eel", 500, 1, 1, false, true},          {"bird", 500, 1, 2, true, true},
        {"robo shark", 200, 1, 1, false, true},   {"missile", 1000, 0.5, 1, false, true},
        {"torpedo in air", 1000, 0.5, 1, true, true}, {"no rotational drag", 500, 1, 0, false, false},
    };
    for (const Case& c : cases) {
        fillSubstance(c.inAir ? FB_SUBSTANCE_AIR : FB_SUBSTANCE_WATER);
        for (double frame : {1.0 / 32.0, 1.0 / 64.0}) {
            clock.setFrame(frame);
            EntityArgs s;
            s.inertia = c.inertia;
            s.angularDrag = c.angularDrag;
            s.drag = true;
            s.maxTurn = 1000; // no turn-around: the torque alone must get there
            TestEntity e(s);
            e.setController(new TurnAI(&e, 30, c.torque));
            const int frames = framesToSettle(e, clock, 30);
            EXPECT_EQ(c.settles, frames > 0) << c.who << " at 1/" << 1 / frame << " s: " << frames;
        }
    }
}

TEST_F(EntityTest, TurnAtRateStopsOnTheTarget)
{
    TestEntity e;
    e.angularVelocity = 50;
    clock.frame();
    e.turnTowardAtRate(10, 96); // 3 degrees per frame of 1/32 s
    EXPECT_DOUBLE_EQ(3, e.getAngle());
    EXPECT_EQ(0, e.getAngularVelocity());
    for (int i = 0; i < 5; ++i)
        e.turnTowardAtRate(10, 96);
    EXPECT_DOUBLE_EQ(10, e.getAngle());
    e.turnTowardAtRate(4, 96);
    EXPECT_DOUBLE_EQ(7, e.getAngle());
}

TEST_F(EntityTest, HitFlashRestartedEveryFrameHoldsTheEntityShrunkAndFaded)
{
    clock.setFrame(1.0 / 60.0);
    EntityArgs s;
    s.baseScale = 2;
    TestEntity e(s);
    for (int frame = 0; frame < 30; ++frame) {
        e.flashTimer = 0; // hit again after every update
        clock.frame();
        e.update();
        EXPECT_NEAR(0.8333, e.getScale() / 2, 1e-4) << frame;
        EXPECT_NEAR(0.5833, e.getAlpha(), 1e-4) << frame;
    }
    for (int frame = 0; frame < 7; ++frame) {
        clock.frame();
        e.update();
    }
    EXPECT_EQ(2, e.getScale());
    EXPECT_EQ(1, e.getAlpha());
}

TEST_F(EntityTest, LifetimeRunsTheRemovalHookOnceThenFadesOut)
{
    EntityArgs s;
    s.hasLifetime = true;
    s.lifetime = 2;
    s.fadeTime = 0.5;
    TestEntity e(s);
    ASSERT_EQ(1.0 / 32.0, FB_FrameTimer::frameDelta());
    int hookFrame = -1, removeFrame = -1;
    for (int frame = 1; frame <= 100; ++frame) {
        clock.frame();
        e.update();
        if (e.removed == 1 && hookFrame < 0)
            hookFrame = frame;
        if (e.isRemoveRequested() && removeFrame < 0)
            removeFrame = frame;
    }
    EXPECT_EQ(65, hookFrame);   // age 2.03125: the first frame past 2 s
    EXPECT_EQ(82, removeFrame); // faded for 17 frames: 0.53125 > 0.5
    EXPECT_EQ(1, e.removed);
    EXPECT_TRUE(e.isDead());
    EXPECT_EQ(0, e.deathEffects);
}

TEST_F(EntityTest, ShrinkDeathFallsToNothingThenAsksForRemoval)
{
    EntityArgs s;
    s.shrinkTime = 0.25;
    s.baseScale = 2;
    TestEntity e(s);
    e.startShrinkDeath();
    EXPECT_TRUE(e.isDead());
    EXPECT_EQ(1, e.removed);
    for (int frame = 1; frame <= 8; ++frame) {
        clock.frame();
        e.update();
        EXPECT_DOUBLE_EQ((1.0 - frame / 32.0 / 0.25) * 2, e.getScale());
        EXPECT_FALSE(e.isRemoveRequested());
    }
    clock.frame();
    e.update();
    EXPECT_TRUE(e.isRemoveRequested());
    EXPECT_EQ(1, e.shrinkDone);
    EXPECT_EQ(1, e.removed);
}

TEST_F(EntityTest, DyingTimesOfZeroOrLessEndAtOnce)
{
    struct Case { double fade, shrink; bool shrinks; } cases[] = {
        {0, 0, false}, {-1, 0, false}, {0, 0, true}, {0, -3, true},
    };
    for (const Case& c : cases) {
        EntityArgs s;
        s.hasLifetime = !c.shrinks;
        s.lifetime = -1; // already over
        s.fadeTime = c.fade;
        s.shrinkTime = c.shrink;
        TestEntity e(s);
        if (c.shrinks)
            e.startShrinkDeath();
        clock.frame();
        e.update(); // the lifetime ends here
        clock.frame();
        e.update();
        EXPECT_TRUE(e.isRemoveRequested()) << c.fade << " " << c.shrink;
        EXPECT_TRUE(std::isfinite(e.getAlpha()) && std::isfinite(e.getScale())) << c.fade << " " << c.shrink;
        EXPECT_EQ(1, e.removed);
    }
}

TEST_F(EntityTest, EveryEndingRunsTheRemovalHookOnce)
{
    int told = 0;
    static int* s_told;
    s_told = &told;
    FB_Entity::setRemovalListener([](FB_Entity*) { ++*s_told; });
    TestEntity e;
    e.destroy();
    e.destroy();
    e.startShrinkDeath();
    e.notifyRemoved();
    EXPECT_EQ(1, e.removed);
    EXPECT_EQ(1, told);
    EXPECT_EQ(2, e.deathEffects); // destroy itself still shows its effect each time
}

TEST_F(EntityTest, AnEntityWithoutControllerStillUpdatesAndTakesHits)
{
    EntityArgs shotArgs;
    shotArgs.projectile = true;
    shotArgs.vx = 100;
    TestEntity shot(shotArgs);
    TestEntity e;
    EXPECT_EQ(nullptr, e.getController());
    clock.frame();
    e.update();
    e.takeDamage(&shot, 1);
    EXPECT_EQ(9, e.getHealth());

    CountingAI* ai = new CountingAI(&e);
    e.setController(ai);
    clock.frame();
    e.update();
    e.takeDamage(&shot, 1);
    EXPECT_EQ(1, ai->thinks);
    EXPECT_EQ(1, ai->hits);
    EXPECT_DOUBLE_EQ(180, ai->lastHitAngle); // back toward where the shot came from
    e.setController(nullptr);                // deletes the old one
}

TEST_F(EntityTest, HotspotPositionFollowsFlipsAngleAndScale)
{
    FB_SpriteSheet::setPictureMaker([]() -> ZGraphic* { return new FB_RecordingPicture(); });
    FB_SpriteSheet sheet(true, true);
    sheet.addFrame(0, 0, 64, 32);
    sheet.getFrame(0)->addHotspot(true, 10, 5, 0);
    struct Case { double angle, scale, hx, hy; } cases[] = {
        {0, 1, 110, 205},   // as drawn
        {0, 2, 120, 210},   // scaled
        {90, 1, 105, 190},  // facing up: the nose points up
        {270, 1, 105, 210}, // facing down is mirrored: the offset across the body flips
    };
    for (const Case& c : cases) {
        EntityArgs s;
        s.x = 100;
        s.y = 200;
        s.angle = c.angle;
        s.baseScale = c.scale;
        TestEntity e(s);
        FB_Sprite* sprite = new FB_Sprite();
        sprite->addFrame(&sheet, 0);
        e.setSprite(sprite);
        double hx = 0, hy = 0;
        e.getHotspotPosition(0, hx, hy);
        EXPECT_NEAR(c.hx, hx, 1e-9) << c.angle << " x" << c.scale;
        EXPECT_NEAR(c.hy, hy, 1e-9) << c.angle << " x" << c.scale;
        ASSERT_NE(nullptr, e.getHotspot(0));
        EXPECT_EQ(nullptr, e.getHotspot(1));
        e.getHotspotPosition(1, hx, hy); // a frame without that hotspot: the centre
        EXPECT_EQ(100, hx);
        EXPECT_EQ(200, hy);
    }
    FB_SpriteSheet::setPictureMaker(nullptr);
}

} // namespace
