// FB_EntityMine: the mine's row, spin, armor and blast.
#include "FB_EntityMine.h"

#include "FB_ParticleSystem.h"
#include "FB_SoundFX.h"
#include "FB_Sprite.h"
#include "FB_SpriteBank.h"
#include "FB_Utils.h"

namespace {

// The single circle is passed to TRAITS together with its count, 1, and again to makeCircles in
// the constructor, so the table, the count and the constructor's call must change together.
const FB_EnemyCircle CIRCLES[] = {{25, 0, 0}};
// Every mine shares this row; an armored mine is only told apart afterwards, by the flags the
// constructor switches off on its own instance.
const FB_EnemyTraits TRAITS = {64, 64, -1, -1, 0, 1.0, 1.0, 1.0, 0.0, 0.5, true, true, true, false, 1000000, 300, true,
                           true, 0.1, false, true, CIRCLES, 1, FB_ENEMY_DEATH_SHRINK,
                           FB_ParticleSystem::mineExplosion};
// Each mine starts with a spin that randomRange picks between -40 and 40 degrees per second; 40 is
// far below the 1000 degrees/s limit that integrate clamps to.
const double MAX_SPIN = 40.0;

} // namespace

FB_EntityMine::FB_EntityMine(double x, double y, double vx, double vy, double angle, bool armored)
    : FB_EnemyEntity(TRAITS, x, y, vx, vy, angle, true)
{
    gravityEnabled = false;
    angularVelocity = randomRange(-MAX_SPIN, MAX_SPIN);
    // Switched on so that a mine also meets entities of its own side and not only the player.
    hitsOwnTeam = true;
    // All three flags are switched off together: an armored mine is no homing target, does not
    // flash and lives on after a projectile hits it.
    if (armored) {
        homingTarget = false;
        flashEnabled = false;
        diesOnProjectileHit = false;
    }
    makeSprite(FB_SHEET_MINES, -1);
    // Animations take indices in the order they are added: 0 and 1 show the plain frames, 2 and 3
    // the armored ones, and each pair passes 1.5 and then 0.5 as its first argument.
    const Step plain[] = {{0}, {1}};
    const Step armor[] = {{2}, {3}};
    addAnimation(1.5, plain);
    addAnimation(0.5, plain);
    addAnimation(1.5, armor);
    addAnimation(0.5, armor);
    // Animation 0, the slow plain one, is chosen even for an armored mine.
    sprite->setAnimation(0);
    makeCircles(CIRCLES);
}

// Touching a wall plays the blast's particles and sound; the push angle is not used.
void FB_EntityMine::onWallHit(double) { deathEffect(); }

void FB_EntityMine::deathEffect()
{
    // An angle of 0 with a spread of 360 sends the particles out all round the centre.
    FB_ParticleSystem::mineExplosion(x, y, 0.0, 0.0, 0.0, 360.0);
    playSoundAt(FB_SFX_LARGE_EXPLOSION, x, y, 1.0);
}
