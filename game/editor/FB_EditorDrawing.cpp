// FB_LevelEditor: the editor's frame: magenta where no tile is, the shown layers and overlays,
// placement labels, the grid, the level bounds, the exit cross, the mouse's world point, the
// current mode's panel and the layer list, in that order.
#include "FB_LevelEditor.h"

#include <cmath>

#include "FB_Fonts.h"
#include "FB_GameScreen.h"
#include "FB_LevelGoal.h"
#include "FB_Mouse.h"
#include "FB_PlacementList.h"
#include "FB_TileLayer.h"
#include "FB_ToggleButton.h"
#include "FB_Utils.h"
#include "FB_World.h"
#include "ZGraphic.h"
#include "ZText.h"

namespace {

// The grid spacing in pixels of layer space.
const int32_t GRID_STEP = 64;

// A camera coordinate truncated toward zero to whole pixels, held inside int32.
int32_t wholePixels(double v)
{
    // The negated test also catches NaN, which comes out as INT32_MIN. For example, -3.7 gives -3
    // and 5e9 gives INT32_MAX.
    if (!(v > -2147483648.0))
        return INT32_MIN;
    if (v > 2147483647.0)
        return INT32_MAX;
    return static_cast<int32_t>(std::trunc(v));
}

// x + y in 64 bits, held at the ends of int32 so a far camera gives a plain large number.
int32_t addHeld(int32_t a, int32_t b)
{
    // The sum is taken in 64 bits, so nothing wraps before the clamp. For example, INT32_MAX + 10
    // gives INT32_MAX.
    const int64_t s = static_cast<int64_t>(a) + b;
    return s > INT32_MAX ? INT32_MAX : (s < INT32_MIN ? INT32_MIN : static_cast<int32_t>(s));
}

bool shown(const std::vector<FB_ToggleButton*>& toggles, int32_t row)
{
    // A row past the end of the toggles counts as hidden rather than being read.
    return row < static_cast<int32_t>(toggles.size()) && toggles[static_cast<size_t>(row)]->isOn();
}

void line(double x1, double y1, double x2, double y2, float r, float g, float b, float a)
{
    // Converts to float for the primitive picture and draws nothing when there is none.
    if (getPrimitiveGraphic())
        getPrimitiveGraphic()->drawLine(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
                                        static_cast<float>(y2), r, g, b, a);
}

// Lines every 64 pixels of layer space; the first at or left of the edge when the scroll is
// not negative.
void drawGridLines(double px, double py, double cx, double cy)
{
    // The scroll is the parallax times the camera. For example, sx 100 gives trunc(1.5625) = 1, so
    // x0 = 64 - 100 = -36, and lines fall at -36, 28, 92 and on until the screen width. The lines
    // are red at half alpha.
    const double sx = px * cx, sy = py * cy;
    const double x0 = std::trunc(std::trunc(sx / GRID_STEP) * GRID_STEP - sx);
    const double y0 = std::trunc(std::trunc(sy / GRID_STEP) * GRID_STEP - sy);
    const int32_t w = getScreenWidth(), h = getScreenHeight();
    for (double x = x0; x < w; x += GRID_STEP)
        line(x, 0, x, h, 1.0f, 0.0f, 0.0f, 0.5f);
    for (double y = y0; y < h; y += GRID_STEP)
        line(0, y, w, y, 1.0f, 0.0f, 0.0f, 0.5f);
}

} // namespace

// The world point under the mouse is the mouse plus the camera truncated to whole pixels. For
// example, mouse 100 with camera 250.9 gives "( 350, … )".
std::string editorCoordinatesText(int32_t mouseX, int32_t mouseY, double cameraX, double cameraY)
{
    return "( " + intToString(addHeld(mouseX, wholePixels(cameraX))) + ", " +
           intToString(addHeld(mouseY, wholePixels(cameraY))) + " )";
}

void FB_LevelEditor::draw()
{
    // The screen is filled magenta first, so any spot that no shown layer covers stays visible.
    if (getPrimitiveGraphic())
        getPrimitiveGraphic()->fillRect(0.0f, 0.0f, static_cast<float>(getScreenWidth()),
                                        static_cast<float>(getScreenHeight()), 1.0f, 0.0f, 1.0f, 1.0f);
    drawLayers();
    drawCollisionOverlay();
    drawSubstanceOverlay();
    drawPlacementLabels();
    drawGrid();
    drawLevelBounds();
    drawExitMarker();
    drawMouseCoordinates();
    // Only the current mode's panel is drawn; other modes add nothing before the layer list.
    switch (mode) {
    case FB_EDITOR_MODE_TILES: drawBrushPalette(); break;
    case FB_EDITOR_MODE_COLLISION: drawCollisionList(); break;
    case FB_EDITOR_MODE_SUBSTANCE: drawSubstanceList(); break;
    case FB_EDITOR_MODE_ENTITIES: drawEntityPalette(); break;
    case FB_EDITOR_MODE_SPECIAL: drawSpecialPanel(); break;
    default: break;
    }
    drawLayerList();
}

