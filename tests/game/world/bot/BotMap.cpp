// BotMap: cell costs from the world's grids, clear lines and the distance fields.
#include "BotMap.h"

#include <cmath>
#include <functional>
#include <queue>
#include <utility>

#include "FB_ByteGrid.h"
#include "FB_World.h"

namespace {

// read uses one map cell per cell of the world's collision grid.
const double CELL = FB_CELL_SIZE;
// Next to a wall a dolphin scrapes and stalls; two cells off it swims freely.
const double WALL_NEAR = 2.0;
// WALL_NEAR applies when a closed cell touches this one, including diagonally; WALL_CLOSE when the
// nearest is two cells off.
const double WALL_CLOSE = 0.6;
// Air is crossed only by a leap.
const double AIR = 6.0;
// The zone around the exit: dear at its rim, dearer still near the exit itself.
const double ZONE = 60.0;
// The core is the part of the zone within about 0.67 of its radius, where the squared distance is
// under 0.45 of the radius squared.
const double ZONE_CORE = 400.0;

} // namespace

// A cell is open where its collision value is 0. Costs: water with a wall touching it is 1 + 2 =
// 3, a wall only two cells off gives 1.6, and open air with no wall gives 7.
void BotMap::read()
{
    m_cell = CELL;
    m_origin = 0.0;
    const FB_ByteGrid* shapes = FB_World::getCollisionGrid();
    const FB_ByteGrid* substance = FB_World::getSubstanceGrid();
    m_columns = shapes->columns;
    m_rows = shapes->rows;
    const size_t n = static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows);
    m_open.assign(n, 0);
    m_air.assign(n, 0);
    m_cost.assign(n, 1.0f);
    for (int32_t r = 0; r < m_rows; ++r) {
        for (int32_t c = 0; c < m_columns; ++c) {
            const size_t i = static_cast<size_t>(c) + static_cast<size_t>(r) * m_columns;
            m_open[i] = shapes->get(c, r) == 0 ? 1 : 0;
            // The substance grid may be smaller than the collision grid; cells beyond it are taken
            // as water.
            const bool inSubstance = c < substance->columns && r < substance->rows;
            m_air[i] = inSubstance && substance->get(c, r) == FB_SUBSTANCE_AIR ? 1 : 0;
        }
    }
    for (int32_t r = 0; r < m_rows; ++r) {
        for (int32_t c = 0; c < m_columns; ++c) {
            double cost = 1.0;
            bool near = false, close = false;
            // Cells off the map count as walls because isOpen is false there, so border cells
            // always pay a wall cost.
            for (int32_t dr = -2; dr <= 2; ++dr) {
                for (int32_t dc = -2; dc <= 2; ++dc) {
                    if (isOpen(c + dc, r + dr))
                        continue;
                    if (std::abs(dr) <= 1 && std::abs(dc) <= 1)
                        near = true;
                    else
                        close = true;
                }
            }
            // The nearer wall's cost is taken alone; the two are never added.
            cost += near ? WALL_NEAR : (close ? WALL_CLOSE : 0.0);
            if (isAir(c, r))
                cost += AIR;
            m_cost[static_cast<size_t>(c) + static_cast<size_t>(r) * m_columns] = static_cast<float>(cost);
        }
    }
    // Each read clears any avoid zone set before.
    m_zoneRadius = 0;
}

