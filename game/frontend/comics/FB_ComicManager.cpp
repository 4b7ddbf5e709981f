// FB_ComicManager: the five comics' pages and panels, the two buttons and the way out.
#include "FB_ComicManager.h"

#include "FB_ButtonSprite.h"
#include "FB_Comic.h"
#include "FB_ComicPage.h"
#include "FB_GameScreen.h"
#include "FB_LevelHooks.h"
#include "FB_LevelManager.h"
#include "FB_Program.h"
#include "FB_Sprite.h"
#include "FB_SpriteButton.h"
#include "FB_SpriteSheet.h"
#include "ZLog.h"

namespace {

// The fade length given to every panel.
const double PANEL_FADE = 1.5;

// One panel picture and its top-left position on the page.
struct PanelPlace {
    const char* file;
    int32_t x, y;
};

// Each page lists its panels in order of appearance; a null file ends a page.
const PanelPlace COMIC0_PAGE1[] = {{"scene1frame01.jpg", 8, 8},     {"scene1frame02.jpg", 272, 8},
                                   {"scene1frame03.jpg", 536, 8},   {"scene1frame04.jpg", 8, 272},
                                   {"scene1frame05.jpg", 272, 272}, {"scene1frame06.jpg", 536, 272},
                                   {nullptr, 0, 0}};
// The two lower panels sit 132 pixels in from the grid columns 8 and 272, half of the 264-pixel
// column step.
const PanelPlace COMIC0_PAGE2[] = {{"scene1frame07.jpg", 8, 8},     {"scene1frame08.jpg", 272, 8},
                                   {"scene1frame09.jpg", 536, 8},   {"scene1frame10.jpg", 140, 272},
                                   {"scene1frame11.jpg", 404, 272}, {nullptr, 0, 0}};
const PanelPlace COMIC1_PAGE1[] = {{"scene2frame1.jpg", 8, 8},     {"scene2frame2.jpg", 272, 8},
                                   {"scene2frame3.jpg", 536, 8},   {"scene2frame4.jpg", 8, 272},
                                   {"scene2frame5.jpg", 272, 272}, {"scene2frame6.jpg", 536, 272},
                                   {nullptr, 0, 0}};
// These panels step down and right, one column each.
const PanelPlace COMIC2_PAGE1[] = {
    {"scene3frame1.jpg", 8, 8}, {"scene3frame2.jpg", 272, 120}, {"scene3frame3.jpg", 536, 260}, {nullptr, 0, 0}};
const PanelPlace COMIC3_PAGE1[] = {
    {"scene4frame1.jpg", 8, 8}, {"scene4frame2.jpg", 272, 120}, {"scene4frame3.jpg", 536, 260}, {nullptr, 0, 0}};
const PanelPlace COMIC4_PAGE1[] = {{"scene5frame1.jpg", 110, 8},
                                   {"scene5frame2.jpg", 376, 8},
                                   {"scene5frame3.jpg", 170, 272},
                                   {"scene5frame4.jpg", 436, 272},
                                   {nullptr, 0, 0}};

FB_ComicPage* makePage(const PanelPlace* places)
{
    FB_ComicPage* page = new FB_ComicPage();
    // Stops at the null entry, so a list that starts with it makes an empty page.
    for (const PanelPlace* p = places; p->file; ++p)
        page->addPanel(p->file, p->x, p->y, PANEL_FADE);
    return page;
}

FB_Comic* makeComic(const PanelPlace* page1, const PanelPlace* page2)
{
    FB_Comic* comic = new FB_Comic();
    comic->addPage(makePage(page1));
    if (page2)
        comic->addPage(makePage(page2));
    return comic;
}

// The one live comic screen, which the level manager reaches through its comic hook.
FB_ComicManager* g_installed = nullptr;

void setComicHook(int32_t comic, int32_t nextLevel)
{
    // The hook is ignored until a manager exists. An invalid comic index is logged and keeps the
    // old comic, while the next level is still set.
    if (!g_installed)
        return;
    g_installed->setComic(comic);
    g_installed->setNextLevel(nextLevel);
}

} // namespace