void FB_LevelEditor::drawLayers()
{
    // Shown layers are drawn in index order, so a higher layer covers a lower one.
    for (int32_t i = 0; i < FB_LAYER_COUNT; ++i)
        if (shown(showToggles, i) && FB_World::getLayer(i))
            FB_World::getLayer(i)->draw(cameraX, cameraY);
}

void FB_LevelEditor::drawCollisionOverlay()
{
    if (shown(showToggles, FB_EDITOR_ROW_COLLISION))
        FB_World::drawCollisionOverlay(cameraX, cameraY);
}

void FB_LevelEditor::drawSubstanceOverlay()
{
    if (shown(showToggles, FB_EDITOR_ROW_SUBSTANCE))
        FB_World::drawSubstanceOverlay(cameraX, cameraY);
}

void FB_LevelEditor::drawPlacementLabels()
{
    if (shown(showToggles, FB_EDITOR_ROW_ENTITIES))
        FB_PlacementList::drawLabels(cameraX, cameraY);
}

void FB_LevelEditor::drawGrid()
{
    if (!gridToggle || !gridToggle->isOn())
        return;
    // In tile mode the grid follows the current layer's parallax, so its lines fit that layer's
    // tiles. Collision and substance use the world's own scale, and any other mode draws no grid.
    if (mode == FB_EDITOR_MODE_TILES && currentLayer)
        drawGridLines(currentLayer->getParallaxX(), currentLayer->getParallaxY(), cameraX, cameraY);
    else if (mode == FB_EDITOR_MODE_COLLISION || mode == FB_EDITOR_MODE_SUBSTANCE)
        drawGridLines(1.0, 1.0, cameraX, cameraY);
}

void FB_LevelEditor::drawLevelBounds()
{
    // The camera is truncated just as in the coordinates text, so these white lines agree with the
    // numbers shown.
    const double cx = wholePixels(cameraX), cy = wholePixels(cameraY);
    const double w = getScreenWidth(), h = getScreenHeight();
    for (double x : {FB_World::getBoundLeft() - cx, FB_World::getBoundRight() - cx})
        line(x, 0, x, h, 1.0f, 1.0f, 1.0f, 1.0f);
    for (double y : {FB_World::getBoundTop() - cy, FB_World::getBoundBottom() - cy})
        line(0, y, w, y, 1.0f, 1.0f, 1.0f, 1.0f);
}

void FB_LevelEditor::drawExitMarker()
{
    // This uses the untruncated camera. The cross spans 30 pixels each way around the exit.
    const double ex = FB_LevelGoal::getExitX() - cameraX, ey = FB_LevelGoal::getExitY() - cameraY;
    line(ex - 30, ey - 30, ex + 30, ey + 30, 1.0f, 0.0f, 0.0f, 1.0f);
    line(ex - 30, ey + 30, ex + 30, ey - 30, 1.0f, 0.0f, 0.0f, 1.0f);
    ZText* font = FB_Fonts::getFont(FB_FONT_MENU);
    if (!font)
        return;
    const int64_t x = static_cast<int64_t>(std::trunc(ex)), y = static_cast<int64_t>(std::trunc(ey));
    // The label is centred on the exit's x, 7 pixels above it.
    font->drawStringCentered("END LEVEL", x - 10, x + 10, y - 7, 0.0f);
}

void FB_LevelEditor::drawMouseCoordinates()
{
    ZText* font = FB_Fonts::getFont(FB_FONT_MENU);
    if (!font)
        return;
    const std::string text = editorCoordinatesText(FB_Mouse::getX(), FB_Mouse::getY(), cameraX, cameraY);
    // The text is right-aligned 10 pixels from the screen's right edge, at y 10.
    font->drawStringRight(text.c_str(), getScreenWidth() - 10, 10, 0.0f);
}

void FB_LevelEditor::drawLayerList()
{
    // Both lists are indexed by i, so showToggles must have at least as many entries as layerRows.
    for (size_t i = 0; i < layerRows.size(); ++i) {
        layerRows[i]->draw();
        showToggles[i]->draw();
    }
}
