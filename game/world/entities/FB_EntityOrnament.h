// FB_EntityOrnament (entity type 18): a plant or a rock of the level's theme, drawn in front of
// the scene. Plants are scenery that nothing hits; rocks stop the shots of both sides and can,
// in principle, be shot away.
#pragma once

#include "FB_Entity.h"

class FB_EntityOrnament : public FB_Entity {
public:
    // variant: 0-1 plants, 2 the small rock, 3 and any other value the large rock.
    FB_EntityOrnament(double x, double y, double vx, double vy, double angle, int32_t variant);
    ~FB_EntityOrnament() override {}

    void deathEffect() override;
    void onShrinkDone() override;
    void checkDeath() override;

    bool isBody() const { return body; }
    bool getHitsOwnTeam() const { return hitsOwnTeam; }
};
