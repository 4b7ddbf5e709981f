// BotGame: the windowless game started through the program's start-up, the frame loop of one
// level and the table row.
#include "BotGame.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "BotPilot.h"
#include "FB_CameraTarget.h"
#include "FB_EntityDolphin.h"
#include "FB_GameEngine.h"
#include "FB_GameMode.h"
#include "FB_GoldCounter.h"
#include "FB_LevelManager.h"
#include "FB_Medals.h"
#include "FB_Modules.h"
#include "FB_Mouse.h"
#include "FB_Options.h"
#include "FB_ProgramStates.h"
#include "FB_RaceGoals.h"
#include "FB_RecordingPicture.h"
#include "FB_StuntScore.h"
#include "ZInput.h"
#include "ZMiscTools.h"
#include "engine/window/FakeWindow.h"
#include "game/world/WorldClock.h"

// Tells the bot that the game opened it: the level is complete (or failed).
class BotOverlay : public FB_ProgramState {
public:
    // The game calls this each time it switches to the overlay; play zeroes the count after
    // entering the level, and a nonzero count ends the frame loop.
    void enter() override { ++entered; }
    void leave() override {}
    void update() override {}
    void draw() override {}
    int32_t entered = 0;
};

namespace {

// Every frame advances play by this fixed step, so a level's run depends on its frames and not on
// the machine's speed.
const double FRAME = 1.0 / 60.0;

// A PNG's size from its header, so every sheet has the frames and hotspots of the real art.
bool pngSize(const std::string& path, int* width, int* height)
{
    // Only the first 24 bytes are read: the 8-byte signature, the first chunk's 4-byte length, the
    // tag at offset 12, then width and height as big-endian 32-bit values at 16 and 20. A missing
    // file, short read or other first chunk returns false and leaves both outputs untouched.
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    unsigned char h[24];
    const bool read = std::fread(h, 1, sizeof h, f) == sizeof h;
    std::fclose(f);
    if (!read || std::memcmp(h + 12, "IHDR", 4) != 0)
        return false;
    *width = (h[16] << 24) | (h[17] << 16) | (h[18] << 8) | h[19];
    *height = (h[20] << 24) | (h[21] << 16) | (h[22] << 8) | h[23];
    return true;
}

// The module setup uses this as its picture factory, and each picture asks pngSize for its
// dimensions instead of decoding pixels.
ZGraphic* makeSizedPicture() { return new FB_RecordingPicture(pngSize); }

void putInput(const BotInput& in)
{
    ZInput::setKeyState(Z_KEY_W, in.up);
    ZInput::setKeyState(Z_KEY_S, in.down);
    ZInput::setKeyState(Z_KEY_A, in.left);
    ZInput::setKeyState(Z_KEY_D, in.right);
    // The pilot aims in world coordinates and the mouse state holds screen ones, so the camera
    // position is subtracted: a cursor at x 500 with the camera at 320 becomes 180, truncated
    // toward zero.
    const double sx = in.cursorX - FB_Camera::getX(), sy = in.cursorY - FB_Camera::getY();
    ZInput::setMousePosition(static_cast<int64_t>(sx), static_cast<int64_t>(sy));
    // Button 1 carries the pilot's fire wish.
    ZInput::setButtonState(1, in.fire);
}

} // namespace

BotGame::BotGame() {}

// close returns at once when open never got as far as creating the engine.
BotGame::~BotGame() { close(); }

bool BotGame::open()
{
    // The clock and the fake window exist before input is initialised on that window, and both
    // before the modules start.
    ZMiscTools::initSystem();
    m_clock.reset(new WorldClock());
    m_clock->setFrame(FRAME);
    m_window.reset(new FakeWindow());
    ZInput::init(m_window.get(), nullptr, 0, 0, true, 0, 0, 1.0f);
    FB_Modules::Setup setup;
    setup.modules = FB_Modules::FOLDERS | FB_Modules::SPRITE_BANK | FB_Modules::WORLD | FB_Modules::ENTITY_GRID |
                    FB_Modules::PARTICLES | FB_Modules::MOUSE | FB_Modules::ESCAPE_KEY | FB_Modules::LEVELS |
                    FB_Modules::CHEATS;
    setup.makePicture = makeSizedPicture;
    // On a failed start, stop tears down whatever did start; m_game stays null, so close and the
    // destructor do nothing further.
    if (!FB_Modules::start(setup)) {
        FB_Modules::stop();
        return false;
    }
    m_complete = new BotOverlay();
    m_failed = new BotOverlay();
    // The two overlays become the engine's complete and failed screens; this object keeps its own
    // pointers to them to read their entered counts.
    m_game = new FB_GameEngine(nullptr, m_complete, m_failed, nullptr);
    // The engine is the only screen given to the state switcher.
    FB_ProgramStates::setScreens(m_game, nullptr, nullptr, nullptr);
    return true;
}

