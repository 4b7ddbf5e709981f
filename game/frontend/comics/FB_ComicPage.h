// FB_ComicPage: one screen of a comic: a dark blue page on which its panels fade in one after
// another, each starting on the frame after the previous one is complete. A complete page
// waits until the player turns it; turning fades the page out over 0.5 s.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class FB_ComicPanel;

class FB_ComicPage {
public:
    FB_ComicPage();
    ~FB_ComicPage();

    // The page owns the panel.
    void addPanel(const std::string& file, int32_t x, int32_t y, double fadeTime);
    // Loads every panel's picture and starts again with the first panel.
    void enter();
    void leave();
    void update();
    void draw();
    // Every panel at full opacity at once.
    void showAll();
    bool isAllShown() const { return allShown; }
    void startFadeOut() { fadeOutActive = true; }
    bool isDone() const { return fadeOutElapsed >= fadeOutTime; }

    int32_t getPanelCount() const { return static_cast<int32_t>(panels.size()); }
    const FB_ComicPanel* getPanel(int32_t index) const;
    int32_t getLastVisible() const { return lastVisible; }
    // The alpha every drawn panel is multiplied by: 1, falling to 0 during the fade-out.
    double getPageAlpha() const;

private:
    FB_ComicPage(const FB_ComicPage&) = delete;
    FB_ComicPage& operator=(const FB_ComicPage&) = delete;

    std::vector<FB_ComicPanel*> panels;
    bool fadeOutActive = false;
    bool allShown = false;
    double fadeOutTime = 0.5;
    double fadeOutElapsed = 0;
    int32_t lastVisible = 0;
    float background[3] = {0.0f, 0.0f, 0.2f};
};
