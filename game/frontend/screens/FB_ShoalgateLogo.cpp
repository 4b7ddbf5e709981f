// FB_ShoalgateLogo: the four quarters of the publisher's logo.
#include "FB_ShoalgateLogo.h"

#include "FB_FrameTimer.h"
#include "FB_GameScreen.h"
#include "FB_LogoFade.h"
#include "FB_Program.h"
#include "FB_SpriteSheet.h"
#include "FB_UtilsScreen.h"
#include "ZGraphic.h"

namespace {

// One 256 x 256 frame is taken from each file; the order is top-left, top-right, bottom-left,
// bottom-right, matching the offset tables.
const char* const QUARTER_FILES[4] = {"shoalgatetl.jpg", "shoalgatetr.jpg", "shoalgatebl.jpg", "shoalgatebr.jpg"};
// Offsets of each quarter's corner from the screen's centre: the quarters overlap by 186
// pixels, so the logo is 442 x 442 around the centre.
const int32_t QUARTER_DX[4] = {-221, 35, -221, 35};
const int32_t QUARTER_DY[4] = {-221, -221, 35, 35};

} // namespace

FB_ShoalgateLogo::FB_ShoalgateLogo() {}

// Deletes any quarters still loaded.
FB_ShoalgateLogo::~FB_ShoalgateLogo() { leave(); }

void FB_ShoalgateLogo::enter()
{
    // Frees the quarters from an earlier enter, so entering twice does not leave the old sheets
    // allocated.
    leave();
    for (int32_t i = 0; i < 4; ++i) {
        quarters[i] = new FB_SpriteSheet(QUARTER_FILES[i], true, true);
        quarters[i]->addFrame(0, 0, 256, 256);
    }
    alpha = 1;
    timer = 0;
    phase = FB_LOGO_FADE_IN;
}

void FB_ShoalgateLogo::leave()
{
    for (FB_SpriteSheet*& quarter : quarters) {
        delete quarter;
        quarter = nullptr;
    }
}

void FB_ShoalgateLogo::update()
{
    // A key or click and the end of the fade each request the main menu independently; both may
    // fire in one frame with the same request.
    if (isAnyKeyOrClick())
        requestState(FB_STATE_MAIN_MENU, FB_SWITCH_LEAVE_AND_ENTER);
    if (stepLogoFade(alpha, timer, phase, FB_FrameTimer::frameDelta()) == FB_LOGO_STEP_ENDED)
        requestState(FB_STATE_MAIN_MENU, FB_SWITCH_LEAVE_AND_ENTER);
}

void FB_ShoalgateLogo::draw()
{
    // The black fill is a fixed 800 x 600, while the quarters are placed from the screen's
    // measured centre.
    if (ZGraphic* g = getPrimitiveGraphic())
        g->fillRect(0, 0, 800, 600, 0, 0, 0, 1);
    const int32_t cx = getScreenWidth() / 2, cy = getScreenHeight() / 2;
    for (int32_t i = 0; i < 4; ++i)
        if (quarters[i])
            quarters[i]->drawFrameRotated(0, cx + QUARTER_DX[i], cy + QUARTER_DY[i], false, false, 0, 1, alpha);
}
