// FB_EntityHoop: the pass test against the player and the ring's perspective drawing.
#include "FB_EntityHoop.h"

#include <cmath>

#include "FB_CollisionCircle.h"
#include "FB_GameScreen.h"
#include "FB_ParticleSystem.h"
#include "FB_PickupHooks.h"
#include "FB_PlayerRef.h"
#include "FB_SoundFX.h"
#include "FB_Sprite.h"
#include "FB_SpriteBank.h"
#include "FB_Utils.h"

namespace {

// RING_RADIUS is the ring's radius on screen in pixels; DEPTH scales how far each ball is pulled
// toward the screen centre and how much it shrinks.
const double RING_RADIUS = 80.0;
// How far the ring's depth pulls its balls toward the screen centre.
const double DEPTH = 0.0015;
// BALL_HALF is subtracted from a ball's centre to get its drawing corner.
const double BALL_HALF = 16.0;
// PASS_RADIUS is the radius of the circle put on the player's centre when testing whether the
// player went through the ring.
const double PASS_RADIUS = 20.0;

// Animation 0 shows the plain ball frame and animation 1 the blue one; drawBall chooses between
// them by passed.
void addBallAnimation(FB_Sprite* sprite, int32_t frame)
{
    sprite->addAnimation(3.0);
    sprite->getLastAnimation()->addStep(frame, false, false, 0.1);
    sprite->getLastAnimation()->normalizeWeights();
}

} // namespace

FB_EntityHoop::FB_EntityHoop(double x, double y, double vx, double vy, double angle)
    : FB_Entity(32, 160, -1, -1, 0, x, y, vx, vy, angle, 0.0, 1.0, 0.2, 0.4, 2.0, 1.0, 0.0, 1.0, false, false, false,
                false, 2000000.0, 0.0, false, false, false, false, false, false, -1.0, 1.0, 0.25)
{
    pickup = true;
    drawnInFront = true;
    flashEnabled = false;
    sprite = new FB_Sprite();
    sprite->addFrame(FB_SpriteBank::get(FB_SHEET_BALL), 0);
    sprite->addFrame(FB_SpriteBank::get(FB_SHEET_BALLBLUE), 0);
    addBallAnimation(sprite, 0);
    addBallAnimation(sprite, 1);
    sprite->setAnimation(0);
    // Nine circles of radius 15, 15 pixels apart from -60 to 60 along the local y axis, form the
    // hoop's collision column; syncCircles places them before the first update.
    for (int32_t i = -4; i <= 4; ++i)
        circles.push_back(new FB_CollisionCircle(15, 0, 15 * i));
    syncCircles();
}

// The pass is tested only until it first succeeds, so the sound and the hook run once per hoop.
void FB_EntityHoop::update()
{
    FB_Entity::update();
    const FB_Entity* player = FB_PlayerRef::getPlayer();
    if (!player || passed)
        return;
    // A radius-20 circle on the player's centre is tested against the hoop's circles.
    FB_CollisionCircle test(PASS_RADIUS, 0.0, 0.0);
    test.setOwner(player->getX(), player->getY(), 0.0, 1.0);
    test.update();
    if (!touchesCircle(test))
        return;
    passed = true;
    playSoundAt(FB_SFX_HOOP, x, y, 0.8);
    FB_PickupHooks::hoopPassed();
}

// Nothing is drawn here: the hoop registers itself, and the halves are drawn later through
// drawBackHalf and drawFrontHalf.
void FB_EntityHoop::draw(double, double)
{
    if (FB_PlayerRef::getPlayer())
        FB_PickupHooks::addHoop(this, this);
}

void FB_EntityHoop::takeDamage(FB_Entity*, double) {}

void FB_EntityHoop::deathEffect() { FB_ParticleSystem::goldBurst(x, y, 0.0, 0.0, 0.0, 360.0); }

void FB_EntityHoop::onShrinkDone() { deathEffect(); }

void FB_EntityHoop::drawBall(int32_t index, int32_t sx, int32_t sy)
{
    // With 18 balls, 360 / 18 gives 20 degrees per ball, so ball 9 sits at 180 degrees.
    const int32_t d = index * (360 / ballCount);
    // e is -0.12 * cos(d). Ball 0 gets e = -0.12 and size 1.0, so it is nearest. Ball 9 gets e =
    // +0.12 and size 0.76, so it is farthest.
    const double e = cosDeg(d) * -RING_RADIUS * DEPTH;
    // Before rotation the ring is seen edge-on, as a vertical line of balls; only its depth e
    // varies with cos(d).
    double ox = 0.0, oy = RING_RADIUS * sinDeg(d);
    rotatePoint(ox, oy, angle);
    const double px = sx + ox, py = sy + oy;
    const double size = 1.0 - (0.12 + e);
    sprite->setAnimation(passed ? 1 : 0);
    // Far balls are pulled toward the screen centre, near ones pushed away from it.
    const int32_t halfW = getScreenWidth() / 2, halfH = getScreenHeight() / 2;
    // Whole pixels first, then the half ball, saturating: a ring far off screen (a level's huge
    // start velocity) must not wrap around onto it.
    const int32_t bx = truncateToInt32(truncateToInt32((halfW - px) * e + px) - BALL_HALF);
    const int32_t by = truncateToInt32(truncateToInt32((halfH - py) * e + py) - BALL_HALF);
    sprite->drawRotated(bx, by, false, false, 0.0, size, size);
}

// With 18 balls this draws balls 9 down to 5, then 10 up to 12. The front half draws 4 down to 0,
// then 13 up to 17, so every ball is drawn exactly once. Each run goes from farther balls toward
// nearer ones.
void FB_EntityHoop::drawBackHalf(double camX, double camY)
{
    const int32_t sx = truncateToInt32(x - camX), sy = truncateToInt32(y - camY);
    const int32_t n = ballCount;
    for (int32_t i = n / 2; i >= n / 4 + 1; --i)
        drawBall(i, sx, sy);
    for (int32_t i = n / 2 + 1; i <= 3 * n / 4 - 1; ++i)
        drawBall(i, sx, sy);
}

void FB_EntityHoop::drawFrontHalf(double camX, double camY)
{
    const int32_t sx = truncateToInt32(x - camX), sy = truncateToInt32(y - camY);
    const int32_t n = ballCount;
    for (int32_t i = n / 4; i >= 0; --i)
        drawBall(i, sx, sy);
    for (int32_t i = 3 * n / 4; i <= n - 1; ++i)
        drawBall(i, sx, sy);
}
