// FB_AIRoboShark: waiting, passing, biting and leaving.
#include "FB_AIRoboShark.h"

#include <cmath>

#include "FB_Camera.h"
#include "FB_CollisionCircle.h"
#include "FB_EnemyEntity.h"
#include "FB_FrameTimer.h"
#include "FB_GameScreen.h"
#include "FB_ParticleSystem.h"
#include "FB_PlayerRef.h"
#include "FB_SoundFX.h"
#include "FB_Utils.h"
#include "FB_Wander.h"
#include "FB_World.h"

namespace {

const double DRIFT = 50.0;
// PASS_BOX and OUTER_BOX are half-extents as fractions of the screen size. On an 800 by 600 screen
// the pass box spans ±480 by ±360 around the view centre, and the outer box spans ±640 by ±480.
const double PASS_BOX = 0.6;
const double OUTER_BOX = 0.8;
const double HEIGHT_SPREAD = 150.0;
const double BITE_REACH = 50.0;
const double BITE_RADIUS = 20.0;
const double BITE_DAMAGE = 300.0;
const double BITE_TEST_AFTER = 0.1;
const double BITE_LENGTH = 0.5;
const double MAX_OFF_COURSE = 30.0;
const int32_t SWIM_ANIMATION = 0;
const int32_t JAWS_OPEN_ANIMATION = 2;
const int32_t JAWS_CLOSE_ANIMATION = 3;

} // namespace

// computeBounds() must come first: without a player, resetPass() places the shark at viewY.
FB_AIRoboShark::FB_AIRoboShark(FB_EnemyEntity* owner, bool startOnLeft, double frequency)
    : FB_AI(owner), body(owner), drift(new FB_Wander(DRIFT)), passFrequency(frequency)
{
    computeBounds();
    resetPass();
    state = startOnLeft ? FB_SHARK_WAIT_RIGHTWARD : FB_SHARK_WAIT_LEFTWARD;
}

FB_AIRoboShark::~FB_AIRoboShark() { delete drift; }

void FB_AIRoboShark::getPassBox(double& l, double& r, double& t, double& b) const
{
    l = passLeft;
    r = passRight;
    t = passTop;
    b = passBottom;
}

void FB_AIRoboShark::getOuterBox(double& l, double& r, double& t, double& b) const
{
    l = outerLeft;
    r = outerRight;
    t = outerTop;
    b = outerBottom;
}

void FB_AIRoboShark::computeBounds()
{
    const double w = getScreenWidth(), h = getScreenHeight();
    viewX = FB_Camera::getX() + w / 2.0;
    viewY = FB_Camera::getY() + h / 2.0;
    passLeft = viewX - PASS_BOX * w;
    passRight = viewX + PASS_BOX * w;
    passTop = viewY - PASS_BOX * h;
    passBottom = viewY + PASS_BOX * h;
    outerLeft = viewX - OUTER_BOX * w;
    outerRight = viewX + OUTER_BOX * w;
    outerTop = viewY - OUTER_BOX * h;
    outerBottom = viewY + OUTER_BOX * h;
}

double FB_AIRoboShark::heightNearPlayer()
{
    const FB_Entity* player = FB_PlayerRef::getPlayer();
    if (!player)
        return viewY;
    // Adding one second of the player's vertical velocity predicts his height. For example, y 400
    // and vy 100 give a random height between 350 and 650.
    const double ahead = player->getY() + player->getVY();
    return randomRange(ahead - HEIGHT_SPREAD, ahead + HEIGHT_SPREAD);
}

void FB_AIRoboShark::resetPass()
{
    // For example, a frequency of 4 s gives a wait between 3 and 5 s.
    passDelay = randomRange(passFrequency * 0.75, passFrequency * 1.25);
    waitTimer = 0.0;
    biting = bitten = passOver = false;
    biteTimer = 0.0;
    cruiseY = heightNearPlayer();
    body->setY(cruiseY);
    body->setVX(0.0);
    body->setVY(0.0);
}

void FB_AIRoboShark::think()
{
    drift->update();
    const double a = body->getAngle();
    // Headings from 90 to 270 degrees inclusive point leftward and mirror the sprite.
    body->setMirrored(a >= 90.0 && a <= 270.0);
    computeBounds();
    const double x = body->getX(), y = body->getY();
    // The boxes follow the camera every frame, so a camera jump can leave the shark outside; it is
    // then restarted as a rightward waiter at the left edge.
    if (x < outerLeft || x > outerRight || y < outerTop || y > outerBottom) {
        state = FB_SHARK_WAIT_RIGHTWARD;
        body->setX(passLeft);
        resetPass();
    }
    body->setNoEntityCollision(state == FB_SHARK_WAIT_RIGHTWARD || state == FB_SHARK_WAIT_LEFTWARD);
    if (state == FB_SHARK_WAIT_RIGHTWARD || state == FB_SHARK_WAIT_LEFTWARD)
        wait();
    else
        pass();
}

void FB_AIRoboShark::wait()
{
    // Both kinds of waiter park at the right edge at the view centre's height. A rightward pass is
    // later moved to the left edge.
    body->setX(passRight);
    body->setY(viewY);
    body->setVY(0.0);
    // Nobody to pass at: stay parked until a player exists.
    if (!FB_PlayerRef::getPlayer())
        return;
    waitTimer += FB_FrameTimer::frameDelta();
    // waitTimer only grows while a player exists, so the delay counts from when one appears.
    if (waitTimer < passDelay)
        return;
    // The pass direction follows the wait direction. Each pass starts at a fresh height near the
    // player with its speed set directly.
    const int32_t was = state;
    resetPass();
    if (was == FB_SHARK_WAIT_LEFTWARD) {
        state = FB_SHARK_PASS_LEFTWARD;
        body->setX(passRight);
        body->setY(heightNearPlayer());
        body->setAngle(180.0);
        body->setVX(-passSpeed);
    } else {
        state = FB_SHARK_PASS_RIGHTWARD;
        body->setX(passLeft);
        body->setY(heightNearPlayer());
        body->setAngle(0.0);
        body->setVX(passSpeed);
    }
}

