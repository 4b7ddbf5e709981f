// The comic screen at 1/64 s frames: the panels' order and timing, "Next" during a fade and
// on a complete page, "Skip", the follow-up level (the baked first action level, played
// without its comic) and the way back to the logo after the final comic.
#include <gtest/gtest.h>

#include "FB_Comic.h"
#include "FB_ComicManager.h"
#include "FB_ComicPage.h"
#include "FB_ComicPanel.h"
#include "FB_LevelHooks.h"
#include "FB_LevelManager.h"
#include "FB_SpriteButton.h"
#include "game/frontend/FrontEndStage.h"

using namespace frontendtest;
using widgettest::RecordingPicture;

namespace {

class ComicScreen : public FrontEndStage {
protected:
    ComicScreen() : FrontEndStage(FB_Modules::WORLD | FB_Modules::LEVELS | FB_Modules::GAME_MODE) {}

    void SetUp() override
    {
        FrontEndStage::SetUp();
        comics = new FB_ComicManager();
        FB_ProgramStates::setState(FB_STATE_COMIC, comics);
        setCurrentState(comics);
    }
    void TearDown() override
    {
        if (getCurrentState() == comics)
            comics->leave();
        FB_ProgramStates::clear();
        delete comics;
        FrontEndStage::TearDown();
    }
    void step(int32_t mx = 0, int32_t my = 0, bool down = false)
    {
        frame(mx, my, down);
        comics->update();
    }
    // Press and release over a button, one update each, then one settling frame.
    void click(FB_SpriteButton* button)
    {
        const int32_t x = button->getX() + button->getWidth() / 2, y = button->getY() + button->getHeight() / 2;
        step(x, y, true);
        step(x, y, false);
    }
    FB_ComicPage* page() { return comics->getComic(comics->getCurrentComic())->getPage(); }

    FB_ComicManager* comics = nullptr;
};

} // namespace

TEST_F(ComicScreen, PanelsFadeInOneAfterAnotherAndThePageThenWaits)
{
    comics->setComic(1);
    comics->enter();
    ASSERT_EQ(6, page()->getPanelCount());
    // The frame from which each panel is drawn, and the frame the page is complete.
    int firstDrawn[6] = {0, -1, -1, -1, -1, -1};
    int complete = -1;
    for (int n = 1; n <= 700; ++n) {
        step();
        for (int k = 0; k <= page()->getLastVisible(); ++k)
            if (firstDrawn[k] < 0)
                firstDrawn[k] = n;
        if (complete < 0 && page()->isAllShown())
            complete = n;
    }
    // Panel k from 1.5 k s (96 k frames); the whole page after 9 s.
    for (int k = 1; k < 6; ++k)
        EXPECT_EQ(96 * k, firstDrawn[k]) << k;
    EXPECT_EQ(576, complete);
    // Without a click the complete page stays.
    EXPECT_FALSE(FB_ProgramStates::isRequestPending());
    EXPECT_EQ(0, comics->getComic(1)->getCurrentPage());
    EXPECT_DOUBLE_EQ(1.0, page()->getPageAlpha());
}

TEST_F(ComicScreen, NextDuringTheFadeShowsTheWholePageAndThenTurnsIt)
{
    comics->setComic(0);
    comics->setNextLevel(-1);
    comics->enter();
    for (int n = 0; n < 100; ++n)
        step();
    click(comics->getNextButton());
    ASSERT_TRUE(page()->isAllShown());
    // Every panel at full opacity at once.
    for (int k = 0; k < 6; ++k)
        EXPECT_DOUBLE_EQ(1.0, page()->getPanel(k)->getFade()) << k;
    // A second "Next" fades the page out in 0.5 s, then the second page starts from its first
    // panel.
    click(comics->getNextButton());
    int turned = -1;
    for (int n = 1; n <= 40 && turned < 0; ++n) {
        step();
        if (comics->getComic(0)->getCurrentPage() == 1)
            turned = n;
    }
    EXPECT_NEAR(32, turned, 1);
    ASSERT_NE(nullptr, page());
    EXPECT_EQ(5, page()->getPanelCount());
    EXPECT_EQ(0, page()->getLastVisible());
    EXPECT_TRUE(page()->getPanel(0)->isLoaded());
    EXPECT_FALSE(FB_ProgramStates::isRequestPending());
}

TEST_F(ComicScreen, ComicsEndAfterTheirLastPageAndTheFinalComicReturnsToTheLogo)
{
    // The level manager chooses the final comic through its hook, with no follow-up level.
    FB_LevelHooksStore::get().setComic(4, -1);
    EXPECT_EQ(4, comics->getCurrentComic());
    EXPECT_EQ(-1, comics->getNextLevel());
    comics->enter();
    click(comics->getNextButton());
    click(comics->getNextButton());
    FB_ProgramState* next = nullptr;
    for (int n = 0; n < 40 && !next; ++n) {
        step();
        next = takeRequest();
    }
    EXPECT_TRUE(comics->getComic(4)->isFinished());
    EXPECT_EQ(state(FB_STATE_LOGO_INTRO), next);
}

TEST_F(ComicScreen, SkipAndTheEndPlayTheFollowUpLevelWithoutItsComic)
{
    ASSERT_FALSE(FB_LevelManager::getList(FB_CATEGORY_ACTION).empty());
    // A fresh manager plays action level 0 afterwards; level 0 has a comic of its own, which
    // must not be shown again.
    EXPECT_EQ(0, comics->getNextLevel());
    comics->enter();
    step();
    click(comics->getSkipButton());
    EXPECT_EQ(state(FB_STATE_GAME), takeRequest());
    EXPECT_EQ(0, FB_LevelManager::getCurrentIndex());
    EXPECT_EQ(FB_CATEGORY_ACTION, FB_LevelManager::getCategory());
}

TEST_F(ComicScreen, AMissingPanelKeepsTheTimingAndUnknownComicsAreRefused)
{
    RecordingPicture::nextWidth = RecordingPicture::nextHeight = 0;
    comics->setComic(7);
    EXPECT_EQ(0, comics->getCurrentComic());
    comics->setComic(2);
    comics->enter();
    int complete = -1;
    for (int n = 1; n <= 400 && complete < 0; ++n) {
        step();
        comics->draw();
        if (page()->isAllShown())
            complete = n;
    }
    EXPECT_EQ(288, complete);
}
