// FB_Entity: the base of every actor of a level (the player's dolphin, enemies, shots, bombs,
// torpedoes, pickups, ornaments, hoops). It owns its sprite, its collision circles and its one
// controller, and carries what the shared machinery needs: position and velocity, forces,
// angle and spin, the medium it is in, health, its side and the flags that decide which
// entities meet. The entity grid owns the entities and drives them: update once per frame,
// then the tile pass, then the pairing of neighbours.
//
// Conventions: pixels as doubles with y growing downward; degrees with 0 facing right and 90
// up, so a heading h moves along (cos h, -sin h); seconds; the frame time is the frame timer's.
//
// An entity leaves play in several ways (destroyed, shrunk away, faded out, hit a wall, taken
// by the grid, the grid cleared or resized, shutdown). Each runs the removal hook onRemoved
// first, and it runs once only (notifyRemoved). Deleting an entity also clears the camera's
// target and the player reference when they point at it, and takes it out of any grid list,
// so nothing keeps a pointer to a deleted entity.
#pragma once

#include <cstdint>
#include <vector>

class FB_AI;
class FB_CollisionCircle;
class FB_EntityList;
class FB_Hotspot;
class FB_Sprite;

class FB_Entity {
public:
    // Sets every field from the arguments and the defaults, makes the bounding circle, reads
    // the medium at the centre and places the circles. The angle is first brought into
    // [0, 360) (a non-finite one becomes 0), and mirrored follows from it. The subclass then
    // makes the sprite, adds its circles, gives its controller and changes the flags whose
    // defaults do not suit it; an entity given no controller gets one that does nothing.
    FB_Entity(int32_t width, int32_t height, int32_t flipAnimation, int32_t turnAnimation, int32_t restAnimation,
              double x, double y, double vx, double vy, double angle, double angularVelocity, double mass,
              double dragAlong, double dragAcross, double angularDrag, double inertia, double waterWeight,
              double baseScale, bool dragEnabled, bool dynamic, bool tileCollision, bool solid, double maxHealth,
              double contactDamage, bool diesOnAnyHit, bool projectile, bool enemy, bool body, bool harmful,
              bool hasLifetime, double lifetime, double fadeTime, double shrinkTime);

    // Virtual operations, in the designed order.
    // Deletes the circles, the bounding circle, the sprite and the controller.
    virtual ~FB_Entity();
    // The per-frame step: forces, medium, drag, gravity, hit flash, animation and mirroring,
    // controller, integration, splash, dying.
    virtual void update();
    virtual void draw(double camX, double camY);
    virtual double getContactDamage();
    // A circle centred at (x, y) touched the first box of a solid cell.
    virtual void onTileContact(double x, double y);
    // One of this entity's circles, centred at (x, y), touched another entity.
    virtual void onEntityContact(double x, double y);
    virtual void getAimPoint(double& x, double& y);
    // The sprite's current animation is not the rest animation.
    virtual bool isAnimationBusy();
    virtual void takeDamage(FB_Entity* attacker, double amount);
    // A non-solid entity is being destroyed by a tile; pushAngle is the shape's own (-1 for a
    // full cell).
    virtual void onWallHit(double pushAngle);
    // Particles and sound of a destruction.
    virtual void deathEffect();
    // The shrink-away death ended; the entity is about to be removed.
    virtual void onShrinkDone();
    // Base: destroyed when health < 0.
    virtual void checkDeath();
    // The entity leaves play: the torpedo locks forget it. Called through notifyRemoved.
    virtual void onRemoved();

