// FB_PathFinder: a best-first grid search of the A* kind over the level's 64 px cells. It
// finds a chain of free cells (collision shape "No Collision") from a start point to a goal
// point and answers the cell centres as waypoints, from the goal back to the start, both
// included. Steps go to the eight neighbours, up-left first and then clockwise; every step
// costs 10 and the estimate is 10 x the Manhattan distance in cells, so a path is valid but not
// always the shortest. Diagonal steps may pass blocked corners.
//
// The open set is a binary heap ordered by total cost and then by the order in which nodes
// joined it, and membership is a mark on each node, so a search expands exactly the nodes a
// plain first-in-list scan would, in the same order, without its quadratic cost. Costs are
// 32-bit. The grid's nodes and the heap's room are made once, with the grid; a search
// allocates only waypoints. Nothing in the game runs a search yet: it is a tool for
// controllers that need one.
#pragma once

#include <cstdint>

class FB_Waypoints;

struct FB_PathNode {
    int32_t column = 0, row = 0;
    int32_t totalCost = 0;
    int32_t costFromStart = 0;
    int32_t estimate = 0;
    FB_PathNode* parent = nullptr;
    // The search that last opened or closed the node; older marks mean neither.
    uint32_t openMark = 0, closedMark = 0;
    // Order of joining the open set, and the place in the heap while open.
    uint32_t sequence = 0;
    int32_t heapIndex = -1;
};

namespace FB_PathFinder {

// Makes the grid (a node per cell) and makes it current; a previous grid is destroyed first.
// Sizes below 1 or above 1,024 cells a side (the largest level's) are refused (false, one log
// line) and the current grid stays.
bool createGrid(int32_t columns, int32_t rows);
void destroyGrid();
bool hasGrid();
int32_t getColumns();
int32_t getRows();

// Empties the waypoints, then fills them with the path from the cell of (x1, y1) to that of
// (x2, y2). False, with empty waypoints, when no path exists or there is no grid. Start and
// goal outside the grid are clamped to its border cells; start and goal in one cell
// answer that cell's centre. A cell outside the world's collision grid is blocked.
bool findPath(FB_Waypoints& waypoints, double x1, double y1, double x2, double y2);

// The cell of a point, clamped to the grid.
void cellOf(double x, double y, int32_t& column, int32_t& row);
// Every step costs 10: a diagonal step is not told apart.
bool isDiagonalStep(const FB_PathNode& from, const FB_PathNode& to);
int32_t estimate(const FB_PathNode& node);
// How many nodes the last search took from the open set (tests and measurements).
int32_t getExpandedCount();

} // namespace FB_PathFinder
