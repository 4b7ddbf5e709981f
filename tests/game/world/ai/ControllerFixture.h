// The setting of the controller tests: the enemy fixture, bodies made directly with their
// controller (no cheats), frames of 1/32 s, and the shots they fired read back from the entity
// grid after one step with the camera on them.
#pragma once

#include <memory>
#include <vector>

#include "FB_AI.h"
#include "FB_EntityGrid.h"
#include "game/world/EnemyFixture.h"

class ControllerFixture : public EnemyFixture {
protected:
    void TearDown() override
    {
        m_bodies.clear();
        EnemyFixture::TearDown();
    }
    // Keeps the body; its controller is made for it by make.
    template <class Body, class Make> Body* spawn(Body* body, Make make)
    {
        body->setController(make(body));
        m_bodies.emplace_back(body);
        return body;
    }
    // One frame of the body: its update (forces, think, integration), then the next frame time.
    void run(FB_Entity* e, int frames = 1)
    {
        for (int i = 0; i < frames; ++i) {
            e->update();
            frame();
        }
    }
    // The shots made so far, placed into the grid by one step around (x, y).
    static std::vector<FB_Entity*> shotsAround(double x, double y)
    {
        FB_EntityGrid::step(x - 400, y - 300);
        std::vector<FB_Entity*> out;
        for (int32_t c = 0; c < FB_EntityGrid::getColumns(); ++c)
            for (int32_t r = 0; r < FB_EntityGrid::getRows(); ++r)
                for (int32_t i = 0; i < FB_EntityGrid::countInCell(c, r); ++i)
                    out.push_back(FB_EntityGrid::getInCell(c, r, i));
        return out;
    }

    std::vector<std::unique_ptr<FB_Entity>> m_bodies;
};
