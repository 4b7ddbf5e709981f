// FB_GameMode: one value.
#include "FB_GameMode.h"

namespace {

// Shared by every caller. setMode stores any value unchecked, and only the level reader validates
// the mode first.
int32_t g_mode = FB_MODE_ACTION;

} // namespace

namespace FB_GameMode {

void init() { g_mode = FB_MODE_ACTION; }
void shutdown() {}
int32_t getMode() { return g_mode; }
void setMode(int32_t mode) { g_mode = mode; }
bool isValidMode(int32_t mode) { return mode >= FB_MODE_ACTION && mode <= FB_MODE_RACE; }

} // namespace FB_GameMode
