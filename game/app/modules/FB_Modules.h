// FB_Modules: the game's modules started in the one order the program needs and stopped in the
// reverse order, for the program, its tests and its benchmarks alike. The order stands only
// here: a test names the modules it needs and hands in what it fakes (its own window and
// primitive picture, a maker of recording or GL pictures, a batch maker); it never lists the
// steps itself. The program's screens are not modules: the program makes them after start and
// deletes them before stop. Main thread only.
#pragma once

#include <cstdint>

class ZBatch;
class ZGraphic;
class ZWindow;

namespace FB_Modules {

// One bit a module, in the order they start.
enum : uint32_t {
    FOLDERS = 1u << 0,       // the data and user folders; without the game's data the start ends here
    OPTIONS = 1u << 1,       // read before the window, whose mode they hold; written at stop
    WINDOW = 1u << 2,        // the game window and the primitive picture; closed last of all
    FRAME_TIMER = 1u << 3,
    SPRITE_BANK = 1u << 4,   // with the world's tile-set sheets
    WORLD = 1u << 5,
    ENTITY_GRID = 1u << 6,
    PARTICLES = 1u << 7,
    SOUND_EFFECTS = 1u << 8,
    MUSIC = 1u << 9,
    FONTS = 1u << 10,
    MOUSE = 1u << 11,
    ESCAPE_KEY = 1u << 12,
    LEVELS = 1u << 13,       // the four level lists
    RESULTS = 1u << 14,      // the results store
    CHEATS = 1u << 15,
    GAME_MODE = 1u << 16,
    TOOLTIP = 1u << 17,
    VOLUMES = 1u << 18,      // the stored volumes handed to the sound module
    ALL = (1u << 19) - 1
};

// What to start and what stands in for the real thing; the defaults are the program's.
struct Setup {
    uint32_t modules = ALL;
    // A window of the caller's own in place of the game window, with its own primitive picture
    // when one is given; both stay the caller's. Null: the window step opens the real window.
    ZWindow* window = nullptr;
    ZGraphic* primitive = nullptr;
    // Makes the pictures of the sprite sheets and text faces; null: the engine's.
    ZGraphic* (*makePicture)() = nullptr;
    // Makes the tile layers' batch; null: the engine's.
    ZBatch* (*makeBatch)() = nullptr;
};

// Starts the chosen modules in order. False when a step cannot start (the game's data is
// missing, the window cannot be made) or when a module would start out of order; the later
// steps do not run and what did start waits for stop. A later call may add modules that come
// after every module started so far, in the same order.
bool start(const Setup& setup = Setup());
// Stops every started module in the reverse order, then takes back the makers start put in.
void stop();

} // namespace FB_Modules
