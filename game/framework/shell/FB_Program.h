// FB_Program: the program-state machine that decides which screen is current, and the game
// window's set-up. A state switch is only requested during a frame; it is carried out at the
// start of the next update, before that frame's state update. The program (game/app) makes the
// screens, fills the state table and runs the start-up, frame and shutdown orders. Main thread
// only.
#pragma once

#include <cstdint>

#include "FB_GameScreen.h"

class FB_ProgramState;
class FB_GameEngine;
class FB_ComicManager;
class FB_LevelSelect;
class FB_OptionsMenu;

// Program state ids; any other id names no state.
enum {
    FB_STATE_QUIT = 0,
    FB_STATE_GAME = 1,
    FB_STATE_LEVEL_EDITOR = 2,
    FB_STATE_MAIN_MENU = 3,
    FB_STATE_LEVEL_SELECT = 4,
    FB_STATE_LOGO_INTRO = 5,
    FB_STATE_OPTIONS = 6,
    FB_STATE_COMIC = 7,
    FB_STATE_GAME_SELECT = 9,
    FB_STATE_PUBLISHER_LOGO = 10
};

// How a pending request switches: whether the old state's leave and the new state's enter run.
// Any other value runs neither.
enum FB_SwitchMode {
    FB_SWITCH_ENTER_ONLY = 0,
    FB_SWITCH_LEAVE_ONLY = 1,
    FB_SWITCH_LEAVE_AND_ENTER = 2
};

// Stores the request for the start of the next update; a later request replaces it.
void requestState(int32_t id, int32_t mode);
// Carries out the pending request; called only by updateProgram.
void switchState();
// Ends the program through the state machine: FB_STATE_QUIT, leave and enter.
void exitGame();
// Sets the window's quit flag at once, with no state switch.
void quitProgram();

// The screens other modules reach by type; null before the program made them and after it
// deleted them.
FB_GameEngine* getGameEngine();
FB_ComicManager* getComicManager();
FB_LevelSelect* getLevelSelect();
FB_OptionsMenu* getOptionsMenu();
FB_ProgramState* getCurrentState();
// Makes a state current without enter or leave.
void setCurrentState(FB_ProgramState* state);

// Makes the window and the primitive picture; false without OpenGL acceleration or when the window
// cannot be created.
bool initWindow();
// Deletes the primitive picture, then the window; the last shutdown step.
void shutdownWindow();
// The engine's loop ends after the current pass.
void requestWindowQuit();
