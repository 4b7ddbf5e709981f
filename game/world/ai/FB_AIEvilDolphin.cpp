// FB_AIEvilDolphin: the chase with backing off, the laser and the squeal.
#include "FB_AIEvilDolphin.h"

#include "FB_AISight.h"
#include "FB_EnemyEntity.h"
#include "FB_EnemyShots.h"
#include "FB_FrameTimer.h"
#include "FB_ParticleSystem.h"
#include "FB_SoundFX.h"
#include "FB_Utils.h"
#include "FB_Wander.h"

namespace {

// The fields in order: sight range 2000, sight half-angle 85 degrees, thrust 1000, torque 2000,
// drift 125, and thrust and drift halved outside the chase.
const FB_HunterTraits TRAITS = {2000.0, 85.0, 1000.0, 2000.0, 125.0, true};
const double NEAR = 225.0;
const double SHOT_SPEED = 1000.0;
const int32_t SWIM_ANIMATION = 0;
const int32_t SLOW_SWIM_ANIMATION = 2;

} // namespace

FB_AIEvilDolphin::FB_AIEvilDolphin(FB_EnemyEntity* owner, double p1x, double p1y, double p2x, double p2y)
    : FB_AIHunter(owner, TRAITS, p1x, p1y, p2x, p2y)
{
}

void FB_AIEvilDolphin::think()
{
    // The sight is updated before act() so the state choice and the chase point use this frame's
    // view; both timers only grow here and are reset when they fire.
    const double dt = FB_FrameTimer::frameDelta();
    sight->update();
    fireTimer += dt;
    drift->update();
    hurtSoundTimer += dt;
    act();
}

void FB_AIEvilDolphin::chase()
{
    chaseKeepingAway(NEAR);
}

void FB_AIEvilDolphin::afterMove()
{
    if (!body->isAnimationBusy())
        body->setAnimation(SWIM_ANIMATION);
}

void FB_AIEvilDolphin::afterBackOff()
{
    if (body->isAtRest())
        body->setAnimation(SLOW_SWIM_ANIMATION);
}

// fireTimer must strictly exceed 0.3 s. The shot's y velocity is negated, so a heading of 90
// degrees gives (0, -1000), toward smaller y, matching the sight's hit direction.
void FB_AIEvilDolphin::fireIfFacing()
{
    if (!facingPlayer() || fireTimer <= fireInterval)
        return;
    double mx, my;
    body->getHotspotPosition(0, mx, my);
    const double a = body->getAngle();
    FB_EnemyShots::fire(FB_SHOT_EVIL_LASER, mx, my, SHOT_SPEED * cosDeg(a), -SHOT_SPEED * sinDeg(a), a);
    FB_ParticleSystem::laserSparks(mx, my, body->getVX(), body->getVY(), a, 30.0);
    playSoundAt(FB_SFX_LASER1, body->getX(), body->getY(), 1.0);
    fireTimer = 0.0;
}

// The sight always reacts to the hit; only the squeal is rate-limited. hurtSoundTimer starts at 0,
// so a hit in the first 0.5 s after creation is silent.
void FB_AIEvilDolphin::onHit(double angle)
{
    sight->onHit(angle);
    if (hurtSoundTimer >= hurtSoundInterval) {
        playSoundAt(FB_SFX_SQUEAL, body->getX(), body->getY(), 1.0);
        hurtSoundTimer = 0.0;
    }
}