FB_ComicManager::FB_ComicManager()
{
    // The level library sits below the front end, so it chooses comics through a hook; the
    // other hooks are kept as they are.
    g_installed = this;
    // The installed hooks are copied, this one entry is replaced, and the set is reinstalled.
    FB_LevelHooks hooks = FB_LevelHooksStore::get();
    hooks.setComic = setComicHook;
    FB_LevelHooksStore::install(hooks);
    // Comic 0 has two pages; comics 1 to 4 have one each.
    comics.push_back(makeComic(COMIC0_PAGE1, COMIC0_PAGE2));
    comics.push_back(makeComic(COMIC1_PAGE1, nullptr));
    comics.push_back(makeComic(COMIC2_PAGE1, nullptr));
    comics.push_back(makeComic(COMIC3_PAGE1, nullptr));
    comics.push_back(makeComic(COMIC4_PAGE1, nullptr));
}

FB_ComicManager::~FB_ComicManager()
{
    // Only the manager the hook still points at clears it, so destroying a replaced manager keeps
    // the newer manager's hook.
    if (g_installed == this) {
        g_installed = nullptr;
        FB_LevelHooks hooks = FB_LevelHooksStore::get();
        hooks.setComic = nullptr;
        FB_LevelHooksStore::install(hooks);
    }
    // leave also frees the buttons and their sheet.
    leave();
    for (FB_Comic* comic : comics)
        delete comic;
}

FB_Comic* FB_ComicManager::getComic(int32_t index) const
{
    return index >= 0 && index < static_cast<int32_t>(comics.size()) ? comics[index] : nullptr;
}

void FB_ComicManager::setComic(int32_t index)
{
    if (!getComic(index)) {
        ZLog::write("Comic %d does not exist; comic %d stays chosen", (int)index, (int)currentComic);
        return;
    }
    currentComic = index;
}

// Any negative value becomes -1, which means no level: finishing or skipping returns to the logo
// intro.
void FB_ComicManager::setNextLevel(int32_t level) { nextLevel = level < 0 ? -1 : level; }

void FB_ComicManager::enter()
{
    // Freed first, so entering twice without a leave does not leak the earlier buttons.
    freeButtons();
    buttonSheet = new FB_SpriteSheet("scenebuttons.png", true, true);
    for (int32_t n = 0; n < 4; ++n)
        buttonSheet->addFrame(0, 38 * n, 71, 38 * n + 38);
    // The skip sprite is made from the sheet starting at frame 0, and the next sprite starting at
    // frame 2.
    skipSprite = makeStepSprite(buttonSheet, 0, 2);
    nextSprite = makeStepSprite(buttonSheet, 2, 2);
    // Both buttons sit 50 pixels above the bottom, 100 pixels apart, at the right of the screen.
    skipButton = new FB_SpriteButton(getScreenWidth() - 200, getScreenHeight() - 50, skipSprite, 0, false, false,
                                     FB_BUTTON_STYLE_SPRITE);
    skipButton->setTooltip("Go straight to game");
    nextButton = new FB_SpriteButton(getScreenWidth() - 100, getScreenHeight() - 50, nextSprite, 0, false, false,
                                     FB_BUTTON_STYLE_SPRITE);
    nextButton->setTooltip("Next comic");
    // The chosen comic starts again at its first page on every enter.
    if (FB_Comic* comic = getComic(currentComic))
        comic->enter();
}

void FB_ComicManager::freeButtons()
{
    delete skipButton;
    skipButton = nullptr;
    delete nextButton;
    nextButton = nullptr;
    delete skipSprite;
    skipSprite = nullptr;
    delete nextSprite;
    nextSprite = nullptr;
    delete buttonSheet;
    buttonSheet = nullptr;
}

void FB_ComicManager::leave()
{
    if (FB_Comic* comic = getComic(currentComic))
        comic->leave();
    freeButtons();
}

void FB_ComicManager::update()
{
    FB_Comic* comic = getComic(currentComic);
    // Nothing happens before enter has made the buttons.
    if (!comic || !skipButton || !nextButton)
        return;
    // The comic updates before the buttons, so a "next" click reaches advance after this frame's
    // page update. Any page turn follows in a later update.
    comic->update();
    skipButton->update(false);
    nextButton->update(false);
    if (nextButton->isClicked())
        comic->advance();
    // Skip and a finished comic lead the same way out, checked on every update.
    if (skipButton->isClicked() || comic->isFinished()) {
        if (nextLevel >= 0)
            FB_LevelManager::playActionLevel(nextLevel, false);
        else
            requestState(FB_STATE_LOGO_INTRO, FB_SWITCH_LEAVE_AND_ENTER);
    }
}

void FB_ComicManager::draw()
{
    // The buttons are drawn after the comic, so they stay on top of its white page.
    if (FB_Comic* comic = getComic(currentComic))
        comic->draw();
    if (skipButton)
        skipButton->draw();
    if (nextButton)
        nextButton->draw();
}
