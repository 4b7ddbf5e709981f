// The enemy controllers with a scripted player, frames of 1/32 s and the seeded generator: the
// evil dolphin's states, chase distances and fire timing; the hunters' patrol paths; the
// missile fish's missile; the eel's waking, zap and its damage; the turret's arc, sweep and
// muzzle; the mine; the missile's cone; the drone's square and rate; the bird's bombs; the robo
// shark's boxes, passes and bite; and, in one table, every controller in a level without a
// player.
#include <algorithm>
#include <cmath>
#include <functional>

#include "FB_AIAutoGun.h"
#include "FB_AIBird.h"
#include "FB_AIDrone.h"
#include "FB_AIEel.h"
#include "FB_AIEvilDolphin.h"
#include "FB_AILaserFish.h"
#include "FB_AIMine.h"
#include "FB_AIMissile.h"
#include "FB_AIRoboShark.h"
#include "FB_AISight.h"
#include "FB_AITntTurtle.h"
#include "FB_AITurret.h"
#include "FB_EntityAutoGun.h"
#include "FB_EntityBird.h"
#include "FB_EntityDrone.h"
#include "FB_EntityEel.h"
#include "FB_EntityEvilDolphin.h"
#include "FB_EntityLaserFish.h"
#include "FB_EntityMine.h"
#include "FB_EntityMissile1.h"
#include "FB_EntityRoboShark.h"
#include "FB_EntityTntTurtle.h"
#include "FB_EnemyShots.h"
#include "FB_EntityTurret.h"
#include "FB_Utils.h"
#include "game/world/ai/ControllerFixture.h"

