// FB_MenuButtons: the counted set of shared menu-button sprites.
#include "FB_MenuButtons.h"

#include "FB_ButtonSprite.h"
#include "FB_Sprite.h"
#include "FB_SpriteSheet.h"

namespace {

enum { CONTINUE, EXIT, RESTART, MAIN_MENU, SELECT_LEVEL, NEXT_LEVEL, SPRITE_COUNT };

// Frame rectangles (left, top, right, bottom) in pairs: the hover look, then the normal look.
const int32_t FRAMES[SPRITE_COUNT * 2][4] = {
    {0, 0, 108, 38},    {0, 38, 108, 76},    // continue
    {0, 76, 66, 118},   {0, 118, 66, 160},   // exit
    {0, 160, 76, 202},  {0, 202, 76, 244},   // restart
    {108, 0, 246, 38},  {108, 38, 246, 76},  // main menu
    {66, 76, 217, 118}, {66, 118, 217, 160}, // select level
    {76, 160, 212, 202}, {76, 202, 212, 244}, // next level
};

FB_SpriteSheet* g_sheet = nullptr;
FB_Sprite* g_sprites[SPRITE_COUNT] = {};
int32_t g_users = 0;

FB_Sprite* spriteOf(int32_t which) { return g_sprites[which]; }

} // namespace

namespace FB_MenuButtons {

void load()
{
    if (g_users++ > 0)
        return;
    g_sheet = new FB_SpriteSheet("menubuttons.png", true, true);
    for (const auto& f : FRAMES)
        g_sheet->addFrame(f[0], f[1], f[2], f[3]);
    for (int32_t i = 0; i < SPRITE_COUNT; ++i)
        g_sprites[i] = makeStepSprite(g_sheet, 2 * i, 2);
}

void unload()
{
    if (g_users == 0 || --g_users > 0)
        return;
    for (FB_Sprite*& sprite : g_sprites) {
        delete sprite;
        sprite = nullptr;
    }
    delete g_sheet;
    g_sheet = nullptr;
}

int32_t userCount() { return g_users; }
FB_SpriteSheet* sheet() { return g_sheet; }
FB_Sprite* continueSprite() { return spriteOf(CONTINUE); }
FB_Sprite* exitSprite() { return spriteOf(EXIT); }
FB_Sprite* restartSprite() { return spriteOf(RESTART); }
FB_Sprite* mainMenuSprite() { return spriteOf(MAIN_MENU); }
FB_Sprite* selectLevelSprite() { return spriteOf(SELECT_LEVEL); }
FB_Sprite* nextLevelSprite() { return spriteOf(NEXT_LEVEL); }

} // namespace FB_MenuButtons
