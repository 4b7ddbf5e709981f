// FB_EntityTorpedo1: the torpedo's row, its controller, its trail and its lock release.
#include "FB_EntityTorpedo1.h"

#include "FB_AITorpedo1.h"
#include "FB_FrameTimer.h"
#include "FB_ParticleSystem.h"
#include "FB_SoundFX.h"
#include "FB_SpriteBank.h"

namespace {

const FB_ProjectileCircle CIRCLES[] = {{6, -12, 0}, {5, 0, 0}, {4, 12, 0}};
const FB_ProjectileTraits TRAITS = {32, 32, 0.5, 0.1, 1.0, 1.0, 0.5, true, true, false, 4.0, 0.5, 10,
                                FB_SHEET_TORPEDO1, 0, CIRCLES, 3, FB_ParticleSystem::torpedoBurst,
                                FB_SFX_SMALL_EXPLOSION};
const double DAMAGE[5] = {200, 100, 50, 25, 1000};

FB_EntityTorpedo1::LockRelease g_lockRelease = nullptr;

} // namespace

FB_EntityTorpedo1::FB_EntityTorpedo1(double x, double y, double vx, double vy, double angle)
    : FB_Projectile(TRAITS, x, y, vx, vy, angle), homing(new FB_AITorpedo1(this))
{
    gravityEnabled = false;
    airDragFactor = 3.0;
    maxTurn = 1000.0;
    setController(homing);
    contactDamage = FB_damageByDifficulty(DAMAGE);
}

FB_EntityTorpedo1::~FB_EntityTorpedo1()
{
    // Deleted without leaving play first (a test, a shutdown order): still no stale lock.
    if (g_lockRelease)
        g_lockRelease(this);
}

void FB_EntityTorpedo1::setLockRelease(LockRelease release) { g_lockRelease = release; }

void FB_EntityTorpedo1::onRemoved()
{
    // A torpedo is no homing target, so the base's release has nothing to do.
    if (g_lockRelease)
        g_lockRelease(this);
}

void FB_EntityTorpedo1::setTarget(FB_Entity* target) { homing->setTarget(target); }

FB_Entity* FB_EntityTorpedo1::getTarget() const { return homing->getTarget(); }

void FB_EntityTorpedo1::update()
{
    FB_Entity::update();
    trailElapsed += FB_FrameTimer::frameDelta();
    if (trailElapsed <= trailPeriod)
        return;
    trailElapsed = 0.0;
    double hx, hy;
    getHotspotPosition(0, hx, hy);
    FB_ParticleSystem::torpedoTrail(hx, hy);
}
