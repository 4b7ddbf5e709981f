// FB_ComicPage: the panels' order of appearance and the page's fade-out.
#include "FB_ComicPage.h"

#include "FB_ComicPanel.h"
#include "FB_FrameTimer.h"
#include "FB_GameScreen.h"
#include "ZGraphic.h"

FB_ComicPage::FB_ComicPage() {}

// The page owns its panels: each one added through addPanel is deleted here, and a panel's
// destructor also unloads its picture.
FB_ComicPage::~FB_ComicPage()
{
    for (FB_ComicPanel* panel : panels)
        delete panel;
}

void FB_ComicPage::addPanel(const std::string& file, int32_t x, int32_t y, double fadeTime)
{
    panels.push_back(new FB_ComicPanel(file, x, y, fadeTime));
}

const FB_ComicPanel* FB_ComicPage::getPanel(int32_t index) const
{
    return index >= 0 && index < getPanelCount() ? panels[index] : nullptr;
}

// Resets the reveal to the first panel and cancels any fade-out, so a page shown again replays
// from the start; each panel's load restarts that panel's own fade.
void FB_ComicPage::enter()
{
    fadeOutActive = false;
    allShown = false;
    fadeOutElapsed = 0;
    lastVisible = 0;
    for (FB_ComicPanel* panel : panels)
        panel->load();
}

void FB_ComicPage::leave()
{
    for (FB_ComicPanel* panel : panels)
        panel->unload();
}

// The fade-out clock runs even after every panel is shown. Every panel up to lastVisible keeps
// updating; once the newest one is shown, the next starts on the following update. For example,
// with three panels, panel 2 being shown sets allShown.
void FB_ComicPage::update()
{
    if (fadeOutActive)
        fadeOutElapsed += FB_FrameTimer::frameDelta();
    if (allShown || panels.empty())
        return;
    for (int32_t i = 0; i <= lastVisible; ++i)
        panels[i]->update();
    if (panels[lastVisible]->isShown()) {
        if (lastVisible == getPanelCount() - 1)
            allShown = true;
        else
            ++lastVisible;
    }
}

// Example: 0.25 s into the 0.5 s fade-out, t is 0.5 and the alpha is 0.5; a fade-out time of zero
// gives 0 at once.
double FB_ComicPage::getPageAlpha() const
{
    if (!fadeOutActive)
        return 1.0;
    double t = fadeOutTime > 0 ? fadeOutElapsed / fadeOutTime : 1.0;
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    return 1.0 - t;
}

// The background is filled at full opacity and only the panels take the page alpha, so the page
// fades to its dark blue. The count check keeps an empty page from indexing panel 0.
void FB_ComicPage::draw()
{
    if (ZGraphic* g = getPrimitiveGraphic())
        g->fillRect(0, 0, (float)getScreenWidth(), (float)getScreenHeight(), background[0], background[1],
                    background[2], 1.0f);
    const double alpha = getPageAlpha();
    for (int32_t i = 0; i <= lastVisible && i < getPanelCount(); ++i)
        panels[i]->draw(alpha);
}

// An empty page only marks itself complete, and lastVisible stays 0.
void FB_ComicPage::showAll()
{
    if (panels.empty()) {
        allShown = true;
        return;
    }
    lastVisible = getPanelCount() - 1;
    for (FB_ComicPanel* panel : panels)
        panel->showFully();
    allShown = true;
}
