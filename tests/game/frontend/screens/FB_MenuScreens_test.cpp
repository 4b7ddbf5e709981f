// What the front end shares and its two simplest screens: the thirteen-blit packing of the
// tiled background, the counted menu-button set, the main menu's buttons, cover and version
// line, and the game select's buttons and the way each leads.
#include <gtest/gtest.h>

#include <vector>

#include "FB_GameSelect.h"
#include "FB_MainMenu.h"
#include "FB_MenuButtons.h"
#include "FB_Sprite.h"
#include "FB_SpriteButton.h"
#include "FB_TiledBackground.h"
#include "ScreensFixture.h"

using screentest::ScreensFixture;
using widgettest::RecordingPicture;

namespace {

// Records the opaque blits the background draws: source rectangle and destination.
class OpaquePicture : public RecordingPicture {
public:
    struct Blit {
        float sx1, sy1, sx2, sy2;
        int x, y;
    };
    std::vector<Blit> opaque;
    static inline std::vector<OpaquePicture*> made;
    OpaquePicture() { made.push_back(this); }
    void blitRect(float sx1, float sy1, float sx2, float sy2, int16_t x, int16_t y, bool, bool) override
    {
        opaque.push_back({sx1, sy1, sx2, sy2, x, y});
    }
};

ZGraphic* makeOpaquePicture() { return new OpaquePicture; }

} // namespace

TEST(TiledBackground, ThirteenBlitsCoverTheScreenOnceFromDisjointPartsOfThePieces)
{
    RecordingPicture::nextWidth = RecordingPicture::nextHeight = 256;
    OpaquePicture::made.clear();
    FB_TiledBackground::setPictureMaker(makeOpaquePicture);
    FB_TiledBackground background;
    background.load("title");
    FB_TiledBackground::setPictureMaker(nullptr);
    RecordingPicture::nextWidth = RecordingPicture::nextHeight = 0;
    ASSERT_EQ(8u, OpaquePicture::made.size());
    background.draw();

    std::vector<int> screen(800 * 600, 0);
    std::vector<std::vector<int>> pieces(8, std::vector<int>(256 * 256, 0));
    int blits = 0;
    for (size_t p = 0; p < 8; ++p) {
        for (const OpaquePicture::Blit& b : OpaquePicture::made[p]->opaque) {
            ++blits;
            const int w = int(b.sx2 - b.sx1), h = int(b.sy2 - b.sy1);
            ASSERT_GT(w, 0);
            ASSERT_GT(h, 0);
            ASSERT_LE(b.sx2, 256.0f);
            ASSERT_LE(b.sy2, 256.0f);
            for (int dy = 0; dy < h; ++dy) {
                for (int dx = 0; dx < w; ++dx) {
                    const int sx = b.x + dx, sy = b.y + dy;
                    ASSERT_TRUE(sx >= 0 && sx < 800 && sy >= 0 && sy < 600) << "blit off screen";
                    ++screen[sy * 800 + sx];
                    ++pieces[p][(int(b.sy1) + dy) * 256 + int(b.sx1) + dx];
                }
            }
        }
    }
    EXPECT_EQ(13, blits);
    for (int i = 0; i < 800 * 600; ++i)
        ASSERT_EQ(1, screen[i]) << "pixel " << i % 800 << ", " << i / 800;
    // No part of a piece is shown twice: each screen pixel has its own source pixel.
    for (size_t p = 0; p < 8; ++p)
        for (int count : pieces[p])
            ASSERT_LE(count, 1) << "piece " << p + 1;
}

TEST(TiledBackground, MissingPiecesDrawNothingAndTheTableMatchesTheDraw)
{
    // No picture maker: real pictures whose files do not exist draw nothing and never crash.
    FB_TiledBackground background;
    background.draw();
    for (int32_t i = 0; i < FB_TiledBackground::BLIT_COUNT; ++i) {
        const FB_TiledBackground::Blit& b = FB_TiledBackground::getBlit(i);
        EXPECT_GE(b.piece, 0);
        EXPECT_LT(b.piece, FB_TiledBackground::PIECE_COUNT);
    }
    EXPECT_EQ(768, FB_TiledBackground::getBlit(8).x);
    EXPECT_EQ(nullptr, background.getPiece(8));
}

TEST_F(ScreensFixture, MenuButtonsStayOneValidSetWhileAnyUserHoldsThem)
{
    EXPECT_EQ(nullptr, FB_MenuButtons::mainMenuSprite());
    FB_MenuButtons::unload(); // nobody holds them: nothing happens
    EXPECT_EQ(0, FB_MenuButtons::userCount());

    FB_MenuButtons::load();
    FB_Sprite* first = FB_MenuButtons::mainMenuSprite();
    ASSERT_NE(nullptr, first);
    // A second overlay entered in the same frame gets the same set.
    FB_MenuButtons::load();
    EXPECT_EQ(first, FB_MenuButtons::mainMenuSprite());
    EXPECT_EQ(2, FB_MenuButtons::userCount());
    FB_MenuButtons::unload();
    ASSERT_EQ(first, FB_MenuButtons::mainMenuSprite());
    // Still drawable after the first user left.
    first->draw(0, 0, false, false);

    // Widths of the six sprites are those of their first frames.
    struct {
        FB_Sprite* (*sprite)();
        int32_t width, height;
    } sizes[] = {{FB_MenuButtons::continueSprite, 108, 38},   {FB_MenuButtons::exitSprite, 66, 42},
                 {FB_MenuButtons::restartSprite, 76, 42},     {FB_MenuButtons::mainMenuSprite, 138, 38},
                 {FB_MenuButtons::selectLevelSprite, 151, 42}, {FB_MenuButtons::nextLevelSprite, 136, 42}};
    for (const auto& s : sizes) {
        ASSERT_NE(nullptr, s.sprite());
        EXPECT_EQ(s.width, s.sprite()->getWidth());
        EXPECT_EQ(s.height, s.sprite()->getHeight());
        EXPECT_EQ(2, s.sprite()->getAnimationCount());
    }
    FB_MenuButtons::unload();
    EXPECT_EQ(nullptr, FB_MenuButtons::mainMenuSprite());
    EXPECT_EQ(nullptr, FB_MenuButtons::sheet());
    EXPECT_EQ(0, FB_MenuButtons::userCount());
}

