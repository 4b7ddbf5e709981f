// FB_Projectile: what the fired things share (the player's lasers, bullets and torpedo, the
// enemies' missile, lasers and bomb): one row of constants per class, built the same way: the
// entity base from the row, the class's controller, one frame of a sprite-bank sheet, its
// collision circles, and the impact effect of the row shown where it ends.
//
// A projectile ends by touching something it may hurt (deathEffect), by a wall (onWallHit,
// toward the wall's push angle) or by fading at the end of its lifetime (no effect).
#pragma once

#include <cstdint>

#include "FB_Entity.h"

struct FB_ProjectileCircle {
    double radius, x, y;
};

// The particle burst of an impact: (x, y, base vx, base vy, angle, spread).
typedef void (*FB_ImpactParticles)(double, double, double, double, double, double);

struct FB_ProjectileTraits {
    int32_t width, height;
    double mass, dragAlong, dragAcross, angularDrag, inertia;
    bool dragEnabled, dynamic, enemy;
    double lifetime, fadeTime, contactDamage;
    int32_t sheet, frame;
    const FB_ProjectileCircle* circles;
    int32_t circleCount;
    FB_ImpactParticles impact;
    int32_t impactSound;
};

class FB_Projectile : public FB_Entity {
public:
    FB_Projectile(const FB_ProjectileTraits& traits, double x, double y, double vx, double vy, double angle,
                  double waterWeight = 0.0, double angularVelocity = 0.0);

    void onWallHit(double pushAngle) override;
    void deathEffect() override;

protected:
    // The impact at (x, y): particles toward angle with spread, then the sound at the centre.
    void showImpact(double x, double y, double angle, double spread);

    FB_ImpactParticles impactParticles;
    int32_t impactSound;
};

// The damage of a player's shot on the current difficulty (0-4; outside clamped) from a row
// of five.
double FB_damageByDifficulty(const double (&table)[5]);
