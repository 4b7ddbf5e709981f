// FB_EscapeKey: one FB_KeyState for Z_KEY_ESCAPE, made at start-up. Before init and after
// shutdown the queries answer false.
#include "FB_EscapeKey.h"

#include "FB_KeyState.h"
#include "ZInput.h"

namespace {

FB_KeyState* g_escape = nullptr;

} // namespace

namespace FB_EscapeKey {

void init()
{
    delete g_escape;
    g_escape = new FB_KeyState(Z_KEY_ESCAPE);
}

void shutdown()
{
    delete g_escape;
    g_escape = nullptr;
}

void update()
{
    if (g_escape)
        g_escape->update();
}

bool wasReleased() { return g_escape && g_escape->wasReleased(); }
bool isDown() { return g_escape && g_escape->isDown(); }
bool wasPressed() { return g_escape && g_escape->wasPressed(); }

} // namespace FB_EscapeKey