void BotGame::close()
{
    // A null engine means never opened or already closed, so a second close is harmless.
    if (!m_game)
        return;
    // All keys and the button are released before teardown, so no held state outlives the game.
    putInput(BotInput());
    FB_ProgramStates::clear();
    delete m_game;
    m_game = nullptr;
    FB_Modules::stop();
    m_clock.reset();
}

BotResult BotGame::play(const std::string& path, double limit, const BotSkill& skill)
{
    BotResult result;
    const size_t slash = path.find_last_of('/');
    // Only the part after the last slash is handed on: "levels/reef.lvl" gives "reef.lvl".
    result.name = levelNameFromFileName(slash == std::string::npos ? path : path.substr(slash + 1));
    const char* seed = std::getenv("FINBOLT_BOT_SEED");
    BotSkill played = skill;
    // A set, non-empty variable overrides the skill's seed, parsed in base 10; text that is not a
    // number gives 0.
    if (seed && seed[0])
        played.seed = static_cast<unsigned>(std::strtoul(seed, nullptr, 10));
    // The C generator gets the same seed, so anything in the run that draws on std::rand repeats
    // for a given seed.
    std::srand(played.seed);
    FB_Options::setDifficulty(played.difficulty);
    // The camera keeps its smoothed lead from the level before; each level starts from rest
    // so that its row does not depend on the levels played before it.
    FB_Camera::reset();
    // On a failed load the row carries only the name, with finished left false.
    if (!FB_LevelManager::loadAndStartLevel(path))
        return result;
    m_game->enter();
    // The counts are zeroed after enter, so an overlay switch during entering does not end the
    // loop.
    m_complete->entered = m_failed->entered = 0;
    result.mode = FB_GameMode::getMode();
    BotPilot pilot;
    pilot.begin(played, FRAME);
    double lastHealth = 1.0;
    bool wasInAir = false;
    double landedAt = -1.0;
    BotInput input;
    const int64_t frames = static_cast<int64_t>(limit / FRAME);
    const char* trace = std::getenv("FINBOLT_BOT_TRACE");
    // Unset or empty means no tracing; 2 or more prints every 6 frames (0.1 s), anything else,
    // including non-numbers, every 60 (1 s).
    const int64_t traceEvery = !trace || !trace[0] ? 0 : (std::atoi(trace) >= 2 ? 6 : 60);
    // Since the last landing, while no movement key has been pressed and the dolphin has stayed in.
    bool resting = false;
    for (int64_t i = 0; i < frames && !m_complete->entered && !m_failed->entered; ++i) {
        // Each frame runs in this order: the pilot decides, its input is written, the clock steps,
        // the mouse is polled, the game updates, and the frame's presses end.
        pilot.think(input);
        putInput(input);
        // A movement key ends the rest before this frame's update, so the rest is measured up to
        // the previous frame's play time.
        if (resting && (input.up || input.down || input.left || input.right)) {
            result.shortestRest = std::min(result.shortestRest, m_game->getPlayTime() - landedAt);
            resting = false;
        }
        m_clock->frame();
        FB_Mouse::poll();
        m_game->update();
        // As the window's flip does: the frame's reads are over, its presses spent.
        ZInput::endFrame();
        if (const FB_EntityDolphin* d = FB_EntityDolphin::getPlayerDolphin()) {
            // Each landing's trick text, for a designer reading how a jump scored.
            if (traceEvery > 0 && wasInAir && !d->isInAir() && result.mode == FB_MODE_STUNT) {
                std::printf("  t=%5.1f landed:", m_game->getPlayTime());
                for (int32_t line = 0; line < FB_StuntScore::getLineCount(); ++line)
                    std::printf(" %s", FB_StuntScore::getLine(line));
                std::printf(" (score %d, nose %.0f, flight %.0f)\n", m_game->getScore(), d->getAngle(),
                            d->getVelocityHeading());
            }
            if (result.mode == FB_MODE_STUNT && wasInAir && !d->isInAir()) {
                int32_t flips = 0;
                // Flips are summed over all lines of one landing, and the largest sum over the
                // level is kept: lines naming a Double Flip and a Single Flip count 3.
                for (int32_t line = 0; line < FB_StuntScore::getLineCount(); ++line)
                    flips += botFlipsNamed(FB_StuntScore::getLine(line));
                ++result.jumps;
                result.mostFlips = std::max(result.mostFlips, flips);
                landedAt = m_game->getPlayTime();
                resting = true;
            }
            // While resting, leaving the water also ends the rest, as a key press does.
            if (resting && !wasInAir && d->isInAir()) {
                result.shortestRest = std::min(result.shortestRest, m_game->getPlayTime() - landedAt);
                resting = false;
            }
            wasInAir = d->isInAir();
            const double h = d->getHealthFraction();
            // Only drops are counted, so healing is never subtracted: health 1.0, 0.8, 0.9, 0.7
            // gives 20 + 20 = 40.
            if (h < lastHealth)
                result.healthLost += (lastHealth - h) * 100.0;
            lastHealth = h;
        }
        if (traceEvery > 0 && i % traceEvery == 0) {
            const FB_EntityDolphin* d = FB_EntityDolphin::getPlayerDolphin();
            if (d)
                std::printf("  t=%5.1f x=%6.0f y=%6.0f v=%4.0f,%4.0f h=%.2f score=%d gold=%d\n", m_game->getPlayTime(),
                            d->getX(), d->getY(), d->getVX(), d->getVY(), d->getHealthFraction(), m_game->getScore(),
                            FB_GoldCounter::getCount());
        }
    }
    // Finished only when the complete overlay was entered; failing and running out of frames both
    // give false.
    result.finished = m_complete->entered > 0;
    result.time = m_game->getPlayTime();
    result.score = m_game->getScore();
    result.gold = FB_GoldCounter::getCount();
    result.enemiesPercent = m_game->enemiesDestroyedPercent();
    result.enemyTotal = m_game->getEnemyTotal();
    result.skipped = pilot.skippedTargets();
    result.allHoops = FB_RaceGoals::allHoopsPassed();
    result.medal = botMedal(result.mode);
    // Action levels keep medal figures of zero.
    if (result.mode == FB_MODE_STUNT) {
        result.medalFigures[0] = FB_Medals::getBronzeScore();
        result.medalFigures[1] = FB_Medals::getSilverScore();
        result.medalFigures[2] = FB_Medals::getGoldScore();
    } else if (result.mode == FB_MODE_RACE) {
        result.medalFigures[0] = FB_RaceGoals::getBronzeTime();
        result.medalFigures[1] = FB_RaceGoals::getSilverTime();
        result.medalFigures[2] = FB_RaceGoals::getGoldTime();
    }
    // Releasing the input and leaving the engine lets the next play start with nothing held.
    putInput(BotInput());
    m_game->leave();
    return result;
}

