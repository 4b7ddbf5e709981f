// Collision and damage: circles against circles and boxes, the tile push-out with its limit
// and velocity response, wall hits of shots, the pair rules as one table, deflection by
// difficulty and the hit flash's threshold.
#include <cmath>

#include "FB_Box.h"
#include "FB_Utils.h"
#include "game/world/WorldFixture.h"

namespace {

class CollisionTest : public WorldFixture {};

TEST(CollisionCircle, TouchingIsNotOverlapping)
{
    // Radii 10 and 5 overlap only when the centres are strictly closer than 15. (109, 112) is
    // exactly 15 away and does not overlap, while (108, 111) is about 13.6 away and does.
    FB_CollisionCircle a(10, 0, 0), b(5, 0, 0);
    a.setOwner(100, 100, 0, 1);
    a.update();
    struct Case { double bx, by; bool overlaps; } cases[] = {
        {115, 100, false}, {114.999, 100, true}, {100, 85, false}, {109, 112, false}, {108, 111, true},
    };
    for (const Case& c : cases) {
        b.setOwner(c.bx, c.by, 0, 1);
        b.update();
        EXPECT_EQ(c.overlaps, a.overlaps(b)) << c.bx << ", " << c.by;
        EXPECT_EQ(c.overlaps, b.overlaps(a)) << c.bx << ", " << c.by;
    }
}

TEST(CollisionCircle, LocalOffsetIsMirroredScaledAndRotated)
{
    FB_CollisionCircle c(4, 10, 5);
    // The local offset is (10, 5). Scale 2 doubles it to (20, 10) and doubles the radius to 8,
    // mirroring negates y to (10, -5), and angle 90 turns it into (5, -10) about the owner at
    // (100, 100).
    struct Case { double angle, scale; bool mirrored; double x, y, r; } cases[] = {
        {0, 1, false, 110, 105, 4}, {0, 2, false, 120, 110, 8}, {0, 1, true, 110, 95, 4}, {90, 1, false, 105, 90, 4},
    };
    for (const Case& k : cases) {
        c.setOwner(100, 100, k.angle, k.scale);
        c.setMirrored(k.mirrored);
        c.update();
        EXPECT_NEAR(k.x, c.getX(), 1e-9) << k.angle;
        EXPECT_NEAR(k.y, c.getY(), 1e-9) << k.angle;
        EXPECT_EQ(k.r, c.getWorldRadius());
    }
}

TEST(CollisionCircle, BoxEdgesAndCorners)
{
    // The box spans 0 to 64 on both axes.
    FB_Box box(0, 0, 64, 64);
    box.update();
    // Beside an edge, a distance equal to the radius counts as touching. The corner (64, 64) is
    // about 8.485 from (70, 70), so a radius of 8.4 misses and 8.5 reaches it.
    struct Case { double x, y, r; bool touches; const char* what; } cases[] = {
        {-10, 32, 10, true, "beside the left edge, just reaching it"},
        {-10.5, 32, 10, false, "beside the left edge, short"},
        {32, 74, 10, true, "below"},
        {0, -10, 10, false, "straight above the left edge: the corner decides, r == T - cy"},
        {0, -10, 10.5, true, "straight above the left edge: r > T - cy"},
        {70, 70, 8.4, false, "off the corner"},
        {70, 70, 8.5, true, "off the corner, reaching it"},
        {32, 32, 1, true, "inside"},
    };
    for (const Case& c : cases) {
        FB_CollisionCircle circle(c.r, 0, 0);
        circle.setOwner(c.x, c.y, 0, 1);
        circle.update();
        EXPECT_EQ(c.touches, circle.touchesBox(box)) << c.what;
    }
}

TEST_F(CollisionTest, FullCellPushesAwayFromItsCentre)
{
    // A full cell at column 10, row 10: pixels 640-704, centre (672, 672).
    setShape(10, 10, 1);
    // The push runs along the axis with the larger offset from the cell centre (672, 672). (634,
    // 634) is 38 off on both axes, and the tie goes horizontal.
    struct Case { double x, y; double dx, dy; const char* what; } cases[] = {
        {672, 630, 0, -1, "mostly above: straight up"},
        {672, 714, 0, 1, "mostly below: down"},
        {630, 672, -1, 0, "mostly to the left: left"},
        {714, 672, 1, 0, "mostly to the right: right"},
        {634, 634, -1, 0, "equal offsets: horizontally"},
    };
    for (const Case& c : cases) {
        EntityArgs s;
        s.x = c.x;
        s.y = c.y;
        s.tiles = true;
        TestEntity e(s);
        ASSERT_TRUE(e.touchesCell(10, 10)) << c.what;
        e.resolveCell(10, 10);
        EXPECT_FALSE(e.touchesCell(10, 10)) << c.what;
        const double mx = e.getX() - c.x, my = e.getY() - c.y;
        EXPECT_EQ(c.dx, (mx > 1e-9) - (mx < -1e-9)) << c.what;
        EXPECT_EQ(c.dy, (my > 1e-9) - (my < -1e-9)) << c.what;
    }
}

TEST_F(CollisionTest, VelocityIntoTheWallIsDroppedByTheAngleOfTheHit)
{
    // "Bottom Half" pushes up (90).
    setShape(10, 10, 5);
    const double r2 = std::sqrt(0.5);
    // d is the angle between the velocity heading and the 90 degree push. At d = 135, v = (-70.7,
    // 70.7): the component into the wall is dropped and the tangential -70.7 is halved to -35.4,
    // which is -50 x r2.
    struct Case { double vx, vy, ex, ey; const char* what; } cases[] = {
        {0, 100, 0, 0, "head-on (d = 180): nothing left"},
        {-100 * r2, 100 * r2, -50 * r2, 0, "d = 135: half the tangential part"},
        {100 * r2, -100 * r2, 100 * r2, -100 * r2, "moving away (d = 45): untouched"},
        {100, 0, 100, 0, "along the wall (d = 90): untouched"},
    };
    for (const Case& c : cases) {
        EntityArgs s;
        s.x = 672;
        s.y = 700;
        s.vx = c.vx;
        s.vy = c.vy;
        TestEntity e(s);
        e.resolveCell(10, 10);
        EXPECT_NEAR(c.ex, e.getVX(), 1e-9) << c.what;
        EXPECT_NEAR(c.ey, e.getVY(), 1e-9) << c.what;
    }
}

TEST_F(CollisionTest, PushOutIsAtMost31PixelsAFrame)
{
    setShape(10, 10, 1);
    EntityArgs s;
    // The circle's radius is 16, so its right edge starts at 680.
    s.x = 664; // the circle's right edge 40 px into the wall at 640
    s.y = 672;
    s.tiles = true;
    TestEntity e(s);
    e.collideTiles();
    // Each frame the push-out moves at most 31 one-pixel steps, taking x to 633 with the right
    // edge still 9 px into the wall. The next frame moves it 10 px more to 623, where the edge at
    // 639 is clear of 640.
    EXPECT_DOUBLE_EQ(664 - 31, e.getX());
    EXPECT_EQ(32, e.tileContacts); // the first test and every one of the 31 steps
    e.collideTiles();
    EXPECT_DOUBLE_EQ(623, e.getX()); // the rest in the next frame
    EXPECT_FALSE(e.touchesCell(10, 10));
}

TEST_F(CollisionTest, AShotIntoRockIsRemovedThatFrameWithoutItsDeathEffect)
{
    setShape(4, 4, 1); // pixels 256-320
    EntityArgs s;
    s.x = 240;
    s.y = 288;
    // At the 1/32 s frame, 640 px/s is 20 px a frame, so the first step takes the centre to 260
    // and the edge to 264, inside the rock that starts at 256.
    s.vx = 640; // 20 px a frame
    s.solid = false;
    s.tiles = true;
    s.projectile = true;
    s.circle = 4;
    TestEntity* shot = new TestEntity(s);
    bool deleted = false;
    shot->deletedFlag = &deleted;
    ASSERT_TRUE(FB_EntityGrid::add(shot));
    clock.frame();
    FB_EntityGrid::step(0, 0);
    // The grid deletes the shot within the same step that moved it into the wall.
    ASSERT_TRUE(deleted);
    EXPECT_EQ(0, FB_EntityGrid::countAll());

    // The same shot outside the grid, to read its hooks.
    TestEntity kept(s);
    clock.frame();
    kept.update();
    kept.collideTiles();
    EXPECT_TRUE(kept.isDead());
    EXPECT_TRUE(kept.isRemoveRequested());
    EXPECT_EQ(1, kept.wallHits);
    EXPECT_EQ(-1, kept.wallAngle); // a full cell has no push angle of its own
    EXPECT_EQ(1, kept.removed);
    EXPECT_EQ(0, kept.deathEffects);

    // At 260 the shot already overlaps the rock. With survivesWalls set, it stays alive and
    // records no wall hit.
    s.x = 260;
    TestEntity sword(s);
    sword.survivesWalls = true;
    sword.collideTiles();
    EXPECT_FALSE(sword.isDead());
    EXPECT_EQ(0, sword.wallHits);
}

// Each field is copied either into EntityArgs or onto the matching TestEntity member in the loop
// below.
struct Flags {
    bool enemy, projectile, body, harmful, pickup, player, ownTeam, noCollision;
};

TEST_F(CollisionTest, PairRules)
{
    const Flags enemyBody = {true, false, true, true, false, false, false, false};
    const Flags dolphin = {false, false, true, true, false, true, false, false};
    const Flags enemyShot = {true, true, false, true, false, false, false, false};
    const Flags playerShot = {false, true, false, true, false, false, false, false};
    const Flags playerShotWithBody = {false, true, true, true, false, false, false, false};
    const Flags gold = {false, false, true, false, true, false, false, false};
    const Flags mine = {true, false, true, true, false, false, true, false};
    const Flags ghost = {true, false, true, true, false, false, false, true};
    const Flags harmlessEnemy = {true, false, true, false, false, false, false, false};
    const Flags harmlessShot = {true, true, false, false, false, false, false, false};
    const Flags ornament = {false, false, false, false, false, false, false, false};
    struct Case { Flags a, b; bool meet; const char* what; } cases[] = {
        {enemyBody, enemyBody, false, "two enemies never meet"},
        {enemyBody, dolphin, true, "an enemy and the player"},
        {enemyShot, playerShot, false, "two shots without bodies"},
        {enemyShot, playerShotWithBody, true, "two shots, one with a body"},
        {dolphin, gold, true, "the player and a gold dolphin"},
        {gold, gold, false, "two pickups"},
        {mine, enemyBody, true, "a mine that hits its own team"},
        {ghost, dolphin, false, "no entity collision"},
        {harmlessEnemy, ornament, false, "opponents, neither harmful"},
        {enemyBody, gold, false, "a harmful enemy and a pickup"},
        {enemyShot, ornament, false, "a shot and a bodiless opponent"},
        {harmlessShot, dolphin, false, "a harmless shot"},
        {playerShot, enemyBody, true, "a player's shot and an enemy"},
    };
    // Each pair is tried in both orders, so every rule must hold whichever entity calls
    // collideWith.
    for (const Case& c : cases) {
        for (int order = 0; order < 2; ++order) {
            const Flags& fa = order ? c.b : c.a;
            const Flags& fb = order ? c.a : c.b;
            TestEntity* e[2];
            const Flags* f[2] = {&fa, &fb};
            for (int i = 0; i < 2; ++i) {
                EntityArgs s;
                s.x = 500 + 10 * i;
                s.enemy = f[i]->enemy;
                s.projectile = f[i]->projectile;
                s.body = f[i]->body;
                s.harmful = f[i]->harmful;
                s.contactDamage = 1;
                e[i] = new TestEntity(s);
                e[i]->pickup = f[i]->pickup;
                e[i]->isPlayer = f[i]->player;
                e[i]->hitsOwnTeam = f[i]->ownTeam;
                e[i]->noEntityCollision = f[i]->noCollision;
            }
            e[0]->collideWith(e[1]);
            // A meeting must be reported once to each side, and each side must take the other's
            // contact damage of 1, which lowers its health from 10 to 9.
            EXPECT_EQ(c.meet, e[0]->entityContacts == 1 && e[1]->entityContacts == 1) << c.what << " " << order;
            EXPECT_EQ(c.meet, e[0]->getHealth() == 9 && e[1]->getHealth() == 9) << c.what << " " << order;
            delete e[0];
            delete e[1];
        }
    }
}

TEST_F(CollisionTest, DeflectedShotsChangeSidesAndDamageByDifficulty)
{
    // Out-of-range difficulties take the nearest end of the table: 9 deals the extreme 200 and -3
    // the very easy 40.
    struct Case { int32_t difficulty; double damage; } cases[] = {
        {FB_DIFFICULTY_VERY_EASY, 40}, {FB_DIFFICULTY_EASY, 20}, {FB_DIFFICULTY_MEDIUM, 10},
        {FB_DIFFICULTY_HARD, 5},       {FB_DIFFICULTY_EXTREME, 200}, {9, 200}, {-3, 40},
    };
    for (const Case& c : cases) {
        FB_Options::setDifficulty(c.difficulty);
        EntityArgs shotArgs;
        shotArgs.enemy = true;
        shotArgs.projectile = true;
        shotArgs.body = false;
        shotArgs.harmful = true;
        shotArgs.contactDamage = 5;
        shotArgs.vx = -300;
        shotArgs.vy = 400;
        TestEntity shot(shotArgs);
        shot.deflectable = true;
        EntityArgs swordArgs;
        swordArgs.x = 510;
        swordArgs.projectile = true;
        swordArgs.harmful = true;
        swordArgs.maxHealth = 1e8;
        TestEntity sword(swordArgs);
        sword.deflector = true;
        shot.collideWith(&sword);
        EXPECT_FALSE(shot.isEnemy()) << c.difficulty;
        EXPECT_EQ(c.damage, shot.getContactDamage()) << c.difficulty;
        EXPECT_EQ(10, shot.getHealth()) << "a deflected shot takes no damage";
        EXPECT_EQ(1e8 - c.damage, sword.getHealth()) << "the new damage is dealt at once";
        // The deflected shot keeps its speed of hypot(-300, 400) = 500, and its heading lies
        // within 20 degrees of straight back.
        EXPECT_NEAR(500, std::hypot(shot.getVX(), shot.getVY()), 1e-9);
        const double back = angleTo(0, 0, -300, 400) + 180;
        EXPECT_LE(std::fabs(angleDiff(shot.getVelocityHeading(), back)), 20.0 + 1e-9);
        // The shot's drawing angle must equal its velocity heading wrapped by wrapAngle.
        EXPECT_DOUBLE_EQ(shot.getAngle(), [&] { double a = shot.getVelocityHeading(); wrapAngle(a); return a; }());
        // On the sword's side now, it no longer meets the sword.
        const double before = sword.getHealth();
        shot.collideWith(&sword);
        EXPECT_EQ(before, sword.getHealth());
    }
}

TEST_F(CollisionTest, OnlyHitsAboveTheThresholdFlashAndTheDeadExchangeNothing)
{
    // Contact damage of 0.01 does not start a flash and 0.02 does. Starting a flash sets
    // flashTimer to 0, while 10000 means no flash was started.
    struct Case { double damage; bool flashes; } cases[] = {{0.01, false}, {0.02, true}, {0, false}};
    for (const Case& c : cases) {
        EntityArgs a;
        a.enemy = true;
        a.harmful = true;
        a.contactDamage = c.damage;
        TestEntity enemy(a);
        EntityArgs b;
        b.x = 510;
        TestEntity target(b);
        enemy.collideWith(&target);
        EXPECT_EQ(c.flashes, target.flashTimer == 0) << c.damage;
        EXPECT_EQ(10000, enemy.flashTimer) << "the harmless side dealt nothing";
    }
    EntityArgs a;
    a.enemy = true;
    a.harmful = true;
    a.contactDamage = 3;
    TestEntity enemy(a);
    EntityArgs b;
    b.x = 510;
    TestEntity target(b);
    // A dead target still records the contact but takes no damage, so its health stays 10.
    target.dead = true;
    enemy.collideWith(&target);
    EXPECT_EQ(10, target.getHealth());
    EXPECT_EQ(1, target.entityContacts); // they touched, but exchanged nothing
}

TEST_F(CollisionTest, DamageDestroysByTheKindOfAttacker)
{
    EntityArgs shotArgs;
    shotArgs.projectile = true;
    TestEntity shot(shotArgs);
    TestEntity body;
    EntityArgs s;
    // diesOnAnyHit makes a single hit fatal whatever its damage, and it plays the death effect
    // once.
    s.diesOnAnyHit = true;
    TestEntity fragile(s);
    fragile.takeDamage(&body, 1);
    EXPECT_TRUE(fragile.isDead());
    EXPECT_EQ(1, fragile.deathEffects);
    TestEntity sturdy;
    sturdy.takeDamage(&shot, 10);
    EXPECT_FALSE(sturdy.isDead()); // health 0 is not below 0
    sturdy.takeDamage(&shot, 0.5);
    // A total of 10.5 damage takes the starting health of 10 below 0, which kills the entity and
    // requests its removal once.
    EXPECT_TRUE(sturdy.isDead());
    EXPECT_EQ(1, sturdy.removed);
}

} // namespace
