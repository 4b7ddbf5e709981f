// FB_Entity collision and damage: circles against the tile world's boxes (push-out of solid
// entities, wall hits of the others), the pair rules between entities, the exchange of contact
// damage, deflection and the hit flash. Nothing is remembered between frames: contact is
// judged anew every frame, so contact damage is dealt once per frame per touching pair.
#include "FB_Entity.h"

#include <cmath>
#include <cstdlib>

#include "FB_AI.h"
#include "FB_Box.h"
#include "FB_ByteGrid.h"
#include "FB_CollisionCircle.h"
#include "FB_CollisionShape.h"
#include "FB_Options.h"
#include "FB_Utils.h"
#include "FB_World.h"

namespace {

const int32_t CELL = 64;
const int32_t MAX_PUSH_STEPS = 31;     // pixels of push-out per cell and frame
const double FLASH_DAMAGE = 0.01;      // a hit must deal more than this to flash its target

// Contact damage of a shot the sword sent back, by difficulty (Very Easy to Extreme).
const double DEFLECT_FACTOR[] = {8.0, 4.0, 2.0, 1.0, 40.0};

int32_t clampedCell(double v, int32_t count)
{
    int32_t c = truncateToInt32(v) / CELL;
    clampInt(c, 0, count - 1);
    return c;
}

} // namespace

// ---- Tiles ----

void FB_Entity::collideTiles()
{
    if (!tileCollision)
        return;
    const FB_ByteGrid* grid = FB_World::getCollisionGrid();
    if (!grid || grid->columns <= 0 || grid->rows <= 0)
        return;
    const double r = boundingRadius;
    const int32_t c0 = clampedCell(x - r, grid->columns), c1 = clampedCell(x + r, grid->columns);
    const int32_t r0 = clampedCell(y - r, grid->rows), r1 = clampedCell(y + r, grid->rows);
    for (int32_t column = c0; column <= c1; ++column) {
        for (int32_t row = r0; row <= r1; ++row) {
            if (touchesCell(column, row))
                resolveCell(column, row);
        }
    }
}

bool FB_Entity::touchesCell(int32_t column, int32_t row)
{
    FB_CollisionShape* shape = FB_World::getShapeAtCell(column, row);
    if (!shape)
        return false;
    shape->placeAt(static_cast<double>(column) * CELL, static_cast<double>(row) * CELL);
    const FB_Box* first = shape->getFirstBox();
    if (first && boundingCircle->touchesBox(*first)) {
        for (FB_CollisionCircle* c : circles) {
            if (c->touchesBox(*first)) {
                onTileContact(c->getX(), c->getY());
                return true;
            }
        }
    }
    const FB_Box* second = shape->getSecondBox();
    if (second && boundingCircle->touchesBox(*second)) {
        for (FB_CollisionCircle* c : circles) {
            if (c->touchesBox(*second))
                return true;
        }
    }
    return false;
}

void FB_Entity::resolveCell(int32_t column, int32_t row)
{
    const FB_CollisionShape* shape = FB_World::getShapeAtCell(column, row);
    const double rawPush = shape ? static_cast<double>(shape->getPushAngle()) : -1.0;
    if (!solid) {
        if (survivesWalls)
            return;
        // The wall hit is the entity's effect: no deathEffect.
        dead = true;
        removeRequested = true;
        onWallHit(rawPush);
        notifyRemoved();
        return;
    }
    double p = rawPush;
    if (p < 0.0) {
        // A full cell pushes away from its centre, along the larger offset.
        const double dx = column * static_cast<double>(CELL) + CELL / 2 - x;
        const double dy = row * static_cast<double>(CELL) + CELL / 2 - y;
        if (std::fabs(dx) < std::fabs(dy))
            p = dy > 0.0 ? 90.0 : 270.0;
        else
            p = dx > 0.0 ? 180.0 : 0.0;
    }
    double heading = atan2Deg(-vy, vx);
    wrapAngle(heading);
    const double d = std::fabs(angleDiff(heading, p));
    if (d > 90.0) {
        // Moving into the wall: drop the part along the push direction and keep the tangential
        // part in proportion to how grazing the hit is.
        double u = vx, v = vy;
        rotatePoint(u, v, -p);
        u = 0.0;
        v *= std::fabs(d - 180.0) / 90.0;
        rotatePoint(u, v, p);
        vx = u;
        vy = v;
    }
    const double stepX = cosDeg(p), stepY = -sinDeg(p);
    for (int32_t i = 0; i < MAX_PUSH_STEPS; ++i) {
        if (!touchesCell(column, row))
            break;
        left += stepX;
        top += stepY;
        placeFromCorner();
        syncCircles();
    }
}