    // Position and motion.
    double getX() const { return x; }
    double getY() const { return y; }
    void setX(double value);
    void setY(double value);
    double getLeft() const { return left; }
    double getTop() const { return top; }
    void setLeft(double value);
    void setTop(double value);
    double getVX() const { return vx; }
    double getVY() const { return vy; }
    void setVX(double value) { vx = value; }
    void setVY(double value) { vy = value; }
    double getAngle() const { return angle; }
    // atan2Deg(-vy, vx), not wrapped.
    double getVelocityHeading() const;
    void addForceX(double f) { forceX += f; }
    void addForceY(double f) { forceY += f; }
    void addForceAtAngle(double degrees, double magnitude);
    bool isInWater() const;
    bool isInAir() const;

    // Animation.
    // Clears the flip and turn flags and starts sprite animation i.
    void setAnimation(int32_t i);
    // setAnimation only when i is not the current animation.
    void playAnimation(int32_t i);
    bool isAtRest() const;
    // Scale for this frame only: the next update recomputes it.
    void setScaleFactor(double f);

    // Health.
    void heal(double n);
    // health / maxHealth; 0 when the maximum is 0 or less.
    double getHealthFraction() const;

    // Turning: a target more than maxTurn away first turns the entity around at once.
    void turnToward(double target, double torqueMagnitude);
    void turnTowardAtRate(double target, double rate);
    double steerAngle(double a) const;
    double steerToward(double px, double py) const;

    // Hotspot i of the current frame; null when the frame lacks it.
    const FB_Hotspot* getHotspot(int32_t i) const;
    // World position of hotspot i, with the frame's flips, the mirroring, the angle and the
    // scale applied; the centre when the frame lacks it.
    void getHotspotPosition(int32_t i, double& hx, double& hy) const;

    // Endings.
    // dead and removeRequested at once, deathEffect, the removal hook.
    void destroy();
    // dead at once, the removal hook at once, the scale falls to 0 over shrinkTime.
    void startShrinkDeath();
    // Runs onRemoved unless it already ran for this entity.
    void notifyRemoved();
    bool hasBeenRemoved() const { return removalNotified; }

    // Gives the bounding circle and every circle the entity's pose.
    void syncCircles();

    // Collision (FB_EntityCollision.cpp).
    // The tile pass of this entity: push-out of solid entities, wall hits of the others.
    void collideTiles();
    bool touchesCell(int32_t column, int32_t row);
    void resolveCell(int32_t column, int32_t row);
    // The pair rules; when the two interact and touch, they exchange damage.
    void collideWith(FB_Entity* other);
    bool touchesCircle(const FB_CollisionCircle& circle) const;
    bool circlesTouch(FB_Entity* other);
    void exchangeDamage(FB_Entity* other);
    void deflect();
    void reportHit(FB_Entity* attacker);

    // Controller: takes ownership; null gives the do-nothing controller.
    void setController(FB_AI* ai);
    FB_AI* getController() const { return controller; }

    // Read-only views of the flags for the grid, the camera, perception and the HUD.
    bool isDead() const { return dead; }
    bool isRemoveRequested() const { return removeRequested; }
    void requestRemove() { removeRequested = true; }
    bool isProjectile() const { return projectile; }
    bool isEnemy() const { return enemy; }
    bool isPlayerEntity() const { return isPlayer; }
    bool isHomingTarget() const { return homingTarget; }
    bool isCountedEnemy() const { return countedEnemy; }
    bool isDrawnInFront() const { return drawnInFront; }
    bool isMirrored() const { return mirrored; }
    bool isFading() const { return fading; }
    bool isShrinking() const { return shrinking; }
    // The turn-around animation is playing (stunt scoring reads it).
    bool isTurnPlaying() const { return turnPlaying; }
    int32_t getMedium() const { return medium; }
    double getHealth() const { return health; }
    double getMaxHealth() const { return maxHealth; }
    double getScale() const { return scale; }
    double getAlpha() const { return alpha; }
    double getBoundingRadius() const { return boundingRadius; }
    double getAngularVelocity() const { return angularVelocity; }
    FB_Sprite* getSprite() const { return sprite; }
    const FB_CollisionCircle* getBoundingCircle() const { return boundingCircle; }
    const std::vector<FB_CollisionCircle*>& getCircles() const { return circles; }

