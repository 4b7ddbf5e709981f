// FB_OptionsMenu: the options screen (state 6): difficulty (five radio rows), full screen or
// window, auto-aim, music and effect volumes, and one check box per cheat, shown only once
// the cheat is unlocked. The window mode changes the frame the box changes; auto-aim and the
// cheats follow their boxes every frame; difficulty and volumes reach the options at most
// 0.5 s late and once more when the screen is left, which also writes the options file.
// Stored values outside their ranges (a damaged or hand-edited file) are clamped before they
// reach the widgets.
#pragma once

#include <cstdint>
#include <vector>

#include "FB_ProgramState.h"

class FB_CheckBox;
class FB_RadioList;
class FB_Slider;
class FB_Sprite;
class FB_SpriteButton;
class FB_SpriteSheet;

class FB_OptionsMenu : public FB_ProgramState {
public:
    // Builds the object only: returns to the main menu until told otherwise.
    FB_OptionsMenu();
    ~FB_OptionsMenu() override;

    void enter() override;
    // Applies the widgets and writes the options file.
    void leave() override;
    void update() override;
    void draw() override;

    // Where the back button leads: the main menu (3), or any other id resumes the game state.
    void setReturnState(int32_t state) { returnState = state; }
    int32_t getReturnState() const { return returnState; }
    // Difficulty and volumes from the widgets into the options, then the volumes to the sound.
    void apply();

    // What tests read; null outside enter and leave.
    FB_RadioList* getDifficultyList() const { return difficultyList; }
    FB_Slider* getMusicSlider() const { return musicSlider; }
    FB_Slider* getEffectsSlider() const { return effectsSlider; }
    FB_CheckBox* getFullScreenBox() const { return fullScreenBox; }
    FB_CheckBox* getAutoAimBox() const { return autoAimBox; }
    FB_CheckBox* getCheatBox(int32_t index) const;
    int32_t getCheatBoxCount() const { return static_cast<int32_t>(cheatBoxes.size()); }
    FB_SpriteButton* getBackButton() const { return backButton; }

private:
    FB_OptionsMenu(const FB_OptionsMenu&) = delete;
    FB_OptionsMenu& operator=(const FB_OptionsMenu&) = delete;

    void makeCheatBoxes();

    FB_SpriteSheet* titleSheet = nullptr;
    FB_SpriteSheet* widgetSheet = nullptr;
    FB_Sprite* radioSprite = nullptr;
    FB_Sprite* trackSprite = nullptr;
    FB_Sprite* knobSprite = nullptr;
    FB_Sprite* checkSprite = nullptr;
    FB_RadioList* difficultyList = nullptr;
    FB_Slider* musicSlider = nullptr;
    FB_Slider* effectsSlider = nullptr;
    FB_CheckBox* fullScreenBox = nullptr;
    FB_CheckBox* autoAimBox = nullptr;
    bool lastFullScreen = false;
    std::vector<FB_CheckBox*> cheatBoxes;
    FB_SpriteButton* backButton = nullptr;
    int32_t difficultyCaptionY = 100, musicCaptionY = 258, effectsCaptionY = 328, cheatsCaptionY = 400;
    double applyInterval = 0.5;
    double applyTimer = 0.0;
    int32_t returnState;
    bool entered = false;
};
