// BotTestLevel: the text map into the world's grids and the placement list, then the writer.
#include "BotTestLevel.h"

#include "FB_ByteGrid.h"
#include "FB_GameMode.h"
#include "FB_LevelFile.h"
#include "FB_LevelGoal.h"
#include "FB_Medals.h"
#include "FB_PlacementList.h"
#include "FB_RaceGoals.h"
#include "FB_World.h"

namespace {

// Placement letters map to the placement list's type numbers; -1 for any other character,
// including '#', '.' and 'X', which the loop treats itself.
int32_t placementType(char letter)
{
    switch (letter) {
    case 'P': return 0;
    case 'G': return 5;
    case 'T': return 6;
    case 'F': return 3;
    case 'H': return 24;
    default: return -1;
    }
}

} // namespace

bool writeBotTestLevel(const std::string& path, const std::vector<std::string>& rows, int32_t mode, int32_t waterRow)
{
    if (rows.empty())
        return false;
    // The first row's width sets the column count, and every later row must match it.
    const int32_t columns = static_cast<int32_t>(rows[0].size());
    const int32_t height = static_cast<int32_t>(rows.size());
    FB_World::init();
    FB_PlacementList::clear();
    FB_GameMode::setMode(mode);
    FB_Medals::setDefaults();
    FB_RaceGoals::setDefaults();
    // The clip level sits at the centre of the water row: waterRow 4 gives 4 * FB_CELL_SIZE +
    // FB_CELL_SIZE / 2.
    if (!FB_World::setLevelSize(columns * FB_CELL_SIZE, height * FB_CELL_SIZE) ||
        !FB_World::setClipLevel(waterRow * FB_CELL_SIZE + FB_CELL_SIZE / 2))
        return false;
    FB_World::setBoundLeft(0);
    FB_World::setBoundRight(columns * FB_CELL_SIZE);
    FB_World::setBoundTop(0);
    FB_World::setBoundBottom(height * FB_CELL_SIZE);
    FB_ByteGrid* collision = FB_World::getCollisionGrid();
    FB_ByteGrid* substance = FB_World::getSubstanceGrid();
    for (int32_t r = 0; r < height; ++r) {
        // A ragged row returns false midway, after earlier rows are already in the grids and with
        // no file written.
        if (static_cast<int32_t>(rows[r].size()) != columns)
            return false;
        for (int32_t c = 0; c < columns; ++c) {
            const char cell = rows[r][c];
            collision->set(c, r, cell == '#' ? 1 : 0);
            // Substance depends on the row alone, walls included: air above the water row,
            // transition on it, water below.
            substance->set(c, r, r < waterRow ? FB_SUBSTANCE_AIR : r == waterRow ? FB_SUBSTANCE_TRANSITION : FB_SUBSTANCE_WATER);
            // Positions are cell centres: column 2, row 5 gives x = 2 * FB_CELL_SIZE +
            // FB_CELL_SIZE / 2.
            const int32_t x = c * FB_CELL_SIZE + FB_CELL_SIZE / 2, y = r * FB_CELL_SIZE + FB_CELL_SIZE / 2;
            // 'X' only sets the exit point and adds no placement.
            if (cell == 'X')
                FB_LevelGoal::setExitPoint(x, y);
            else if (placementType(cell) >= 0)
                FB_PlacementList::add(placementType(cell), x, y);
        }
    }
    return FB_LevelFile::write(path.c_str());
}
