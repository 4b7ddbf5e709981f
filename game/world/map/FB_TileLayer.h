// FB_TileLayer: one of the map's eight layers of 64 x 64 tile cells, scrolled by its own
// parallax and optionally cut at the water line. Its cell counts follow from the level size
// and the parallax, and never fall below one screen (14 x 11), so even a fixed layer covers
// the view. Drawing walks only the visible cells and allocates nothing.
#pragma once

#include <cstdint>

class FB_TileGrid;

class FB_TileLayer {
public:
    // Columns and rows a layer of this parallax has for a level of levelWidth x levelHeight
    // pixels: the scaled cell count rounded half away from zero, at least 14 x 11.
    static int32_t columnsFor(double levelWidth, double parallaxX);
    static int32_t rowsFor(double levelHeight, double parallaxY);

    // aboveLine, belowLine: world y of the cut, -1 for none. Every cell starts empty.
    FB_TileLayer(double levelWidth, double levelHeight, double aboveLine, double belowLine, double parallaxX,
                 double parallaxY);
    ~FB_TileLayer();

    // New cell counts for the level size; the overlapping cells stay at the same (column, row),
    // the new ones are empty.
    void resize(double levelWidth, double levelHeight);
    // Moves whichever cut lines are set (>= 0) to y.
    void setClipLine(int32_t y);
    // Both cut lines as a level file stores them (world y, any negative for none); the caller
    // has refused non-finite lines and lines beyond the largest level.
    void setLines(double aboveLine, double belowLine);
    // camX, camY: world position of the screen's top-left corner.
    void draw(double camX, double camY);

    bool isValidCell(int32_t column, int32_t row) const;
    double toLayerX(double x) const { return x * m_parallaxX; }
    double toLayerY(double y) const { return y * m_parallaxY; }
    double getParallaxX() const { return m_parallaxX; }
    double getParallaxY() const { return m_parallaxY; }
    double getAboveLine() const { return m_aboveLine; }
    double getBelowLine() const { return m_belowLine; }
    FB_TileGrid* getGrid() const { return m_grid; }
    int32_t getColumns() const;
    int32_t getRows() const;
    // The code at a cell; 0 outside the grid.
    int16_t getTile(int32_t column, int32_t row) const;
    // Ignored outside the grid.
    void setTile(int32_t column, int32_t row, int16_t code);

    // The layer's part of the level file: the tile grid, then the above and below lines as
    // doubles. load reads into new objects and changes the layer only when all of it was read;
    // minColumns widens (and extends) the rows of the back layers.
    void save() const;
    bool load(int32_t minColumns);

private:
    FB_TileLayer(const FB_TileLayer&) = delete;
    FB_TileLayer& operator=(const FB_TileLayer&) = delete;

    // One visible row from firstColumn to lastColumn, the first cell at screen x firstX.
    void drawRow(int32_t row, int32_t firstColumn, int32_t lastColumn, int64_t firstX, int32_t y, int32_t mode,
                 int32_t lineY);

    double m_parallaxX, m_parallaxY;
    double m_aboveLine, m_belowLine;
    FB_TileGrid* m_grid;
};
