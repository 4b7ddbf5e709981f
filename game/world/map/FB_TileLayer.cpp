// FB_TileLayer: cell counts, resizing, the layer's file part and the clipped draw.
#include "FB_TileLayer.h"

#include <cmath>

#include "FB_BinaryFile.h"
#include "FB_TileDef.h"
#include "FB_TileGrid.h"
#include "FB_Utils.h"
#include "FB_World.h"

namespace {

// One screen of cells (800 / 64 and 600 / 64 in integer division) plus one for the partial
// cell at each edge.
const int32_t VIEW_COLUMNS = 14;
const int32_t VIEW_ROWS = 11;

enum { ROW_WHOLE, ROW_BELOW_LINE, ROW_ABOVE_LINE };

int32_t cellsFor(double side, double parallax, int32_t least)
{
    // The world refuses sizes beyond the caps; a layer made or resized directly stays within
    // them too, so no size can ask for more cells than a largest level has.
    if (!(side > 0))
        side = 0;
    if (side > FB_MAX_LEVEL_SIDE)
        side = FB_MAX_LEVEL_SIDE;
    const int32_t n = roundToInt(side / 64.0 * parallax);
    return n > least - 1 ? n : least;
}

// Lines are world y; -1 (any negative) means none.
bool isSaneLine(double line) { return std::isfinite(line) && std::fabs(line) <= FB_MAX_LEVEL_SIDE; }

} // namespace

int32_t FB_TileLayer::columnsFor(double levelWidth, double parallaxX)
{
    return cellsFor(levelWidth, parallaxX, VIEW_COLUMNS);
}

int32_t FB_TileLayer::rowsFor(double levelHeight, double parallaxY)
{
    return cellsFor(levelHeight, parallaxY, VIEW_ROWS);
}

FB_TileLayer::FB_TileLayer(double levelWidth, double levelHeight, double aboveLine, double belowLine,
                           double parallaxX, double parallaxY)
    : m_parallaxX(parallaxX), m_parallaxY(parallaxY), m_aboveLine(aboveLine), m_belowLine(belowLine),
      m_grid(new FB_TileGrid(columnsFor(levelWidth, parallaxX), rowsFor(levelHeight, parallaxY)))
{
}

FB_TileLayer::~FB_TileLayer() { delete m_grid; }

void FB_TileLayer::resize(double levelWidth, double levelHeight)
{
    FB_TileGrid* grid = new FB_TileGrid(columnsFor(levelWidth, m_parallaxX), rowsFor(levelHeight, m_parallaxY));
    const int32_t columns = minInt(grid->columns, m_grid->columns);
    const int32_t rows = minInt(grid->rows, m_grid->rows);
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < columns; ++c)
            grid->set(c, r, m_grid->get(c, r));
    }
    delete m_grid;
    m_grid = grid;
}

void FB_TileLayer::setClipLine(int32_t y)
{
    if (m_aboveLine >= 0)
        m_aboveLine = y;
    if (m_belowLine >= 0)
        m_belowLine = y;
}

void FB_TileLayer::setLines(double aboveLine, double belowLine)
{
    m_aboveLine = aboveLine;
    m_belowLine = belowLine;
}

bool FB_TileLayer::isValidCell(int32_t column, int32_t row) const
{
    return column >= 0 && column < m_grid->columns && row >= 0 && row < m_grid->rows;
}

int32_t FB_TileLayer::getColumns() const { return m_grid->columns; }

int32_t FB_TileLayer::getRows() const { return m_grid->rows; }

int16_t FB_TileLayer::getTile(int32_t column, int32_t row) const
{
    return isValidCell(column, row) ? m_grid->get(column, row) : 0;
}

void FB_TileLayer::setTile(int32_t column, int32_t row, int16_t code)
{
    if (isValidCell(column, row))
        m_grid->set(column, row, code);
}