// ---- Entities ----

void FB_Entity::collideWith(FB_Entity* other)
{
    FB_Entity& a = *this;
    FB_Entity& b = *other;
    if (a.noEntityCollision || b.noEntityCollision)
        return;
    const bool sameSide = a.enemy == b.enemy && !a.hitsOwnTeam && !b.hitsOwnTeam;
    bool interact;
    if (sameSide) {
        // Enemies never meet each other; on the player's side only the player and a pickup do.
        interact = !a.enemy && (a.pickup || b.pickup) && (a.isPlayer || b.isPlayer);
    } else if (a.projectile && b.projectile) {
        interact = a.body || b.body;
    } else if (a.projectile) {
        interact = a.harmful && b.body;
    } else if (b.projectile) {
        interact = b.harmful && a.body;
    } else {
        interact = (a.harmful || b.harmful) && !a.pickup && !b.pickup;
    }
    if (interact && circlesTouch(other))
        exchangeDamage(other);
}

bool FB_Entity::circlesTouch(FB_Entity* other)
{
    if (!boundingCircle->overlaps(*other->boundingCircle))
        return false;
    for (FB_CollisionCircle* mine : circles) {
        for (FB_CollisionCircle* theirs : other->circles) {
            if (mine->overlaps(*theirs)) {
                onEntityContact(mine->getX(), mine->getY());
                other->onEntityContact(theirs->getX(), theirs->getY());
                return true;
            }
        }
    }
    return false;
}

bool FB_Entity::touchesCircle(const FB_CollisionCircle& circle) const
{
    if (!boundingCircle->overlaps(circle))
        return false;
    for (const FB_CollisionCircle* c : circles) {
        if (c->overlaps(circle))
            return true;
    }
    return false;
}

void FB_Entity::exchangeDamage(FB_Entity* other)
{
    FB_Entity& a = *this;
    FB_Entity& b = *other;
    if (a.dead || b.dead)
        return;
    if (a.deflectable && b.deflector)
        a.deflect();
    else
        a.takeDamage(&b, b.getContactDamage());
    // Read after the first half, so a freshly deflected shot deals its new damage.
    if (b.deflectable && a.deflector)
        b.deflect();
    else
        b.takeDamage(&a, a.getContactDamage());
    if (b.getContactDamage() > FLASH_DAMAGE && a.flashEnabled)
        a.flashTimer = 0.0;
    if (a.getContactDamage() > FLASH_DAMAGE && b.flashEnabled)
        b.flashTimer = 0.0;
}

void FB_Entity::deflect()
{
    const double speed = std::sqrt(vx * vx + vy * vy);
    double back = angleTo(0.0, 0.0, vx, vy) + 180.0;
    wrapAngle(back);
    const double spread = (std::rand() % 2 == 1) ? 20.0 : 10.0;
    const double a = randomAngle(back, spread);
    angle = a;
    vx = cosDeg(a) * speed;
    vy = -sinDeg(a) * speed;
    if (enemy) {
        // The shot changes sides; the Extreme factor is as designed.
        enemy = false;
        int32_t difficulty = FB_Options::getDifficulty();
        clampInt(difficulty, FB_DIFFICULTY_VERY_EASY, FB_DIFFICULTY_EXTREME);
        contactDamage *= DEFLECT_FACTOR[difficulty];
    }
}

void FB_Entity::takeDamage(FB_Entity* attacker, double amount)
{
    health -= amount;
    reportHit(attacker);
    const bool dies = attacker->projectile ? diesOnProjectileHit : diesOnOtherHit;
    if (dies)
        destroy();
    checkDeath();
}

void FB_Entity::reportHit(FB_Entity* attacker)
{
    if (!attacker->projectile || !controller)
        return;
    double from = atan2Deg(-attacker->vy, attacker->vx) + 180.0;
    wrapAngle(from);
    controller->onHit(from);
}