namespace {

const double DT = 1.0 / 32.0;

class ControllersTest : public ControllerFixture {
protected:
    FB_EntityEvilDolphin* evilDolphin(double x, double y, double p1x = 0, double p1y = 0, double p2x = 0,
                                      double p2y = 0)
    {
        return spawn(new FB_EntityEvilDolphin(x, y, 0, 0, 0),
                     [&](FB_EntityEvilDolphin* b) { return new FB_AIEvilDolphin(b, p1x, p1y, p2x, p2y); });
    }
    FB_EntityTurret* turret(double angle = 0)
    {
        return spawn(new FB_EntityTurret(1000, 1000, 0, 0, angle),
                     [](FB_EntityTurret* b) { return new FB_AITurret(b); });
    }
    FB_EntityEel* eel()
    {
        return spawn(new FB_EntityEel(1000, 1000, 0, 0, 0), [](FB_EntityEel* b) { return new FB_AIEel(b); });
    }
    FB_EntityRoboShark* shark(bool startOnLeft, double frequency)
    {
        return spawn(new FB_EntityRoboShark(1500, 800, 0, 0, 0), [&](FB_EntityRoboShark* b) {
            return new FB_AIRoboShark(b, startOnLeft, frequency);
        });
    }
    template <class AI> static AI* mind(FB_Entity* e) { return static_cast<AI*>(e->getController()); }
};

TEST_F(ControllersTest, EvilDolphinChasesBacksOffFiresAndNeverPatrolsAgain)
{
    player(1300, 1000);
    FB_EntityEvilDolphin* d = evilDolphin(1000, 1000);
    FB_AIEvilDolphin* ai = mind<FB_AIEvilDolphin>(d);
    // 300 px away and seen: it closes in; it fires on the frame its timer passes 0.3 s (the
    // tenth frame: 0.3125), not before.
    for (int i = 1; i <= 10; ++i) {
        run(d);
        EXPECT_EQ(FB_HUNTER_CHASE, ai->getState());
        EXPECT_EQ(i < 10 ? 0 : 1, FB_EntityGrid::countPending()) << "frame " << i;
    }
    EXPECT_GT(d->getVX(), 0.0);
    std::vector<FB_Entity*> shots = shotsAround(1000, 1000);
    ASSERT_EQ(1u, shots.size());
    EXPECT_TRUE(shots[0]->isProjectile());
    EXPECT_NEAR(1000.0, shots[0]->getVX(), 1e-6);

    // 200 px away: it backs off at full thrust while facing the player.
    FB_EntityEvilDolphin* near = evilDolphin(1100, 1000);
    run(near);
    EXPECT_EQ(FB_HUNTER_CHASE, mind<FB_AIEvilDolphin>(near)->getState());
    EXPECT_LT(near->getVX(), 0.0);
    EXPECT_NEAR(0.0, near->getAngle(), 1e-9);

    // Out of sight for 3 s it searches, and it never patrols again.
    noPlayer();
    for (int i = 0; i < 300; ++i) {
        run(d);
        ASSERT_NE(FB_HUNTER_PATROL, ai->getState());
    }
    EXPECT_EQ(FB_HUNTER_SEARCH, ai->getState());
}

TEST_F(ControllersTest, HunterPathsAndPatrol)
{
    struct Case { double v[4]; double p1x, p1y, p2x, p2y; } cases[] = {
        {{0, 0, 0, 0}, 900, 1000, 1100, 1000},
        {{0.05, -0.05, 0, 0.09}, 900, 1000, 1100, 1000},
        {{0, 0, 1, 0}, 0, 0, 1, 0},
        {{500, 600, 700, 800}, 500, 600, 700, 800},
    };
    for (const Case& c : cases) {
        FB_EntityEvilDolphin* d = evilDolphin(1000, 1000, c.v[0], c.v[1], c.v[2], c.v[3]);
        double x, y;
        mind<FB_AIHunter>(d)->getPathPoint(1, x, y);
        EXPECT_EQ(c.p1x, x);
        EXPECT_EQ(c.p1y, y);
        mind<FB_AIHunter>(d)->getPathPoint(2, x, y);
        EXPECT_EQ(c.p2x, x);
        EXPECT_EQ(c.p2y, y);
    }
    // Without a player it swims to its first point, then turns for the second.
    FB_EntityEvilDolphin* d = evilDolphin(1000, 1000);
    bool switched = false;
    for (int i = 0; i < 320 && !switched; ++i) {
        run(d);
        EXPECT_EQ(FB_HUNTER_PATROL, mind<FB_AIHunter>(d)->getState());
        switched = mind<FB_AIHunter>(d)->getPathIndex() == 2;
    }
    EXPECT_TRUE(switched);
}

TEST_F(ControllersTest, MissileFishAddsItsOwnVelocity)
{
    player(1600, 1000);
    FB_EntityLaserFish* fish = spawn(new FB_EntityLaserFish(1000, 1000, 0, 0, 0), [](FB_EntityLaserFish* b) {
        return new FB_AILaserFish(b, 0, 0, 0, 0);
    });
    int frames = 0;
    double vx = 0, vy = 0, angle = 0;
    while (FB_EntityGrid::countPending() == 0 && frames < 100) {
        // What the fish's mind sees in this frame: its motion before the integration.
        vx = fish->getVX();
        vy = fish->getVY();
        angle = fish->getAngle();
        run(fish);
        ++frames;
    }
    // 2.0 s is 64 frames; it fires on the 65th.
    EXPECT_EQ(65, frames);
    EXPECT_GT(vx, 0.0);
    std::vector<FB_Entity*> shots = shotsAround(1000, 1000);
    ASSERT_EQ(1u, shots.size());
    EXPECT_NEAR(200.0 * cosDeg(angle) + vx, shots[0]->getVX(), 1e-9);
    EXPECT_NEAR(-200.0 * sinDeg(angle) + vy, shots[0]->getVY(), 1e-9);
}

TEST_F(ControllersTest, EelWakesNearZapsPerSecondAndSparesTheDead)
{
    TestEntity* p = player(1600, 1000);
    FB_EntityEel* e = eel();
    FB_AIEel* ai = mind<FB_AIEel>(e);
    // 600 px ahead of an idle eel: not noticed, no motion.
    run(e, 20);
    EXPECT_EQ(FB_EEL_IDLE, ai->getState());
    EXPECT_EQ(0.0, e->getVX());
    EXPECT_FALSE(e->areBodyArcsShown());
    // Within 250 px it wakes, then zaps: 200 a second spread over the frames.
    p->setX(1200);
    run(e);
    EXPECT_EQ(1000.0, p->getHealth());
    run(e, 32);
    EXPECT_EQ(FB_EEL_CHASE, ai->getState());
    EXPECT_TRUE(e->isZapping());
    EXPECT_TRUE(e->areBodyArcsShown());
    EXPECT_DOUBLE_EQ(1000.0 - 200.0, p->getHealth());
    // A dead player is not zapped.
    p->health = -1;
    run(e);
    EXPECT_FALSE(e->isZapping());
    EXPECT_EQ(-1.0, p->getHealth());

    // Shot from far away, an idle eel chases the point 200 px toward the shooter.
    noPlayer();
    FB_EntityEel* other = spawn(new FB_EntityEel(3000, 1000, 0, 0, 0), [](FB_EntityEel* b) { return new FB_AIEel(b); });
    mind<FB_AIEel>(other)->onHit(180);
    run(other);
    EXPECT_EQ(FB_EEL_CHASE, mind<FB_AIEel>(other)->getState());
    double cx, cy;
    mind<FB_AIEel>(other)->getSight()->getChasePoint(cx, cy);
    EXPECT_NEAR(2800.0, cx, 1.0);
}

TEST_F(ControllersTest, TurretStaysInItsArcSweepsAndFiresFromItsMuzzle)
{
    // Shot from behind: the barrel turns toward the shooter and stops at the arc's edge, with
    // no shot since the aim never comes within 10 degrees.
    player(500, 1000);
    FB_EntityTurret* t = turret();
    mind<FB_AITurret>(t)->onHit(180);
    for (int i = 0; i < 60; ++i) {
        run(t);
        ASSERT_LT(std::fabs(angleDiff(t->getBarrelAngle(), 0.0)), 90.0);
    }
    EXPECT_GT(t->getBarrelAngle(), 90.0 - 180.0 * DT);
    EXPECT_EQ(0, FB_EntityGrid::countPending());

    // A player ahead: the aim holds at 0 and the first shot leaves the muzzle after 1 s.
    FB_EntityTurret* ahead = turret();
    player(1400, 1000);
    int frames = 0;
    while (FB_EntityGrid::countPending() == 0 && frames < 100) {
        run(ahead);
        ++frames;
    }
    EXPECT_EQ(33, frames);
    std::vector<FB_Entity*> shots = shotsAround(1000, 1000);
    ASSERT_EQ(1u, shots.size());
    EXPECT_EQ(1041.0, shots[0]->getX());
    EXPECT_EQ(1000.0, shots[0]->getY());
    EXPECT_NEAR(800.0, shots[0]->getVX(), 1e-9);

    // Idle: a barrel stored as 360 has reached a sweep target of 0 and pauses.
    noPlayer();
    FB_EntityTurret* idle = turret();
    idle->setBarrelAngle(360);
    ASSERT_EQ(360.0, idle->getBarrelAngle());
    mind<FB_AITurret>(idle)->setSweepTarget(0);
    run(idle);
    EXPECT_TRUE(mind<FB_AITurret>(idle)->isPausing());
    // Over a long sweep the barrel never leaves the arc.
    for (int i = 0; i < 2000; ++i) {
        run(idle);
        ASSERT_LT(std::fabs(angleDiff(idle->getBarrelAngle(), 0.0)), 90.0);
    }
}

TEST_F(ControllersTest, MinesBlinkFasterNearThePlayer)
{
    struct Case { int32_t armored; double playerX; int32_t animation; } cases[] = {
        {0, 1200, 3}, {0, 1300, 2}, {1, 1200, 1}, {1, 1300, 0},
    };
    for (const Case& c : cases) {
        player(c.playerX, 1000);
        FB_EntityMine* mine = spawn(new FB_EntityMine(1000, 1000, 0, 0, 0, c.armored != 0),
                                    [&](FB_EntityMine* b) { return new FB_AIMine(b, c.armored); });
        run(mine);
        EXPECT_EQ(c.animation, mine->getCurrentAnimation());
    }
}

TEST_F(ControllersTest, MissileTurnsOnlyInsideItsCone)
{
    player(900, 1000);
    FB_EntityMissile1* behind = new FB_EntityMissile1(1000, 1000, 100, 0, 0);
    m_bodies.emplace_back(behind);
    run(behind, 10);
    EXPECT_EQ(0.0, behind->getAngle());
    player(1500, 1100);
    FB_EntityMissile1* ahead = new FB_EntityMissile1(1000, 1000, 100, 0, 0);
    m_bodies.emplace_back(ahead);
    run(ahead, 10);
    EXPECT_GT(ahead->getAngle(), 180.0);
}

TEST_F(ControllersTest, DroneSquareAndRate)
{
    struct Case { double travel, interval, half; int shots; } cases[] = {
        {0, 0, 25, 4},    // 0.75 s: a shot every 25 frames
        {100, 3, 100, 1}, // 3 s: the 97th frame
    };
    for (const Case& c : cases) {
        FB_EntityGrid::clear();
        FB_EntityDrone* d = spawn(new FB_EntityDrone(1000, 1000, 0, 0, 0), [&](FB_EntityDrone* b) {
            return new FB_AIDrone(b, c.travel, c.interval);
        });
        double x0, x1, y0, y1;
        mind<FB_AIDrone>(d)->getBox(x0, x1, y0, y1);
        EXPECT_EQ(1000 - c.half, x0);
        EXPECT_EQ(1000 + c.half, y1);
        int switches = 0, last = 0;
        for (int i = 0; i < 100; ++i) {
            run(d);
            if (mind<FB_AIDrone>(d)->getDirection() != last)
                ++switches;
            last = mind<FB_AIDrone>(d)->getDirection();
        }
        EXPECT_EQ(c.shots, FB_EntityGrid::countPending());
        if (c.half == 25) {
            EXPECT_GT(switches, 0);
        }
        // It bobs across its facing (up and down), never sideways.
        EXPECT_NEAR(1000.0, d->getX(), 1e-9);
    }
}

TEST_F(ControllersTest, BirdBombsAndTurnsBack)
{
    FB_EntityBird* bird = spawn(new FB_EntityBird(1000, 500, 0, 0, 0),
                                [](FB_EntityBird* b) { return new FB_AIBird(b, 1000 + 300); });
    bool turned = false;
    for (int i = 0; i < 100; ++i) {
        run(bird);
        turned = turned || !mind<FB_AIBird>(bird)->isHeadingRight();
    }
    // Every 33 frames (more than 1 s).
    EXPECT_EQ(3, FB_EntityGrid::countPending());
    EXPECT_TRUE(turned);
}

TEST_F(ControllersTest, RoboSharkBoxesPassAndOneBite)
{
    FB_Camera::setPosition(1000, 500);
    TestEntity* p = player(1400, 800);
    FB_EntityRoboShark* s = shark(true, 4);
    FB_AIRoboShark* ai = mind<FB_AIRoboShark>(s);
    double l, r, t, b;
    ai->getPassBox(l, r, t, b);
    EXPECT_EQ(1400 - 480, l);
    EXPECT_EQ(1400 + 480, r);
    EXPECT_EQ(800 - 360, t);
    EXPECT_EQ(800 + 360, b);
    ai->getOuterBox(l, r, t, b);
    EXPECT_EQ(1400 - 640, l);
    EXPECT_EQ(800 + 480, b);
    EXPECT_GE(ai->getPassDelay(), 3.0);
    EXPECT_LE(ai->getPassDelay(), 5.0);
    // Waiting: parked beyond the right edge, touching nothing.
    run(s);
    EXPECT_EQ(FB_SHARK_WAIT_RIGHTWARD, ai->getState());
    EXPECT_TRUE(s->hasNoEntityCollision());
    EXPECT_EQ(1880.0, s->getX());
    int frames = 0;
    while (ai->getState() == FB_SHARK_WAIT_RIGHTWARD && frames < 200) {
        run(s);
        ++frames;
    }
    ASSERT_EQ(FB_SHARK_PASS_RIGHTWARD, ai->getState());
    // The first pass runs rightward from the pass box's left edge.
    EXPECT_NEAR(920.0 + 300.0 * DT, s->getX(), 1.0);
    // Keep the player on the jaws once they open: one bite of 300, and the pass ends.
    bool opened = false;
    for (int i = 0; i < 200 && ai->getState() == FB_SHARK_PASS_RIGHTWARD; ++i) {
        if (ai->isBiting()) {
            opened = true;
            double mx, my;
            s->getHotspotPosition(0, mx, my);
            p->setX(mx);
            p->setY(my);
        }
        run(s);
    }
    EXPECT_TRUE(opened);
    EXPECT_EQ(700.0, p->getHealth());
    EXPECT_NE(FB_SHARK_PASS_RIGHTWARD, ai->getState());
}

TEST_F(ControllersTest, RoboSharkSparesADeadPlayer)
{
    FB_Camera::setPosition(1000, 500);
    TestEntity* p = player(1400, 800);
    p->dead = true;
    FB_EntityRoboShark* s = shark(false, 0);
    FB_AIRoboShark* ai = mind<FB_AIRoboShark>(s);
    bool opened = false;
    for (int i = 0; i < 400; ++i) {
        if (ai->isBiting()) {
            opened = true;
            double mx, my;
            s->getHotspotPosition(0, mx, my);
            p->setX(mx);
            p->setY(my);
        }
        run(s);
    }
    EXPECT_TRUE(opened);
    EXPECT_EQ(1000.0, p->getHealth());
}

// Every controller that reads the player, in a level without one: no sight, no facing, no
// zap, no bite; patrols go on, a mine stays far, a missile flies straight, the shark waits
// parked at the view centre's height.
TEST_F(ControllersTest, NoPlayerTable)
{
    FB_Camera::setPosition(1000, 500);
    struct Case {
        const char* name;
        std::function<FB_Entity*()> make;
        std::function<void(FB_Entity*)> check;
    };
    const Case cases[] = {
        {"evil dolphin", [&] { return evilDolphin(1000, 1000); },
         [](FB_Entity* e) { EXPECT_EQ(FB_HUNTER_PATROL, mind<FB_AIHunter>(e)->getState()); }},
        {"missile fish",
         [&] {
             return spawn(new FB_EntityLaserFish(1000, 1000, 0, 0, 0),
                          [](FB_EntityLaserFish* b) { return new FB_AILaserFish(b, 0, 0, 0, 0); });
         },
         [](FB_Entity* e) { EXPECT_EQ(FB_HUNTER_PATROL, mind<FB_AIHunter>(e)->getState()); }},
        {"TNT turtle",
         [&] {
             return spawn(new FB_EntityTntTurtle(1000, 1000, 0, 0, 0),
                          [](FB_EntityTntTurtle* b) { return new FB_AITntTurtle(b, 0, 0, 0, 0); });
         },
         [](FB_Entity* e) { EXPECT_EQ(FB_HUNTER_PATROL, mind<FB_AIHunter>(e)->getState()); }},
        {"eel", [&] { return eel(); },
         [](FB_Entity* e) {
             EXPECT_EQ(FB_EEL_IDLE, mind<FB_AIEel>(e)->getState());
             EXPECT_FALSE(static_cast<FB_EntityEel*>(e)->isZapping());
         }},
        {"turret", [&] { return turret(); },
         [](FB_Entity* e) { EXPECT_EQ(FB_TURRET_SWEEP, mind<FB_AITurret>(e)->getState()); }},
        {"mine",
         [&] {
             return spawn(new FB_EntityMine(1000, 1000, 0, 0, 0, false),
                          [](FB_EntityMine* b) { return new FB_AIMine(b, 0); });
         },
         [](FB_Entity* e) { EXPECT_FALSE(mind<FB_AIMine>(e)->isNear()); }},
        {"missile",
         [&] {
             FB_Entity* m = new FB_EntityMissile1(1000, 1000, 100, 0, 0);
             m_bodies.emplace_back(m);
             return m;
         },
         [](FB_Entity* e) { EXPECT_EQ(0.0, e->getAngle()); }},
        {"robo shark", [&] { return shark(true, 0); },
         [](FB_Entity* e) {
             EXPECT_EQ(FB_SHARK_WAIT_RIGHTWARD, mind<FB_AIRoboShark>(e)->getState());
             EXPECT_EQ(800.0, e->getY());
             EXPECT_EQ(800.0, mind<FB_AIRoboShark>(e)->getCruiseY());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        noPlayer();
        FB_Entity* e = c.make();
        run(e, 200);
        c.check(e);
    }
    // The shark made before the player starts passing once the player exists.
    FB_EntityRoboShark* s = shark(true, 0);
    run(s, 5);
    EXPECT_EQ(FB_SHARK_WAIT_RIGHTWARD, mind<FB_AIRoboShark>(s)->getState());
    player(1400, 800);
    run(s, 2);
    EXPECT_EQ(FB_SHARK_PASS_RIGHTWARD, mind<FB_AIRoboShark>(s)->getState());
}

} // namespace

TEST_F(ControllersTest, EnemyShotsAreMadeByTheInstalledMaker)
{
    const struct {
        FB_EnemyShot shot;
        int32_t type;
    } cases[] = {{FB_SHOT_MISSILE, FB_TYPE_MISSILE1},
                 {FB_SHOT_TURRET_LASER, FB_TYPE_TURRET_LASER},
                 {FB_SHOT_BOMB, FB_TYPE_BOMB},
                 {FB_SHOT_EVIL_LASER, FB_TYPE_EVIL_LASER1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        testshots::requested().clear();
        FB_Entity* shot = FB_EnemyShots::fire(c.shot, 1000.75, 900.5, 30, -40, 45);
        ASSERT_NE(nullptr, shot);
        EXPECT_EQ(std::vector<int32_t>{c.type}, testshots::requested());
        EXPECT_EQ(-40, shot->getVY());
        const std::vector<FB_Entity*> shots = shotsAround(1000, 900);
        EXPECT_NE(shots.end(), std::find(shots.begin(), shots.end(), shot));
        FB_EntityGrid::clear();
    }
    FB_EntityMaker::install(nullptr);
    EXPECT_EQ(nullptr, FB_EnemyShots::fire(FB_SHOT_BOMB, 1000, 900, 0, 0, 0));
    EXPECT_EQ(0, FB_EntityGrid::countAll());
}
