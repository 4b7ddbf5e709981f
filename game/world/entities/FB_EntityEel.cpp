// FB_EntityEel: the eel's row and sprite, its arcs and their glow.
#include "FB_EntityEel.h"

#include "FB_FrameTimer.h"
#include "FB_ParticleSystem.h"
#include "FB_PlayerRef.h"
#include "FB_Sprite.h"
#include "FB_SpriteBank.h"
#include "FB_Utils.h"

namespace {

// The count 7 passed in TRAITS must match the number of entries here.
const FB_EnemyCircle CIRCLES[] = {{5, -45, 2}, {6, -34, 2}, {7, -21, 2}, {8, -4, 1},
                                  {8, 12, 1},  {15, 31, 0}, {12, 52, 1}};
const FB_EnemyTraits TRAITS = {128, 32, 3, 4, 2, 0.5, 0.3, 1.0, 1.0, 1.0, true, true, true, true, 500, 0, true, true,
                           0.15, true, true, CIRCLES, 7, FB_ENEMY_DEATH_SHRINK_BELOW_10,
                           FB_ParticleSystem::eelExplosion};
// The glow wanders between 0.4 and 1.0; each frame it moves by a random share of GLOW_RATE times
// the frame delta, so from 1.0 it reaches 0.4 after about 0.6 delta units at the average rate.
const float GLOW_LOW = 0.4f;
const float GLOW_HIGH = 1.0f;
const double GLOW_RATE = 2.0;

// The point of the arcs nearest (px, py); a later arc wins only when strictly nearer.
void nearestOf(const FB_ElectricArc* arcs, int32_t count, double px, double py, double& bx, double& by)
{
    // best is only a placeholder: i == 0 always takes the first arc. With count 0, bx and by keep
    // whatever the caller put in them.
    double best = 0.0;
    for (int32_t i = 0; i < count; ++i) {
        double x, y, d;
        arcs[i].findNearestPoint(px, py, x, y, d);
        if (i == 0 || d < best) {
            bx = x;
            by = y;
            best = d;
        }
    }
}

} // namespace

// Animation indices follow the order of addAnimation: 0 glide, 1 stroke, 2 rest, 3 flip, 4 turn.
FB_EntityEel::FB_EntityEel(double x, double y, double vx, double vy, double angle)
    : FB_EnemyEntity(TRAITS, x, y, vx, vy, angle)
{
    makeSprite(FB_SHEET_EEL, -1);
    const Step glide[] = {{0}, {1}, {2}, {3}, {4}, {5}};
    const Step stroke[] = {{4}, {3}, {2}, {1}};
    const Step rest[] = {{0}, {12}, {13}, {14}, {15}, {14}, {13}, {12}};
    const Step flip[] = {{0, false, true}, {6, false, true}, {7, false, true}, {8}, {7}, {6}};
    const Step turn[] = {{0, true}, {9, true}, {10, true}, {11}, {10}, {9}};
    addAnimation(1.2, glide);
    addAnimation(0.3, stroke);
    addAnimation(1.0, rest);
    addAnimation(0.5, flip);
    addAnimation(0.5, turn);
    // The eel starts on the stroke, animation 1.
    sprite->setAnimation(1);
    makeCircles(CIRCLES);
}

// Any index from 7 upward returns the link arc.
const FB_ElectricArc& FB_EntityEel::getArc(int32_t i) const
{
    if (i < 3)
        return bodyArcs[i];
    if (i < 7)
        return boxArcs[i - 3];
    return linkArc;
}

void FB_EntityEel::update()
{
    // The base update runs first, so the hotspots below use this frame's position.
    FB_Entity::update();
    double px[3], py[3];
    for (int32_t i = 0; i < 3; ++i) {
        getHotspotPosition(i, px[i], py[i]);
        // Each joint jitters on its own, and its offset is added to the hotspot so the arc ends
        // wander around the body points.
        bodyJoints[i].update();
        px[i] += bodyJoints[i].getX();
        py[i] += bodyJoints[i].getY();
    }
    // Arc i runs from point i to point i + 1, and arc 2 closes the triangle back to point 0.
    for (int32_t i = 0; i < 3; ++i)
        bodyArcs[i].update(px[i], py[i], px[(i + 1) % 3], py[(i + 1) % 3]);
    if (zapping)
        updateZapArcs();
    const float change = static_cast<float>(randomRange(0.0, GLOW_RATE) * FB_FrameTimer::frameDelta());
    // The direction flips only at a bound, where the glow is clamped so a large frame delta cannot
    // overshoot.
    if (!glowRising) {
        glow -= change;
        if (glow <= GLOW_LOW) {
            glow = GLOW_LOW;
            glowRising = true;
        }
    } else {
        glow += change;
        if (glow >= GLOW_HIGH) {
            glow = GLOW_HIGH;
            glowRising = false;
        }
    }
}

void FB_EntityEel::setZapping(bool on)
{
    // Turning off needs no player; turning on does.
    zapping = on && FB_PlayerRef::getPlayer() != nullptr;
    if (zapping)
        updateZapArcs();
}

void FB_EntityEel::updateZapArcs()
{
    const FB_Entity* player = FB_PlayerRef::getPlayer();
    if (!player)
        return;
    const double w = widthOf(player), h = heightOf(player);
    // The corners in the player's own frame, in order around the box, so consecutive corners share
    // an edge; with w = 128 and h = 64 they are (64, -32), (64, 32), (-64, 32), (-64, -32).
    double cx[4] = {w / 2, w / 2, -w / 2, -w / 2};
    double cy[4] = {-h / 2, h / 2, h / 2, -h / 2};
    for (int32_t i = 0; i < 4; ++i) {
        // Rotated about the player's centre first, then moved to his position plus the joint's
        // jitter.
        rotatePoint(cx[i], cy[i], player->getAngle());
        boxJoints[i].update();
        cx[i] += player->getX() + boxJoints[i].getX();
        cy[i] += player->getY() + boxJoints[i].getY();
    }
    for (int32_t i = 0; i < 4; ++i)
        boxArcs[i].update(cx[i], cy[i], cx[(i + 1) % 4], cy[(i + 1) % 4]);
    double tx = 0, ty = 0, sx = 0, sy = 0;
    // The link's player end is the point of the box nearest the eel's centre, and its eel end is
    // the point of the body triangle nearest the player's centre, both taken from the arcs placed
    // just above.
    nearestOf(boxArcs, 4, x, y, tx, ty);
    nearestOf(bodyArcs, 3, player->getX(), player->getY(), sx, sy);
    linkArc.update(sx, sy, tx, ty);
}

void FB_EntityEel::drawArcs(double camX, double camY) const
{
    // The body arcs are updated every frame but drawn only while shown, so they appear already in
    // motion.
    if (bodyArcsShown) {
        for (const FB_ElectricArc& arc : bodyArcs)
            arc.draw(camX, camY, glow, 1.0f, 0.0f);
    }
    if (zapping) {
        for (const FB_ElectricArc& arc : boxArcs)
            arc.draw(camX, camY, glow, 1.0f, 0.0f);
        linkArc.draw(camX, camY, glow, 1.0f, 0.0f);
    }
}

void FB_EntityEel::draw(double camX, double camY)
{
    drawArcs(camX, camY);
    FB_Entity::draw(camX, camY);
}
