// FB_EntityTorpedo1 (entity type 19): the player's homing torpedo. It thrusts along its facing
// and, while it has a target, steers onto where the target will be (FB_AITorpedo1); it trails
// bubbles from its tail.
//
// The torpedo locks of the player's weapons remember which torpedo chases which target. They
// sit above the entities, so they install a release hook here: the torpedo calls it when it
// leaves play and again when it is deleted, so no lock outlives its torpedo.
#pragma once

#include "FB_Projectile.h"

class FB_AITorpedo1;

class FB_EntityTorpedo1 : public FB_Projectile {
public:
    FB_EntityTorpedo1(double x, double y, double vx, double vy, double angle);
    ~FB_EntityTorpedo1() override;

    void update() override;
    void onRemoved() override;

    // The entity to home on, or null to fly straight on.
    void setTarget(FB_Entity* target);
    FB_Entity* getTarget() const;

    typedef void (*LockRelease)(FB_EntityTorpedo1* torpedo);
    static void setLockRelease(LockRelease release);

private:
    FB_AITorpedo1* homing;
    double trailElapsed = 0.0;
    double trailPeriod = 0.02;
};
