// FB_AITntTurtle: the ramming chase.
#include "FB_AITntTurtle.h"

#include "FB_AISight.h"
#include "FB_EnemyEntity.h"
#include "FB_Wander.h"

namespace {

const FB_HunterTraits TRAITS = {800.0, 45.0, 300.0, 700.0, 75.0, false};
const int32_t SWIM_ANIMATION = 0;

} // namespace

FB_AITntTurtle::FB_AITntTurtle(FB_EnemyEntity* owner, double p1x, double p1y, double p2x, double p2y)
    : FB_AIHunter(owner, TRAITS, p1x, p1y, p2x, p2y)
{
}

void FB_AITntTurtle::think()
{
    // Sight and drift are both stepped before act(), so act() works with this frame's sighting and
    // this frame's drift value.
    sight->update();
    drift->update();
    act();
}

void FB_AITntTurtle::chase()
{
    double px, py;
    // The sight already chooses among the mirrored point, the last seen point and the extrapolated
    // point, so the chase itself needs no state test.
    sight->getChasePoint(px, py);
    moveTo(px, py);
}

void FB_AITntTurtle::afterMove()
{
    // The swim animation is set only on frames when the body is at rest.
    if (body->isAtRest())
        body->setAnimation(SWIM_ANIMATION);
}
