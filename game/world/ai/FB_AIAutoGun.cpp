// FB_AIAutoGun: the timed shot.
#include "FB_AIAutoGun.h"

#include "FB_EnemyShots.h"
#include "FB_Entity.h"
#include "FB_FrameTimer.h"
#include "FB_ParticleSystem.h"
#include "FB_SoundFX.h"
#include "FB_Utils.h"

// The shot starts at hotspot 0. Its y velocity is −speed·sin(angle), so at 90° it moves toward
// negative y.
void FB_fireAlongAngle(FB_Entity* owner, double speed)
{
    double mx, my;
    owner->getHotspotPosition(0, mx, my);
    const double a = owner->getAngle();
    FB_EnemyShots::fire(FB_SHOT_TURRET_LASER, mx, my, speed * cosDeg(a), -speed * sinDeg(a), a);
    FB_ParticleSystem::enemyShotSparks(mx, my, 0.0, 0.0, a, 30.0);
    playSoundAt(FB_SFX_LASER2, owner->getX(), owner->getY(), 1.0);
}

FB_AIAutoGun::FB_AIAutoGun(FB_Entity* owner) : FB_AI(owner) {}

void FB_AIAutoGun::think()
{
    fireTimer += FB_FrameTimer::frameDelta();
    // The timer resets to 0 rather than subtracting the interval, so a frame's overshoot is
    // dropped and the shots drift slightly later than every 0.75 s.
    if (fireTimer > fireInterval) {
        FB_fireAlongAngle(owner, shotSpeed);
        fireTimer = 0.0;
    }
}
