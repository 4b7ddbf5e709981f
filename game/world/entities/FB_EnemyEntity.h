// FB_EnemyEntity: what the enemy bodies share (missile fish, turret, mines, auto gun, bird,
// eel, TNT turtle, evil dolphin, robo shark, drone): one row of constants per class, built the
// same way (the entity base from the row, the flags, the sprite, the circles), the enemy
// cheats, the way each class dies and the effect it leaves. An enemy acts only through its
// controller, which the maker above the AI gives it; the few animation flags the controllers
// read are answered here.
#pragma once

#include <cstdint>

#include "FB_Entity.h"

struct FB_EnemyCircle {
    double radius, x, y;
};

// How a class dies when its health falls below 0 (health exactly 0 is alive).
enum FB_EnemyDeath {
    // Shrinks away at any negative health (turret, auto gun, drone, evil dolphin, mine).
    FB_ENEMY_DEATH_SHRINK,
    // Shrinks away below -10, is destroyed at once from -10 up (missile fish, eel, bird).
    FB_ENEMY_DEATH_SHRINK_BELOW_10,
    // Destroyed at once (TNT turtle, robo shark).
    FB_ENEMY_DEATH_DESTROY
};

// The particles of a destruction: (x, y, base vx, base vy, angle, spread).
typedef void (*FB_EnemyParticles)(double, double, double, double, double, double);

struct FB_EnemyTraits {
    int32_t width, height;
    int32_t flipAnimation, turnAnimation, restAnimation;
    double mass, dragAlong, dragAcross, angularDrag, inertia;
    bool dragEnabled, dynamic, tileCollision, solid;
    double maxHealth, contactDamage;
    bool body, harmful;
    double shrinkTime;
    bool counted, homing;
    const FB_EnemyCircle* circles;
    int32_t circleCount;
    FB_EnemyDeath death;
    // Null for the two classes whose explosion is the big one with puffs (evil dolphin,
    // robo shark).
    FB_EnemyParticles particles;
};

// The enemy cheats the maker reads when it makes an enemy.
struct FB_EnemyCheats {
    bool mini = false, big = false, invincible = false, cloaked = false;
};

class FB_EnemyEntity : public FB_Entity {
public:
    // diesOnAnyHit: true only for the mine and the TNT turtle (their rows adjust it).
    FB_EnemyEntity(const FB_EnemyTraits& traits, double x, double y, double vx, double vy, double angle,
                   bool diesOnAnyHit = false);

    void deathEffect() override;
    void onShrinkDone() override;
    void checkDeath() override;

    // In this order: mini sets the scale 0.5, big sets it 2 (so big wins), invincible sets the
    // health to 1000000, cloaked sets the alpha 0.2; drawn from the next update on.
    void applyCheats(const FB_EnemyCheats& cheats);

    // What the controllers read and set beyond the base's operations.
    bool isTurnPlaying() const { return turnPlaying; }
    bool isFlipPlaying() const { return flipPlaying; }
    bool hasAnimationWrapped() const { return animationWrapped; }
    int32_t getCurrentAnimation() const;
    void setMirrored(bool on) { mirrored = on; }
    // The robo shark starts each pass facing its direction.
    void setAngle(double degrees) { angle = degrees; }
    void setNoEntityCollision(bool on) { noEntityCollision = on; }
    bool hasNoEntityCollision() const { return noEntityCollision; }
    int32_t getWidth() const { return width; }
    int32_t getHeight() const { return height; }
    double getBaseScale() const { return baseScale; }
    double getBaseAlpha() const { return baseAlpha; }
    bool isHarmful() const { return harmful; }
    bool isSolid() const { return solid; }
    bool hasBody() const { return body; }
    bool diesOnProjectile() const { return diesOnProjectileHit; }
    bool diesOnOther() const { return diesOnOtherHit; }
    bool isFlashEnabled() const { return flashEnabled; }
    bool isGravityEnabled() const { return gravityEnabled; }
    bool getHitsOwnTeam() const { return hitsOwnTeam; }
    double getContactDamageValue() const { return contactDamage; }
    double getShrinkTime() const { return shrinkTime; }

    // The whole-pixel size of any entity (the eel boxes the player in with it); the base
    // keeps it to itself.
    static int32_t widthOf(const FB_Entity* entity) { return entity->*(&FB_EnemyEntity::width); }
    static int32_t heightOf(const FB_Entity* entity) { return entity->*(&FB_EnemyEntity::height); }

protected:
    // The class's sprite: frames of one sheet (all of them for count -1) ...
    void makeSprite(int32_t sheet, int32_t frameCount);
    // ... and an animation of steps (frame, flips, weight 0.1 unless given), the weights
    // normalised over the duration.
    struct Step {
        int32_t frame;
        bool flipX = false, flipY = false;
        double weight = 0.1;
    };
    void addAnimation(double duration, const Step* steps, int32_t count);
    template <int32_t N> void addAnimation(double duration, const Step (&steps)[N]) { addAnimation(duration, steps, N); }
    // The circles of the row, then their world positions.
    void makeCircles(const FB_EnemyCircle* list, int32_t count);
    template <int32_t N> void makeCircles(const FB_EnemyCircle (&list)[N]) { makeCircles(list, N); }
    // The big explosion with a puff burst toward each side (evil dolphin, robo shark).
    void bigExplosionWithPuffs();

    FB_EnemyParticles particles;
    FB_EnemyDeath death;
};
