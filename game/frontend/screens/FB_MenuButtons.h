// FB_MenuButtons: the shared sheet "menubuttons.png" with its six two-frame button sprites
// (continue, exit, restart, main menu, select level, next level), used by the game select,
// level select and options screens and by the in-game overlays. Each user loads the set in
// its enter and unloads it in its leave. The set is counted: a second load while one user
// holds it keeps the same set, and only the last unload frees it, so two overlays entered in
// one frame never leave a user pointing at freed sprites.
#pragma once

#include <cstdint>

class FB_Sprite;
class FB_SpriteSheet;

namespace FB_MenuButtons {

void load();
// Does nothing when no user holds the set.
void unload();
// How many users hold the set now.
int32_t userCount();

// Null while no user holds the set.
FB_SpriteSheet* sheet();
FB_Sprite* continueSprite();
FB_Sprite* exitSprite();
FB_Sprite* restartSprite();
FB_Sprite* mainMenuSprite();
FB_Sprite* selectLevelSprite();
FB_Sprite* nextLevelSprite();

} // namespace FB_MenuButtons
