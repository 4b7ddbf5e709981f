// FB_Comic: turning the pages of one comic.
#include "FB_Comic.h"

#include "FB_ComicPage.h"
#include "FB_GameScreen.h"
#include "ZGraphic.h"

FB_Comic::FB_Comic() {}

FB_Comic::~FB_Comic()
{
    for (FB_ComicPage* page : pages)
        delete page;
}

void FB_Comic::addPage(FB_ComicPage* page)
{
    // Pages are never removed, so hasPages stays true once set.
    hasPages = true;
    pages.push_back(page);
}

FB_ComicPage* FB_Comic::getPage() const
{
    // currentPage stays on the last index once the comic is finished, so the finished flag is what
    // hides that page.
    if (!hasPages || finished || currentPage < 0 || currentPage >= getPageCount())
        return nullptr;
    return pages[currentPage];
}

void FB_Comic::enter()
{
    // An empty comic has no page to enter; it is only marked unfinished.
    if (hasPages) {
        currentPage = 0;
        pages[0]->enter();
    }
    finished = false;
}

void FB_Comic::leave()
{
    // A finished comic has left its last page already.
    if (FB_ComicPage* page = getPage())
        page->leave();
}

void FB_Comic::update()
{
    FB_ComicPage* page = getPage();
    if (!page)
        return;
    page->update();
    // The page decides when it is done. The comic then leaves it and enters the next page, or
    // marks itself finished after the last.
    if (!page->isDone())
        return;
    page->leave();
    if (currentPage + 1 < getPageCount()) {
        ++currentPage;
        pages[currentPage]->enter();
    } else {
        finished = true;
    }
}

void FB_Comic::draw()
{
    if (ZGraphic* g = getPrimitiveGraphic())
        g->fillRect(0, 0, (float)getScreenWidth(), (float)getScreenHeight(), 1, 1, 1, 1);
    if (FB_ComicPage* page = getPage())
        page->draw();
}

void FB_Comic::advance()
{
    // A comic without pages finishes on the first "next".
    if (!hasPages) {
        finished = true;
        return;
    }
    FB_ComicPage* page = getPage();
    if (!page)
        return;
    // A first "next" completes the page and a second starts its fade-out. The turn itself happens
    // in update once the page reports done.
    if (page->isAllShown())
        page->startFadeOut();
    else
        page->showAll();
}
