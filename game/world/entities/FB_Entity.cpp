// FB_Entity: construction, the per-frame update order, mirroring, turning, hotspots and the
// three endings. The physics steps are in FB_EntityPhysics.cpp, collision and damage in
// FB_EntityCollision.cpp.
#include "FB_Entity.h"

#include <cmath>

#include "FB_AI.h"
#include "FB_CameraTarget.h"
#include "FB_CollisionCircle.h"
#include "FB_EntityList.h"
#include "FB_FrameTimer.h"
#include "FB_PlayerRef.h"
#include "FB_Sprite.h"
#include "FB_SpriteFrame.h"
#include "FB_Utils.h"
#include "FB_World.h"

namespace {

// Stays null until setRemovalListener installs a hook, so onRemoved does nothing for entities that
// leave play before then.
FB_Entity::RemovalListener g_removalListener = nullptr;

// Shared by every entity whose class gave it no controller.
FB_AINone g_noController(nullptr);

// Placement angles may be any whole number of degrees; the mirroring rule needs [0, 360).
double normalisedAngle(double a)
{
    // fmod of an infinity or NaN would give NaN, so any non-finite placement angle is treated as
    // 0.
    if (!std::isfinite(a))
        return 0.0;
    // fmod keeps the sign of its first argument: -90 gives -90, which the next step turns into
    // 270.
    double r = std::fmod(a, 360.0);
    if (r < 0.0)
        r += 360.0;
    if (r >= 360.0) // fmod of a tiny negative number plus 360 can round up to 360
        r = 0.0;
    return r;
}

} // namespace

// The initialiser list follows declaration order, so medium is read before previousMedium copies
// it, and angle is normalised before mirrored reads this->angle (the parameter of the same name
// still holds the raw value). For example, a placement angle of -90 becomes 270 and starts
// mirrored. The bounding radius is half the diagonal: a 30 by 40 entity gets 25.
FB_Entity::FB_Entity(int32_t width, int32_t height, int32_t flipAnimation, int32_t turnAnimation,
                     int32_t restAnimation, double x, double y, double vx, double vy, double angle,
                     double angularVelocity, double mass, double dragAlong, double dragAcross, double angularDrag,
                     double inertia, double waterWeight, double baseScale, bool dragEnabled, bool dynamic,
                     bool tileCollision, bool solid, double maxHealth, double contactDamage, bool diesOnAnyHit,
                     bool projectile, bool enemy, bool body, bool harmful, bool hasLifetime, double lifetime,
                     double fadeTime, double shrinkTime)
    : width(width), height(height),
      boundingRadius(std::sqrt(static_cast<double>(width) * width + static_cast<double>(height) * height) / 2.0),
      x(x), y(y), hasLifetime(hasLifetime), lifetime(lifetime), fadeTime(fadeTime), shrinkTime(shrinkTime),
      dynamic(dynamic), dragEnabled(dragEnabled), medium(FB_World::getSubstanceAt(x, y)), previousMedium(medium),
      vx(vx), vy(vy), angle(normalisedAngle(angle)), angularVelocity(angularVelocity), mass(mass),
      dragAlong(dragAlong), dragAcross(dragAcross), inertia(inertia), angularDrag(angularDrag),
      waterWeight(waterWeight), mirrored(this->angle > 180.0), flipAnimation(flipAnimation),
      turnAnimation(turnAnimation), restAnimation(restAnimation), baseScale(baseScale), scale(baseScale),
      tileCollision(tileCollision), solid(solid), maxHealth(maxHealth), health(maxHealth),
      contactDamage(contactDamage), diesOnProjectileHit(diesOnAnyHit), diesOnOtherHit(diesOnAnyHit),
      projectile(projectile), enemy(enemy), body(body), harmful(harmful)
{
    // left and top start at 0 in the list; this places them from the centre, e.g. a 30 by 40
    // entity at (100, 100) gets left 85 and top 80.
    placeFromCentre();
    // The bounding circle sits on the centre with no offset. The subclass adds its circles only
    // after this constructor, so the sync below poses only the bounding circle.
    boundingCircle = new FB_CollisionCircle(boundingRadius, 0.0, 0.0);
    syncCircles();
}

FB_Entity::~FB_Entity()
{
    FB_EntityList::unlink(this);
    FB_Camera::forgetTarget(this);
    FB_PlayerRef::forget(this);
    for (FB_CollisionCircle* c : circles)
        delete c;
    delete boundingCircle;
    delete sprite;
    delete controller;
}

void FB_Entity::setRemovalListener(RemovalListener listener) { g_removalListener = listener; }

