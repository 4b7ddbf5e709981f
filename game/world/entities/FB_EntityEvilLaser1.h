// FB_EntityEvilLaser1 (entity type 15): the enemy dolphin's laser; the laser sword sends it back.
#pragma once

#include "FB_Projectile.h"

class FB_EntityEvilLaser1 : public FB_Projectile {
public:
    FB_EntityEvilLaser1(double x, double y, double vx, double vy, double angle);
    ~FB_EntityEvilLaser1() override {}
};