void FB_TileLayer::save() const
{
    FB_BinaryFile::writeTileGrid(*m_grid);
    FB_BinaryFile::writeDouble(m_aboveLine);
    FB_BinaryFile::writeDouble(m_belowLine);
}

bool FB_TileLayer::load(int32_t minColumns)
{
    FB_TileGrid* grid = nullptr;
    double above = 0, below = 0;
    if (!FB_BinaryFile::readTileGrid(grid, minColumns) || !FB_BinaryFile::readDouble(above) ||
        !FB_BinaryFile::readDouble(below) || !isSaneLine(above) || !isSaneLine(below)) {
        delete grid;
        return false;
    }
    delete m_grid;
    m_grid = grid;
    m_aboveLine = above;
    m_belowLine = below;
    return true;
}

void FB_TileLayer::draw(double camX, double camY)
{
    const double sx = camX * m_parallaxX, sy = camY * m_parallaxY;
    // In 64 bits so that a camera far outside the level draws nothing instead of overflowing.
    const int64_t h = truncateToInt32(sx / 64.0), f = truncateToInt32(sy / 64.0);
    const int64_t m = truncateToInt32(sx - 64.0 * static_cast<double>(h));
    const int64_t n = truncateToInt32(sy - 64.0 * static_cast<double>(f));
    const int64_t firstColumn = h > 0 ? h : 0;
    const int64_t lastColumn = (m_grid->columns < h + VIEW_COLUMNS ? m_grid->columns : h + VIEW_COLUMNS) - 1;
    const int64_t firstRow = f > 0 ? f : 0;
    const int64_t lastRow = (m_grid->rows < f + VIEW_ROWS ? m_grid->rows : f + VIEW_ROWS) - 1;
    if (firstColumn > lastColumn || firstRow > lastRow)
        return;

    int32_t mode = ROW_WHOLE;
    int64_t lineY = 0;
    // The cut follows the world's water line whatever the layer's parallax: unscaled camera y.
    if (m_belowLine >= 0) {
        mode = ROW_BELOW_LINE;
        lineY = truncateToInt32(m_belowLine - camY);
    } else if (m_aboveLine >= 0) {
        mode = ROW_ABOVE_LINE;
        lineY = truncateToInt32(m_aboveLine - camY);
    }
    for (int64_t r = firstRow; r <= lastRow; ++r) {
        const int64_t y = 64 * (r - f) - n;
        int32_t rowMode = ROW_WHOLE;
        if (mode == ROW_BELOW_LINE) {
            if (y + 64 <= lineY)
                continue;
            rowMode = y < lineY ? ROW_BELOW_LINE : ROW_WHOLE;
        } else if (mode == ROW_ABOVE_LINE) {
            if (y >= lineY)
                continue;
            rowMode = y + 64 <= lineY ? ROW_WHOLE : ROW_ABOVE_LINE;
        }
        drawRow(static_cast<int32_t>(r), static_cast<int32_t>(firstColumn), static_cast<int32_t>(lastColumn),
                64 * (firstColumn - h) - m, static_cast<int32_t>(y), rowMode, static_cast<int32_t>(lineY));
    }
}

void FB_TileLayer::drawRow(int32_t row, int32_t firstColumn, int32_t lastColumn, int64_t firstX, int32_t y,
                           int32_t mode, int32_t lineY)
{
    const int16_t* cells = &m_grid->cells[static_cast<size_t>(row) * static_cast<size_t>(m_grid->columns)];
    int32_t x = static_cast<int32_t>(firstX);
    for (int32_t c = firstColumn; c <= lastColumn; ++c, x += 64) {
        const int16_t code = cells[c];
        if (code == 0)
            continue;
        FB_TileDef* def = FB_World::getTileDef(code);
        if (mode == ROW_WHOLE)
            def->draw(x, y);
        else if (mode == ROW_BELOW_LINE)
            def->drawBelowLine(x, y, lineY);
        else
            def->drawAboveLine(x, y, lineY);
    }
}
