// FB_MainMenu: music and the menu hook; the menu's buttons are not built yet.
#include "FB_MainMenu.h"

#include "FB_MenuStub.h"
#include "FB_MusicPlayer.h"

FB_MainMenu::FB_MainMenu() {}
FB_MainMenu::~FB_MainMenu() {}

void FB_MainMenu::enter() { FB_MusicPlayer::play(); }
void FB_MainMenu::leave() { FB_MenuStub::destroyInstance(); }
void FB_MainMenu::update() { FB_MenuStub::instance()->update(); }
void FB_MainMenu::draw() {}
