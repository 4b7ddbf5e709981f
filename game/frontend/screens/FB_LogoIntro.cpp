// FB_LogoIntro: the two halves of the maker's logo and the howl.
#include "FB_LogoIntro.h"

#include "FB_FrameTimer.h"
#include "FB_GameScreen.h"
#include "FB_LogoFade.h"
#include "FB_Paths.h"
#include "FB_Program.h"
#include "FB_SpriteSheet.h"
#include "FB_UtilsScreen.h"
#include "ZGraphic.h"
#include "ZSound.h"

namespace {

// Each half is one 256 x 256 frame; drawn side by side, the two halves make the 512 x 256 logo.
FB_SpriteSheet* loadHalf(const char* name)
{
    FB_SpriteSheet* sheet = new FB_SpriteSheet(name, true, true);
    sheet->addFrame(0, 0, 256, 256);
    return sheet;
}

} // namespace

FB_LogoIntro::FB_LogoIntro() {}

// leave only deletes and nulls, so the destructor frees whatever an unfinished visit left loaded.
FB_LogoIntro::~FB_LogoIntro() { leave(); }

void FB_LogoIntro::enter()
{
    // leave runs first, so a repeated enter frees the previous howl and pictures instead of
    // leaking them.
    leave();
    howl = new ZSound();
    // A howl that fails to load stays silent; the timing does not depend on it.
    howl->loadSample((FB_Paths::getSoundFolder() + "tarnwickhowl2.ogg").c_str(), 100, false, 1);
    leftPicture = loadHalf("logoleft.jpg");
    rightPicture = loadHalf("logoright.jpg");
    alpha = 1;
    timer = 0;
    phase = FB_LOGO_FADE_IN;
}

void FB_LogoIntro::leave()
{
    delete rightPicture;
    rightPicture = nullptr;
    delete leftPicture;
    leftPicture = nullptr;
    delete howl;
    howl = nullptr;
}

void FB_LogoIntro::update()
{
    if (isAnyKeyOrClick()) {
        if (howl)
            howl->stopSample();
        requestState(FB_STATE_MAIN_MENU, FB_SWITCH_LEAVE_AND_ENTER);
    }
    const int32_t event = stepLogoFade(alpha, timer, phase, FB_FrameTimer::frameDelta());
    // The howl starts once, on the frame the fade-in reaches one second.
    if (event == FB_LOGO_STEP_HOLD_BEGAN && howl)
        howl->playSample();
    if (event == FB_LOGO_STEP_ENDED) {
        if (howl)
            howl->stopSample();
        requestState(FB_STATE_MAIN_MENU, FB_SWITCH_LEAVE_AND_ENTER);
    }
}

void FB_LogoIntro::draw()
{
    // Always the 800 x 600 of the game's screen, whatever the window.
    if (ZGraphic* g = getPrimitiveGraphic())
        g->fillRect(0, 0, 800, 600, 0, 0, 0, 1);
    // The halves meet at the screen's centre, and the 128 offset (half of 256) centres the logo
    // vertically.
    const int32_t x = getScreenWidth() / 2, y = getScreenHeight() / 2 - 128;
    if (leftPicture)
        leftPicture->drawFrameRotated(0, x - 256, y, false, false, 0, 1, alpha);
    if (rightPicture)
        rightPicture->drawFrameRotated(0, x, y, false, false, 0, 1, alpha);
}
