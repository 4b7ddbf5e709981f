// FB_Projectile: the shared construction and impacts of the fired things.
#include "FB_Projectile.h"

#include "FB_CollisionCircle.h"
#include "FB_Options.h"
#include "FB_SoundFX.h"
#include "FB_Sprite.h"
#include "FB_SpriteBank.h"
#include "FB_Utils.h"

// Builds the entity base from the traits row plus the spawn position, velocity and angle, and
// keeps the row's particle function and sound for showImpact.
FB_Projectile::FB_Projectile(const FB_ProjectileTraits& s, double x, double y, double vx, double vy, double angle,
                             double waterWeight, double angularVelocity)
    : FB_Entity(s.width, s.height, -1, -1, 0, x, y, vx, vy, angle, angularVelocity, s.mass, s.dragAlong,
                s.dragAcross, s.angularDrag, s.inertia, waterWeight, 1.0, s.dragEnabled, s.dynamic, true, false, 1.0,
                s.contactDamage, true, true, s.enemy, false, true, true, s.lifetime, s.fadeTime, 1.0),
      impactParticles(s.impact), impactSound(s.impactSound)
{
    flashEnabled = false;
    // The sprite has one frame of the row's sheet and one animation of a single step, so it never
    // changes frame.
    sprite = new FB_Sprite();
    sprite->addFrame(FB_SpriteBank::get(s.sheet), s.frame);
    sprite->addAnimation(1.0);
    sprite->getLastAnimation()->addStep(0, false, false, 0.1);
    sprite->getLastAnimation()->normalizeWeights();
    sprite->setAnimation(0);
    // Adds one collision circle per entry of the row's circle array, so circleCount must not
    // exceed that array's length.
    for (int32_t i = 0; i < s.circleCount; ++i)
        circles.push_back(new FB_CollisionCircle(s.circles[i].radius, s.circles[i].x, s.circles[i].y));
    syncCircles();
}

void FB_Projectile::showImpact(double px, double py, double towards, double spread)
{
    // A row without a particle function shows only the sound. The particles start with zero base
    // velocity.
    if (impactParticles)
        impactParticles(px, py, 0.0, 0.0, towards, spread);
    // The sound plays at the projectile's own position, whatever point was passed in.
    playSoundAt(impactSound, x, y, 1.0);
}

// A wall hit sprays particles within a 90-degree spread around the push angle.
void FB_Projectile::onWallHit(double pushAngle) { showImpact(x, y, pushAngle, 90.0); }

// A death sprays particles in a full circle.
void FB_Projectile::deathEffect() { showImpact(x, y, 0.0, 360.0); }

double FB_damageByDifficulty(const double (&table)[5])
{
    int32_t d = FB_Options::getDifficulty();
    // Clamping before the lookup keeps a stored difficulty out of range from indexing past the
    // row.
    clampInt(d, FB_DIFFICULTY_VERY_EASY, FB_DIFFICULTY_EXTREME);
    return table[d];
}
