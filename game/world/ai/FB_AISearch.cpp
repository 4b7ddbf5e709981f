// FB_AISearch: candidate points and the arrive and give-up rules.
#include "FB_AISearch.h"

#include "FB_Entity.h"
#include "FB_FrameTimer.h"
#include "FB_LineOfSight.h"
#include "FB_Utils.h"
#include "FB_World.h"

namespace {

const double RADIUS = 500.0;
const double ARRIVE = 100.0;
const double GIVE_UP = 5.0;
const int32_t WATER = 0;

} // namespace

bool FB_AISearch::update(const FB_Entity* owner, double& x, double& y)
{
    const double ox = owner->getX(), oy = owner->getY();
    // The point is handed out before the arrive and give-up test, so the frame that ends the
    // search still moves toward it.
    if (searching) {
        timer += FB_FrameTimer::frameDelta();
        x = pointX;
        y = pointY;
        if (distance(pointX, pointY, ox, oy) < ARRIVE || timer > GIVE_UP)
            searching = false;
        return true;
    }
    // Candidates are drawn from a 1000 by 1000 square around the owner, not a circle.
    const double cx = randomRange(ox - RADIUS, ox + RADIUS);
    const double cy = randomRange(oy - RADIUS, oy + RADIUS);
    // A candidate must pass all three tests. A rejected one leaves searching false, and the next
    // frame draws again.
    if (FB_World::isInsideLevel(cx, cy) && FB_World::getSubstanceAt(cx, cy) == WATER &&
        lineOfSightClear(cx, cy, ox, oy)) {
        searching = true;
        pointX = cx;
        pointY = cy;
        timer = 0.0;
    }
    return false;
}
