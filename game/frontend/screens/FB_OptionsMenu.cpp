// FB_OptionsMenu: the screen has no widgets yet; leaving it already keeps what was chosen.
#include "FB_OptionsMenu.h"

#include "FB_Options.h"
#include "FB_Program.h"

FB_OptionsMenu::FB_OptionsMenu() : m_returnState(FB_STATE_MAIN_MENU) {}
FB_OptionsMenu::~FB_OptionsMenu() {}

void FB_OptionsMenu::enter() {}
void FB_OptionsMenu::leave() { saveOptions(); }
void FB_OptionsMenu::update() {}
void FB_OptionsMenu::draw() {}
