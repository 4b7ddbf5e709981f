// FB_AITurret: sweep, lead aim and fire.
#include "FB_AITurret.h"

#include <cmath>

#include "FB_AISight.h"
#include "FB_EnemyShots.h"
#include "FB_EntityTurret.h"
#include "FB_FrameTimer.h"
#include "FB_ParticleSystem.h"
#include "FB_SoundFX.h"
#include "FB_Utils.h"

namespace {

const double SIGHT_RANGE = 600.0;
const double SIGHT_HALF_ANGLE = 90.0;
const double ATTACK_MEMORY = 2.0;
const double TURN_RATE = 180.0;
const double AIM_TOLERANCE = 10.0;
const double SWEEP_REACHED = 0.5;

} // namespace

// The first sweep target uses a literal 90 degrees, the same width as arc, around the turret's own
// angle. The sight is owned here and deleted in the destructor.
FB_AITurret::FB_AITurret(FB_EntityTurret* owner)
    : FB_AI(owner), turret(owner), sight(new FB_AISight(owner, SIGHT_RANGE, SIGHT_HALF_ANGLE)),
      sweepTarget(randomAngle(owner->getAngle(), 90.0))
{
}

FB_AITurret::~FB_AITurret() { delete sight; }

void FB_AITurret::think()
{
    sight->update();
    // The timer runs in both states, so a turret that has swept for more than a second can fire on
    // the first frame its aim lines up.
    fireTimer += FB_FrameTimer::frameDelta();
    // Attack needs both tracking and a sighting (or hit) less than 2 s old; either failing drops
    // back to the sweep at once.
    if (sight->isTracking() && sight->getTimeSinceSeen() < ATTACK_MEMORY) {
        state = FB_TURRET_ATTACK;
        attack();
    } else {
        state = FB_TURRET_SWEEP;
        sweep();
    }
}

void FB_AITurret::attack()
{
    double cx, cy, vx, vy;
    sight->getChasePoint(cx, cy);
    sight->getLastVelocity(vx, vy);
    // Aims at the intercept of the chase point moving at the last seen velocity with an 800 px/s
    // shot fired from the turret's centre.
    const double aim = interceptAngle(cx, cy, vx, vy, turret->getX(), turret->getY(), shotSpeed);
    turnBarrelToward(aim);
    // Being on target is not enough to shoot; fire() also enforces the one-second interval.
    if (std::fabs(angleDiff(turret->getBarrelAngle(), aim)) < AIM_TOLERANCE)
        fire();
}

void FB_AITurret::turnBarrelToward(double target)
{
    // At 60 frames a second the step is 180 / 60 = 3 degrees.
    const double step = TURN_RATE * FB_FrameTimer::frameDelta();
    double d = angleDiff(target, turret->getBarrelAngle());
    clampDouble(d, -step, step);
    const double next = turret->getBarrelAngle() + d;
    // A step that would leave the arc is dropped whole, so the barrel stays put for that frame
    // instead of stopping at the arc's edge.
    if (isAngleWithin(next, turret->getAngle(), arc))
        turret->setBarrelAngle(next);
}

void FB_AITurret::fire()
{
    // Strictly greater: with an interval of 1.0 the timer must pass 1 s, not just reach it.
    if (fireTimer <= fireInterval)
        return;
    const double mx = turret->getMuzzleX(), my = turret->getMuzzleY();
    const double a = turret->getBarrelAngle();
    // Minus sine: a 90-degree shot moves toward smaller y.
    FB_EnemyShots::fire(FB_SHOT_TURRET_LASER, mx, my, shotSpeed * cosDeg(a), -shotSpeed * sinDeg(a), a);
    FB_ParticleSystem::enemyShotSparks(mx, my, 0.0, 0.0, a, 30.0);
    playSoundAt(FB_SFX_LASER2, turret->getX(), turret->getY(), 1.0);
    fireTimer = 0.0;
}

void FB_AITurret::sweep()
{
    // While pausing the barrel does not move; when the pause ends a new target is drawn within the
    // arc, and the turn starts on the next frame.
    if (pausing) {
        pauseTimer += FB_FrameTimer::frameDelta();
        if (pauseTimer > pauseLength) {
            pausing = false;
            pauseTimer = 0.0;
            sweepTarget = randomAngle(turret->getAngle(), arc);
        }
        return;
    }
    // Compared as angles: a barrel stored as 360 has reached a target of 0.
    if (std::fabs(angleDiff(turret->getBarrelAngle(), sweepTarget)) < SWEEP_REACHED) {
        pausing = true;
        // Reaching the target starts a pause of 0 to 1 s; this frame still takes its small
        // remaining step.
        pauseLength = randomRange(0.0, 1.0);
    }
    turnBarrelToward(sweepTarget);
}

// Passing the hit to the sight can make it track, which turns the next think() into an attack.
void FB_AITurret::onHit(double angle) { sight->onHit(angle); }

void FB_AITurret::debugDraw(double camX, double camY) { sight->debugDraw(camX, camY); }
