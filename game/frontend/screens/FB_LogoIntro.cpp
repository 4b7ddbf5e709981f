// FB_LogoIntro: the screen's timing and skip; the logo pictures and sound are not drawn yet.
#include "FB_LogoIntro.h"

#include "FB_FrameTimer.h"
#include "FB_Program.h"
#include "FB_UtilsScreen.h"

namespace {

// 1 s fade in, 2.5 s hold, 1 s fade out.
const double SCREEN_SECONDS = 4.5;

} // namespace

FB_LogoIntro::FB_LogoIntro() {}
FB_LogoIntro::~FB_LogoIntro() {}

void FB_LogoIntro::enter() { m_timer = 0; }
void FB_LogoIntro::leave() {}

void FB_LogoIntro::update()
{
    if (isAnyKeyOrClick())
        requestState(FB_STATE_MAIN_MENU, FB_SWITCH_LEAVE_AND_ENTER);
    m_timer += FB_FrameTimer::frameDelta();
    if (m_timer >= SCREEN_SECONDS)
        requestState(FB_STATE_MAIN_MENU, FB_SWITCH_LEAVE_AND_ENTER);
}

void FB_LogoIntro::draw() {}
