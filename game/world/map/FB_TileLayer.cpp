// FB_TileLayer: cell counts, resizing, the layer's file part and the clipped draw.
#include "FB_TileLayer.h"

#include <cmath>

#include "FB_BinaryFile.h"
#include "FB_SpriteSheet.h"
#include "FB_TileBatch.h"
#include "FB_TileDef.h"
#include "FB_TileGrid.h"
#include "FB_Utils.h"
#include "FB_World.h"

namespace {

// One screen of cells (800 / 64 and 600 / 64 in integer division) plus one for the partial
// cell at each edge.
const int32_t VIEW_COLUMNS = 14;
const int32_t VIEW_ROWS = 11;

// The part numbers FB_TileDef::addToBatch takes.
enum { ROW_WHOLE = 0, ROW_ABOVE_LINE = 1, ROW_BELOW_LINE = 2 };

// The visible cells of the layer being drawn, gathered so that each sheet and blending is
// drawn in one batch. Cells of one layer never overlap, so their order does not matter.
struct VisibleCell {
    FB_TileDef* def;
    FB_SpriteSheet* sheet;
    int32_t x, y, part, lineY;
    bool opaque;
};
VisibleCell s_cells[VIEW_COLUMNS * VIEW_ROWS];
int32_t s_cellCount = 0;
bool s_gathering = false;

void drawCell(const VisibleCell& cell)
{
    if (cell.part == ROW_WHOLE)
        cell.def->draw(cell.x, cell.y);
    else if (cell.part == ROW_BELOW_LINE)
        cell.def->drawBelowLine(cell.x, cell.y, cell.lineY);
    else
        cell.def->drawAboveLine(cell.x, cell.y, cell.lineY);
}

// One batch per sheet and blending, in the order they first appear; a sheet the batch cannot
// take is drawn cell by cell.
void drawGathered()
{
    for (int32_t i = 0; i < s_cellCount; ++i) {
        const VisibleCell& first = s_cells[i];
        if (!first.def)
            continue;
        FB_SpriteSheet* sheet = first.sheet;
        const bool opaque = first.opaque;
        ZBatch* batch = FB_TileBatch::begin(sheet->getPicture(), opaque);
        for (int32_t j = i; j < s_cellCount; ++j) {
            VisibleCell& cell = s_cells[j];
            if (!cell.def || cell.sheet != sheet || cell.opaque != opaque)
                continue;
            if (batch)
                cell.def->addToBatch(batch, cell.x, cell.y, cell.part, cell.lineY);
            else
                drawCell(cell);
            cell.def = nullptr;
        }
        if (batch)
            FB_TileBatch::end();
    }
    s_cellCount = 0;
}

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
    s_gathering = FB_TileBatch::isAvailable();
    s_cellCount = 0;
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
    if (s_gathering)
        drawGathered();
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
        VisibleCell cell{FB_World::getTileDef(code), nullptr, x, y, mode, lineY, false};
        if (!s_gathering) {
            drawCell(cell);
            continue;
        }
        cell.sheet = cell.def->getCurrentSheet();
        if (!cell.sheet || s_cellCount == VIEW_COLUMNS * VIEW_ROWS)
            continue;
        // Cut parts always blend, as their direct draws do.
        cell.opaque = mode == ROW_WHOLE && cell.def->isOpaque();
        s_cells[s_cellCount++] = cell;
    }
}
