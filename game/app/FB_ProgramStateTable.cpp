// The program's nine screens and their place in the state table.
#include "FB_ProgramStateTable.h"

#include "FB_ComicManager.h"
#include "FB_CompleteMenu.h"
#include "FB_FailedMenu.h"
#include "FB_GameEngine.h"
#include "FB_GameSelect.h"
#include "FB_HelpScreen.h"
#include "FB_LevelEditor.h"
#include "FB_LevelSelect.h"
#include "FB_LogoIntro.h"
#include "FB_MainMenu.h"
#include "FB_OptionsMenu.h"
#include "FB_PauseMenu.h"
#include "FB_Program.h"
#include "FB_ProgramStates.h"
#include "FB_ShoalgateLogo.h"

namespace {

FB_GameEngine* g_gameEngine = nullptr;
FB_LevelEditor* g_levelEditor = nullptr;
FB_MainMenu* g_mainMenu = nullptr;
FB_LevelSelect* g_levelSelect = nullptr;
FB_LogoIntro* g_logoIntro = nullptr;
FB_OptionsMenu* g_optionsMenu = nullptr;
FB_ComicManager* g_comicManager = nullptr;
FB_GameSelect* g_gameSelect = nullptr;
FB_ShoalgateLogo* g_shoalgateLogo = nullptr;

// Both pointers are only handles this file keeps on its screens: create sets each one and destroy,
// through deleteState, deletes and nulls it.
template <typename T>
void deleteState(T*& state)
{
    // Taking the pointer by reference lets the global be nulled here, so a second destroy deletes
    // null and does nothing.
    delete state;
    state = nullptr;
}

} // namespace

namespace FB_ProgramStateTable {

// Makes every object first and only then fills the table, so no table entry is set while a later
// constructor could still fail. The last step hands four of the same objects to setScreens as
// well.
void create()
{
    // The pause, complete, failed and help screens go straight into the engine's constructor. This
    // file keeps no pointer to them and never deletes them.
    g_gameEngine = new FB_GameEngine(new FB_PauseMenu(), new FB_CompleteMenu(), new FB_FailedMenu(), new FB_HelpScreen());
    g_levelEditor = new FB_LevelEditor();
    g_mainMenu = new FB_MainMenu();
    g_levelSelect = new FB_LevelSelect();
    g_logoIntro = new FB_LogoIntro();
    g_optionsMenu = new FB_OptionsMenu();
    g_comicManager = new FB_ComicManager();
    g_gameSelect = new FB_GameSelect();
    g_shoalgateLogo = new FB_ShoalgateLogo();

    // Each state id is paired with exactly one of the nine objects; the table holds the pointers,
    // and ownership stays with this file.
    FB_ProgramStates::setState(FB_STATE_GAME, g_gameEngine);
    FB_ProgramStates::setState(FB_STATE_LEVEL_EDITOR, g_levelEditor);
    FB_ProgramStates::setState(FB_STATE_MAIN_MENU, g_mainMenu);
    FB_ProgramStates::setState(FB_STATE_LEVEL_SELECT, g_levelSelect);
    FB_ProgramStates::setState(FB_STATE_LOGO_INTRO, g_logoIntro);
    FB_ProgramStates::setState(FB_STATE_OPTIONS, g_optionsMenu);
    FB_ProgramStates::setState(FB_STATE_COMIC, g_comicManager);
    FB_ProgramStates::setState(FB_STATE_GAME_SELECT, g_gameSelect);
    FB_ProgramStates::setState(FB_STATE_PUBLISHER_LOGO, g_shoalgateLogo);
    FB_ProgramStates::setScreens(g_gameEngine, g_comicManager, g_levelSelect, g_optionsMenu);
}

void destroy()
{
    // The table is emptied before any delete runs, so while objects are being deleted no table
    // entry points at one already gone. Deletion then runs in the reverse order of create, so the
    // game engine goes last.
    FB_ProgramStates::clear();
    deleteState(g_shoalgateLogo);
    deleteState(g_gameSelect);
    deleteState(g_comicManager);
    deleteState(g_optionsMenu);
    deleteState(g_logoIntro);
    deleteState(g_levelSelect);
    deleteState(g_mainMenu);
    deleteState(g_levelEditor);
    deleteState(g_gameEngine);
}

} // namespace FB_ProgramStateTable
