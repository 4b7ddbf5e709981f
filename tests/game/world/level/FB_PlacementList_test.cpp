// The placement list: the five gold dolphins that add allows, findNear's strict reach and list
// order, the player start the editor adds before saving, hoop counting, and the spawn filter
// of "No Enemies".
#include <vector>

#include <gtest/gtest.h>

#include "FB_LevelFixture.h"

using namespace fblevel;

namespace {

// Adds nothing to LevelFixture. The counts below assume each test starts with an empty placement
// list and fresh fakes().
class PlacementListTest : public LevelFixture {};

TEST_F(PlacementListTest, AtMostFiveGoldDolphinsAreAdded)
{
    // Six gold dolphins are added at x = 0, 100, …, 500. The sixth add is refused, so the count
    // stops at five.
    for (int i = 0; i < 6; ++i)
        FB_PlacementList::add(FB_ENTITY_GOLD_FISH, 100 * i, 100);
    EXPECT_EQ(FB_PlacementList::count(), 5);
    // A type other than gold is not held by the cap and goes in as the sixth entry.
    FB_PlacementList::add(3, 0, 0);
    EXPECT_EQ(FB_PlacementList::count(), 6);
    // Removing one gold dolphin frees a slot. The next gold add is accepted and appended at the
    // end, index 5, not at the freed front position.
    FB_PlacementList::remove(FB_PlacementList::get(0));
    FB_PlacementList::add(FB_ENTITY_GOLD_FISH, 900, 100);
    EXPECT_EQ(FB_PlacementList::count(), 6);
    EXPECT_EQ(FB_PlacementList::get(5)->x, 900);
}

TEST_F(PlacementListTest, FindNearIsStrictAndTakesTheEarlierPlacement)
{
    // Two placements on one row, 30 px apart.
    FB_PlacementList::add(8, 1000, 1000);
    FB_PlacementList::add(9, 1030, 1000);
    // (1015, 1020) lies sqrt(15² + 20²) = 25 from both, and a distance of exactly 25 is out of
    // reach.
    EXPECT_EQ(FB_PlacementList::findNear(1015, 1020), nullptr);                    // 25 from both
    // Both are equally near, so the earlier one in list order is returned.
    EXPECT_EQ(FB_PlacementList::findNear(1015, 1019), FB_PlacementList::get(0));   // 24.2 from both
    // (1030, 1020) is 20 from the second placement and about 36 from the first, so only the second
    // is in reach.
    EXPECT_EQ(FB_PlacementList::findNear(1030, 1020), FB_PlacementList::get(1));
    EXPECT_EQ(FB_PlacementList::get(1)->getTypeName(), std::string("Auto Gun"));
    EXPECT_EQ(FB_PlacementList::get(0)->getVarLabel(1), std::string("Armored Mine"));
}

TEST_F(PlacementListTest, EnsurePlayerStartAddsOneOnlyWhenMissing)
{
    FB_PlacementList::add(24, 10, 10);
    // The type 24 placement is not a dolphin, so one FB_ENTITY_DOLPHIN is appended; for this level
    // it lands at (500, 1000).
    FB_PlacementList::ensurePlayerStart();
    ASSERT_EQ(FB_PlacementList::count(), 2);
    EXPECT_EQ(FB_PlacementList::get(1)->type, FB_ENTITY_DOLPHIN);
    EXPECT_EQ(FB_PlacementList::get(1)->x, 500);
    EXPECT_EQ(FB_PlacementList::get(1)->y, 1000);
    // A start now exists, so the second call adds nothing.
    FB_PlacementList::ensurePlayerStart();
    EXPECT_EQ(FB_PlacementList::count(), 2);
    EXPECT_EQ(FB_PlacementList::countHoops(), 1);
}

TEST_F(PlacementListTest, PlayerStartOfASmallLevelLiesInsideAndSurvivesTheWrite)
{
    // As the level gets shorter the start's y drops below 1000, while x stays 500.
    const struct {
        double width, height;
        int32_t x, y;
    } cases[] = {{800, 600, 500, 536}, {10000, 5000, 500, 1000}, {1000.5, 1063.9, 500, 999}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        // Needed because ensurePlayerStart adds nothing once any start is present.
        FB_PlacementList::clear();
        ASSERT_TRUE(FB_World::setLevelSize(c.width, c.height));
        FB_PlacementList::ensurePlayerStart();
        ASSERT_EQ(FB_PlacementList::count(), 1);
        EXPECT_EQ(FB_PlacementList::get(0)->x, c.x);
        EXPECT_EQ(FB_PlacementList::get(0)->y, c.y);
        EXPECT_TRUE(FB_PlacementList::get(0)->isInsideLevel());
        // The computed start must pass the same inside test that removeOutsideLevel uses.
        FB_PlacementList::removeOutsideLevel();
        EXPECT_EQ(FB_PlacementList::count(), 1);
    }
}

TEST_F(PlacementListTest, SpawnClearsFirstAndNoEnemiesKeepsOnlyPlayerGoldAndOrnaments)
{
    for (int32_t type : {0, 3, 5, 18, 24, 6})
        FB_PlacementList::add(type, 100, 100);
    FB_PlacementList::spawnAll();
    EXPECT_EQ(fakes().clears, 1);
    EXPECT_EQ(fakes().spawnedTypes, (std::vector<int32_t>{0, 3, 5, 18, 24, 6}));
    // Only the recorded types are reset, so the second pass is checked on its own.
    fakes().spawnedTypes.clear();
    // With noEnemies set, types 3, 24 and 6 are skipped and the others keep their list order.
    fakes().noEnemies = true;
    FB_PlacementList::spawnAll();
    EXPECT_EQ(fakes().spawnedTypes, (std::vector<int32_t>{0, 5, 18}));
    // Spawning does not use the placements up.
    EXPECT_EQ(FB_PlacementList::count(), 6);
}

} // namespace
