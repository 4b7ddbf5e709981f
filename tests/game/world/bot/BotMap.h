// BotMap: the bot's picture of the level's map, read from the world's collision and substance
// grids after a load: which 64 px cells are open, what a step through each costs, and distance
// fields over the open cells for choosing and steering.
//
// The game's own path search treats every cell without collision as free, air included, and
// its paths hug walls; a dolphin cannot swim through air and scrapes on walls, so the bot
// weighs cells by their clearance and substance instead and searches a distance field it can
// read from any cell.
//
// The same map, read for routes, measures swims: the level checks use it to find the shortest
// way from the start to the exit as a player could swim it.
#pragma once

#include <cstdint>
#include <vector>

class BotMap {
public:
    // Reads the world's grids for the pilot: 64 px cells; the level is loaded.
    void read();
    // Reads the world's map for measuring routes: a cell every 32 px, each the 64 x 64 px square
    // around its centre (the dolphin's height), open when no collision box reaches into it and,
    // above the water line, when it lies within `leapHeight` px of the line, where a leap
    // carries the dolphin. Every step costs its length, so field values are lengths in cells.
    void readForRoutes(double leapHeight);
    // The side of a cell and the centre of a cell, in world pixels.
    double cellSize() const { return m_cell; }
    double centreX(int32_t column) const { return m_origin + (column + 0.5) * m_cell; }
    double centreY(int32_t row) const { return m_origin + (row + 0.5) * m_cell; }
    int32_t columns() const { return m_columns; }
    int32_t rows() const { return m_rows; }
    bool isOpen(int32_t column, int32_t row) const;
    bool isAir(int32_t column, int32_t row) const;
    // A circle of `radius` px lies clear of closed cells all along the segment; with
    // stayInWater, a line that starts in water does not cross air either.
    bool isLineClear(double x1, double y1, double x2, double y2, double radius, bool stayInWater = true) const;
    // Extra cost of the cells within `radius` px of (x, y); 0 removes every zone.
    void setAvoidZone(double x, double y, double radius);

    // The cell of a point (the one whose centre is nearest), clamped to the grid.
    void cellOf(double x, double y, int32_t& column, int32_t& row) const;

private:
    friend class BotField;
    double stepCost(int32_t column, int32_t row) const;
    // The cell of a point along one axis, unclamped.
    int32_t cellIndex(double v) const;

    int32_t m_columns = 0, m_rows = 0;
    // Cell side and the offset of the grid from the world's origin, in pixels.
    double m_cell = 64.0, m_origin = 0.0;
    std::vector<uint8_t> m_open;   // 1 when the collision grid holds nothing there
    std::vector<uint8_t> m_air;    // 1 for air cells
    std::vector<float> m_cost;     // the cost of entering the cell, per cell width
    double m_zoneX = 0, m_zoneY = 0, m_zoneRadius = 0;
};

// Path lengths (in cost units of 64 px) from one source cell to every open cell.
class BotField {
public:
    static constexpr double UNREACHED = 1e18;

    // Dijkstra from the cell of (x, y) over 8 neighbours; diagonal steps cut no closed corner.
    void compute(const BotMap& map, double x, double y);
    // At the point's cell; from a closed cell, the best open neighbour's value plus one step.
    double at(double x, double y) const;
    // The point to head for from (x, y): follows falling values for up to `lookahead` cells
    // and keeps the farthest cell centre in clear sight. False when (x, y) is not reached.
    // A line that passes within `avoidRadius` of (avoidX, avoidY) is not in clear sight.
    bool steer(double x, double y, int32_t lookahead, double radius, double& tx, double& ty, double avoidX = 0,
               double avoidY = 0, double avoidRadius = 0) const;
    // The way from (x, y) down to the source, cell centre after cell centre, both ends
    // included; false (and no points) when (x, y) is not reached.
    bool route(double x, double y, std::vector<double>& xs, std::vector<double>& ys) const;
    bool hasSource() const { return m_map != nullptr; }
    int32_t sourceColumn() const { return m_sourceColumn; }
    int32_t sourceRow() const { return m_sourceRow; }

private:
    double cellValue(int32_t column, int32_t row) const;
    // The neighbour with the lowest value (false when none is lower than the cell's).
    bool downhill(int32_t column, int32_t row, int32_t& nc, int32_t& nr) const;

    const BotMap* m_map = nullptr;
    std::vector<double> m_value;
    int32_t m_sourceColumn = -1, m_sourceRow = -1;
};

// How near the segment from (x1, y1) to (x2, y2) passes the point (px, py).
double botSegmentDistance(double x1, double y1, double x2, double y2, double px, double py);
