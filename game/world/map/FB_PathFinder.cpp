// FB_PathFinder: the grid, the open heap and the search.
#include "FB_PathFinder.h"

#include <vector>

#include "FB_Utils.h"
#include "FB_Waypoints.h"
#include "FB_World.h"
#include "ZLog.h"

namespace {

// Caps either side at 1024 cells, so the node and heap vectors hold at most 1024 × 1024 entries.
const int32_t MAX_SIDE = 1024;
const int32_t CELL = 64;
// Integer step costs. Since isDiagonalStep below always returns false, DIAGONAL_COST is never
// charged.
const int32_t STEP_COST = 10;
const int32_t DIAGONAL_COST = 14;
// Up-left first, then clockwise.
const int32_t NEIGHBOUR_DC[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
const int32_t NEIGHBOUR_DR[8] = {-1, -1, -1, 0, 1, 1, 1, 0};

// Nodes are stored row-major, one per cell.
struct Grid {
    int32_t columns = 0, rows = 0;
    std::vector<FB_PathNode> nodes;
    // Room for every node, made with the grid so a search does not allocate.
    std::vector<FB_PathNode*> heap;
};

// The single grid every search uses; createGrid replaces it and destroyGrid frees it.
Grid* g_grid = nullptr;
// A node counts as open or closed only while its mark equals this number, so nodes need no reset
// between searches.
uint32_t g_search = 0;
// Rises with each push, so among equal totals the node opened first pops first.
uint32_t g_sequence = 0;
int32_t g_goalColumn = 0, g_goalRow = 0;
int32_t g_expanded = 0;

FB_PathNode* nodeAt(int32_t c, int32_t r)
{
    // Index is column + row × columns: with 20 columns, cell (3, 2) is node 43. Callers keep c and
    // r inside the grid.
    return &g_grid->nodes[static_cast<size_t>(c) + static_cast<size_t>(r) * static_cast<size_t>(g_grid->columns)];
}

// Heap order: lower total first, then the earlier to join.
bool before(const FB_PathNode* a, const FB_PathNode* b)
{
    return a->totalCost != b->totalCost ? a->totalCost < b->totalCost : a->sequence < b->sequence;
}

void place(size_t i, FB_PathNode* n)
{
    // Keeps heapIndex equal to the node's slot, which improved relies on to find it.
    g_grid->heap[i] = n;
    n->heapIndex = static_cast<int32_t>(i);
}

// Moves parents down into the hole until the node's place is found, then writes the node once.
void siftUp(size_t i)
{
    std::vector<FB_PathNode*>& h = g_grid->heap;
    FB_PathNode* n = h[i];
    while (i > 0) {
        const size_t parent = (i - 1) / 2;
        if (!before(n, h[parent]))
            break;
        place(i, h[parent]);
        i = parent;
    }
    place(i, n);
}

// count is the live heap size; the smaller child by before is chosen.
void siftDown(size_t i, size_t count)
{
    std::vector<FB_PathNode*>& h = g_grid->heap;
    FB_PathNode* n = h[i];
    for (;;) {
        size_t child = 2 * i + 1;
        if (child >= count)
            break;
        if (child + 1 < count && before(h[child + 1], h[child]))
            ++child;
        if (!before(h[child], n))
            break;
        place(i, h[child]);
        i = child;
    }
    place(i, n);
}

class OpenSet {
public:
    void clear() { count = 0; }
    bool empty() const { return count == 0; }
    void push(FB_PathNode* n)
    {
        // Marked open for this search; pop sets the mark to 0.
        n->openMark = g_search;
        n->sequence = g_sequence++;
        g_grid->heap[count] = n;
        siftUp(count++);
    }
    FB_PathNode* pop()
    {
        FB_PathNode* best = g_grid->heap[0];
        --count;
        // When the popped node was the last one, nothing is moved.
        if (count > 0) {
            place(0, g_grid->heap[count]);
            siftDown(0, count);
        }
        best->openMark = 0;
        best->heapIndex = -1;
        return best;
    }
    // The node's total fell: it moves toward the top, keeping its joining order.
    void improved(FB_PathNode* n) { siftUp(static_cast<size_t>(n->heapIndex)); }

private:
    size_t count = 0;
};

OpenSet g_open;

bool isOpen(const FB_PathNode* n) { return n->openMark == g_search; }
bool isClosed(const FB_PathNode* n) { return n->closedMark == g_search; }

void computeCosts(FB_PathNode* n)
{
    const FB_PathNode* p = n->parent;
    // The parent must already be set; the cost is the parent's plus one step.
    n->costFromStart = p->costFromStart + (FB_PathFinder::isDiagonalStep(*p, *n) ? DIAGONAL_COST : STEP_COST);
    n->estimate = FB_PathFinder::estimate(*n);
    n->totalCost = n->costFromStart + n->estimate;
}

// True when the neighbour is the goal, newly opened.
bool tryNeighbour(FB_PathNode* current, int32_t c, int32_t r, const FB_PathNode* goal)
{
    if (c < 0 || r < 0 || c >= g_grid->columns || r >= g_grid->rows)
        return false;
    // Blocked cells are never opened, so no path runs through them.
    if (!FB_World::isCellEmpty(c, r))
        return false;
    FB_PathNode* n = nodeAt(c, r);
    if (isClosed(n))
        return false;
    // An open node is re-parented only when the new route is strictly cheaper. Its estimate stays,
    // since the goal is fixed for the search.
    if (isOpen(n)) {
        const int32_t cost =
            current->costFromStart + (FB_PathFinder::isDiagonalStep(*current, *n) ? DIAGONAL_COST : STEP_COST);
        if (cost < n->costFromStart) {
            n->parent = current;
            n->costFromStart = cost;
            n->totalCost = cost + n->estimate;
            g_open.improved(n);
        }
        return false;
    }
    n->parent = current;
    computeCosts(n);
    g_open.push(n);
    // The goal counts as reached when first opened, not when popped.
    return n == goal;
}

void addCentre(FB_Waypoints& w, const FB_PathNode* n)
{
    // Adds the cell's centre in pixels: column 3 gives x = 3.5 × 64 = 224.
    w.add((n->column + 0.5) * CELL, (n->row + 0.5) * CELL);
}

} // namespace

namespace FB_PathFinder {

bool createGrid(int32_t columns, int32_t rows)
{
    // A refused size leaves any existing grid in place, because destroyGrid comes after this
    // check.
    if (columns < 1 || rows < 1 || columns > MAX_SIDE || rows > MAX_SIDE) {
        ZLog::write("PathFinder: grid of %d x %d cells refused, WARNING", static_cast<int>(columns),
                    static_cast<int>(rows));
        return false;
    }
    destroyGrid();
    g_grid = new Grid();
    g_grid->columns = columns;
    g_grid->rows = rows;
    const size_t count = static_cast<size_t>(columns) * static_cast<size_t>(rows);
    g_grid->nodes.resize(count);
    // One heap slot per node. A node is pushed only while neither open nor closed, so the heap
    // cannot outgrow this.
    g_grid->heap.assign(count, nullptr);
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < columns; ++c) {
            FB_PathNode* n = nodeAt(c, r);
            n->column = c;
            n->row = r;
        }
    }
    g_search = 0;
    return true;
}