void BotMap::readForRoutes(double leapHeight)
{
    // Collision boxes are whole quarters of a cell: a 32 px grid of quarters holds them exactly,
    // and a cell of this map is the 2 x 2 quarters around the corner it is centred on.
    m_cell = CELL / 2;
    // cellIndex divides from the origin, so map cell c runs from the middle of quarter c to the
    // middle of quarter c+1 and is open only when all four quarters it overlaps are free.
    m_origin = CELL / 4;
    const FB_ByteGrid* shapes = FB_World::getCollisionGrid();
    const int32_t qc = shapes->columns * 2, qr = shapes->rows * 2;
    std::vector<uint8_t> quarterFree(static_cast<size_t>(qc) * static_cast<size_t>(qr), 0);
    for (int32_t r = 0; r < qr; ++r)
        for (int32_t c = 0; c < qc; ++c)
            quarterFree[static_cast<size_t>(c) + static_cast<size_t>(r) * qc] =
                FB_World::isSolidAt((c + 0.5) * m_cell, (r + 0.5) * m_cell) ? 0 : 1;
    auto isFree = [&](int32_t c, int32_t r) { return quarterFree[static_cast<size_t>(c) + static_cast<size_t>(r) * qc] != 0; };
    // n quarters across give n-1 map cells; one or none gives an empty map.
    m_columns = qc > 1 ? qc - 1 : 0;
    m_rows = qr > 1 ? qr - 1 : 0;
    const size_t n = static_cast<size_t>(m_columns) * static_cast<size_t>(m_rows);
    m_open.assign(n, 0);
    m_air.assign(n, 0);
    m_cost.assign(n, 1.0f);
    const double surface = FB_World::getClipLevel();
    for (int32_t r = 0; r < m_rows; ++r) {
        const bool air = centreY(r) < surface;
        // Rows with a smaller y than the clip level are air, and rows more than leapHeight above
        // it are never open, so routes never climb higher than a leap.
        const bool withinLeap = centreY(r) >= surface - leapHeight;
        for (int32_t c = 0; c < m_columns; ++c) {
            const size_t i = static_cast<size_t>(c) + static_cast<size_t>(r) * m_columns;
            m_air[i] = air ? 1 : 0;
            m_open[i] = withinLeap && isFree(c, r) && isFree(c + 1, r) && isFree(c, r + 1) && isFree(c + 1, r + 1) ? 1 : 0;
        }
    }
    // Here every cell costs 1 and any avoid zone is cleared.
    m_zoneRadius = 0;
}

bool BotMap::isOpen(int32_t column, int32_t row) const
{
    if (column < 0 || row < 0 || column >= m_columns || row >= m_rows)
        return false;
    return m_open[static_cast<size_t>(column) + static_cast<size_t>(row) * m_columns] != 0;
}

bool BotMap::isAir(int32_t column, int32_t row) const
{
    // Outside the map counts as air, so a water-bound line that runs off the map fails.
    if (column < 0 || row < 0 || column >= m_columns || row >= m_rows)
        return true;
    return m_air[static_cast<size_t>(column) + static_cast<size_t>(row) * m_columns] != 0;
}

int32_t BotMap::cellIndex(double v) const
{
    // floor rather than truncation keeps points just before the origin in cell -1 and not cell 0.
    return static_cast<int32_t>(std::floor((v - m_origin) / m_cell));
}

void BotMap::cellOf(double x, double y, int32_t& column, int32_t& row) const
{
    column = cellIndex(x);
    row = cellIndex(y);
    // Points off the map are clamped to the nearest border cell.
    column = column < 0 ? 0 : (column >= m_columns ? m_columns - 1 : column);
    row = row < 0 ? 0 : (row >= m_rows ? m_rows - 1 : row);
}

bool BotMap::isLineClear(double x1, double y1, double x2, double y2, double radius, bool stayInWater) const
{
    const double dx = x2 - x1, dy = y2 - y1;
    const double length = std::sqrt(dx * dx + dy * dy);
    // Samples are at most 12 px apart: a 30 px line gives 3 steps and 4 samples, at t = 0, 1/3,
    // 2/3, 1.
    const int32_t steps = static_cast<int32_t>(length / 12.0) + 1;
    int32_t c0, r0;
    cellOf(x1, y1, c0, r0);
    // A line that starts in water stays in water.
    const bool fromWater = stayInWater && !isAir(c0, r0);
    // The centre plus eight points on a circle of the given radius; 0.7 stands for the diagonal's
    // 1/√2.
    static const double OFFSETS[9][2] = {{0, 0},      {1, 0},       {-1, 0},      {0, 1},      {0, -1},
                                         {0.7, 0.7},  {-0.7, 0.7},  {0.7, -0.7},  {-0.7, -0.7}};
    for (int32_t i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double px = x1 + dx * t, py = y1 + dy * t;
        for (const auto& o : OFFSETS) {
            const double qx = px + o[0] * radius, qy = py + o[1] * radius;
            const int32_t c = cellIndex(qx);
            const int32_t r = cellIndex(qy);
            if (!isOpen(c, r))
                return false;
            // Only the centre is held to the water, so the body's edge may touch air.
            if (fromWater && o[0] == 0 && o[1] == 0 && isAir(c, r))
                return false;
        }
    }
    return true;
}

