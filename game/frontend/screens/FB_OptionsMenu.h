// FB_OptionsMenu: the options screen (difficulty, volumes, full screen, auto-aim, cheats). It
// returns to the state that opened it and writes the options file when it is left.
#pragma once

#include <cstdint>

#include "FB_ProgramState.h"

class FB_OptionsMenu : public FB_ProgramState {
public:
    // Builds the object only: returns to the main menu until told otherwise.
    FB_OptionsMenu();
    ~FB_OptionsMenu() override;

    void enter() override;
    // Writes the options file.
    void leave() override;
    void update() override;
    void draw() override;

private:
    [[maybe_unused]] int32_t m_returnState;
};
