// The setting of the enemy tests: the sprite bank built over recording pictures (every
// picture 512 x 512, so each sheet has its frames and hotspots), exact frame times, a seeded
// random generator, the default empty map (all water), an empty particle pool and entity
// grid, no camera target and no player. A scripted player is a TestEntity registered as the
// player; the test moves it.
#pragma once

#include <memory>

#include "FB_Modules.h"
#include "FB_SpriteBank.h"
#include "game/framework/media/FB_MediaFixture.h"
#include "game/world/WorldFixture.h"

class EnemyFixture : public FB_MediaFixture {
protected:
    void SetUp() override
    {
        FB_MediaFixture::SetUp();
        setLoader([](const std::string&, int* w, int* h) {
            *w = *h = 512;
            return true;
        });
        m_clock.reset(new WorldClock());
        std::srand(1234);
        FB_Modules::Setup setup;
        setup.modules = FB_Modules::SPRITE_BANK | FB_Modules::WORLD | FB_Modules::ENTITY_GRID | FB_Modules::PARTICLES;
        ASSERT_TRUE(FB_Modules::start(setup));
        testshots::install();
        FB_Camera::reset();
        FB_PlayerRef::reset();
        FB_Entity::setRemovalListener(nullptr);
        FB_Options::setDifficulty(FB_DIFFICULTY_MEDIUM);
    }
    void TearDown() override
    {
        FB_PlayerRef::setPlayer(nullptr);
        m_player.reset();
        FB_Modules::stop();
        FB_EntityMaker::install(nullptr);
        FB_PlayerRef::shutdown();
        FB_Camera::reset();
        m_clock.reset();
        FB_MediaFixture::TearDown();
    }

    // The scripted player: a 128 x 64 body at (x, y), registered as the player.
    TestEntity* player(double x, double y, double vx = 0, double vy = 0)
    {
        EntityArgs s;
        s.width = 128;
        s.height = 64;
        s.x = x;
        s.y = y;
        s.vx = vx;
        s.vy = vy;
        s.dynamic = false;
        s.maxHealth = 1000;
        m_player.reset(new TestEntity(s));
        FB_PlayerRef::setPlayer(m_player.get());
        return m_player.get();
    }
    void noPlayer()
    {
        FB_PlayerRef::setPlayer(nullptr);
        m_player.reset();
    }
    void frame() { m_clock->frame(); }
    void setFrame(double seconds) { m_clock->setFrame(seconds); }

    std::unique_ptr<WorldClock> m_clock;
    std::unique_ptr<TestEntity> m_player;
};
