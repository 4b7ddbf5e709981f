// FB_Program: the program shell, the game's side of the contract with the engine. The engine's
// loop knows the game only through the four entry functions and one event callback; the shell
// turns them into a fixed start-up order, per-frame update and render orders, a fixed shutdown
// order, and the state machine that decides which screen is current. A state switch is only
// requested during a frame; it is carried out at the start of the next update, before that
// frame's state update. Main thread only.
#pragma once

#include <cstdint>

class ZGraphic;
class ZWindow;
struct ZEvent;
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

// The game window, the picture every module draws lines and filled rectangles with, and the
// fixed logical screen size.
extern ZWindow* gameWindow;
extern ZGraphic* primitiveGraphic;
extern int32_t screenWidth;
extern int32_t screenHeight;
// Drawing positions rounded to even pixels; false in this program (nothing sets it).
extern bool pixelSnap;

// Start-up; false when no game window was made (the later steps do not run).
bool initProgram();
void shutdownProgram();
void updateProgram();
void renderProgram();

// Stores the request for the start of the next update; a later request replaces it.
void requestState(int32_t id, int32_t mode);
// Carries out the pending request; called only by updateProgram.
void switchState();
// Ends the program through the state machine: FB_STATE_QUIT, leave and enter.
void exitGame();
// Sets the window's quit flag at once, with no state switch.
void quitProgram();
// The window's event callback; always true.
bool onWindowEvent(ZEvent* event);

FB_GameEngine* getGameEngine();
FB_ComicManager* getComicManager();
FB_LevelSelect* getLevelSelect();
FB_OptionsMenu* getOptionsMenu();
FB_ProgramState* getCurrentState();
// Makes a state current without enter or leave.
void setCurrentState(FB_ProgramState* state);
// Tells the in-game state that the focus went, when it is current.
void notifyFocusLost();
// The last accelerometer values (never sent on this platform).
void getAccelerometer(float& x, float& y, float& z);

// Makes the window and primitiveGraphic; false without OpenGL acceleration or when the window
// cannot be created.
bool initWindow();
// Deletes primitiveGraphic, then the window; the last shutdown step.
void shutdownWindow();
// The engine's loop ends after the current pass.
void requestWindowQuit();
