// FB_AIBird: flying to and fro and the bombs.
#include "FB_AIBird.h"

#include "FB_EnemyEntity.h"
#include "FB_EnemyShots.h"
#include "FB_FrameTimer.h"
#include "FB_ParticleSystem.h"

namespace {

const double TORQUE = 500.0;
const double BOMB_FALL_SPEED = 200.0;
const double DOWN = 270.0;
const int32_t FLY_ANIMATION = 0;

} // namespace

// The start point is taken from the owner at construction. turningX is the right-hand end of the
// flight.
FB_AIBird::FB_AIBird(FB_EnemyEntity* owner, double turning)
    : FB_AI(owner), body(owner), startY(owner->getY()), startX(owner->getX()), turningX(turning)
{
}

void FB_AIBird::think()
{
    bombTimer += FB_FrameTimer::frameDelta();
    // Lift acts only while the bird is below its start height, so it sags and is pushed back up.
    if (body->getY() > startY)
        body->addForceY(-lift);
    if (headingRight) {
        // Sideways force is added only while the bird is under the speed limit in its current
        // direction.
        if (body->getVX() < speedLimit)
            body->addForceX(sidewaysForce);
        body->turnToward(0.0, TORQUE);
        if (body->getX() >= turningX)
            headingRight = false;
    } else {
        if (body->getVX() > -speedLimit)
            body->addForceX(-sidewaysForce);
        body->turnToward(180.0, TORQUE);
        if (startX >= body->getX())
            headingRight = true;
    }
    // The flying animation is restarted unless the turn animation is playing.
    if (!body->isTurnPlaying())
        body->playAnimation(FLY_ANIMATION);
    if (bombTimer > bombInterval) {
        double mx, my;
        body->getHotspotPosition(0, mx, my);
        // The bomb keeps the bird's horizontal velocity, falls at 200 and points down.
        FB_EnemyShots::fire(FB_SHOT_BOMB, mx, my, body->getVX(), BOMB_FALL_SPEED, DOWN);
        FB_ParticleSystem::bombSparks(mx, my, body->getVX(), body->getVY(), DOWN, 30.0);
        bombTimer = 0.0;
    }
}
