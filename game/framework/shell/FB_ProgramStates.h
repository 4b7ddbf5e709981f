// The state table the state machine switches through. The program fills it once at start-up,
// after making its screens, and clears it before deleting them. Not for other modules, which go
// through FB_Program.h.
#pragma once

#include <cstdint>

class FB_ProgramState;
class FB_GameEngine;
class FB_ComicManager;
class FB_LevelSelect;
class FB_OptionsMenu;

namespace FB_ProgramStates {

// The state an id names; ids outside the program's state ids are ignored.
void setState(int32_t id, FB_ProgramState* state);
// The screens other modules reach by type (they are also in the table under their ids).
void setScreens(FB_GameEngine* game, FB_ComicManager* comics, FB_LevelSelect* levelSelect,
                FB_OptionsMenu* options);
// Makes the logo intro current and enters it; no request is pending afterwards.
void enterFirst();
// A request for an id of 0 or above waits for switchState.
bool isRequestPending();
// Runs the current state's leave.
void leaveCurrent();
// Forgets every state and screen; no state is current and no request pending afterwards.
void clear();

} // namespace FB_ProgramStates