// ---- Virtual operations: base behaviour ----

void FB_Entity::update()
{
    // dt is read once, so the hit flash, the integration and the dying timers all advance by the
    // same step.
    const double dt = FB_FrameTimer::frameDelta();
    // Forces, accelerations and torque start from zero every frame; drag, gravity and the
    // controller add to them before integrate consumes them.
    clearForces();
    readMedium();
    if (dragEnabled)
        applyDrag();
    if (gravityEnabled)
        applyGravity();
    updateHitFlash(dt);
    // This runs before the controller so that the controller sees this frame's wrap and flip/turn
    // flags.
    updateAnimationAndMirroring();
    (controller ? controller : &g_noController)->think();
    integrate(dt);
    // Both readings are taken before integration: this frame's medium is compared with the one
    // read at the start of the previous frame.
    if (medium != previousMedium)
        splash();
    // Dying runs last, so its scale and alpha override the ones the hit flash set earlier in the
    // same update.
    updateDying(dt);
}

void FB_Entity::draw(double camX, double camY)
{
    if (!sprite)
        return;
    sprite->drawRotated(truncateToInt32(left - camX), truncateToInt32(top - camY), false, mirrored, angle, scale,
                        alpha);
}

double FB_Entity::getContactDamage() { return contactDamage; }

void FB_Entity::onTileContact(double, double) {}

void FB_Entity::onEntityContact(double, double) {}

void FB_Entity::getAimPoint(double& ax, double& ay)
{
    ax = x;
    ay = y;
}

// False when there is no sprite, matching isAtRest, which answers true in that case.
bool FB_Entity::isAnimationBusy() { return sprite != nullptr && sprite->getAnimation() != restAnimation; }

void FB_Entity::onWallHit(double) {}

void FB_Entity::deathEffect() {}

void FB_Entity::onShrinkDone() {}

void FB_Entity::checkDeath()
{
    // Health exactly 0 still survives.
    if (health < 0.0)
        destroy();
}

void FB_Entity::onRemoved()
{
    if (g_removalListener)
        g_removalListener(this);
}

// ---- The update steps ----

void FB_Entity::clearForces()
{
    forceX = forceY = 0.0;
    ax = ay = 0.0;
    torque = 0.0;
    angularAcceleration = 0.0;
}

void FB_Entity::readMedium()
{
    previousMedium = medium;
    medium = FB_World::getSubstanceAt(x, y);
}

void FB_Entity::updateHitFlash(double dt)
{
    // flashTimer starts at 10000, so a new entity shows no flash. Inside the flash, both factors
    // rise linearly to 1. With the defaults at 0.05 s of 0.1 s, the scale factor is 0.9 and the
    // alpha factor is 0.75.
    flashTimer += dt;
    if (flashTimer < flashDuration) {
        const double t = flashTimer / flashDuration;
        double scaleFactor = flashScale + (1.0 - flashScale) * t;
        double alphaFactor = flashAlpha + (1.0 - flashAlpha) * t;
        clampDouble(scaleFactor, flashScale, 1.0);
        clampDouble(alphaFactor, flashAlpha, 1.0);
        scale = scaleFactor * baseScale;
        alpha = alphaFactor * baseAlpha;
    } else {
        // Outside a flash the base values are restored every frame, which is why setScaleFactor
        // lasts only one frame.
        scale = baseScale;
        alpha = baseAlpha;
    }
}

void FB_Entity::updateAnimationAndMirroring()
{
    // When the sprite's update answers true, the rest animation is set again, and setAnimation
    // also clears the flip and turn flags.
    animationWrapped = sprite != nullptr && sprite->update();
    if (animationWrapped)
        setAnimation(restAnimation);
    if (flipPlaying || turnPlaying)
        return;
    // Between the thresholds nothing changes: that gap is the flip's hysteresis.
    const bool flips = mirrored ? (angle < unmirrorBelow || angle > unmirrorAbove)
                                : (angle > mirrorAbove && angle < mirrorBelow);
    // When not mirrored, an angle of 200 lies between 115 and 245 and flips. When mirrored, an
    // angle of 100 stays, because it is neither below 65 nor above 295. A class with flipAnimation
    // -1 never changes its mirroring here.
    if (!flips || flipAnimation == -1)
        return;
    mirrored = !mirrored;
    setAnimation(flipAnimation);
    flipPlaying = true;
}

