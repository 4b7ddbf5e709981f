// FB_TorpedoLocks: the pair list and its markers. The list is reserved once, so a launch does
// not allocate during play unless more than RESERVED torpedoes are locked at once.
#include "FB_TorpedoLocks.h"

#include <cstddef>
#include <vector>

#include "FB_Entity.h"
#include "FB_EntityTorpedo1.h"
#include "FB_GameScreen.h"
#include "FB_PlayerRemovals.h"
#include "ZGraphic.h"

namespace {

const size_t RESERVED = 64;
std::vector<FB_TorpedoLock> g_locks;

void drawBracket(ZGraphic* g, float cx, float cy, float dx, float dy, float arm)
{
    // Shadow to the lower right, then the two-pixel yellow bracket.
    const float shift[3] = {2.0f, 1.0f, 0.0f};
    const float grey[3] = {0.0f, 1.0f, 1.0f};
    for (int pass = 0; pass < 3; ++pass) {
        const float x = cx + shift[pass], y = cy + shift[pass];
        const float r = grey[pass], gr = grey[pass], b = 0.0f;
        g->drawLine(x, y, x + dx * arm, y, r, gr, b, 1.0f);
        g->drawLine(x, y, x, y + dy * arm, r, gr, b, 1.0f);
    }
}

} // namespace

namespace FB_TorpedoLocks {

void clear()
{
    g_locks.clear();
    g_locks.reserve(RESERVED);
    FB_PlayerRemovals::connect();
}

void removeAll()
{
    while (!g_locks.empty())
        g_locks.pop_back();
}

void add(FB_EntityTorpedo1* torpedo, FB_Entity* target)
{
    if (!torpedo || !target)
        return;
    FB_PlayerRemovals::connect();
    g_locks.push_back(FB_TorpedoLock{torpedo, target});
}

void removeTorpedo(FB_EntityTorpedo1* torpedo)
{
    for (size_t i = 0; i < g_locks.size(); ++i) {
        if (g_locks[i].torpedo == torpedo) {
            g_locks.erase(g_locks.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
    }
}

void removeTarget(FB_Entity* entity)
{
    // Every entity is checked, not only homing targets: a flag changed after the launch must
    // not leave a pair pointing at a freed entity.
    for (size_t i = g_locks.size(); i-- > 0;) {
        if (g_locks[i].target != entity)
            continue;
        FB_EntityTorpedo1* torpedo = g_locks[i].torpedo;
        g_locks.erase(g_locks.begin() + static_cast<std::ptrdiff_t>(i));
        torpedo->setTarget(nullptr);
    }
}

void draw(double camX, double camY)
{
    ZGraphic* g = getPrimitiveGraphic();
    if (!g)
        return;
    for (const FB_TorpedoLock& lock : g_locks) {
        const double r = lock.target->getBoundingRadius();
        float left = static_cast<float>(lock.target->getX() - r - camX);
        float right = static_cast<float>(lock.target->getX() + r - camX);
        float top = static_cast<float>(lock.target->getY() - r - camY);
        float bottom = static_cast<float>(lock.target->getY() + r - camY);
        const float insetX = (right - left) * 0.1f, insetY = (bottom - top) * 0.1f;
        left += insetX;
        right -= insetX;
        top += insetY;
        bottom -= insetY;
        const float arm = 0.25f * (right - left);
        drawBracket(g, left, top, 1.0f, 1.0f, arm);
        drawBracket(g, right, top, -1.0f, 1.0f, arm);
        drawBracket(g, left, bottom, 1.0f, -1.0f, arm);
        drawBracket(g, right, bottom, -1.0f, -1.0f, arm);
    }
}

int32_t count() { return static_cast<int32_t>(g_locks.size()); }

const FB_TorpedoLock* get(int32_t index)
{
    return index >= 0 && index < count() ? &g_locks[static_cast<size_t>(index)] : nullptr;
}

} // namespace FB_TorpedoLocks
