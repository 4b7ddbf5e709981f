// FB_PlayLevelWindow: the level select's pop-up with one level's name, its stored results and a
// "Play" button. A left press outside the window closes it; "Play" asks the level select to
// start the level in its next update (the window stays open until the level select is left).
#pragma once

#include <cstdint>
#include <string>

#include "FB_ProgramState.h"

class FB_TextButton2;

class FB_PlayLevelWindow : public FB_ProgramState {
public:
    FB_PlayLevelWindow();
    ~FB_PlayLevelWindow() override;

    // Load and free the shared window frame.
    void enter() override;
    void leave() override;
    void update() override;
    void draw() override;

    // The level shown; set by the opener.
    void setLevel(int32_t category, int32_t index);
    int32_t getCategory() const { return category; }
    int32_t getIndex() const { return index; }
    // Strictly inside the window: a point on its edge line is outside.
    bool contains(int32_t x, int32_t y) const;
    FB_TextButton2* getPlayButton() const { return playButton; }

private:
    FB_PlayLevelWindow(const FB_PlayLevelWindow&) = delete;
    FB_PlayLevelWindow& operator=(const FB_PlayLevelWindow&) = delete;

    void drawRows(int32_t labelX, int32_t valueX, const char* const* labels, const std::string* values,
                  const int32_t* ys, int32_t count);

    FB_TextButton2* playButton;
    int32_t width = 500, height = 354;
    int32_t left, right, top, bottom;
    int32_t category = 0, index = 0;
};
