// FB_ChooseDifficultyWindow: the level select's pop-up offering "Easy", "Normal" and "Hard"
// (stored as difficulties 0, 1 and 2). A choice is written to the options file at once, the
// level buttons are rebuilt and the window closes; a left press outside it closes it too.
#pragma once

#include <cstdint>

#include "FB_ProgramState.h"

class FB_TextButton2;

class FB_ChooseDifficultyWindow : public FB_ProgramState {
public:
    FB_ChooseDifficultyWindow();
    ~FB_ChooseDifficultyWindow() override;

    // Load and free the shared window frame.
    void enter() override;
    void leave() override;
    void update() override;
    void draw() override;

    // Strictly inside the window: a point on its edge line is outside.
    bool contains(int32_t x, int32_t y) const;
    // 0 easy, 1 normal, 2 hard.
    FB_TextButton2* getButton(int32_t index) const;

private:
    FB_ChooseDifficultyWindow(const FB_ChooseDifficultyWindow&) = delete;
    FB_ChooseDifficultyWindow& operator=(const FB_ChooseDifficultyWindow&) = delete;

    FB_TextButton2* buttons[3];
    int32_t width = 316, height = 416;
    int32_t left, right, top, bottom;
};