TEST_F(ScreensFixture, MainMenuCentresItsButtonsAndNamesTheSystemToExitTo)
{
    start();
    FB_MainMenu menu;
    FB_ProgramStates::setState(FB_STATE_MAIN_MENU, &menu);
    show(FB_STATE_MAIN_MENU);
    const struct {
        int32_t x, y;
    } places[] = {{64, 250}, {55, 330}, {93, 410}, {126, 490}};
    for (int32_t i = 0; i < FB_MainMenu::BUTTON_COUNT; ++i) {
        ASSERT_NE(nullptr, menu.getButton(i));
        EXPECT_EQ(places[i].x, menu.getButton(i)->getX()) << i;
        EXPECT_EQ(places[i].y, menu.getButton(i)->getY()) << i;
    }
    // Hover the exit button until its tooltip is due: "Exit to Linux".
    for (int i = 0; i < 60; ++i) {
        frame(150, 510, false);
        menu.update();
    }
    menu.draw();
    stage.text(FB_FONT_MENU);
    FB_Tooltip::draw();
    EXPECT_NE(std::string::npos, screentest::drawnText(stage, FB_FONT_WIDGET).find("ExittoLinux"));

    // The cover is gone after a second and the greeting has played once.
    EXPECT_DOUBLE_EQ(0.0, menu.getCoverAlpha());
    EXPECT_TRUE(menu.isLaughPlayed());
    stage.primitive.ops.clear();
    menu.draw();
    // Right-aligned text is laid from its last character back.
    const std::string menuText = screentest::drawnText(stage, FB_FONT_MENU);
    EXPECT_NE(std::string::npos, menuText.find("2.4.1:noisreV")) << menuText;
    for (const widgettest::Op& op : stage.primitive.only('F'))
        EXPECT_FALSE(op.x2 == 800 && op.y2 == 600) << "cover drawn at alpha 0";

    // Options opens the options screen, which then leads back to the main menu.
    options->setReturnState(FB_STATE_GAME);
    click(&menu, 150, 440);
    EXPECT_EQ(options, switched());
    EXPECT_EQ(FB_STATE_MAIN_MENU, options->getReturnState());
    options->leave();
    FB_ProgramStates::setState(FB_STATE_MAIN_MENU, &mainMenu);
    menu.leave();
    EXPECT_EQ(nullptr, menu.getButton(0));
}

TEST_F(ScreensFixture, MainMenuCoverStartsBlackOnEveryVisit)
{
    start();
    FB_MainMenu menu;
    for (int visit = 0; visit < 2; ++visit) {
        menu.enter();
        EXPECT_DOUBLE_EQ(1.0, menu.getCoverAlpha());
        EXPECT_FALSE(menu.isLaughPlayed());
        // 20 ms frames: the greeting waits for the cover to reach 0.1.
        for (int i = 0; i < 44; ++i) {
            frame(700, 100, false);
            menu.update();
        }
        EXPECT_FALSE(menu.isLaughPlayed()) << visit;
        frame(700, 100, false);
        menu.update();
        EXPECT_TRUE(menu.isLaughPlayed()) << visit;
        menu.leave();
    }
}

TEST_F(ScreensFixture, GameSelectPlacesItsButtonsAndSetsTheCategoryItOpens)
{
    start();
    FB_GameSelect select;
    FB_ProgramStates::setState(FB_STATE_GAME_SELECT, &select);
    const struct {
        int32_t x, y;
    } places[] = {{328, 130}, {334, 220}, {340, 310}, {314, 400}, {653, 552}};
    const struct {
        int32_t x, y, category;
    } clicks[] = {{400, 160, FB_CATEGORY_ACTION},
                  {400, 250, FB_CATEGORY_STUNT},
                  {400, 340, FB_CATEGORY_RACE},
                  {400, 430, FB_CATEGORY_CUSTOM}};
    for (const auto& c : clicks) {
        show(FB_STATE_GAME_SELECT);
        for (int32_t i = 0; i < FB_GameSelect::BUTTON_COUNT; ++i) {
            EXPECT_EQ(places[i].x, select.getButton(i)->getX()) << i;
            EXPECT_EQ(places[i].y, select.getButton(i)->getY()) << i;
        }
        click(&select, c.x, c.y);
        EXPECT_EQ(levelSelect, switched()) << c.category;
        EXPECT_EQ(c.category, levelSelect->getCategory());
        levelSelect->leave();
        EXPECT_EQ(0, FB_MenuButtons::userCount());
    }
    // Escape and the main-menu button lead to the main menu.
    show(FB_STATE_GAME_SELECT);
    frame(10, 10, false, true);
    select.update();
    frame(10, 10, false, false);
    select.update();
    EXPECT_EQ(&mainMenu, switched());
    show(FB_STATE_GAME_SELECT);
    click(&select, 720, 570);
    EXPECT_EQ(&mainMenu, switched());
    EXPECT_EQ(0, FB_MenuButtons::userCount());
}
