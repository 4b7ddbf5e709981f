// The program-state machine: one object per screen, the current state and the pending request.
#include "FB_ProgramStates.h"

#include "FB_ComicManager.h"
#include "FB_GameEngine.h"
#include "FB_GameSelect.h"
#include "FB_LevelEditor.h"
#include "FB_LevelSelect.h"
#include "FB_LogoIntro.h"
#include "FB_MainMenu.h"
#include "FB_OptionsMenu.h"
#include "FB_Program.h"
#include "FB_ShoalgateLogo.h"

namespace {

// One object per screen, made by create and deleted by destroy; stateOf maps an id to its object.
FB_GameEngine* g_gameEngine = nullptr;
FB_LevelEditor* g_levelEditor = nullptr;
FB_MainMenu* g_mainMenu = nullptr;
FB_LevelSelect* g_levelSelect = nullptr;
FB_LogoIntro* g_logoIntro = nullptr;
FB_OptionsMenu* g_optionsMenu = nullptr;
FB_ComicManager* g_comicManager = nullptr;
FB_GameSelect* g_gameSelect = nullptr;
FB_ShoalgateLogo* g_shoalgateLogo = nullptr;

FB_ProgramState* g_current = nullptr;
// Every state id is 0 or above, so a negative id means no request.
const int32_t NO_REQUEST = -1;
int32_t g_requestedId = NO_REQUEST;
// The mode stays as it was after a switch; only enterFirst and destroy reset it.
int32_t g_requestedMode = FB_SWITCH_LEAVE_AND_ENTER;

// Quit (0), 8 and any other unlisted id give nullptr, so switchState leaves the current state in
// place.
FB_ProgramState* stateOf(int32_t id)
{
    switch (id) {
    case FB_STATE_GAME: return g_gameEngine;
    case FB_STATE_LEVEL_EDITOR: return g_levelEditor;
    case FB_STATE_MAIN_MENU: return g_mainMenu;
    case FB_STATE_LEVEL_SELECT: return g_levelSelect;
    case FB_STATE_LOGO_INTRO: return g_logoIntro;
    case FB_STATE_OPTIONS: return g_optionsMenu;
    case FB_STATE_COMIC: return g_comicManager;
    case FB_STATE_GAME_SELECT: return g_gameSelect;
    case FB_STATE_PUBLISHER_LOGO: return g_shoalgateLogo;
    default: return nullptr;
    }
}

// A mode value outside the enum neither leaves nor enters.
bool modeLeaves(int32_t mode) { return mode == FB_SWITCH_LEAVE_ONLY || mode == FB_SWITCH_LEAVE_AND_ENTER; }
bool modeEnters(int32_t mode) { return mode == FB_SWITCH_ENTER_ONLY || mode == FB_SWITCH_LEAVE_AND_ENTER; }

template <typename T>
void deleteState(T*& state)
{
    delete state;
    // Cleared, so stateOf and the getters give nullptr after destroy instead of a deleted object.
    state = nullptr;
}

} // namespace

namespace FB_ProgramStates {

void create()
{
    // destroy deletes these in the reverse of this order.
    g_gameEngine = new FB_GameEngine();
    g_levelEditor = new FB_LevelEditor();
    g_mainMenu = new FB_MainMenu();
    g_levelSelect = new FB_LevelSelect();
    g_logoIntro = new FB_LogoIntro();
    g_optionsMenu = new FB_OptionsMenu();
    g_comicManager = new FB_ComicManager();
    g_gameSelect = new FB_GameSelect();
    g_shoalgateLogo = new FB_ShoalgateLogo();
}

void enterFirst()
{
    g_requestedId = NO_REQUEST;
    g_requestedMode = FB_SWITCH_LEAVE_AND_ENTER;
    // The first state is set and entered directly, without a request, so no leave runs.
    g_current = g_logoIntro;
    if (g_current)
        g_current->enter();
}

bool isRequestPending() { return g_requestedId >= 0; }

void leaveCurrent()
{
    if (g_current)
        g_current->leave();
}

void destroy()
{
    // destroy itself never calls leave; shutdown calls leaveCurrent for that. Clearing g_current
    // first means nothing points at a deleted state.
    g_current = nullptr;
    deleteState(g_shoalgateLogo);
    deleteState(g_gameSelect);
    deleteState(g_comicManager);
    deleteState(g_optionsMenu);
    deleteState(g_logoIntro);
    deleteState(g_levelSelect);
    deleteState(g_mainMenu);
    deleteState(g_levelEditor);
    deleteState(g_gameEngine);
    g_requestedId = NO_REQUEST;
    g_requestedMode = FB_SWITCH_LEAVE_AND_ENTER;
}

} // namespace FB_ProgramStates

void requestState(int32_t id, int32_t mode)
{
    // Only one request is kept; if a frame makes several, the last one is carried out.
    g_requestedId = id;
    g_requestedMode = mode;
}

void switchState()
{
    // For example, a quit request with leave and enter makes the current state leave, asks the
    // window to quit, keeps g_current, and then enters that same state again.
    if (modeLeaves(g_requestedMode) && g_current)
        g_current->leave();
    // Read after leave: a request made there is the one carried out.
    int32_t id = g_requestedId;
    if (id == FB_STATE_QUIT) {
        requestWindowQuit();
    } else if (FB_ProgramState* next = stateOf(id)) {
        g_current = next;
    }
    // Cleared before enter, so a request made in enter waits for the next frame.
    g_requestedId = NO_REQUEST;
    // The mode read here is the stored one, so a request made during leave also replaces the mode
    // used.
    if (modeEnters(g_requestedMode) && g_current)
        g_current->enter();
}

// Going through the machine lets the current state's leave run before the loop ends.
void exitGame() { requestState(FB_STATE_QUIT, FB_SWITCH_LEAVE_AND_ENTER); }

FB_GameEngine* getGameEngine() { return g_gameEngine; }
FB_ComicManager* getComicManager() { return g_comicManager; }
FB_LevelSelect* getLevelSelect() { return g_levelSelect; }
FB_OptionsMenu* getOptionsMenu() { return g_optionsMenu; }
FB_ProgramState* getCurrentState() { return g_current; }
void setCurrentState(FB_ProgramState* state) { g_current = state; }
