// FB_EntityRoboShark (entity type 16): the mechanical shark that lives outside the view and
// makes biting passes across it (FB_AIRoboShark). It cannot be locked on to, does not count
// toward the enemies destroyed and is drawn in front of the scene.
#pragma once

#include "FB_EnemyEntity.h"

class FB_EntityRoboShark : public FB_EnemyEntity {
public:
    FB_EntityRoboShark(double x, double y, double vx, double vy, double angle);
    ~FB_EntityRoboShark() override {}
};
