// FB_AIEel: waking, strokes and the zap.
#include "FB_AIEel.h"

#include <cmath>

#include "FB_AISight.h"
#include "FB_EntityEel.h"
#include "FB_FrameTimer.h"
#include "FB_PlayerRef.h"
#include "FB_SoundFX.h"
#include "FB_Utils.h"

namespace {

const double SIGHT_RANGE = 1300.0;
const double SIGHT_HALF_ANGLE = 65.0;
const double CHASE_MEMORY = 3.0;
const double STROKE_CONE = 30.0;
const double ZAP_DAMAGE_PER_SECOND = 200.0;
const int32_t GLIDE_ANIMATION = 0;
const int32_t STROKE_ANIMATION = 1;

} // namespace

// The eel owns its sight, which the destructor deletes.
FB_AIEel::FB_AIEel(FB_EntityEel* owner)
    : FB_AI(owner), eel(owner), sight(new FB_AISight(owner, SIGHT_RANGE, SIGHT_HALF_ANGLE))
{
}

FB_AIEel::~FB_AIEel() { delete sight; }

void FB_AIEel::think()
{
    // Both hold only for the frame in which the eel acts.
    eel->setZapping(false);
    eel->setBodyArcs(false);
    // An idle eel does not update its sight here. It only looks from idle(), when the player comes
    // within zap range.
    if (state != FB_EEL_IDLE)
        sight->update();
    // Not tracking means idle. A player seen within the last 3 s means chase. Otherwise the eel
    // searches.
    if (!sight->isTracking()) {
        state = FB_EEL_IDLE;
        idle();
    } else if (sight->getTimeSinceSeen() < CHASE_MEMORY) {
        state = FB_EEL_CHASE;
        chase();
    } else {
        state = FB_EEL_SEARCH;
        searchStep();
    }
}

void FB_AIEel::idle()
{
    const FB_Entity* player = FB_PlayerRef::getPlayer();
    if (player && distance(eel->getX(), eel->getY(), player->getX(), player->getY()) < zapRange)
        sight->update();
}

void FB_AIEel::searchStep()
{
    eel->setBodyArcs(true);
    double tx, ty;
    // The eel steers only on frames where the search gives a target.
    if (search.update(eel, tx, ty))
        steerTo(tx, ty);
}

void FB_AIEel::chase()
{
    eel->setBodyArcs(true);
    double px, py;
    sight->getChasePoint(px, py);
    steerTo(px, py);
    // The eel zaps only while it actually sees the player, not when it merely remembers where the
    // player was.
    if (sight->seesPlayer())
        zap();
}

void FB_AIEel::steerTo(double x, double y)
{
    const double heading = eel->steerToward(x, y);
    eel->turnToward(heading, torque);
    // The eel strokes only in water, and only once its facing is within 30° of the steering
    // heading.
    if (std::fabs(angleDiff(heading, eel->getAngle())) < STROKE_CONE && eel->isInWater())
        strokeStep();
}

void FB_AIEel::strokeStep()
{
    // Force is added on every frame the stroke animation shows.
    if (eel->getCurrentAnimation() == STROKE_ANIMATION) {
        eel->addForceAtAngle(eel->getAngle(), strokeForce);
        strokePhase = true;
    }
    if (eel->isTurnPlaying() || eel->isFlipPlaying())
        strokePhase = true;
    // At each animation wrap or rest, the phase toggles and picks the next animation. A turn or
    // flip forces the phase to stroke first, so the next toggle leads to gliding.
    if (eel->hasAnimationWrapped() || eel->isAtRest()) {
        strokePhase = !strokePhase;
        eel->setAnimation(strokePhase ? STROKE_ANIMATION : GLIDE_ANIMATION);
    }
}

void FB_AIEel::zap()
{
    FB_Entity* player = FB_PlayerRef::getPlayer();
    if (!player)
        return;
    double px, py;
    sight->getChasePoint(px, py);
    // A dead player is left alone.
    if (distance(eel->getX(), eel->getY(), px, py) >= zapRange || player->getHealth() < 0.0)
        return;
    eel->setZapping(true);
    playSoundAt(FB_SFX_ELECTRICITY, eel->getX(), eel->getY(), 1.0);
    // The damage is scaled by frame time. At 200 per second with dt 0.02, each frame deals 4.
    player->takeDamage(eel, ZAP_DAMAGE_PER_SECOND * FB_FrameTimer::frameDelta());
}

void FB_AIEel::onHit(double angle) { sight->onHit(angle); }

void FB_AIEel::debugDraw(double camX, double camY) { sight->debugDraw(camX, camY); }
