// FB_EntityLaserSword: the blade's constants, its grip, its hum and its contacts.
#include "FB_EntityLaserSword.h"

#include "FB_CollisionCircle.h"
#include "FB_FrameTimer.h"
#include "FB_Options.h"
#include "FB_ParticleSystem.h"
#include "FB_SoundFX.h"
#include "FB_Sprite.h"
#include "FB_SpriteBank.h"
#include "FB_SpriteFrame.h"
#include "FB_Utils.h"

namespace {

// Damage per second of contact, by difficulty.
const double DAMAGE[5] = {8000, 4000, 2000, 1000, 40000};

} // namespace

FB_EntityLaserSword::FB_EntityLaserSword(double x, double y, double vx, double vy, double angle)
    : FB_Entity(128, 30, -1, -1, 0, x, y, vx, vy, angle, 0.0, 1.0, 1.0, 1.0, 1.0, 1.0, 0.0, 1.0, false, false, true,
                false, 100000000.0, 10.0, false, false, false, true, true, false, 1.0, 1.0, 1.0)
{
    flashEnabled = false;
    deflector = true;
    survivesWalls = true;
    sprite = new FB_Sprite();
    sprite->addFrame(FB_SpriteBank::get(FB_SHEET_LASER), 4);
    sprite->addAnimation(1.0);
    sprite->getLastAnimation()->addStep(0, false, false, 0.1);
    sprite->getLastAnimation()->normalizeWeights();
    sprite->setAnimation(0);
    circles.push_back(new FB_CollisionCircle(9, -58, 0));
    // One circle at -58 plus seventeen from -56 to 56 in steps of 7, all of radius 9, make
    // eighteen circles lying along the blade's x axis.
    for (int32_t offset = -56; offset <= 56; offset += 7)
        circles.push_back(new FB_CollisionCircle(9, offset, 0));
    int32_t difficulty = FB_Options::getDifficulty();
    // The difficulty is clamped before it indexes DAMAGE.
    clampInt(difficulty, FB_DIFFICULTY_VERY_EASY, FB_DIFFICULTY_EXTREME);
    contactDamage = DAMAGE[difficulty];
    // (x, y) is the grip, so the corner is moved back by the rotated grip offset to put hotspot 0
    // on that point.
    updateGripOffset();
    setLeft(left - gripX);
    setTop(top - gripY);
    syncCircles();
}

// Without hotspot 0 the grip offset is 0, 0. The offset turns with the blade's angle, so it must
// be recomputed whenever the angle changes.
void FB_EntityLaserSword::updateGripOffset()
{
    const FB_Hotspot* grip = getHotspot(0);
    gripX = grip ? grip->getX() : 0.0;
    gripY = grip ? grip->getY() : 0.0;
    rotatePoint(gripX, gripY, angle);
}

// The angle is set before updateGripOffset, because the grip offset is rotated by it.
void FB_EntityLaserSword::attach(double px, double py, double newVx, double newVy, double newAngle)
{
    vx = newVx;
    vy = newVy;
    angle = newAngle;
    updateGripOffset();
    setX(px - gripX);
    setY(py - gripY);
}

void FB_EntityLaserSword::release(double newVx, double newVy)
{
    vx = newVx;
    vy = newVy;
    hasLifetime = true;
    // age is already above lifetime, which is what makes the blade expire on its next update.
    age = 0.02;
    lifetime = 0.01;
    fadeTime = 0.25;
}

void FB_EntityLaserSword::update()
{
    double hx, hy;
    getHotspotPosition(0, hx, hy);
    // The hum is loud when a contact since the previous update set loud; loud is then cleared for
    // this frame's contacts.
    playSoundAt(FB_SFX_LASERSWORD_AMBIENT, hx, hy, loud ? 1.0 : 0.5);
    loud = false;
    const double dt = FB_FrameTimer::frameDelta();
    tileSparkTimer += dt;
    entitySparkTimer += dt;
    // A hit sound is allowed only if nothing was touched since the previous update. Steady contact
    // therefore plays the hit once and then only keeps the hum loud.
    hitSoundAllowed = !touching;
    touching = false;
    FB_Entity::update();
}

void FB_EntityLaserSword::draw(double camX, double camY)
{
    // While held the dolphin draws it between its own picture and the hoops' front halves.
    if (dead)
        FB_Entity::draw(camX, camY);
}

// contactDamage is per second, so it is scaled to this frame: 2000 per second over a 1/60 s frame
// deals about 33.
double FB_EntityLaserSword::getContactDamage() { return contactDamage * FB_FrameTimer::frameDelta(); }

// Sparks are struck at most once per 0.1 s, with separate timers for tiles and entities.
void FB_EntityLaserSword::onTileContact(double px, double py)
{
    if (hitSoundAllowed)
        playSoundAt(FB_SFX_LASERSWORD_HIT, px, py, 1.0);
    touching = true;
    loud = true;
    if (tileSparkTimer > tileSparkPeriod) {
        FB_ParticleSystem::enemyShotSparks(px, py, 0.0, 0.0, 0.0, 360.0);
        tileSparkTimer = 0.0;
    }
}

void FB_EntityLaserSword::onEntityContact(double px, double py)
{
    if (hitSoundAllowed)
        playSoundAt(FB_SFX_LASERSWORD_HIT, px, py, 1.0);
    else
        loud = true;
    touching = true;
    if (entitySparkTimer > entitySparkPeriod) {
        FB_ParticleSystem::enemyShotSparks(px, py, 0.0, 0.0, 0.0, 360.0);
        entitySparkTimer = 0.0;
    }
}
