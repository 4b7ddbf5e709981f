// FB_EntityGrid: the cells, the two windows around the camera and the passes of a step.
#include "FB_EntityGrid.h"

#include <cmath>
#include <memory>

#include "FB_Entity.h"
#include "FB_EntityList.h"
#include "FB_PlayerRef.h"
#include "FB_Utils.h"
#include "FB_World.h"
#include "ZLog.h"

namespace {

// The logical screen the windows are sized for.
const int32_t SCREEN_WIDTH = 800;
// The window sizes are derived from these: the inner window spans SCREEN_WIDTH / CELL_SIZE + 3
// columns beyond its first cell.
const int32_t SCREEN_HEIGHT = 600;
// The level size init uses until resize gives another.
const double DEFAULT_WIDTH = 10000.0;
const double DEFAULT_HEIGHT = 5000.0;
// resize refuses any side longer than this.
const double MAX_SIDE = 65536.0;

struct Window {
    // c1 and r1 below c0 and r0 make a default window empty: loops from c0 to c1 run zero times.
    int32_t c0 = 0, c1 = -1, r0 = 0, r1 = -1;
};

double g_levelWidth = DEFAULT_WIDTH;
double g_levelHeight = DEFAULT_HEIGHT;
int32_t g_columns = 0;
int32_t g_rows = 0;
// Row-major, g_columns by g_rows lists; cell() indexes it.
std::unique_ptr<FB_EntityList[]> g_cells;
// Inner window size beyond its first cell, and the outer margins on each side.
int32_t g_innerColumns = 0, g_innerRows = 0;
int32_t g_marginColumns = 0, g_marginRows = 0;
// The camera last given to step or a draw; the draw lambdas read it.
double g_camX = 0.0, g_camY = 0.0;
Window g_inner, g_outer;
// Entities added during a step wait here until pendingPass places them in their cells.
FB_EntityList g_pending;

// The extra cell gives a coordinate equal to the side a cell of its own: a side of exactly k cells
// gets k + 1 columns.
int32_t cellCountFor(double side) { return truncateToInt32(side / FB_EntityGrid::CELL_SIZE) + 1; }

FB_EntityList& cell(int32_t column, int32_t row)
{
    // No bounds check: every caller clamps or checks column and row first.
    return g_cells[static_cast<size_t>(column) + static_cast<size_t>(row) * static_cast<size_t>(g_columns)];
}

void computeWindowSizes()
{
    g_innerColumns = SCREEN_WIDTH / FB_EntityGrid::CELL_SIZE + 3;
    g_innerRows = SCREEN_HEIGHT / FB_EntityGrid::CELL_SIZE + 3;
    g_marginColumns = SCREEN_WIDTH / FB_EntityGrid::CELL_SIZE + 1;
    g_marginRows = SCREEN_HEIGHT / FB_EntityGrid::CELL_SIZE + 1;
}

void computeWindows()
{
    Window inner;
    // The inner window starts one cell left of and above the camera's cell; the outer one adds the
    // margins on each side.
    inner.c0 = truncateToInt32(g_camX / FB_EntityGrid::CELL_SIZE) - 1;
    inner.c1 = inner.c0 + g_innerColumns;
    inner.r0 = truncateToInt32(g_camY / FB_EntityGrid::CELL_SIZE) - 1;
    inner.r1 = inner.r0 + g_innerRows;
    Window outer;
    outer.c0 = inner.c0 - g_marginColumns;
    outer.c1 = inner.c1 + g_marginColumns;
    outer.r0 = inner.r0 - g_marginRows;
    outer.r1 = inner.r1 + g_marginRows;
    // Both ends are clamped, so a camera far outside the level still leaves a one-cell-wide window
    // at the edge.
    for (Window* w : {&inner, &outer}) {
        clampInt(w->c0, 0, g_columns - 1);
        clampInt(w->c1, 0, g_columns - 1);
        clampInt(w->r0, 0, g_rows - 1);
        clampInt(w->r1, 0, g_rows - 1);
    }
    g_inner = inner;
    g_outer = outer;
}

// The one way out of the grid: the removal hook, then the player reference keeps its dolphin
// and everything else is deleted.
void retire(FB_Entity* e)
{
    // Unlinked before the hook runs, so the hook sees an entity that is in no list.
    FB_EntityList::unlink(e);
    e->notifyRemoved();
    if (!FB_PlayerRef::takeUnhooked(e))
        delete e;
}

void retireAll(FB_EntityList& list)
{
    // Always takes the first entity, since each retire unlinks it.
    while (FB_Entity* e = list.first())
        retire(e);
}

// Calls f for every entity of the window, column by column, each list in order. f must not
// change the lists.
template <typename F>
void forEachInWindow(const Window& w, F f)
{
    for (int32_t c = w.c0; c <= w.c1; ++c) {
        for (int32_t r = w.r0; r <= w.r1; ++r) {
            for (FB_Entity* e = cell(c, r).first(); e; e = FB_EntityList::next(e))
                f(e);
        }
    }
}

void removalPass()
{
    for (int32_t c = g_outer.c0; c <= g_outer.c1; ++c) {
        for (int32_t r = g_outer.r0; r <= g_outer.r1; ++r) {
            FB_EntityList& list = cell(c, r);
            FB_Entity* e = list.first();
            while (e) {
                // next is read first, because retiring or moving e breaks its links.
                FB_Entity* next = FB_EntityList::next(e);
                if (e->isRemoveRequested()) {
                    retire(e);
                } else {
                    int32_t column = 0, row = 0;
                    FB_EntityGrid::cellOf(e, column, row);
                    // An entity that has moved goes to its new cell even if that cell lies outside
                    // the outer window, where it then rests untouched.
                    if (column != c || row != r) {
                        // To the end of its new cell, which this pass may still visit.
                        FB_EntityList::unlink(e);
                        cell(column, row).append(e);
                    }
                }
                e = next;
            }
        }
    }
}

// Shots in one ring cell: all of them when the cell lies beyond the window, only those whose
// centre has left the level when the window already touches the grid's edge.
void clearRingCell(int32_t c, int32_t r, bool onlyOutsideLevel)
{
    FB_EntityList& list = cell(c, r);
    FB_Entity* e = list.first();
    while (e) {
        FB_Entity* next = FB_EntityList::next(e);
        // Only projectiles are cleared; every other entity outside the windows keeps its place.
        if (e->isProjectile() && (!onlyOutsideLevel || !FB_World::isInsideLevel(e->getX(), e->getY())))
            retire(e);
        e = next;
    }
}

void clearRingColumn(int32_t c, bool onlyOutside)
{
    // One row past each end of the outer window, clamped, so these columns also cover the ring's
    // corners; clearRingRow spans only the window's columns.
    int32_t r0 = g_outer.r0 - 1, r1 = g_outer.r1 + 1;
    clampInt(r0, 0, g_rows - 1);
    clampInt(r1, 0, g_rows - 1);
    for (int32_t r = r0; r <= r1; ++r)
        clearRingCell(c, r, onlyOutside);
}

void clearRingRow(int32_t r, bool onlyOutside)
{
    for (int32_t c = g_outer.c0; c <= g_outer.c1; ++c)
        clearRingCell(c, r, onlyOutside);
}

void edgeRing()
{
    // Each side clears the cell just beyond the outer window; when the window already reaches the
    // grid's edge, it checks the edge cell instead and removes only shots that are outside the
    // level.
    if (g_outer.c0 > 0)
        clearRingColumn(g_outer.c0 - 1, false);
    else
        clearRingColumn(0, true);
    if (g_outer.c1 + 1 < g_columns)
        clearRingColumn(g_outer.c1 + 1, false);
    else
        clearRingColumn(g_columns - 1, true);
    if (g_outer.r0 > 0)
        clearRingRow(g_outer.r0 - 1, false);
    else
        clearRingRow(0, true);
    if (g_outer.r1 + 1 < g_rows)
        clearRingRow(g_outer.r1 + 1, false);
    else
        clearRingRow(g_rows - 1, true);
}

void pendingPass()
{
    while (FB_Entity* e = g_pending.first()) {
        int32_t column = 0, row = 0;
        // cellOf clamps positions beyond the grid and flags such projectiles for removal; a later
        // removal pass that visits their cell retires them.
        FB_EntityGrid::cellOf(e, column, row);
        FB_EntityList::unlink(e);
        cell(column, row).append(e);
    }
}

void pairCells(FB_EntityList& a, FB_EntityList& b)
{
    // Every entity of a meets every entity of b once; a and b are different cells here.
    for (FB_Entity* ea = a.first(); ea; ea = FB_EntityList::next(ea)) {
        for (FB_Entity* eb = b.first(); eb; eb = FB_EntityList::next(eb))
            ea->collideWith(eb);
    }
}

void pairPass()
{
    for (int32_t c = g_outer.c0; c <= g_outer.c1; ++c) {
        for (int32_t r = g_outer.r0; r <= g_outer.r1; ++r) {
            FB_EntityList& here = cell(c, r);
            for (FB_Entity* a = here.first(); a; a = FB_EntityList::next(a)) {
                // b walks back from the end and stops at a, so each unordered pair in the cell
                // meets once: the list A, B, C gives A-C, A-B, B-C.
                for (FB_Entity* b = here.last(); b != a; b = FB_EntityList::previous(b))
                    a->collideWith(b);
            }
            // Four of the eight neighbours, so each neighbouring pair of cells meets once.
            if (c + 1 < g_columns) {
                // Right-up, right, right-down and down: the other four neighbours reach this cell
                // from their own turn. A neighbour just past the window's edge still takes part as
                // a partner.
                if (r > 0)
                    pairCells(here, cell(c + 1, r - 1));
                pairCells(here, cell(c + 1, r));
                if (r + 1 < g_rows)
                    pairCells(here, cell(c + 1, r + 1));
            }
            if (r + 1 < g_rows)
                pairCells(here, cell(c, r + 1));
        }
    }
}

void buildCells(double width, double height)
{
    g_levelWidth = width;
    g_levelHeight = height;
    g_columns = cellCountFor(width);
    g_rows = cellCountFor(height);
    // The previous cells are dropped here, so callers must first empty them (init through
    // shutdown) or take them over (resize).
    g_cells.reset(new FB_EntityList[static_cast<size_t>(g_columns) * static_cast<size_t>(g_rows)]);
}

bool acceptableSize(double width, double height)
{
    // NaN and infinities are refused, and each side must be at least one cell and at most
    // MAX_SIDE.
    return std::isfinite(width) && std::isfinite(height) && width >= FB_EntityGrid::CELL_SIZE &&
           height >= FB_EntityGrid::CELL_SIZE && width <= MAX_SIDE && height <= MAX_SIDE;
}

void useCamera(double camX, double camY)
{
    g_camX = camX;
    g_camY = camY;
    computeWindows();
}

} // namespace

