// Line of sight: the segment against the boxes of the collision shapes, cell by cell.
#include "FB_LineOfSight.h"

#include <cmath>
#include <cstdint>

#include "FB_Box.h"
#include "FB_ByteGrid.h"
#include "FB_CollisionShape.h"
#include "FB_GameScreen.h"
#include "FB_World.h"
#include "ZGraphic.h"

namespace {

// Samples 5 px apart keep the walk from stepping over a 64 px cell.
const double SAMPLE_STEP = 5.0;
const int32_t LAST_SAMPLE = 400;

// A shape without a first box never blocks; otherwise either box may.
bool cellBlocks(const FB_LineSegment& s, int32_t column, int32_t row)
{
    // The shape is shared per cell, so it is placed at the cell's pixel origin before its boxes
    // are read; for example, column 3 puts it at x 192.
    FB_CollisionShape* shape = FB_World::getShapeAtCell(column, row);
    if (!shape)
        return false;
    shape->placeAt(column * 64.0, row * 64.0);
    const FB_Box* first = shape->getFirstBox();
    if (!first)
        return false;
    if (s.intersectsBox(*first))
        return true;
    const FB_Box* second = shape->getSecondBox();
    return second != nullptr && s.intersectsBox(*second);
}

} // namespace

FB_LineSegment::FB_LineSegment(double x1, double y1, double x2, double y2)
{
    // Equal y values take the else branch, so (x2, y2) becomes the first end.
    if (y2 > y1) {
        m_firstX = x1;
        m_firstY = y1;
        m_secondX = x2;
        m_secondY = y2;
    } else {
        m_firstX = x2;
        m_firstY = y2;
        m_secondX = x1;
        m_secondY = y1;
    }
    m_minY = m_firstY;
    m_maxY = m_secondY;
    // Sorting by y says nothing about x, so the x bounds are taken from the raw ends.
    m_minX = x1 < x2 ? x1 : x2;
    m_maxX = x1 < x2 ? x2 : x1;
    // Near-vertical ends keep slope and intercept at 0. For example, ends (0, 0) and (10, 20) give
    // slope 2 and intercept 0.
    if (std::fabs(m_secondX - m_firstX) < 1.0) {
        m_vertical = true;
    } else {
        m_slope = (m_secondY - m_firstY) / (m_secondX - m_firstX);
        m_intercept = m_firstY - m_firstX * m_slope;
    }
}

int FB_LineSegment::sideOf(double x, double y) const
{
    if (m_vertical)
        return x < m_firstX ? 1 : 2;
    // Points below the line in y (y greater than the line's y at that x) are side 1; points on the
    // line are side 2.
    return y > m_slope * x + m_intercept ? 1 : 2;
}

bool FB_LineSegment::intersectsBox(const FB_Box& box) const
{
    // The strict comparisons let a box that only touches the bounding rectangle pass on to the
    // corner test.
    if (box.getTop() > m_maxY || m_minY > box.getBottom() || box.getLeft() > m_maxX || m_minX > box.getRight())
        return false;
    const double cx[4] = {box.getLeft(), box.getRight(), box.getRight(), box.getLeft()};
    const double cy[4] = {box.getTop(), box.getTop(), box.getBottom(), box.getBottom()};
    bool firstSide = false, secondSide = false;
    for (int i = 0; i < 4; ++i) {
        // A corner exactly on the line counts as the second side.
        const bool onFirst = m_vertical ? m_firstX > cx[i] : cy[i] > m_slope * cx[i] + m_intercept;
        if (onFirst)
            firstSide = true;
        else
            secondSide = true;
    }
    // The line passes through the box only when its corners fall on both sides.
    return firstSide && secondSide;
}

bool FB_LineSegment::crosses(const FB_LineSegment& other) const
{
    if (std::fabs(m_slope - other.m_slope) < 0.01)
        return false;
    // For y = x and y = -x + 10, x = (10 - 0) / (1 - (-1)) = 5, and this x must lie in both x
    // ranges.
    const double x = (other.m_intercept - m_intercept) / (m_slope - other.m_slope);
    return x >= m_minX && x <= m_maxX && x >= other.m_minX && x <= other.m_maxX;
}

void FB_LineSegment::draw(double camX, double camY) const
{
    // Draws only when a primitive graphic is available, in opaque white.
    if (ZGraphic* g = getPrimitiveGraphic())
        g->drawLine(static_cast<float>(m_firstX - camX), static_cast<float>(m_firstY - camY),
                    static_cast<float>(m_secondX - camX), static_cast<float>(m_secondY - camY), 1, 1, 1, 1);
}

bool lineOfSightClear(double fromX, double fromY, double toX, double toY)
{
    const FB_LineSegment segment(fromX, fromY, toX, toY);
    int32_t endColumn = 0, endRow = 0;
    // The walk stops on entering the target's cell, not at the exact point.
    FB_World::getCellAt(toX, toY, endColumn, endRow);
    const double length = std::sqrt((toX - fromX) * (toX - fromX) + (toY - fromY) * (toY - fromY));
    // Identical points: the walk stays on its one cell.
    const double stepX = length > 0.0 ? (toX - fromX) / length * SAMPLE_STEP : 0.0;
    const double stepY = length > 0.0 ? (toY - fromY) / length * SAMPLE_STEP : 0.0;
    double sx = fromX, sy = fromY;
    // Starting from -1 makes the first sample's cell always tested. Only an immediate repeat of a
    // cell is skipped; a cell that is left and entered again is tested again.
    int32_t previousColumn = -1, previousRow = -1;
    for (int32_t sample = 1;; ++sample) {
        int32_t column = 0, row = 0;
        FB_World::getCellAt(sx, sy, column, row);
        if (column != previousColumn || row != previousRow) {
            if (cellBlocks(segment, column, row))
                return false;
            previousColumn = column;
            previousRow = row;
        }
        // The cap is checked before the end test. The 400th sample, 1995 px out, can still block
        // but never succeeds, so the last success is sample 399 at 1990 px.
        if (sample >= LAST_SAMPLE)
            return false;
        // The end cell has already been tested against the segment, so a target whose own cell
        // blocks the segment is not seen.
        if (previousColumn == endColumn && previousRow == endRow)
            return true;
        sx += stepX;
        sy += stepY;
    }
}
