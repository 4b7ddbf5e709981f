// The camera: centring on a new target, easing with the cursor's lean, leading the smoothed
// motion, the bounds (right and bottom win), and standing still without a target.
#include <cmath>

#include "game/world/WorldFixture.h"

namespace {

// settle feeds the same cursor position for a number of frames (400 by default), which is enough
// for the easing to come within 1e-6 of where it ends.
class CameraTest : public WorldFixture {
protected:
    void settle(double mx, double my, int frames = 400)
    {
        for (int i = 0; i < frames; ++i) {
            clock.frame();
            FB_Camera::updateWithCursor(mx, my);
        }
    }
};

TEST_F(CameraTest, SetTargetCentresAtOnceWithinTheBounds)
{
    EntityArgs s;
    s.x = 3000;
    s.y = 2000;
    TestEntity e(s);
    FB_Camera::setTarget(&e);
    // The view is 800 x 600, so centring on (3000, 2000) puts its corner at 3000 - 400 = 2600 and
    // 2000 - 300 = 1700.
    EXPECT_EQ(2600, FB_Camera::getX());
    EXPECT_EQ(1700, FB_Camera::getY());
    EntityArgs corner;
    corner.x = 100;
    corner.y = 4990;
    TestEntity c(corner);
    FB_Camera::setTarget(&c);
    // Centring on (100, 4990) would give (-300, 4690). This is clamped to 0 and to the bottom
    // bound minus the view height, 5000 - 600 = 4400.
    EXPECT_EQ(0, FB_Camera::getX());
    EXPECT_EQ(4400, FB_Camera::getY());
}

TEST_F(CameraTest, ConvergesOnTheTargetLeaningTowardTheCursor)
{
    EntityArgs s;
    s.x = 3000;
    s.y = 2000;
    TestEntity e(s);
    FB_Camera::setTarget(&e);
    FB_Camera::setPosition(2000, 1000);
    // A cursor at (400, 300) is the view's centre, so it adds no lean.
    settle(400, 300);
    EXPECT_NEAR(2600, FB_Camera::getX(), 1e-6);
    EXPECT_NEAR(1700, FB_Camera::getY(), 1e-6);
    settle(800, 300);
    EXPECT_NEAR(2600 + 120, FB_Camera::getX(), 1e-6); // 0.3 of the cursor's 400 px offset
}

TEST_F(CameraTest, LeadsBySmoothedVelocityWhichIsPerFrame)
{
    EntityArgs s;
    s.x = 3000;
    s.y = 2000;
    s.vx = 100;
    TestEntity e(s);
    FB_Camera::setTarget(&e);
    clock.frame();
    FB_Camera::updateWithCursor(400, 300);
    double vx = 0, vy = 0;
    FB_Camera::getSmoothedVelocity(vx, vy);
    // Smoothed velocity = old + 0.2 x (100 - old). The first frame gives 20, and the second gives
    // 20 + 0.2 x 80 = 36 even though its frame is half as long.
    EXPECT_DOUBLE_EQ(20, vx); // 0.2 of the difference, whatever the frame time
    // The camera leads the target by 1.5 x the smoothed velocity x the 1/32 s frame.
    EXPECT_DOUBLE_EQ(2600 + 1.5 * 20 / 32.0, FB_Camera::getX());
    clock.setFrame(1.0 / 64.0);
    clock.frame();
    FB_Camera::updateWithCursor(400, 300);
    FB_Camera::getSmoothedVelocity(vx, vy);
    EXPECT_DOUBLE_EQ(36, vx);
}

TEST_F(CameraTest, BoundsClampTheViewAndTheRightAndBottomWin)
{
    // The right and bottom clamps are applied after the left and top ones. In the narrow level
    // 1600 - 800 = 800 therefore wins over the left bound of 1000, and in the low level 900 - 600
    // = 300 wins.
    struct Case { double x, y; int32_t l, r, t, b; double cx, cy; const char* what; } cases[] = {
        {-500, -500, 0, 10000, 0, 5000, 0, 0, "never below 0"},
        {20000, 20000, 0, 10000, 0, 5000, 9200, 4400, "never beyond 9200 x 4400"},
        {100, 100, 1000, 1600, 0, 5000, 800, 100, "narrow level: right bound - 800, left of the left bound"},
        {100, 100, 0, 10000, 500, 900, 100, 300, "low level: bottom bound - 600"},
    };
    for (const Case& c : cases) {
        FB_World::setBoundLeft(c.l);
        FB_World::setBoundRight(c.r);
        FB_World::setBoundTop(c.t);
        FB_World::setBoundBottom(c.b);
        FB_Camera::setPosition(c.x, c.y);
        FB_Camera::clampToBounds();
        EXPECT_EQ(c.cx, FB_Camera::getX()) << c.what;
        EXPECT_EQ(c.cy, FB_Camera::getY()) << c.what;
    }
}

TEST_F(CameraTest, WithoutTargetTheViewStandsStill)
{
    FB_Camera::setPosition(123, 456);
    settle(800, 600, 10);
    FB_Camera::update();
    EXPECT_EQ(123, FB_Camera::getX());
    EXPECT_EQ(456, FB_Camera::getY());
    // Deleting the followed entity must clear the camera's target, and the update that follows
    // must not read the freed entity.
    TestEntity* e = new TestEntity();
    FB_Camera::setTarget(e);
    delete e;
    EXPECT_EQ(nullptr, FB_Camera::getTarget());
    FB_Camera::update();
}

} // namespace
