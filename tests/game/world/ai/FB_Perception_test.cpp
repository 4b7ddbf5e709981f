// Perception: the sight's range, cone and line tests (all strict), the two cheats, memory and
// extrapolation, being shot, a level without a player; the wander's drift; the line of sight
// through the collision cells, its step limit and its zero-length case.
#include <cmath>

#include "FB_AISight.h"
#include "FB_Box.h"
#include "FB_LineOfSight.h"
#include "FB_Wander.h"
#include "game/world/WorldFixture.h"

namespace {

class PerceptionTest : public WorldFixture {
protected:
    void TearDown() override
    {
        FB_AISight::setCheatQuery(nullptr);
        WorldFixture::TearDown();
    }
    // The enemy at (1000, 1000) facing right; the player where the test puts it.
    TestEntity* player(double x, double y, double vx = 0, double vy = 0)
    {
        EntityArgs s;
        s.x = x;
        s.y = y;
        s.vx = vx;
        s.vy = vy;
        s.dynamic = false;
        m_player.reset(new TestEntity(s));
        FB_PlayerRef::setPlayer(m_player.get());
        return m_player.get();
    }
    TestEntity enemy;
    std::unique_ptr<TestEntity> m_player;

    static EntityArgs enemyArgs()
    {
        EntityArgs s;
        s.x = 1000;
        s.y = 1000;
        return s;
    }

public:
    PerceptionTest() : enemy(enemyArgs()) {}
};

TEST_F(PerceptionTest, RangeConeAndLineAreStrict)
{
    FB_AISight sight(&enemy, 500, 45);
    struct Case { double x, y; bool seen; const char* what; } cases[] = {
        {1499.9, 1000, true, "inside the range"},
        {1500, 1000, false, "exactly at the range"},
        {1300, 1400, false, "far outside the cone"},
        {700, 1000, false, "behind"},
    };
    for (const Case& c : cases) {
        player(c.x, c.y);
        EXPECT_EQ(c.seen, sight.canSeePlayer()) << c.what;
    }
    // The cone's edge, exactly: facing 45 with a half angle of 45, a player straight right.
    player(1300, 1000);
    enemy.angle = 45;
    EXPECT_FALSE(sight.canSeePlayer());
    enemy.angle = 44.9;
    EXPECT_TRUE(sight.canSeePlayer());
    enemy.angle = 0;
    setShape(18, 15, 1); // rock between them: pixels 1152-1216 x 960-1024
    EXPECT_FALSE(sight.canSeePlayer());
}

TEST_F(PerceptionTest, NoPlayerNothingSeen)
{
    FB_AISight sight(&enemy, 500, 45);
    FB_PlayerRef::setPlayer(nullptr);
    sight.update();
    EXPECT_FALSE(sight.seesPlayer());
    EXPECT_FALSE(sight.isTracking());
    sight.onHit(90);
    clock.frame();
    sight.update(); // remembering without a player
    double x = 0, y = 0;
    sight.getChasePoint(x, y);
    EXPECT_NEAR(1000, x, 1e-9);
    EXPECT_NEAR(800, y, 1e-9);
}

TEST_F(PerceptionTest, CheatsShortenTheRangeAndTurnTheChaseAround)
{
    static bool s_cloak, s_runAway;
    s_cloak = s_runAway = false;
    FB_AISight::setCheatQuery([](int32_t c) { return (c == 9 && s_cloak) || (c == 12 && s_runAway); });
    FB_AISight sight(&enemy, 2000, 45);
    player(1333, 1000);
    EXPECT_TRUE(sight.canSeePlayer());
    s_cloak = true;
    EXPECT_TRUE(sight.canSeePlayer()); // 333 < 333.33
    player(1334, 1000);
    EXPECT_FALSE(sight.canSeePlayer());
    s_cloak = false;
    sight.update();
    s_runAway = true;
    double x = 0, y = 0;
    sight.getChasePoint(x, y);
    EXPECT_DOUBLE_EQ(666, x); // mirrored through the enemy
    EXPECT_DOUBLE_EQ(1000, y);
}

TEST_F(PerceptionTest, LostSightExtrapolatesForOneSecondAndNeverIntoRock)
{
    FB_AISight sight(&enemy, 1000, 90);
    TestEntity* p = player(1200, 1000, 64, 0);
    sight.update();
    ASSERT_TRUE(sight.seesPlayer());
    p->setX(500); // behind the enemy: out of sight
    for (int frame = 1; frame <= 48; ++frame) {
        clock.frame();
        sight.update();
    }
    // 31 frames of 1/32 s stay below the 1 s memory, then the point stops.
    double x = 0, y = 0;
    sight.getLastSeenPoint(x, y);
    EXPECT_DOUBLE_EQ(1200, x);
    EXPECT_NEAR(1.5, sight.getTimeSinceSeen(), 1e-12);
    enemy.setX(1190); // within 50 px of the last seen point: follow the chase point
    sight.getChasePoint(x, y);
    EXPECT_TRUE(sight.hasReachedLastSeen());
    EXPECT_DOUBLE_EQ(1200 + 64 * 31 / 32.0, x);

    // A chase point that would enter rock stays where it was.
    FB_AISight blocked(&enemy, 1000, 90);
    enemy.setX(1000);
    p->setX(1100);
    p->setVX(640);
    blocked.update();
    setShape(17, 15, 1); // pixels 1088-1152
    p->setX(500);
    clock.frame();
    blocked.update();
    blocked.getChasePoint(x, y);
    EXPECT_DOUBLE_EQ(1100, x);
}

TEST_F(PerceptionTest, BeingShotPointsTheChaseAtTheShooterUnlessThePlayerIsSeen)
{
    FB_AISight sight(&enemy, 1000, 45);
    player(500, 1000); // behind: not seen
    sight.update();
    sight.onHit(90);
    EXPECT_TRUE(sight.isTracking());
    double x = 0, y = 0;
    sight.getChasePoint(x, y);
    EXPECT_NEAR(1000, x, 1e-9);
    EXPECT_NEAR(800, y, 1e-9);
    double vx = 1, vy = 1;
    sight.getLastVelocity(vx, vy);
    EXPECT_EQ(0, vx);
    player(1200, 1000);
    sight.update();
    sight.onHit(270); // seen: nothing changes
    sight.getChasePoint(x, y);
    EXPECT_EQ(1200, x);
    EXPECT_EQ(1000, y);
}

TEST_F(PerceptionTest, WanderStopsAtItsEnds)
{
    FB_Wander w(125);
    w.setState(0.99, -0.99, 0.02, -0.02);
    clock.frame();
    w.update();
    EXPECT_EQ(125, w.getX());
    EXPECT_EQ(0, w.getRateX());
    EXPECT_EQ(-125, w.getY());
    EXPECT_EQ(0, w.getRateY());
    for (int i = 0; i < 1000; ++i) {
        w.update();
        ASSERT_LE(std::fabs(w.getX()), 125);
        ASSERT_LE(std::fabs(w.getRateX()), 1);
    }
}

TEST_F(PerceptionTest, LineOfSightThroughTheCells)
{
    EXPECT_TRUE(lineOfSightClear(100, 100, 600, 400));
    setShape(5, 3, 1); // a full cell on the line: pixels 320-384 x 192-256
    EXPECT_FALSE(lineOfSightClear(100, 100, 600, 400));
    EXPECT_FALSE(lineOfSightClear(600, 400, 100, 100));
    setShape(5, 3, 7); // "Top Right" (352-384 x 192-224) lies beside the line
    EXPECT_TRUE(lineOfSightClear(100, 100, 600, 400));

    // Identical points: the own cell decides, and nothing divides by the zero length.
    EXPECT_TRUE(lineOfSightClear(700, 700, 700, 700));
    setShape(10, 10, 1);
    EXPECT_FALSE(lineOfSightClear(650, 650, 650, 650));

    // The end cell must be reached within 1990 px.
    EXPECT_TRUE(lineOfSightClear(100, 3000, 2060, 3000));
    EXPECT_FALSE(lineOfSightClear(100, 3000, 2200, 3000));
}

TEST(LineSegment, VerticalSegmentsAndBoxes)
{
    FB_LineSegment v(100, 50, 100.5, 10);
    EXPECT_TRUE(v.isVertical());
    EXPECT_EQ(100.5, v.getFirstX()); // the end with the smaller y comes first
    FB_Box crossing(90, 20, 110, 30);
    crossing.update();
    EXPECT_TRUE(v.intersectsBox(crossing));
    FB_Box beside(101, 20, 110, 30);
    beside.update();
    EXPECT_FALSE(v.intersectsBox(beside));
    FB_Box below(90, 51, 110, 60);
    below.update();
    EXPECT_FALSE(v.intersectsBox(below));
    FB_LineSegment d(0, 0, 10, 10);
    EXPECT_EQ(1, d.sideOf(0, 5));
    EXPECT_EQ(2, d.sideOf(5, 5)); // on the line: the second side
    FB_LineSegment e(0, 10, 10, 0);
    EXPECT_TRUE(d.crosses(e));
    FB_LineSegment f(0, 1, 10, 11);
    EXPECT_FALSE(d.crosses(f)); // parallel
}

} // namespace