bool FB_AIRoboShark::outsidePassBoxHeight() const { return body->getY() < passTop || body->getY() > passBottom; }

void FB_AIRoboShark::pass()
{
    playSoundAt(FB_SFX_GEAR, body->getX(), body->getY(), 1.0);
    const FB_Entity* player = FB_PlayerRef::getPlayer();
    // The pass is over once the shark has crossed the far edge of the pass box in its direction of
    // travel.
    if ((state == FB_SHARK_PASS_RIGHTWARD && body->getX() > passRight) ||
        (state == FB_SHARK_PASS_LEFTWARD && body->getX() < passLeft))
        passOver = true;
    // Without a player there is nothing to home on or bite: the pass runs out straight.
    if (outsidePassBoxHeight() || passOver || !player) {
        leave();
        return;
    }
    // Clamping keeps the shark inside the pass box while it homes.
    if (body->getX() < passLeft)
        body->setX(passLeft);
    else if (body->getX() > passRight)
        body->setX(passRight);
    if (body->getY() < passTop)
        body->setY(passTop);
    else if (body->getY() > passBottom)
        body->setY(passBottom);
    // Outside the level's horizontal span the shark holds its cruise height and stops climbing or
    // diving.
    if (body->getX() <= 0.0 || body->getX() >= FB_World::getLevelWidth()) {
        body->setY(cruiseY);
        body->setVY(0.0);
    }
    // The heading aims at where the player will be met at the pass speed, and steer() then limits
    // it to 30 degrees off course.
    steer(interceptAngle(player->getX(), player->getY(), player->getVX(), player->getVY(), body->getX(),
                         body->getY(), passSpeed));
    double mx, my;
    body->getHotspotPosition(0, mx, my);
    if (!biting) {
        // The jaws open only when the mouth hotspot is within 50 px of the player horizontally;
        // from then on bite() runs every frame regardless of distance.
        if (std::fabs(player->getX() - mx) >= BITE_REACH)
            return;
        body->setAnimation(JAWS_OPEN_ANIMATION);
        biting = true;
    }
    bite(mx, my);
}

void FB_AIRoboShark::bite(double mx, double my)
{
    biteTimer += FB_FrameTimer::frameDelta();
    // For example, at 60 fps the test happens on the seventh frame of the bite, once past 0.1 s.
    // The sound plays even on a miss, and bitten prevents a second test.
    if (biteTimer > BITE_TEST_AFTER && !bitten) {
        playSoundAt(FB_SFX_BITE, mx, my, 1.0);
        FB_Entity* player = FB_PlayerRef::getPlayer();
        FB_CollisionCircle jaws(BITE_RADIUS, 0.0, 0.0);
        jaws.setOwner(mx, my, 0.0, 1.0);
        jaws.update();
        // A dead player is left alone.
        if (player && !player->isDead() && player->touchesCircle(jaws)) {
            player->takeDamage(body, BITE_DAMAGE);
            FB_ParticleSystem::sharkPuffs(mx, my);
        }
        bitten = true;
    }
    // After 0.5 s the jaws close and passOver is set, so the next frame leaves.
    if (biteTimer > BITE_LENGTH) {
        body->setAnimation(JAWS_CLOSE_ANIMATION);
        biting = bitten = false;
        biteTimer = 0.0;
        passOver = true;
    }
}

// A heading more than 30 degrees off the pass direction is set to exactly 30 degrees off, on the
// side angleDiff reports. For example, on a leftward pass an offset of 40 becomes a heading of
// 210.
void FB_AIRoboShark::steer(double h)
{
    if (state == FB_SHARK_PASS_LEFTWARD) {
        const double d = angleDiff(h, 180.0);
        if (d > MAX_OFF_COURSE)
            h = 180.0 + MAX_OFF_COURSE;
        else if (d < -MAX_OFF_COURSE)
            h = 180.0 - MAX_OFF_COURSE;
    } else {
        const double d = angleDiff(h, 0.0);
        if (d > MAX_OFF_COURSE)
            h = MAX_OFF_COURSE;
        else if (d < -MAX_OFF_COURSE)
            h = -MAX_OFF_COURSE;
    }
    body->turnToward(h, torque);
    // Both drift values push along x.
    body->addForceX(drift->getX());
    body->addForceX(drift->getY());
    body->addForceAtAngle(body->getAngle(), thrust);
    if (body->isAtRest())
        body->setAnimation(SWIM_ANIMATION);
}

void FB_AIRoboShark::leave()
{
    // Leaving steers straight along the pass direction with the same thrust and drift, without
    // homing.
    steer(state == FB_SHARK_PASS_LEFTWARD ? 180.0 : 0.0);
    // Crossing the left edge leads to a rightward wait, and crossing the right edge to a leftward
    // one, so the next pass starts from the side the shark left.
    if (body->getX() < passLeft)
        state = FB_SHARK_WAIT_RIGHTWARD;
    if (body->getX() > passRight)
        state = FB_SHARK_WAIT_LEFTWARD;
    if (outsidePassBoxHeight())
        state = state == FB_SHARK_PASS_LEFTWARD ? FB_SHARK_WAIT_RIGHTWARD : FB_SHARK_WAIT_LEFTWARD;
}