void FB_Entity::updateDying(double dt)
{
    // Fading takes precedence over shrinking, which takes precedence over the lifetime count.
    if (fading) {
        dyingTimer += dt;
        // A fade of no length ends at once instead of dividing by zero.
        if (fadeTime <= 0.0) {
            alpha = 0.0;
            removeRequested = true;
            return;
        }
        // This ignores baseAlpha. With fadeTime 0.5, a timer of 0.25 gives alpha 0.5; the frame
        // that passes fadeTime can leave alpha slightly below 0 before removal.
        alpha = 1.0 - dyingTimer / fadeTime;
        if (dyingTimer > fadeTime)
            removeRequested = true;
    } else if (shrinking) {
        dyingTimer += dt;
        if (shrinkTime <= 0.0) {
            scale = 0.0;
        } else {
            // With shrinkTime 0.4 and a timer of 0.1, scale is 0.75 times baseScale.
            scale = (1.0 - dyingTimer / shrinkTime) * baseScale;
            if (dyingTimer <= shrinkTime)
                return;
        }
        removeRequested = true;
        // onShrinkDone runs after the removal request; the removal hook already ran in
        // startShrinkDeath.
        onShrinkDone();
    } else if (hasLifetime) {
        age += dt;
        // An expired lifetime marks the entity dead at once, but the fade itself starts on the
        // next update.
        if (age > lifetime) {
            dead = true;
            fading = true;
            notifyRemoved();
        }
    }
}

// ---- Position ----

void FB_Entity::placeFromCentre()
{
    // Halves are taken as doubles, so odd sizes place the corner on a half pixel.
    left = x - width / 2.0;
    top = y - height / 2.0;
}

void FB_Entity::placeFromCorner()
{
    x = left + width / 2.0;
    y = top + height / 2.0;
}

void FB_Entity::setX(double value)
{
    x = value;
    placeFromCentre();
}

void FB_Entity::setY(double value)
{
    y = value;
    placeFromCentre();
}

void FB_Entity::setLeft(double value)
{
    left = value;
    placeFromCorner();
}

void FB_Entity::setTop(double value)
{
    top = value;
    placeFromCorner();
}

// vy is negated because y grows downward: moving straight up (vx 0, vy -1) gives 90.
double FB_Entity::getVelocityHeading() const { return atan2Deg(-vy, vx); }

void FB_Entity::addForceAtAngle(double degrees, double magnitude)
{
    forceX += cosDeg(degrees) * magnitude;
    // Subtracted for the same reason: a heading of 90 pushes toward smaller y.
    forceY -= sinDeg(degrees) * magnitude;
}

bool FB_Entity::isInWater() const { return medium == FB_SUBSTANCE_WATER; }

bool FB_Entity::isInAir() const { return medium == FB_SUBSTANCE_AIR; }

// ---- Animation ----

void FB_Entity::setAnimation(int32_t i)
{
    flipPlaying = false;
    turnPlaying = false;
    if (sprite)
        sprite->setAnimation(i);
}

void FB_Entity::playAnimation(int32_t i)
{
    // Avoids restarting an animation already playing; with no sprite it still clears the flip and
    // turn flags.
    if (!sprite || sprite->getAnimation() != i)
        setAnimation(i);
}

bool FB_Entity::isAtRest() const { return sprite == nullptr || sprite->getAnimation() == restAnimation; }

void FB_Entity::setScaleFactor(double f) { scale = f * baseScale; }

// ---- Health ----

void FB_Entity::heal(double n)
{
    // Caps health at maxHealth; a negative n lowers health without any death check here.
    health += n;
    if (health > maxHealth)
        health = maxHealth;
}

double FB_Entity::getHealthFraction() const
{
    if (maxHealth <= 0.0)
        return 0.0;
    return health / maxHealth;
}

// ---- Turning ----

double FB_Entity::turnAroundIfFar(double target, double d)
{
    // A turn already playing, or a difference within maxTurn (130), passes through unchanged.
    // Otherwise the angle jumps by 180 and mirrored toggles, and the difference is recomputed
    // against the new angle.
    if (turnPlaying || std::fabs(d) <= maxTurn)
        return d;
    mirrored = !mirrored;
    angle += 180.0;
    wrapAngle(angle);
    // Without a turn animation, the jump still happens but turnPlaying stays false.
    if (turnAnimation != -1) {
        setAnimation(turnAnimation);
        turnPlaying = true;
    }
    return angleDiff(target, angle);
}

