// FB_ComicManager: the comic cut-scene screen (program state 7). It owns the game's five
// comics and shows the one chosen last, with a "skip" and a "next" button in the bottom-right
// corner. When the comic ends or is skipped it starts the action level it was told to play
// next (without a comic), or returns to the logo intro when there is none.
#pragma once

#include <cstdint>
#include <vector>

#include "FB_ProgramState.h"

class FB_Comic;
class FB_Sprite;
class FB_SpriteButton;
class FB_SpriteSheet;

class FB_ComicManager : public FB_ProgramState {
public:
    enum { COMIC_COUNT = 5 };

    // Builds the five comics; no picture is loaded until enter.
    FB_ComicManager();
    ~FB_ComicManager() override;

    // Comic 0-4 for the next enter; any other number is refused and the choice stays.
    void setComic(int32_t index);
    // The action level to play afterwards; -1 (or any negative number) for none.
    void setNextLevel(int32_t level);

    void enter() override;
    void leave() override;
    void update() override;
    void draw() override;

    int32_t getCurrentComic() const { return currentComic; }
    int32_t getNextLevel() const { return nextLevel; }
    FB_Comic* getComic(int32_t index) const;
    // Null outside enter and leave.
    FB_SpriteButton* getSkipButton() const { return skipButton; }
    FB_SpriteButton* getNextButton() const { return nextButton; }

private:
    FB_ComicManager(const FB_ComicManager&) = delete;
    FB_ComicManager& operator=(const FB_ComicManager&) = delete;

    void freeButtons();

    std::vector<FB_Comic*> comics;
    int32_t currentComic = 0;
    int32_t nextLevel = 0;
    FB_SpriteSheet* buttonSheet = nullptr;
    FB_Sprite* skipSprite = nullptr;
    FB_Sprite* nextSprite = nullptr;
    FB_SpriteButton* skipButton = nullptr;
    FB_SpriteButton* nextButton = nullptr;
};
