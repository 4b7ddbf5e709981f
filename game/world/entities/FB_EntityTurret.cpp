// FB_EntityTurret: the turret's row, its barrel and the barrel's geometry.
#include "FB_EntityTurret.h"

#include "FB_ParticleSystem.h"
#include "FB_Sprite.h"
#include "FB_SpriteBank.h"
#include "FB_SpriteFrame.h"
#include "FB_Utils.h"

namespace {

const FB_EnemyCircle CIRCLES[] = {{35, 0, 0}};
// The death style is a shrink, and machineExplosion is its emitter.
const FB_EnemyTraits TRAITS = {64, 64, -1, -1, 0, 1.0, 0.2, 0.4, 2.0, 1.0, false, false, false, true, 100, 1, true, false,
                           0.05, true, true, CIRCLES, 1, FB_ENEMY_DEATH_SHRINK,
                           FB_ParticleSystem::machineExplosion};
// This is the distance, in the same units as x and y, that getAimPoint moves ahead of the centre.
const double AIM_AHEAD = 20.0;
// The barrel picture is 64 x 32; its hotspot 0 is the pivot and 1 the muzzle.
const double BARREL_WIDTH = 64.0;
// Both sizes must match the barrel frame on the turret sheet, because update uses them to centre
// that picture on the body.
const double BARREL_HEIGHT = 32.0;

// Hotspot i of the barrel's current frame rotated by the barrel's angle; (0, 0) when missing.
void barrelPoint(const FB_Sprite* barrel, int32_t i, double angle, double& px, double& py)
{
    // The point is cleared first, so that a missing frame or hotspot leaves (0, 0) rather than
    // stale values.
    px = py = 0.0;
    bool flipX = false, flipY = false;
    const FB_SpriteFrame* frame = barrel->getCurrentFrame(flipX, flipY);
    const FB_Hotspot* spot = frame ? frame->getHotspot(i) : nullptr;
    if (!spot)
        return;
    px = spot->getX();
    py = spot->getY();
    // The offset from the picture's centre is turned by the barrel's angle, so that it matches the
    // barrel as it is drawn rotated.
    rotatePoint(px, py, angle);
}

} // namespace

FB_EntityTurret::FB_EntityTurret(double x, double y, double vx, double vy, double angle)
    : FB_EnemyEntity(TRAITS, x, y, vx, vy, angle), barrel(new FB_Sprite()), barrelAngle(angle)
{
    drawnInFront = true;
    // The body uses the turret sheet; the barrel below takes frame 1 of that same sheet.
    makeSprite(FB_SHEET_TURRET, 1);
    const Step still[] = {{0}};
    addAnimation(1.0, still);
    sprite->setAnimation(0);
    // The barrel has its own sprite, with one frame and a one-step animation, and is not part of
    // the entity's sprite.
    barrel->addFrame(FB_SpriteBank::get(FB_SHEET_TURRET), 1);
    barrel->addAnimation(1.0);
    barrel->getLastAnimation()->addStep(0, false, false, 0.1);
    barrel->getLastAnimation()->normalizeWeights();
    barrel->setAnimation(0);
    makeCircles(CIRCLES);
}

// The turret owns its barrel sprite and frees it here.
FB_EntityTurret::~FB_EntityTurret() { delete barrel; }

void FB_EntityTurret::update()
{
    FB_Entity::update();
    double px, py, mx, my;
    barrelPoint(barrel, 0, barrelAngle, px, py);
    // The 64 x 32 picture is centred on the body's box and then moved back by the rotated pivot,
    // so that the pivot lands on the centre. For example, with left 100, top 200, a 64 x 64 body
    // and a rotated pivot of (-20, 0), this gives barrelX 120 and barrelY 216.
    barrelX = left + (width - BARREL_WIDTH) / 2.0 - px;
    barrelY = top + (height - BARREL_HEIGHT) / 2.0 - py;
    // The muzzle needs the barrel position just computed, so it has to come after it.
    barrelPoint(barrel, 1, barrelAngle, mx, my);
    muzzleX = barrelX + BARREL_WIDTH / 2.0 + mx;
    muzzleY = barrelY + BARREL_HEIGHT / 2.0 + my;
}

void FB_EntityTurret::draw(double camX, double camY)
{
    FB_Entity::draw(camX, camY);
    // The screen position is truncated toward zero, not rounded.
    barrel->drawRotated(truncateToInt32(barrelX - camX), truncateToInt32(barrelY - camY), false, false, barrelAngle,
                        1.0, 1.0);
}

void FB_EntityTurret::getAimPoint(double& ax, double& ay)
{
    // The y term is subtracted because screen y grows downward. At an angle of 90 the aim point is
    // 20 above the centre; at an angle of 0 it is 20 to the right.
    ax = x + AIM_AHEAD * cosDeg(angle);
    ay = y - AIM_AHEAD * sinDeg(angle);
}

void FB_EntityTurret::setBarrelAngle(double degrees)
{
    // The angle is wrapped before it is stored, so getBarrelAngle returns the wrapped value.
    wrapAngle(degrees);
    barrelAngle = degrees;
}
