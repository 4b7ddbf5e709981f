// FB_AIHunter: the plan the evil dolphin, the missile fish and the TNT turtle share. They
// patrol between two path points until their sight first tracks the player; then they chase
// while he was seen less than 3 s ago and search for good after that (tracking is never
// cleared). Each class adds its numbers, its chase and what it does after moving.
//
// Without a player the sight sees nothing: a hunter patrols, or searches when it was shot.
#pragma once

#include <cstdint>

#include "FB_AI.h"
#include "FB_AISearch.h"

class FB_AISight;
class FB_EnemyEntity;
class FB_Wander;

enum { FB_HUNTER_PATROL = 0, FB_HUNTER_SEARCH = 1, FB_HUNTER_CHASE = 2 };

struct FB_HunterTraits {
    double sightRange, sightHalfAngle;
    double thrust, torque, drift;
    // Thrust and drift are halved outside the chase.
    bool halvedOutsideChase;
};

class FB_AIHunter : public FB_AI {
public:
    // When the four path values are all within 0.1 of 0, the path runs from 100 px left to
    // 100 px right of the owner's centre.
    FB_AIHunter(FB_EnemyEntity* owner, const FB_HunterTraits& traits, double path1X, double path1Y, double path2X,
                double path2Y);
    ~FB_AIHunter() override;

    void onHit(double angle) override;
    void debugDraw(double camX, double camY) override;

    int32_t getState() const { return state; }
    int32_t getPathIndex() const { return pathIndex; }
    void getPathPoint(int32_t index, double& x, double& y) const;
    FB_AISight* getSight() const { return sight; }
    FB_Wander* getDrift() const { return drift; }
    const FB_AISearch& getSearch() const { return search; }

protected:
    // Chooses the state from the sight (after the class updated it) and runs it.
    void act();
    virtual void chase() = 0;
    // Heads for (x, y): turn, thrust and drift in water outside a turn-around, then the
    // class's animation rule.
    void moveTo(double x, double y);
    virtual void afterMove() = 0;
    // The player is straight ahead (within 15 degrees, his true position) and no
    // turn-around is playing; false without a player.
    bool facingPlayer() const;
    // The chase of the hunters that keep their distance: while the player is unseen or farther
    // than nearDistance from the chase point, head for it (firing when facing him); nearer,
    // keep facing it but thrust straight away, fire when facing, then afterBackOff().
    void chaseKeepingAway(double nearDistance);
    virtual void fireIfFacing() {}
    virtual void afterBackOff() {}

    FB_EnemyEntity* body;
    FB_AISight* sight;
    FB_Wander* drift;
    FB_AISearch search;
    double thrust, torque;
    bool halvedOutsideChase;
    double arriveDistance = 100.0;
    int32_t pathIndex = 1;
    double path1X, path1Y, path2X, path2Y;
    int32_t state = FB_HUNTER_PATROL;

private:
    void patrol();
    void searchStep();
};
