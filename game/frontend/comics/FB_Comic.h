// FB_Comic: one comic, a sequence of pages shown one at a time. "Next" shows the rest of the
// current page at once, or, on a complete page, fades it out and turns to the next; after the
// last page the comic is finished.
#pragma once

#include <cstdint>
#include <vector>

class FB_ComicPage;

class FB_Comic {
public:
    FB_Comic();
    ~FB_Comic();

    // The comic owns the page.
    void addPage(FB_ComicPage* page);
    // Starts again at the first page.
    void enter();
    void leave();
    void update();
    void draw();
    void advance();
    bool isFinished() const { return finished; }

    int32_t getPageCount() const { return static_cast<int32_t>(pages.size()); }
    int32_t getCurrentPage() const { return currentPage; }
    // Null when the comic has no pages or is finished.
    FB_ComicPage* getPage() const;

private:
    FB_Comic(const FB_Comic&) = delete;
    FB_Comic& operator=(const FB_Comic&) = delete;

    bool hasPages = false;
    std::vector<FB_ComicPage*> pages;
    int32_t currentPage = 0;
    bool finished = false;
};
