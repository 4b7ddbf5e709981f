// FB_BrushSelector: the toggle, the panel and the line joining them.
#include "FB_BrushSelector.h"

#include "FB_ButtonPanel.h"
#include "FB_GameScreen.h"
#include "FB_TileBrush.h"
#include "FB_TileDef.h"
#include "FB_ToggleButton.h"
#include "FB_World.h"
#include "ZGraphic.h"

namespace {
// The panel starts PANEL_GAP pixels right of the toggle's right edge, and draw fills exactly that
// gap with the joining line. For example, a toggle at x 20 with width 100 puts the panel at 150,
// and the line runs from 120 to 150.
const int32_t PANEL_MAX_WIDTH = 400;
const int32_t PANEL_GAP = 30;
} // namespace

// The members start from the parameters, not from each other, so the order in which they are
// declared does not matter here.
FB_BrushSelector::FB_BrushSelector(int32_t x_, int32_t y_, int32_t width_, int32_t height_, const std::string& caption)
    : x(x_), y(y_), height(height_), width(width_),
      toggle(new FB_ToggleButton(x_, y_, width_, height_, caption, true)),
      panel(new FB_ButtonPanel(PANEL_MAX_WIDTH, x_ + width_ + PANEL_GAP, y_))
{
}

// The selector owns only the toggle and the panel; the brush pointers are left alone.
FB_BrushSelector::~FB_BrushSelector()
{
    delete toggle;
    delete panel;
}

void FB_BrushSelector::addBrush(FB_TileBrush* brush)
{
    // The brush and its button are appended together, so panel button n always stands for
    // brushes[n], and getSelectedBrush depends on that match.
    brushes.push_back(brush);
    FB_TileDef* def = FB_World::getTileDef(brush->getFirstCode());
    panel->addButton(def->getSprite(), def->getRotation(), def->getFlipX(), def->getFlipY());
}

void FB_BrushSelector::update()
{
    toggle->update();
    // The index is reset on every update, so a pick lasts a single frame. A closed selector never
    // updates its panel, so it can report no pick.
    selectedIndex = -1;
    if (!toggle->isOn())
        return;
    panel->update();
    selectedIndex = panel->getPressedIndex();
    if (selectedIndex != -1)
        toggle->setOff();
}

FB_TileBrush* FB_BrushSelector::getSelectedBrush() const
{
    // A pressed index of -1 or one past the brushes gives null instead of reading out of range.
    if (selectedIndex < 0 || selectedIndex >= static_cast<int32_t>(brushes.size()))
        return nullptr;
    return brushes[static_cast<size_t>(selectedIndex)];
}

bool FB_BrushSelector::turnedOpen() const { return toggle->turnedOn(); }
bool FB_BrushSelector::isOpen() const { return toggle->isOn(); }
void FB_BrushSelector::close() { toggle->setOff(); }

bool FB_BrushSelector::hitTest(int32_t px, int32_t py) const
{
    // The panel area counts as a hit only while the panel is open.
    return toggle->isInside(px, py) || (toggle->isOn() && panel->contains(px, py));
}

void FB_BrushSelector::draw()
{
    toggle->draw();
    if (!toggle->isOn())
        return;
    // The line sits at the toggle's vertical middle, using integer division. For example, y 60
    // with height 15 gives 67.
    const float lineY = static_cast<float>(y + height / 2);
    // The line is black and opaque, and it is skipped when there is no primitive picture.
    if (getPrimitiveGraphic())
        getPrimitiveGraphic()->drawLine(static_cast<float>(x + width), lineY, static_cast<float>(x + width + PANEL_GAP),
                                        lineY, 0.0f, 0.0f, 0.0f, 1.0f);
    panel->draw();
}