void destroyGrid()
{
    delete g_grid;
    g_grid = nullptr;
}

bool hasGrid() { return g_grid != nullptr; }
int32_t getColumns() { return g_grid ? g_grid->columns : 0; }
int32_t getRows() { return g_grid ? g_grid->rows : 0; }
int32_t getExpandedCount() { return g_expanded; }

void cellOf(double x, double y, int32_t& column, int32_t& row)
{
    // Truncates, then divides by 64: x = 130.7 gives 130 / 64 = column 2. Integer division rounds
    // toward zero, so -10 also gives 0, and out-of-grid results are then clamped to the nearest
    // edge cell.
    column = truncateToInt32(x) / CELL;
    row = truncateToInt32(y) / CELL;
    clampInt(column, 0, getColumns() - 1);
    clampInt(row, 0, getRows() - 1);
}

bool isDiagonalStep(const FB_PathNode&, const FB_PathNode&) { return false; }

int32_t estimate(const FB_PathNode& n)
{
    // Ten times the Manhattan distance: from (2, 3) to goal (5, 1), that is 10 × (3 + 2) = 50.
    return STEP_COST * (absInt(n.column - g_goalColumn) + absInt(n.row - g_goalRow));
}

bool findPath(FB_Waypoints& waypoints, double x1, double y1, double x2, double y2)
{
    // Cleared first, so any failed search leaves the list empty.
    waypoints.clear();
    g_expanded = 0;
    if (!g_grid) {
        ZLog::write("PathFinder: search without a grid, WARNING");
        return false;
    }
    int32_t sc, sr;
    cellOf(x1, y1, sc, sr);
    cellOf(x2, y2, g_goalColumn, g_goalRow);
    FB_PathNode* start = nodeAt(sc, sr);
    const FB_PathNode* goal = nodeAt(g_goalColumn, g_goalRow);
    // Start and goal in one cell give a single waypoint at its centre.
    if (start == goal) {
        addCentre(waypoints, start);
        return true;
    }
    // A new search number forgets every mark of the last search at once.
    if (++g_search == 0) {
        for (FB_PathNode& n : g_grid->nodes)
            n.openMark = n.closedMark = 0;
        g_search = 1;
    }
    g_sequence = 0;
    g_open.clear();
    start->costFromStart = start->estimate = start->totalCost = 0;
    start->parent = nullptr;
    g_open.push(start);
    while (!g_open.empty()) {
        FB_PathNode* current = g_open.pop();
        // Closed before its neighbours are tried, so a neighbour can never re-open it.
        current->closedMark = g_search;
        ++g_expanded;
        for (int32_t i = 0; i < 8; ++i) {
            const int32_t c = current->column + NEIGHBOUR_DC[i];
            const int32_t r = current->row + NEIGHBOUR_DR[i];
            if (!tryNeighbour(current, c, r, goal))
                continue;
            // Walks parents from the goal back to the start, so waypoints run goal first and start
            // last.
            for (const FB_PathNode* n = nodeAt(c, r); n; n = n->parent)
                addCentre(waypoints, n);
            return true;
        }
    }
    // The heap ran dry: no route of empty cells links start and goal.
    return false;
}

} // namespace FB_PathFinder