void FB_Entity::turnToward(double target, double torqueMagnitude)
{
    const double dt = FB_FrameTimer::frameDelta();
    const double d = turnAroundIfFar(target, angleDiff(target, angle));
    // At dt 1/60 this snaps to the target and stops when it is within about 3.3 degrees and
    // spinning slower than about 33 degrees per second.
    if (std::fabs(d) < 200.0 * dt && std::fabs(angularVelocity) < 2000.0 * dt) {
        angle = target;
        angularVelocity = 0.0;
        return;
    }
    // Bang-bang with braking: accelerate toward the target until the spin would overshoot it.
    // From rest the quotient is a large positive number whatever the side of the target, so
    // the first frame pushes the negative way; the next frame corrects it.
    const double q = angularVelocity != 0.0 ? d / angularVelocity : 1000000.0;
    // q is the time the current spin needs to cover d; s is the spin change that full torque gives
    // over that time, negated for positive spin. The sign of p then chooses the direction of the
    // torque.
    double s = (torqueMagnitude / inertia) * q;
    if (angularVelocity > 0.0)
        s = -s;
    const double p = s + angularVelocity;
    // Torque accumulates with any other torque of the frame and is used by integrate.
    torque += p < 0.0 ? torqueMagnitude : -torqueMagnitude;
}

void FB_Entity::turnTowardAtRate(double target, double rate)
{
    const double d = turnAroundIfFar(target, angleDiff(target, angle));
    // Spin is dropped and the angle moves directly by at most rate times dt, stopping exactly on
    // the target: at rate 90 and dt 1/60 the step is 1.5, so a difference of 1 is covered whole.
    angularVelocity = 0.0;
    const double step = rate * FB_FrameTimer::frameDelta();
    if (d > 0.0)
        angle += step < d ? step : d;
    else
        angle += -step > d ? -step : d;
}

double FB_Entity::steerAngle(double a) const
{
    double heading = getVelocityHeading();
    // Both angles are wrapped before they are compared.
    wrapAngle(a);
    wrapAngle(heading);
    return overshootAngle(a, heading);
}

double FB_Entity::steerToward(double px, double py) const { return steerAngle(angleTo(x, y, px, py)); }

// ---- Hotspots ----

const FB_Hotspot* FB_Entity::getHotspot(int32_t i) const
{
    if (!sprite)
        return nullptr;
    bool flipX = false, flipY = false;
    const FB_SpriteFrame* frame = sprite->getCurrentFrame(flipX, flipY);
    return frame ? frame->getHotspot(i) : nullptr;
}

void FB_Entity::getHotspotPosition(int32_t i, double& hx, double& hy) const
{
    hx = x;
    hy = y;
    if (!sprite)
        return;
    bool flipX = false, flipY = false;
    const FB_SpriteFrame* frame = sprite->getCurrentFrame(flipX, flipY);
    const FB_Hotspot* spot = frame ? frame->getHotspot(i) : nullptr;
    if (!spot)
        return;
    // Mirroring reflects y, so a frame flip and the mirroring cancel. A hotspot at (10, -5) on a
    // mirrored entity at angle 0 and scale 1 lands at (x + 10, y + 5).
    flipY = flipY != mirrored;
    double px = flipX ? -spot->getX() : spot->getX();
    double py = flipY ? -spot->getY() : spot->getY();
    // The order matters: flip first, then rotate, then scale.
    rotatePoint(px, py, angle);
    scalePoint(px, py, scale);
    hx = x + px;
    hy = y + py;
}

// ---- Endings ----

void FB_Entity::destroy()
{
    // dead is set before deathEffect, and the hook runs last.
    dead = true;
    removeRequested = true;
    deathEffect();
    notifyRemoved();
}

void FB_Entity::startShrinkDeath()
{
    // removeRequested stays false, so the entity remains in play until updateDying ends the
    // shrink.
    dead = true;
    shrinking = true;
    notifyRemoved();
}

void FB_Entity::notifyRemoved()
{
    // A fading shot can hit a wall and then reach the edge ring: it leaves play only once.
    if (removalNotified)
        return;
    // The flag is set before the hook, so a call back into notifyRemoved from onRemoved returns at
    // once.
    removalNotified = true;
    onRemoved();
}

void FB_Entity::syncCircles()
{
    boundingCircle->setOwner(x, y, angle, scale);
    boundingCircle->update();
    for (FB_CollisionCircle* c : circles) {
        c->setOwner(x, y, angle, scale);
        // Only the class circles take the mirroring; the bounding circle has no offset.
        c->setMirrored(mirrored);
        c->update();
    }
}

void FB_Entity::setController(FB_AI* ai)
{
    // Giving the same controller again would otherwise delete the very object kept. Passing null
    // leaves no controller, and update then uses the shared do-nothing one.
    if (ai == controller)
        return;
    delete controller;
    controller = ai;
}
