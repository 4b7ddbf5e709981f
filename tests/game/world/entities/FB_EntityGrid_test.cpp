// The entity grid: cells and windows, the passes of a step and their order, the edge ring,
// pending entities, nearest targets, resize and clear, and that no way out of the grid leaves
// a pointer to a deleted entity (the camera, a lock and the player reference included).
#include <limits>
#include <vector>

#include "AllocationCounter.h"
#include "game/world/WorldFixture.h"

namespace {

class GridTest : public WorldFixture {
protected:
    // A new entity in the grid; the grid owns it.
    TestEntity* spawn(EntityArgs s, bool* deleted = nullptr)
    {
        TestEntity* e = new TestEntity(s);
        e->deletedFlag = deleted;
        EXPECT_TRUE(FB_EntityGrid::add(e));
        return e;
    }
    static EntityArgs at(double x, double y)
    {
        EntityArgs s;
        s.x = x;
        s.y = y;
        return s;
    }
    static EntityArgs shotAt(double x, double y)
    {
        EntityArgs s = at(x, y);
        s.projectile = true;
        s.solid = false;
        s.body = false;
        s.harmful = true;
        s.circle = 4;
        return s;
    }
    void step(double camX = 0, double camY = 0)
    {
        clock.frame();
        FB_EntityGrid::step(camX, camY);
    }
};

TEST_F(GridTest, WindowsAroundTheCamera)
{
    EXPECT_EQ(70, FB_EntityGrid::getColumns()); // 10000 / 144 + 1
    EXPECT_EQ(35, FB_EntityGrid::getRows());
    step(2000, 1000);
    int32_t c0, c1, r0, r1;
    FB_EntityGrid::getInnerWindow(c0, c1, r0, r1);
    EXPECT_EQ(12, c0);
    EXPECT_EQ(20, c1);
    EXPECT_EQ(5, r0);
    EXPECT_EQ(12, r1);
    FB_EntityGrid::getOuterWindow(c0, c1, r0, r1);
    EXPECT_EQ(6, c0);
    EXPECT_EQ(26, c1);
    EXPECT_EQ(0, r0);
    EXPECT_EQ(17, r1); // 21 x 18 cells at most
    step(0, 0);
    FB_EntityGrid::getOuterWindow(c0, c1, r0, r1);
    EXPECT_EQ(0, c0);
    EXPECT_EQ(0, r0);
}

TEST_F(GridTest, ThreeEntitiesInTwoNeighbouringCellsMakeThreePairs)
{
    // Every pair interacts (each hits its own team) and every pair touches.
    TestEntity* e[3];
    const double xs[3] = {280, 285, 290}; // cells 1, 1 and 2 of row 2
    for (int i = 0; i < 3; ++i) {
        EntityArgs s = at(xs[i], 300);
        s.harmful = true;
        e[i] = spawn(s);
        e[i]->hitsOwnTeam = true;
    }
    step();
    EXPECT_EQ(2, FB_EntityGrid::countInCell(1, 2));
    EXPECT_EQ(1, FB_EntityGrid::countInCell(2, 2));
    int contacts = 0;
    for (TestEntity* t : e)
        contacts += t->entityContacts;
    EXPECT_EQ(6, contacts); // three pairs, each reported to both sides, none twice
}

TEST_F(GridTest, ProjectilesClampedIntoTheGridAreMarked)
{
    struct Case { double x, y; bool projectile, marked; int32_t column; } cases[] = {
        {-100, 300, true, false, 0}, // truncation toward zero: still column 0
        {-200, 300, true, true, 0},  {-200, 300, false, false, 0}, {10100, 300, true, true, 69},
        {500, -150, true, true, 3},  {9999, 300, true, false, 69},
    };
    for (const Case& c : cases) {
        EntityArgs s = at(c.x, c.y);
        s.projectile = c.projectile;
        TestEntity e(s);
        int32_t column = -1, row = -1;
        FB_EntityGrid::cellOf(&e, column, row);
        EXPECT_EQ(c.column, column) << c.x << ", " << c.y;
        EXPECT_EQ(c.marked, e.isRemoveRequested()) << c.x << ", " << c.y;
    }
}

TEST_F(GridTest, EntitiesOutsideTheOuterWindowStayFrozen)
{
    EntityArgs far = at(9000, 300);
    far.vx = 100;
    TestEntity* frozen = spawn(far);
    TestEntity* near = spawn(at(300, 300));
    for (int i = 0; i < 5; ++i)
        step();
    EXPECT_EQ(0, frozen->updates);
    EXPECT_EQ(9000, frozen->getX());
    EXPECT_EQ(5, near->updates);
    step(8500, 0);
    EXPECT_EQ(1, frozen->updates);
}

// Fires one shot into the grid's pending list on its first update.
class Shooter : public TestEntity {
public:
    Shooter(const EntityArgs& s, const EntityArgs& shot) : TestEntity(s), m_shot(shot) {}
    void update() override
    {
        TestEntity::update();
        if (!fired) {
            fired = new TestEntity(m_shot);
            FB_EntityGrid::addPending(fired);
        }
    }
    TestEntity* fired = nullptr;

private:
    EntityArgs m_shot;
};

TEST_F(GridTest, AShotFiredDuringTheUpdateIsNotUpdatedButCanHit)
{
    EntityArgs target = at(600, 300);
    target.enemy = true;
    TestEntity* victim = spawn(target);
    EntityArgs shot = shotAt(600, 300);
    shot.contactDamage = 3;
    Shooter* shooter = new Shooter(at(300, 300), shot);
    ASSERT_TRUE(FB_EntityGrid::add(shooter));
    step();
    ASSERT_NE(nullptr, shooter->fired);
    EXPECT_EQ(0, shooter->fired->updates);
    EXPECT_EQ(0, FB_EntityGrid::countPending());
    EXPECT_EQ(7, victim->getHealth());
    step();
    EXPECT_EQ(1, shooter->fired->updates);
}

TEST_F(GridTest, RemovalPassDeletesAndMovesEntitiesBetweenCells)
{
    bool deleted = false;
    TestEntity* gone = spawn(at(300, 300), &deleted);
    EntityArgs moving = at(140, 300);
    moving.vx = 320; // 10 px a frame: into column 1 on the first step
    moving.dynamic = false;
    TestEntity* mover = spawn(moving);
    gone->requestRemove();
    step();
    EXPECT_TRUE(deleted);
    EXPECT_EQ(1, FB_EntityGrid::countInCell(1, 2)); // the mover, appended to its new cell
    EXPECT_EQ(mover, FB_EntityGrid::getInCell(1, 2, 0));
    EXPECT_EQ(1, FB_EntityGrid::countAll());
}

TEST_F(GridTest, EdgeRingDeletesShotsThatLeftTheWindow)
{
    // With the camera at x 5000 the outer window starts at column 27; column 26 is the ring.
    bool ringDeleted = false, bodyDeleted = false;
    spawn(shotAt(26 * 144 + 10, 300), &ringDeleted);
    spawn(at(26 * 144 + 20, 300), &bodyDeleted);
    step(5000, 0);
    EXPECT_TRUE(ringDeleted);
    EXPECT_FALSE(bodyDeleted); // only shots are cleared

    // At the level's left edge: the shot whose centre left the level goes, the other stays.
    bool outsideDeleted = false, insideDeleted = false;
    spawn(shotAt(-50, 300), &outsideDeleted);
    spawn(shotAt(10, 310), &insideDeleted);
    step(0, 0);
    EXPECT_TRUE(outsideDeleted);
    EXPECT_FALSE(insideDeleted);
}

TEST_F(GridTest, AFadingShotThatReachesTheRingLeavesOnlyOnce)
{
    EntityArgs s = shotAt(26 * 144 + 10, 300);
    s.hasLifetime = true;
    s.lifetime = -1; // over at the first update
    s.fadeTime = 10;
    TestEntity* shot = spawn(s);
    static int s_told;
    s_told = 0;
    FB_Entity::setRemovalListener([](FB_Entity*) { ++s_told; });
    step(26 * 144 - 600, 0); // in the window: it updates, its lifetime ends
    EXPECT_EQ(1, shot->removed);
    bool deleted = false;
    shot->deletedFlag = &deleted;
    step(5000, 0); // now in the ring
    EXPECT_TRUE(deleted);
    EXPECT_EQ(1, s_told);
}

TEST_F(GridTest, NearestLiveHomingTargetWithinTheOuterWindow)
{
    EntityArgs s = at(400, 300);
    TestEntity* a = spawn(s);
    a->homingTarget = true;
    TestEntity* b = spawn(at(300, 300));
    b->homingTarget = true;
    spawn(at(500, 300)); // not a homing target
    spawn(at(9000, 300))->homingTarget = true; // outside the outer window
    step();
    EXPECT_EQ(b, FB_EntityGrid::findNearestTarget(200, 300));
    EXPECT_EQ(a, FB_EntityGrid::findNearestTarget(600, 300));
    EXPECT_EQ(a, FB_EntityGrid::findNearestTarget(350, 300)); // a tie keeps the first in the walk
    b->dead = true;
    EXPECT_EQ(a, FB_EntityGrid::findNearestTarget(200, 300));
    EXPECT_EQ(a, FB_EntityGrid::findNearestTarget(9000, 300));
}

TEST_F(GridTest, CountedEnemiesInTheWholeGrid)
{
    spawn(at(300, 300))->countedEnemy = true;
    spawn(at(9000, 4000))->countedEnemy = true;
    spawn(at(600, 300));
    EXPECT_EQ(2, FB_EntityGrid::countCountedEnemies());
}

TEST_F(GridTest, ResizeKeepsTheOverlapAndRefusesImpossibleSizes)
{
    bool leftDeleted = false, rightDeleted = false;
    TestEntity* left = spawn(at(1000, 1000), &leftDeleted);
    TestEntity* right = spawn(at(8000, 1000), &rightDeleted);
    EXPECT_TRUE(FB_EntityGrid::resize(5000, 5000));
    EXPECT_EQ(35, FB_EntityGrid::getColumns());
    EXPECT_FALSE(leftDeleted);
    EXPECT_EQ(left, FB_EntityGrid::getInCell(6, 6, 0));
    EXPECT_TRUE(rightDeleted);
    (void)right;

    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { double w, h; } refused[] = {{143, 5000}, {5000, 0}, {-1, -1}, {70000, 600}, {nan, 600}, {800, 1e308}};
    for (const Case& c : refused) {
        EXPECT_FALSE(FB_EntityGrid::resize(c.w, c.h)) << c.w << " x " << c.h;
        EXPECT_EQ(35, FB_EntityGrid::getColumns());
        EXPECT_EQ(left, FB_EntityGrid::getInCell(6, 6, 0));
    }
    EXPECT_TRUE(FB_EntityGrid::resize(144, 144));
    EXPECT_EQ(2, FB_EntityGrid::getColumns());
    EXPECT_TRUE(leftDeleted);
}

TEST_F(GridTest, ClearingWhileTheCameraAndALockFollowAnEntity)
{
    static FB_Entity* s_lock;
    bool deleted = false;
    TestEntity* followed = spawn(at(1000, 1000), &deleted);
    s_lock = followed;
    FB_Entity::setRemovalListener([](FB_Entity* e) {
        if (e == s_lock)
            s_lock = nullptr;
    });
    FB_Camera::setTarget(followed);
    bool pendingDeleted = false;
    TestEntity* pending = new TestEntity(at(500, 500));
    pending->deletedFlag = &pendingDeleted;
    FB_EntityGrid::addPending(pending);
    FB_EntityGrid::clear();
    EXPECT_TRUE(deleted);
    EXPECT_TRUE(pendingDeleted);
    EXPECT_EQ(nullptr, s_lock);
    EXPECT_EQ(nullptr, FB_Camera::getTarget());
    FB_Camera::update(); // reads nothing freed
    step();
    EXPECT_EQ(0, FB_EntityGrid::countAll());
}

TEST_F(GridTest, ThePlayersDolphinIsUnhookedNotDeleted)
{
    bool deleted = false;
    TestEntity* dolphin = spawn(at(1000, 1000), &deleted);
    dolphin->isPlayer = true;
    FB_PlayerRef::setPlayer(dolphin);
    FB_Camera::setTarget(dolphin);
    dolphin->destroy();
    step(600, 600);
    EXPECT_FALSE(deleted);
    EXPECT_EQ(0, FB_EntityGrid::countAll());
    EXPECT_EQ(dolphin, FB_PlayerRef::getPlayer());
    EXPECT_TRUE(FB_PlayerRef::getPlayer()->isDead());
    EXPECT_TRUE(FB_PlayerRef::ownsPlayer());
    FB_PlayerRef::reset(); // the next level start frees it
    EXPECT_TRUE(deleted);
    EXPECT_EQ(nullptr, FB_PlayerRef::getPlayer());
    EXPECT_EQ(nullptr, FB_Camera::getTarget());
}

TEST_F(GridTest, ClearAndShutdownHandTheLivePlayerToItsReference)
{
    bool deleted = false, otherDeleted = false;
    TestEntity* dolphin = spawn(at(1000, 1000), &deleted);
    dolphin->isPlayer = true;
    TestEntity* earlier = spawn(at(1100, 1000), &otherDeleted); // an earlier start, replaced
    earlier->isPlayer = true;
    FB_PlayerRef::setPlayer(dolphin);
    FB_EntityGrid::clear();
    EXPECT_FALSE(deleted);
    EXPECT_TRUE(otherDeleted);
    EXPECT_EQ(1, dolphin->removed);
    EXPECT_EQ(dolphin, FB_PlayerRef::getPlayer());
    FB_EntityGrid::shutdown(); // frees the dolphin the reference holds
    EXPECT_TRUE(deleted);
    EXPECT_EQ(nullptr, FB_PlayerRef::getPlayer());
    FB_EntityGrid::init();
}

TEST_F(GridTest, PlayerReferenceBetweenResetAndSpawn)
{
    TestEntity* dolphin = spawn(at(1000, 1000));
    FB_PlayerRef::setPlayer(dolphin);
    FB_PlayerRef::reset();
    EXPECT_EQ(nullptr, FB_PlayerRef::getPlayer());
    EXPECT_EQ(1, FB_EntityGrid::countAll()); // still the grid's
    bool deleted = false;
    TestEntity* second = new TestEntity(at(0, 0));
    second->deletedFlag = &deleted;
    FB_PlayerRef::setPlayer(second);
    delete second; // deleting an entity clears the reference
    EXPECT_EQ(nullptr, FB_PlayerRef::getPlayer());
}

TEST_F(GridTest, DrawsTheInnerWindowInTwoPasses)
{
    static std::vector<int> s_drawn;
    s_drawn.clear();
    struct Drawn : TestEntity {
        Drawn(const EntityArgs& s, int id) : TestEntity(s), id(id) {}
        void draw(double, double) override { s_drawn.push_back(id); }
        int id;
    };
    Drawn* a = new Drawn(at(300, 300), 1);
    Drawn* b = new Drawn(at(310, 300), 2);
    b->drawnInFront = true;
    Drawn* c = new Drawn(at(3000, 300), 3); // outer window only
    for (Drawn* d : {a, b, c})
        FB_EntityGrid::add(d);
    step();
    FB_EntityGrid::drawBack(0, 0);
    EXPECT_EQ(std::vector<int>({1}), s_drawn);
    s_drawn.clear();
    FB_EntityGrid::drawFront(0, 0);
    EXPECT_EQ(std::vector<int>({2}), s_drawn);
}

TEST_F(GridTest, ANewLevelDrawnBeforeItsFirstStepUsesTheGivenCamera)
{
    static std::vector<double> s_cameras;
    s_cameras.clear();
    struct Drawn : TestEntity {
        using TestEntity::TestEntity;
        void draw(double camX, double camY) override
        {
            s_cameras.push_back(camX);
            s_cameras.push_back(camY);
        }
    };
    // A level load resizes the grid; a help window opening on entry draws before any step.
    ASSERT_TRUE(FB_EntityGrid::resize(8000, 4000));
    FB_EntityGrid::add(new Drawn(at(6000, 3000)));
    FB_EntityGrid::drawBack(5600, 2700);
    EXPECT_EQ(std::vector<double>({5600, 2700}), s_cameras);
    s_cameras.clear();
    FB_EntityGrid::drawBack(0, 0);
    EXPECT_TRUE(s_cameras.empty());
}

TEST_F(GridTest, AStepAllocatesNothing)
{
    // Entities crossing cells both ways, dying, leaving through the ring, and meeting.
    for (int i = 0; i < 60; ++i) {
        EntityArgs s = at(200 + 37 * i, 300 + 11 * i);
        s.vx = (i % 2 ? 1 : -1) * 640.0;
        s.vy = (i % 3 - 1) * 320.0;
        s.dynamic = false;
        s.harmful = true;
        s.enemy = i % 2 == 0;
        s.projectile = i % 5 == 0;
        s.contactDamage = 0.5;
        spawn(s);
    }
    step();
    startCountingAllocations();
    for (int frame = 0; frame < 64; ++frame)
        step(frame * 20.0, 0);
    EXPECT_EQ(0, stopCountingAllocations());
    EXPECT_LT(FB_EntityGrid::countAll(), 60); // some did leave
}

} // namespace
