// FB_AILaserFish: the chase with backing off and the missile.
#include "FB_AILaserFish.h"

#include "FB_AISight.h"
#include "FB_EnemyEntity.h"
#include "FB_EnemyShots.h"
#include "FB_FrameTimer.h"
#include "FB_SoundFX.h"
#include "FB_Utils.h"
#include "FB_Wander.h"

namespace {

// Half the evil dolphin's thrust, torque and drift, with a 1000 px sight and a 55 degree
// half-angle.
const FB_HunterTraits TRAITS = {1000.0, 55.0, 500.0, 1000.0, 62.5, true};
const double NEAR = 225.0;
const double SHOT_SPEED = 200.0;
const int32_t SWIM_ANIMATION = 0;

} // namespace

FB_AILaserFish::FB_AILaserFish(FB_EnemyEntity* owner, double p1x, double p1y, double p2x, double p2y)
    : FB_AIHunter(owner, TRAITS, p1x, p1y, p2x, p2y)
{
}

void FB_AILaserFish::think()
{
    // Same order as the other hunters: look, advance the fire timer, update the drift, then choose
    // and run the state.
    sight->update();
    fireTimer += FB_FrameTimer::frameDelta();
    drift->update();
    act();
}

void FB_AILaserFish::chase()
{
    chaseKeepingAway(NEAR);
}

void FB_AILaserFish::afterMove()
{
    // The swim animation is restarted only when the body reports rest, so a running animation is
    // not cut off.
    if (body->isAtRest())
        body->setAnimation(SWIM_ANIMATION);
}

void FB_AILaserFish::fireIfFacing()
{
    if (!facingPlayer() || fireTimer <= fireInterval)
        return;
    double mx, my;
    body->getHotspotPosition(0, mx, my);
    const double a = body->getAngle();
    // The fish's own velocity is added to the missile. For example, at heading 0 with body
    // velocity (50, 0), the missile leaves at (250, 0).
    FB_EnemyShots::fire(FB_SHOT_MISSILE, mx, my, SHOT_SPEED * cosDeg(a) + body->getVX(),
                        -SHOT_SPEED * sinDeg(a) + body->getVY(), a);
    playSoundAt(FB_SFX_MISSILE, body->getX(), body->getY(), 1.0);
    fireTimer = 0.0;
}
