// The program-state machine: the state table, the current state and the pending request.
#include "FB_ProgramStates.h"

#include "FB_Program.h"
#include "FB_ProgramState.h"

namespace {

// Indexed by state id; 0 (quit) and 8 name no state.
const int32_t STATE_SLOTS = FB_STATE_PUBLISHER_LOGO + 1;
FB_ProgramState* g_states[STATE_SLOTS] = {};

FB_GameEngine* g_gameEngine = nullptr;
FB_ComicManager* g_comicManager = nullptr;
FB_LevelSelect* g_levelSelect = nullptr;
FB_OptionsMenu* g_optionsMenu = nullptr;

FB_ProgramState* g_current = nullptr;
const int32_t NO_REQUEST = -1;
// -1 marks no request; isRequestPending counts any id of 0 or above, so a quit request (0) is
// pending.
int32_t g_requestedId = NO_REQUEST;
// Only the id is cleared after a switch; the mode stays as it was.
int32_t g_requestedMode = FB_SWITCH_LEAVE_AND_ENTER;

FB_ProgramState* stateOf(int32_t id)
{
    // Rejects quit, negative ids and ids past the table; inside it, unfilled slots such as 8 give
    // null as well.
    if (id <= FB_STATE_QUIT || id >= STATE_SLOTS)
        return nullptr;
    return g_states[id];
}

bool modeLeaves(int32_t mode) { return mode == FB_SWITCH_LEAVE_ONLY || mode == FB_SWITCH_LEAVE_AND_ENTER; }
bool modeEnters(int32_t mode) { return mode == FB_SWITCH_ENTER_ONLY || mode == FB_SWITCH_LEAVE_AND_ENTER; }

} // namespace

namespace FB_ProgramStates {

void setState(int32_t id, FB_ProgramState* state)
{
    // Ids outside 1-10 are dropped silently.
    if (id > FB_STATE_QUIT && id < STATE_SLOTS)
        g_states[id] = state;
}

void setScreens(FB_GameEngine* game, FB_ComicManager* comics, FB_LevelSelect* levelSelect, FB_OptionsMenu* options)
{
    g_gameEngine = game;
    g_comicManager = comics;
    g_levelSelect = levelSelect;
    g_optionsMenu = options;
}

void enterFirst()
{
    g_requestedId = NO_REQUEST;
    g_requestedMode = FB_SWITCH_LEAVE_AND_ENTER;
    // Without a logo intro in the table, no state is current and nothing is entered.
    g_current = stateOf(FB_STATE_LOGO_INTRO);
    if (g_current)
        g_current->enter();
}

bool isRequestPending() { return g_requestedId >= 0; }

void leaveCurrent()
{
    if (g_current)
        g_current->leave();
}

void clear()
{
    // The pointers are only forgotten; deleting the screens is left to their owner.
    g_current = nullptr;
    for (FB_ProgramState*& state : g_states)
        state = nullptr;
    setScreens(nullptr, nullptr, nullptr, nullptr);
    g_requestedId = NO_REQUEST;
    g_requestedMode = FB_SWITCH_LEAVE_AND_ENTER;
}

} // namespace FB_ProgramStates

void requestState(int32_t id, int32_t mode)
{
    g_requestedId = id;
    g_requestedMode = mode;
}

void switchState()
{
    // The leave runs before the id is looked at, so it runs even when the request names no state.
    if (modeLeaves(g_requestedMode) && g_current)
        g_current->leave();
    // Read after leave: a request made there is the one carried out.
    int32_t id = g_requestedId;
    // Quit only asks the window to stop; g_current is unchanged, so an entering mode enters that
    // same state again.
    if (id == FB_STATE_QUIT) {
        requestWindowQuit();
    } else if (FB_ProgramState* next = stateOf(id)) {
        g_current = next;
    }
    // Cleared before enter, so a request made in enter waits for the next frame.
    g_requestedId = NO_REQUEST;
    if (modeEnters(g_requestedMode) && g_current)
        g_current->enter();
}

void exitGame() { requestState(FB_STATE_QUIT, FB_SWITCH_LEAVE_AND_ENTER); }
void quitProgram() { requestWindowQuit(); }

FB_GameEngine* getGameEngine() { return g_gameEngine; }
FB_ComicManager* getComicManager() { return g_comicManager; }
FB_LevelSelect* getLevelSelect() { return g_levelSelect; }
FB_OptionsMenu* getOptionsMenu() { return g_optionsMenu; }
FB_ProgramState* getCurrentState() { return g_current; }
void setCurrentState(FB_ProgramState* state) { g_current = state; }