namespace FB_EntityGrid {

void init()
{
    // Building again retires every entity of the old grid first.
    if (g_cells)
        shutdown();
    computeWindowSizes();
    buildCells(DEFAULT_WIDTH, DEFAULT_HEIGHT);
    g_camX = g_camY = 0.0;
    computeWindows();
}

void shutdown()
{
    if (g_cells) {
        const size_t n = static_cast<size_t>(g_columns) * static_cast<size_t>(g_rows);
        for (size_t i = 0; i < n; ++i)
            retireAll(g_cells[i]);
    }
    retireAll(g_pending);
    g_cells.reset();
    g_columns = g_rows = 0;
    g_inner = g_outer = Window();
    // The player reference shuts down last, after retire has handed it back its dolphin.
    FB_PlayerRef::shutdown();
}

bool resize(double width, double height)
{
    if (!acceptableSize(width, height)) {
        ZLog::write("Game: entity grid size %g x %g refused, WARNING", width, height);
        return false;
    }
    const int32_t oldColumns = g_columns, oldRows = g_rows;
    // The old cells are held here so that entities in the part both sizes share survive the
    // rebuild.
    std::unique_ptr<FB_EntityList[]> old(g_cells.release());
    buildCells(width, height);
    computeWindowSizes();
    // The camera goes back to the origin until the next step or draw supplies one.
    g_camX = g_camY = 0.0;
    if (old) {
        // The top-left block common to both sizes keeps its entities in the same cells; the cell
        // size does not change, so their positions still map there. Going from 101 to 51 columns
        // retires columns 51 to 100.
        const int32_t keepColumns = minInt(oldColumns, g_columns);
        const int32_t keepRows = minInt(oldRows, g_rows);
        for (int32_t r = 0; r < oldRows; ++r) {
            for (int32_t c = 0; c < oldColumns; ++c) {
                FB_EntityList& list = old[static_cast<size_t>(c) + static_cast<size_t>(r) * oldColumns];
                if (c < keepColumns && r < keepRows)
                    list.moveAllTo(cell(c, r));
                else
                    retireAll(list);
            }
        }
    }
    computeWindows();
    return true;
}

void clear()
{
    // After shutdown the counts are zero, so this touches no cells.
    const size_t n = static_cast<size_t>(g_columns) * static_cast<size_t>(g_rows);
    for (size_t i = 0; i < n; ++i)
        retireAll(g_cells[i]);
    retireAll(g_pending);
}

bool add(FB_Entity* entity)
{
    // Placed by position at once; a projectile beyond the grid is clamped into an edge cell and
    // flagged for removal.
    if (!entity || !g_cells)
        return false;
    int32_t column = 0, row = 0;
    cellOf(entity, column, row);
    return cell(column, row).append(entity);
}

// Works even before init, since the pending list does not depend on the grid.
bool addPending(FB_Entity* entity) { return g_pending.append(entity); }

void step(double camX, double camY)
{
    if (!g_cells)
        return;
    useCamera(camX, camY);
    // The order matters: update and tile collision first, then retiring and moving between cells,
    // the edge ring, the new arrivals, and finally the pairs. New entities can therefore collide
    // in the step they join but are first updated in the next one. Entities killed by a pair are
    // retired in the next step.
    forEachInWindow(g_outer, [](FB_Entity* e) { e->update(); });
    forEachInWindow(g_outer, [](FB_Entity* e) { e->collideTiles(); });
    removalPass();
    edgeRing();
    pendingPass();
    pairPass();
}

void drawBack(double camX, double camY)
{
    if (!g_cells)
        return;
    useCamera(camX, camY);
    // Only the inner window is drawn; the outer margin is updated but not shown.
    forEachInWindow(g_inner, [](FB_Entity* e) {
        if (!e->isDrawnInFront())
            e->draw(g_camX, g_camY);
    });
}

void drawFront(double camX, double camY)
{
    if (!g_cells)
        return;
    useCamera(camX, camY);
    forEachInWindow(g_inner, [](FB_Entity* e) {
        if (e->isDrawnInFront())
            e->draw(g_camX, g_camY);
    });
}

int32_t countCountedEnemies()
{
    int32_t n = 0;
    const size_t cells = static_cast<size_t>(g_columns) * static_cast<size_t>(g_rows);
    // Counts the whole grid rather than a window, but not the pending list.
    for (size_t i = 0; i < cells; ++i) {
        for (FB_Entity* e = g_cells[i].first(); e; e = FB_EntityList::next(e)) {
            if (e->isCountedEnemy())
                ++n;
        }
    }
    return n;
}

FB_Entity* findNearestTarget(double px, double py)
{
    FB_Entity* best = nullptr;
    double bestDistance = 0.0;
    if (!g_cells)
        return nullptr;
    // Only the outer window is searched; on a tie the first entity found is kept.
    forEachInWindow(g_outer, [&](FB_Entity* e) {
        if (!e->isHomingTarget() || e->isDead())
            return;
        const double d = distance(px, py, e->getX(), e->getY());
        if (!best || d < bestDistance) {
            best = e;
            bestDistance = d;
        }
    });
    return best;
}

void cellOf(FB_Entity* entity, int32_t& column, int32_t& row)
{
    // Truncation goes toward zero, so a position less than one cell past the left or top edge maps
    // to column or row 0 without counting as corrected.
    column = truncateToInt32(entity->getX() / CELL_SIZE);
    row = truncateToInt32(entity->getY() / CELL_SIZE);
    bool corrected = false;
    if (column < 0) {
        column = 0;
        corrected = true;
    }
    if (column >= g_columns) {
        column = g_columns - 1;
        corrected = true;
    }
    if (row < 0) {
        row = 0;
        corrected = true;
    }
    if (row >= g_rows) {
        row = g_rows - 1;
        corrected = true;
    }
    // Other entities are only clamped into the edge cell and stay alive.
    if (corrected && entity->isProjectile())
        entity->requestRemove();
}

int32_t getColumns() { return g_columns; }
int32_t getRows() { return g_rows; }
double getLevelWidth() { return g_levelWidth; }
double getLevelHeight() { return g_levelHeight; }

void getInnerWindow(int32_t& c0, int32_t& c1, int32_t& r0, int32_t& r1)
{
    c0 = g_inner.c0;
    c1 = g_inner.c1;
    r0 = g_inner.r0;
    r1 = g_inner.r1;
}

void getOuterWindow(int32_t& c0, int32_t& c1, int32_t& r0, int32_t& r1)
{
    c0 = g_outer.c0;
    c1 = g_outer.c1;
    r0 = g_outer.r0;
    r1 = g_outer.r1;
}

int32_t countInCell(int32_t column, int32_t row)
{
    // A cell outside the grid, or no grid at all, counts as empty.
    if (!g_cells || column < 0 || row < 0 || column >= g_columns || row >= g_rows)
        return 0;
    return cell(column, row).count();
}

FB_Entity* getInCell(int32_t column, int32_t row, int32_t index)
{
    if (!g_cells || column < 0 || row < 0 || column >= g_columns || row >= g_rows || index < 0)
        return nullptr;
    FB_Entity* e = cell(column, row).first();
    // An index past the end of the list gives nullptr.
    for (int32_t i = 0; e && i < index; ++i)
        e = FB_EntityList::next(e);
    return e;
}

int32_t countPending() { return g_pending.count(); }

int32_t countAll()
{
    // Unlike countCountedEnemies, this includes the pending list.
    int32_t n = countPending();
    const size_t cells = static_cast<size_t>(g_columns) * static_cast<size_t>(g_rows);
    for (size_t i = 0; i < cells; ++i)
        n += g_cells[i].count();
    return n;
}

} // namespace FB_EntityGrid