void BotMap::setAvoidZone(double x, double y, double radius)
{
    m_zoneX = x;
    m_zoneY = y;
    m_zoneRadius = radius;
}

double BotMap::stepCost(int32_t column, int32_t row) const
{
    double cost = m_cost[static_cast<size_t>(column) + static_cast<size_t>(row) * m_columns];
    if (m_zoneRadius > 0) {
        const double dx = centreX(column) - m_zoneX, dy = centreY(row) - m_zoneY;
        const double d2 = dx * dx + dy * dy;
        if (d2 < m_zoneRadius * m_zoneRadius * 0.45)
            cost += ZONE_CORE;
        else if (d2 < m_zoneRadius * m_zoneRadius)
            cost += ZONE;
    }
    return cost;
}

// Dijkstra from the source cell; a cell's value is the least sum of step costs into it, and
// unreachable cells keep UNREACHED.
void BotField::compute(const BotMap& map, double x, double y)
{
    m_map = &map;
    const int32_t columns = map.columns(), rows = map.rows();
    m_value.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), UNREACHED);
    map.cellOf(x, y, m_sourceColumn, m_sourceRow);
    typedef std::pair<double, int32_t> Item;
    std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
    const int32_t source = m_sourceColumn + m_sourceRow * columns;
    m_value[static_cast<size_t>(source)] = 0.0;
    open.push(Item(0.0, source));
    while (!open.empty()) {
        const Item item = open.top();
        open.pop();
        // Stale queue entries, superseded by a cheaper value, are skipped.
        if (item.first > m_value[static_cast<size_t>(item.second)])
            continue;
        const int32_t c = item.second % columns, r = item.second / columns;
        for (int32_t dr = -1; dr <= 1; ++dr) {
            for (int32_t dc = -1; dc <= 1; ++dc) {
                if (dc == 0 && dr == 0)
                    continue;
                const int32_t nc = c + dc, nr = r + dr;
                if (!map.isOpen(nc, nr))
                    continue;
                // A diagonal step needs both side cells open, so paths never cut a wall's corner.
                if (dc != 0 && dr != 0 && (!map.isOpen(c + dc, r) || !map.isOpen(c, r + dr)))
                    continue;
                // The cost is that of the entered cell, scaled by √2 on diagonals: entering a
                // cost-3 cell diagonally adds about 4.24.
                const double step = (dc != 0 && dr != 0 ? 1.41421356 : 1.0) * map.stepCost(nc, nr);
                const double v = item.first + step;
                const size_t ni = static_cast<size_t>(nc) + static_cast<size_t>(nr) * columns;
                if (v < m_value[ni]) {
                    m_value[ni] = v;
                    open.push(Item(v, static_cast<int32_t>(ni)));
                }
            }
        }
    }
}

double BotField::cellValue(int32_t column, int32_t row) const
{
    if (!m_map || column < 0 || row < 0 || column >= m_map->columns() || row >= m_map->rows())
        return UNREACHED;
    return m_value[static_cast<size_t>(column) + static_cast<size_t>(row) * m_map->columns()];
}

