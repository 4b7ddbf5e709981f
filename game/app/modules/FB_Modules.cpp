// FB_Modules: the start-up and shutdown table. Why the order is what it is: the options come
// before the window because the window mode comes from them; the sprite bank needs the window
// (its pictures are textures); the particles and the mouse cursor take their sheets from the
// sprite bank; the volumes go to the sound module once the effects and music exist. At stop the
// options are written once every screen that could change one has been left (the program
// deletes its screens before stop), and the window goes last because every picture, sound and
// font was made while it existed.
#include "FB_Modules.h"

#include <cstddef>
#include <string>

#include "FB_Cheats.h"
#include "FB_EntityGrid.h"
#include "FB_EscapeKey.h"
#include "FB_Fonts.h"
#include "FB_FrameTimer.h"
#include "FB_GameMode.h"
#include "FB_GameScreen.h"
#include "FB_LevelManager.h"
#include "FB_LevelStats.h"
#include "FB_Mouse.h"
#include "FB_MusicPlayer.h"
#include "FB_Options.h"
#include "FB_ParticleSystem.h"
#include "FB_Paths.h"
#include "FB_Program.h"
#include "FB_SoundFX.h"
#include "FB_SpriteBank.h"
#include "FB_SpriteSheet.h"
#include "FB_Themes.h"
#include "FB_TileBatch.h"
#include "FB_Tooltip.h"
#include "FB_World.h"
#include "ZLog.h"
#include "ZMiscTools.h"
#include "ZTextFace.h"

namespace {

using namespace FB_Modules;

// What the caller put in place of the real window, primitive picture and makers.
ZWindow* g_window = nullptr;
ZGraphic* g_primitive = nullptr;
bool g_pictureMaker = false;
bool g_batchMaker = false;
// The modules started, and the table row after the last start that ran.
uint32_t g_started = 0;
size_t g_next = 0;

template <void (*Start)()>
bool always()
{
    Start();
    return true;
}

bool startFolders()
{
    FB_Paths::init();
    // Without its data the game can show nothing: one alert naming where it looked, and the
    // start ends before any window exists.
    const std::string missing = FB_Paths::findMissingData();
    if (!missing.empty()) {
        ZMiscTools::messageBox("Missing Data", missing.c_str());
        return false;
    }
    if (!FB_Paths::isUserFolderAvailable()) {
        const std::string text = "Settings, results and custom levels will not be saved: " +
                                 FB_Paths::getUserFolderProblem() + ".";
        ZMiscTools::messageBox("No User Folder", text.c_str());
    }
    return true;
}

bool openWindow()
{
    if (!g_window && !g_primitive)
        return initWindow();
    if (g_window)
        setGameWindow(g_window);
    if (g_primitive)
        setPrimitiveGraphic(g_primitive);
    return true;
}

void closeWindow()
{
    if (!g_window && !g_primitive) {
        shutdownWindow();
        return;
    }
    if (g_primitive)
        setPrimitiveGraphic(nullptr);
    if (g_window)
        setGameWindow(nullptr);
}

bool loadSpriteBank()
{
    FB_SpriteBank::setTileSetHooks(FB_Themes::init, FB_Themes::shutdown);
    FB_SpriteBank::load();
    return true;
}

void unloadSpriteBank()
{
    FB_SpriteBank::unload();
    FB_SpriteBank::setTileSetHooks(nullptr, nullptr);
}

struct Step {
    uint32_t module;
    bool (*start)(); // null: the module starts on another row
    void (*stop)();  // null: the module stops on another row, or has nothing to undo
};

// start runs down the table and stop runs up it, each over the modules chosen. Two modules stop
// away from where they start: the window closes on the first row, after everything else, and
// the options are written in the middle.
const Step STEPS[] = {
    {WINDOW, nullptr, closeWindow},
    {FOLDERS, startFolders, FB_Paths::shutdown},
    {OPTIONS, always<FB_Options::init>, nullptr},
    {WINDOW, openWindow, nullptr},
    {FRAME_TIMER, always<FB_FrameTimer::start>, FB_FrameTimer::shutdown},
    {SPRITE_BANK, loadSpriteBank, unloadSpriteBank},
    {WORLD, always<FB_World::init>, FB_World::shutdown},
    {ENTITY_GRID, always<FB_EntityGrid::init>, FB_EntityGrid::shutdown},
    {OPTIONS, nullptr, FB_Options::shutdown},
    {PARTICLES, always<FB_ParticleSystem::init>, FB_ParticleSystem::shutdown},
    {SOUND_EFFECTS, always<FB_SoundFX::init>, FB_SoundFX::shutdown},
    {MUSIC, always<FB_MusicPlayer::init>, FB_MusicPlayer::shutdown},
    {FONTS, always<FB_Fonts::init>, FB_Fonts::shutdown},
    {MOUSE, always<FB_Mouse::init>, FB_Mouse::shutdown},
    {ESCAPE_KEY, always<FB_EscapeKey::init>, FB_EscapeKey::shutdown},
    {LEVELS, always<FB_LevelManager::init>, FB_LevelManager::shutdown},
    {RESULTS, always<FB_LevelStats::init>, FB_LevelStats::shutdown},
    {CHEATS, always<FB_Cheats::init>, FB_Cheats::shutdown},
    {GAME_MODE, always<FB_GameMode::init>, FB_GameMode::shutdown},
    {TOOLTIP, always<FB_Tooltip::init>, FB_Tooltip::shutdown},
    {VOLUMES, always<FB_Options::applyVolumes>, nullptr},
};
const size_t STEP_COUNT = sizeof STEPS / sizeof STEPS[0];

// The row where the first of these modules starts; STEP_COUNT for none.
size_t firstStart(uint32_t modules)
{
    for (size_t i = 0; i < STEP_COUNT; ++i) {
        if (STEPS[i].start && (STEPS[i].module & modules))
            return i;
    }
    return STEP_COUNT;
}

} // namespace

namespace FB_Modules {

bool start(const Setup& setup)
{
    const uint32_t modules = setup.modules & ALL;
    if ((modules & g_started) || firstStart(modules) < g_next) {
        ZLog::write("System: modules asked to start out of order, ERROR");
        return false;
    }
    if (modules & WINDOW) {
        g_window = setup.window;
        g_primitive = setup.primitive;
    }
    if (setup.makePicture) {
        FB_SpriteSheet::setPictureMaker(setup.makePicture);
        ZTextFace::setPictureMaker(setup.makePicture);
        g_pictureMaker = true;
    }
    if (setup.makeBatch) {
        FB_TileBatch::setBatchMaker(setup.makeBatch);
        g_batchMaker = true;
    }
    for (size_t i = firstStart(modules); i < STEP_COUNT; ++i) {
        const Step& step = STEPS[i];
        if (!step.start || !(step.module & modules))
            continue;
        if (!step.start())
            return false;
        g_started |= step.module;
        g_next = i + 1;
    }
    return true;
}

void stop()
{
    for (size_t i = STEP_COUNT; i-- > 0;) {
        if (STEPS[i].stop && (STEPS[i].module & g_started))
            STEPS[i].stop();
    }
    g_started = 0;
    g_next = 0;
    g_window = nullptr;
    g_primitive = nullptr;
    if (g_pictureMaker) {
        FB_SpriteSheet::setPictureMaker(nullptr);
        ZTextFace::setPictureMaker(nullptr);
        g_pictureMaker = false;
    }
    if (g_batchMaker) {
        FB_TileBatch::setBatchMaker(nullptr);
        g_batchMaker = false;
    }
}

} // namespace FB_Modules
