// FB_ComicPanel: loading, fading and drawing one panel.
#include "FB_ComicPanel.h"

#include "FB_FrameTimer.h"
#include "FB_SpriteSheet.h"

namespace {

double clampUnit(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

} // namespace

FB_ComicPanel::FB_ComicPanel(const std::string& file, int32_t x_, int32_t y_, double fadeTime_)
    : x(x_), y(y_), fadeTime(fadeTime_), fileName(file)
{
}

FB_ComicPanel::~FB_ComicPanel() { unload(); }

void FB_ComicPanel::load()
{
    // Unloading first keeps a repeated load from leaking the previous picture.
    unload();
    picture = new FB_SpriteSheet(fileName, true, true);
    picture->addFrame(0, 0, width, height);
    elapsed = 0;
}

void FB_ComicPanel::unload()
{
    delete picture;
    picture = nullptr;
}

void FB_ComicPanel::update() { elapsed += FB_FrameTimer::frameDelta(); }

// Example: 0.3 into a fade time of 0.6 gives 0.5. A fade time of 0 or less draws fully at once,
// and isShown is then already true.
double FB_ComicPanel::getFade() const { return fadeTime > 0 ? clampUnit(elapsed / fadeTime) : 1.0; }

void FB_ComicPanel::draw(double alpha)
{
    // Opacity is the clamped page alpha times the fade, e.g. 0.5 × 0.5 = 0.25; with no picture
    // loaded nothing is drawn.
    if (picture)
        picture->drawFrameRotated(0, x, y, false, false, 0, 1, clampUnit(alpha) * getFade());
}
