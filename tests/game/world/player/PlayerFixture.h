// The setting of the player tests: the entity fixture (exact frames, seeded randomness, the
// empty all-water map, an empty grid, no player) plus injected input and cheats. Keys and the
// mouse go through the engine's input module on a display-less window, as the real window
// writes them; the cheats answer from a table the test sets. The frame delta is 1/64 s.
#pragma once

#include <cstdint>
#include <vector>

#include "FB_AIDolphinManual.h"
#include "FB_EntityDolphin.h"
#include "FB_EntityGrid.h"
#include "FB_EntityTorpedo1.h"
#include "FB_Mouse.h"
#include "FB_PlayerHooks.h"
#include "FB_TorpedoLocks.h"
#include "ZInput.h"
#include "engine/window/FakeWindow.h"
#include "game/world/WorldFixture.h"

// Every entity of class T in the grid's cells.
template <typename T>
std::vector<T*> allInGrid()
{
    std::vector<T*> out;
    for (int32_t c = 0; c < FB_EntityGrid::getColumns(); ++c)
        for (int32_t r = 0; r < FB_EntityGrid::getRows(); ++r)
            for (int32_t i = 0; i < FB_EntityGrid::countInCell(c, r); ++i)
                if (T* e = dynamic_cast<T*>(FB_EntityGrid::getInCell(c, r, i)))
                    out.push_back(e);
    return out;
}

// A dolphin whose forces, angle and mirroring the tests can read and set.
class TestDolphin : public FB_EntityDolphin {
public:
    using FB_EntityDolphin::FB_EntityDolphin;
    using FB_Entity::angle;
    using FB_Entity::clearForces;
    using FB_Entity::dead;
    using FB_Entity::forceX;
    using FB_Entity::forceY;
    using FB_Entity::health;
    using FB_Entity::medium;
    using FB_Entity::mirrored;
    using FB_Entity::readMedium;
    using FB_Entity::sprite;
};

class PlayerFixture : public WorldFixture {
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        clock.setFrame(1.0 / 64.0);
        clock.frame();
        ZInput::init(&window, nullptr, 0, 0, true, 0, 0, 1.0f);
        releaseAll();
        for (bool& on : s_cheats)
            on = false;
        FB_PlayerHooks::setCheatQuery(cheatOn);
        FB_Options::setAutoAim(false);
        FB_TorpedoLocks::clear();
        FB_Camera::setPosition(0, 0);
    }
    void TearDown() override
    {
        releaseAll();
        FB_TorpedoLocks::removeAll();
        FB_PlayerHooks::setCheatQuery(nullptr);
        FB_EntityTorpedo1::setLockRelease(nullptr);
        WorldFixture::TearDown();
    }

    static bool cheatOn(int32_t cheat) { return cheat >= 0 && cheat < 23 && s_cheats[cheat]; }
    static void setCheat(int32_t cheat, bool on) { s_cheats[cheat] = on; }

    static void releaseAll()
    {
        for (int key = 0; key < 256; ++key)
            ZInput::setKeyState(key, false);
        ZInput::setButtonState(1, false);
        ZInput::setButtonState(2, false);
    }
    // The keys held from the next frame on; a press nothing read has ended with its frame.
    static void keys(std::initializer_list<int32_t> down)
    {
        ZInput::endFrame();
        for (int key = 0; key < 256; ++key) {
            bool held = false;
            for (int32_t k : down)
                held = held || k == key;
            ZInput::setKeyState(key, held);
        }
    }
    // The cursor in screen pixels (the camera stays at 0, 0, so also in world pixels).
    static void mouse(int32_t x, int32_t y, bool leftDown)
    {
        ZInput::setMousePosition(x, y);
        ZInput::setButtonState(1, leftDown);
    }
    // One frame: the clock, the mouse snapshot, then the grid's step around the camera.
    void frame()
    {
        clock.frame();
        FB_Mouse::poll();
        FB_EntityGrid::step(0, 0);
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            frame();
    }
    // The dolphin as the player, in the grid.
    TestDolphin* spawnDolphin(double x = 400, double y = 300, double angle = 0)
    {
        TestDolphin* d = new TestDolphin(x, y, 0, 0, angle);
        FB_PlayerRef::setPlayer(d);
        FB_EntityGrid::add(d);
        return d;
    }
    FakeWindow window;
    static inline bool s_cheats[23] = {};
};