double BotField::at(double x, double y) const
{
    if (!m_map)
        return UNREACHED;
    int32_t c, r;
    m_map->cellOf(x, y, c, r);
    // A closed cell, such as a point inside a wall's edge, takes a reached neighbour's value plus
    // one, or UNREACHED when none is reached.
    if (m_map->isOpen(c, r))
        return cellValue(c, r);
    double best = UNREACHED;
    for (int32_t dr = -1; dr <= 1; ++dr)
        for (int32_t dc = -1; dc <= 1; ++dc)
            if (cellValue(c + dc, r + dr) < best)
                best = cellValue(c + dc, r + dr) + 1.0;
    return best;
}

// The search includes the cell itself and out-of-map cells, which read as UNREACHED; only a
// strictly lower value moves, and ties keep the first found. It returns false at the source or
// where nothing lower is near.
bool BotField::downhill(int32_t column, int32_t row, int32_t& nc, int32_t& nr) const
{
    double best = cellValue(column, row);
    bool found = false;
    for (int32_t dr = -1; dr <= 1; ++dr) {
        for (int32_t dc = -1; dc <= 1; ++dc) {
            const double v = cellValue(column + dc, row + dr);
            if (v < best) {
                best = v;
                nc = column + dc;
                nr = row + dr;
                found = true;
            }
        }
    }
    return found;
}

bool BotField::route(double x, double y, std::vector<double>& xs, std::vector<double>& ys) const
{
    xs.clear();
    ys.clear();
    if (!m_map)
        return false;
    int32_t c, r;
    m_map->cellOf(x, y, c, r);
    if (cellValue(c, r) >= UNREACHED)
        return false;
    xs.push_back(m_map->centreX(c));
    ys.push_back(m_map->centreY(r));
    int32_t nc = c, nr = r;
    // Each step strictly lowers the value, so the walk ends at the source or at a cell with
    // nothing lower around it.
    while ((c != m_sourceColumn || r != m_sourceRow) && downhill(c, r, nc, nr)) {
        c = nc;
        r = nr;
        xs.push_back(m_map->centreX(c));
        ys.push_back(m_map->centreY(r));
    }
    return true;
}

double botSegmentDistance(double x1, double y1, double x2, double y2, double px, double py)
{
    const double dx = x2 - x1, dy = y2 - y1;
    const double length2 = dx * dx + dy * dy;
    // The projection is clamped to the segment; a zero-length segment measures to its first end.
    double t = length2 > 0 ? ((px - x1) * dx + (py - y1) * dy) / length2 : 0.0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return std::hypot(x1 + dx * t - px, y1 + dy * t - py);
}

// From a reached cell this walks up to lookahead steps downhill and keeps the farthest cell that
// can be reached in a clear straight line and whose line passes outside the avoid circle.
bool BotField::steer(double x, double y, int32_t lookahead, double radius, double& tx, double& ty, double avoidX,
                     double avoidY, double avoidRadius) const
{
    if (!m_map)
        return false;
    int32_t c, r;
    m_map->cellOf(x, y, c, r);
    if (cellValue(c, r) >= UNREACHED) {
        // From a closed cell (a slope's corner) or the edge: the best neighbour.
        int32_t nc = c, nr = r;
        if (!downhill(c, r, nc, nr))
            return false;
        tx = m_map->centreX(nc);
        ty = m_map->centreY(nr);
        return true;
    }
    tx = m_map->centreX(c);
    ty = m_map->centreY(r);
    int32_t nc = c, nr = r;
    bool first = true;
    for (int32_t i = 0; i < lookahead && downhill(c, r, nc, nr); ++i) {
        const double cx = m_map->centreX(nc), cy = m_map->centreY(nr);
        // The first step is always taken, so a target is set even when no line from the dolphin is
        // clear.
        if (!first && (!m_map->isLineClear(x, y, cx, cy, radius) ||
                       (avoidRadius > 0 && botSegmentDistance(x, y, cx, cy, avoidX, avoidY) < avoidRadius)))
            break;
        tx = cx;
        ty = cy;
        first = false;
        c = nc;
        r = nr;
    }
    return true;
}
