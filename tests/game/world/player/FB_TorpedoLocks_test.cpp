// Torpedo locks: pairs made by the torpedo weapon, the markers they draw, and that no pair
// outlives either of its entities: the target destroyed, the torpedo ending elsewhere or being
// deleted, and the grid cleared as a replay does while a lock is shown (run under ASan).
#include <vector>

#include "FB_EntityTorpedo1.h"
#include "FB_GameScreen.h"
#include "engine/RecordingGraphic.h"
#include "game/world/player/PlayerFixture.h"

namespace {

class LineRecorder : public RecordingGraphic {
public:
    struct Line {
        float x1, y1, x2, y2, r, g, b, a;
    };
    std::vector<Line> lines;
    void drawLine(float x1, float y1, float x2, float y2, float r, float g, float b, float a) override
    {
        lines.push_back({x1, y1, x2, y2, r, g, b, a});
    }
};

class Locks : public PlayerFixture {
protected:
    void SetUp() override
    {
        PlayerFixture::SetUp();
        setPrimitiveGraphic(&picture);
        dolphin = spawnDolphin(300, 300, 0);
        EntityArgs traits;
        traits.x = 750;
        traits.y = 300;
        traits.width = traits.height = 40;
        traits.maxHealth = 1000000;
        target = new TestEntity(traits);
        target->homingTarget = true;
        target->enemy = true;
        FB_EntityGrid::add(target);
        dolphin->getManual()->setWeapon(FB_WEAPON_TORPEDO, 30);
        mouse(750, 300, false);
        frame();
    }
    void TearDown() override
    {
        setPrimitiveGraphic(nullptr);
        PlayerFixture::TearDown();
    }
    // Holds the button long enough for two torpedoes, then lets go.
    void fireTwo()
    {
        mouse(750, 300, true);
        frames(21);
        mouse(750, 300, false);
        frame();
    }

    LineRecorder picture;
    TestDolphin* dolphin = nullptr;
    TestEntity* target = nullptr;
};

} // namespace

TEST_F(Locks, TwoTorpedoesAtOneTargetMakeTwoMarkers)
{
    fireTwo();
    ASSERT_EQ(2, FB_TorpedoLocks::count());
    EXPECT_EQ(target, FB_TorpedoLocks::get(0)->target);
    EXPECT_EQ(target, FB_TorpedoLocks::get(0)->torpedo->getTarget());
    EXPECT_NE(FB_TorpedoLocks::get(0)->torpedo, FB_TorpedoLocks::get(1)->torpedo);
    FB_TorpedoLocks::draw(100, 50);
    ASSERT_EQ(48u, picture.lines.size());
    // The first bracket (top left): a black shadow 2 px down and right, then yellow twice.
    const double r = target->getBoundingRadius();
    const float left = static_cast<float>(750 - r - 100), width = static_cast<float>(2 * r);
    const float insetLeft = left + 0.1f * width, insetTop = static_cast<float>(300 - r - 50) + 0.1f * width;
    const float arm = 0.25f * 0.8f * width;
    const LineRecorder::Line& shadow = picture.lines[0];
    EXPECT_FLOAT_EQ(insetLeft + 2, shadow.x1);
    EXPECT_FLOAT_EQ(insetTop + 2, shadow.y1);
    EXPECT_FLOAT_EQ(insetLeft + 2 + arm, shadow.x2);
    EXPECT_EQ(0.0f, shadow.r);
    const LineRecorder::Line& top = picture.lines[4];
    EXPECT_FLOAT_EQ(insetLeft, top.x1);
    EXPECT_FLOAT_EQ(insetTop, top.y1);
    EXPECT_EQ(1.0f, top.r);
    EXPECT_EQ(1.0f, top.g);
    EXPECT_EQ(0.0f, top.b);
}

TEST_F(Locks, DestroyingTheTargetClearsBothPairs)
{
    fireTwo();
    ASSERT_EQ(2, FB_TorpedoLocks::count());
    FB_EntityTorpedo1* first = FB_TorpedoLocks::get(0)->torpedo;
    FB_EntityTorpedo1* second = FB_TorpedoLocks::get(1)->torpedo;
    target->destroy();
    EXPECT_EQ(0, FB_TorpedoLocks::count());
    EXPECT_EQ(nullptr, first->getTarget());
    EXPECT_EQ(nullptr, second->getTarget());
    // The grid deletes the target; the torpedoes fly on and never read it again.
    frames(10);
    EXPECT_EQ(2u, allInGrid<FB_EntityTorpedo1>().size());
    picture.lines.clear();
    FB_TorpedoLocks::draw(0, 0);
    EXPECT_TRUE(picture.lines.empty());
}

TEST_F(Locks, ATorpedoEndingElsewhereRemovesOnlyItsOwnPair)
{
    fireTwo();
    ASSERT_EQ(2, FB_TorpedoLocks::count());
    FB_EntityTorpedo1* first = FB_TorpedoLocks::get(0)->torpedo;
    FB_EntityTorpedo1* second = FB_TorpedoLocks::get(1)->torpedo;
    first->destroy();
    ASSERT_EQ(1, FB_TorpedoLocks::count());
    EXPECT_EQ(second, FB_TorpedoLocks::get(0)->torpedo);
    // A torpedo deleted without leaving play first drops its pair too.
    FB_EntityTorpedo1* loose = new FB_EntityTorpedo1(100, 100, 0, 0, 0);
    FB_TorpedoLocks::add(loose, target);
    ASSERT_EQ(2, FB_TorpedoLocks::count());
    delete loose;
    ASSERT_EQ(1, FB_TorpedoLocks::count());
    EXPECT_EQ(second, FB_TorpedoLocks::get(0)->torpedo);
}

TEST_F(Locks, ClearingTheGridWithALiveLockLeavesNothingBehind)
{
    fireTwo();
    ASSERT_EQ(2, FB_TorpedoLocks::count());
    // A replay or the next level clears the grid while the markers are shown.
    FB_EntityGrid::clear();
    EXPECT_EQ(0, FB_TorpedoLocks::count());
    picture.lines.clear();
    FB_TorpedoLocks::draw(0, 0);
    EXPECT_TRUE(picture.lines.empty());
    // The game state's leave and enter on the way to the next level.
    FB_TorpedoLocks::removeAll();
    FB_TorpedoLocks::clear();
    frames(3);
    EXPECT_EQ(0, FB_TorpedoLocks::count());
}

TEST_F(Locks, NoTargetInReachMeansNoLock)
{
    target->homingTarget = false;
    fireTwo();
    EXPECT_EQ(0, FB_TorpedoLocks::count());
    EXPECT_EQ(2u, allInGrid<FB_EntityTorpedo1>().size());
}