    // What the torpedo locks do when an entity leaves play. Installed by the player's weapons,
    // which sit above the entities; until then nothing is told.
    typedef void (*RemovalListener)(FB_Entity* entity);
    static void setRemovalListener(RemovalListener listener);

    // A velocity component held to the physics' limit, which integration keeps every dynamic
    // entity within: for start velocities that come from a level file.
    static double limitSpeed(double v);

protected:
    // The per-frame steps, in update order.
    void clearForces();
    void readMedium();
    void applyDrag();                 // FB_EntityPhysics.cpp
    void applyGravity();              // FB_EntityPhysics.cpp
    void updateHitFlash(double dt);
    void updateAnimationAndMirroring();
    void integrate(double dt);        // FB_EntityPhysics.cpp
    void splash();                    // FB_EntityPhysics.cpp
    void updateDying(double dt);
    // The turn-around of both turning operations; answers the remaining difference.
    double turnAroundIfFar(double target, double d);
    // left/top from the centre, and back.
    void placeFromCentre();
    void placeFromCorner();

    // Fields, in the designed order.
    FB_Sprite* sprite = nullptr;
    int32_t width, height;
    double boundingRadius;
    double x, y;
    bool dead = false;
    bool hasLifetime;
    double age = 0.0;
    double lifetime;
    double fadeTime;
    double shrinkTime;
    double dyingTimer = 0.0;
    bool fading = false;
    bool shrinking = false;
    bool removeRequested = false;
    bool dynamic;
    bool dragEnabled;
    bool gravityEnabled = true;
    int32_t medium;
    int32_t previousMedium;
    double left = 0.0, top = 0.0;
    double vx, vy;
    double ax = 0.0, ay = 0.0;
    double forceX = 0.0, forceY = 0.0;
    double angle;
    double angularVelocity;
    double angularAcceleration = 0.0;
    double torque = 0.0;
    double mass;
    double dragAlong;
    double dragAcross;
    double inertia;
    double angularDrag;
    double waterWeight;
    double airDragFactor = 1.0;
    bool animationWrapped = false;
    bool mirrored;
    int32_t flipAnimation;
    int32_t turnAnimation;
    int32_t restAnimation;
    double unmirrorBelow = 65.0, mirrorAbove = 115.0, mirrorBelow = 245.0, unmirrorAbove = 295.0;
    double maxTurn = 130.0;
    bool flipPlaying = false;
    bool turnPlaying = false;
    double baseScale;
    double baseAlpha = 1.0;
    double scale, alpha = 1.0;
    bool flashEnabled = true;
    double flashScale = 0.8, flashAlpha = 0.5;
    double flashTimer = 10000.0;
    double flashDuration = 0.1;
    bool countedEnemy = false;
    bool homingTarget = false;
    bool tileCollision;
    bool solid;
    bool survivesWalls = false;
    bool deflectable = false;
    bool deflector = false;
    double maxHealth, health;
    double contactDamage;
    bool diesOnProjectileHit;
    bool diesOnOtherHit;
    bool projectile;
    bool enemy;
    bool hitsOwnTeam = false;
    bool noEntityCollision = false;
    bool body;
    bool harmful;
    bool isPlayer = false;
    bool pickup = false;
    bool drawnInFront = false;
    std::vector<FB_CollisionCircle*> circles;
    FB_CollisionCircle* boundingCircle = nullptr;
    FB_AI* controller = nullptr;

private:
    FB_Entity(const FB_Entity&) = delete;
    FB_Entity& operator=(const FB_Entity&) = delete;

    friend class FB_EntityList;

    bool removalNotified = false;
    // Links of the one FB_EntityList that holds the entity.
    FB_EntityList* listOwner = nullptr;
    FB_Entity* listNext = nullptr;
    FB_Entity* listPrevious = nullptr;
};