int32_t botFlipsNamed(const char* line)
{
    static const char* const NAMES[] = {"Single", "Double", "Triple", "Quadruple", "Pentuple", "Hextuple", "Extreme"};
    int32_t flips = 0;
    // Each name is searched for separately, and the search resumes past every match, so repeats
    // add up: two "Triple Flip" in one line give 6.
    for (int32_t n = 0; n < 7; ++n) {
        const std::string name = std::string(NAMES[n]) + " Flip";
        for (const char* at = std::strstr(line, name.c_str()); at; at = std::strstr(at + name.size(), name.c_str()))
            flips += n + 1;
    }
    return flips;
}

std::string botMedal(int32_t mode)
{
    if (mode == FB_MODE_STUNT)
        return FB_Medals::getMedalName();
    if (mode == FB_MODE_RACE)
        return FB_RaceGoals::getMedalName();
    return "-";
}

std::string botTableHeading()
{
    char line[160];
    // The column widths match the row's: time's 9 is the row's 8 digits plus "s", hurt's 6 is 5
    // digits plus "%".
    std::snprintf(line, sizeof line, "%-32s %-8s %9s %10s %5s %12s %6s %-7s", "level", "result", "time", "score", "gold",
                  "enemies", "hurt", "medal");
    return line;
}

std::string botTableRow(const BotResult& r)
{
    char gold[16] = "    -";
    // Gold is shown as "n/5" only on action levels; other modes show a right-aligned dash.
    if (r.mode == FB_MODE_ACTION)
        std::snprintf(gold, sizeof gold, "%3d/5", r.gold);
    char enemies[32];
    // For example "75% of 8".
    std::snprintf(enemies, sizeof enemies, "%d%% of %d", r.enemiesPercent, r.enemyTotal);
    char line[200];
    // The level name is cut to 32 characters so the columns stay aligned.
    std::snprintf(line, sizeof line, "%-32.32s %-8s %8.2fs %10d %5s %12s %5.0f%% %-7s", r.name.c_str(),
                  r.finished ? "finished" : "FAILED", r.time, r.score, gold, enemies, r.healthLost, r.medal.c_str());
    return line;
}
