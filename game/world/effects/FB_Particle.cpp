// FB_Particle and FB_ParticleKind: starting, moving, ending and drawing one particle.
#include "FB_Particle.h"

#include "FB_Camera.h"
#include "FB_FrameTimer.h"
#include "FB_ParticleSystem.h"
#include "FB_SpriteSheet.h"
#include "FB_Utils.h"
#include "FB_World.h"

// Every field is overwritten and age and finished are reset, so a reused pool slot keeps nothing
// from its last particle.
void FB_Particle::start(const FB_ParticleKind* k, double px, double py, double pvx, double pvy, double s,
                        double fade, double l)
{
    kind = k;
    x = px;
    y = py;
    vx = pvx;
    vy = pvy;
    scale = s;
    fadeStart = fade;
    life = l;
    age = 0.0;
    finished = false;
}

FB_ParticleKind::FB_ParticleKind(bool endsInWater, bool endsInAir, FB_SpriteSheet* sheet, int32_t frame,
                                 double cellWidth, double cellHeight, double accelX, double accelY,
                                 double speedLimitX, double speedLimitY, double fadeStartMin, double fadeStartMax,
                                 double lifeMin, double lifeMax, double scaleMin, double scaleMax)
    : cellWidth(cellWidth), cellHeight(cellHeight), accelX(accelX), accelY(accelY), speedLimitX(speedLimitX),
      speedLimitY(speedLimitY), fadeStartMin(fadeStartMin), fadeStartMax(fadeStartMax), lifeMin(lifeMin),
      lifeMax(lifeMax), scaleMin(scaleMin), scaleMax(scaleMax), endsInWater(endsInWater), endsInAir(endsInAir),
      sheet(sheet), frame(frame)
{
}

void FB_ParticleKind::spawn(double x, double y, double vx, double vy) const
{
    // With an empty pool the function returns before its random draws, so how full the pool is
    // changes the random sequence.
    FB_Particle* p = FB_ParticleSystem::take();
    if (!p)
        return;
    const double s = randomRange(scaleMin, scaleMax);
    const double fade = randomRange(fadeStartMin, fadeStartMax);
    const double l = randomRange(lifeMin, lifeMax);
    // The given point is the cell's centre; a 16 x 16 cell at (100, 50) is stored at (92, 42).
    p->start(this, x - cellWidth / 2.0, y - cellHeight / 2.0, vx, vy, s, fade, l);
}

void FB_ParticleKind::updateParticle(FB_Particle& p) const
{
    const double dt = FB_FrameTimer::frameDelta();
    // Acceleration applies before the per-axis clamp, and the position moves with the clamped
    // velocity.
    p.vx += accelX * dt;
    p.vy += accelY * dt;
    clampDouble(p.vx, -speedLimitX, speedLimitX);
    clampDouble(p.vy, -speedLimitY, speedLimitY);
    p.x += p.vx * dt;
    p.y += p.vy * dt;
    p.age += dt;
    // Strictly greater: the particle still lives on the frame its age equals its life.
    if (p.age > p.life)
        p.finished = true;
    // The stored corner after the move decides, as designed.
    if (endsInWater && FB_World::getSubstanceAt(p.x, p.y) == FB_SUBSTANCE_WATER && p.vy >= 0.0)
        p.finished = true;
    // Water ends a particle only when it is not rising (vy at least 0), and air ends one only when
    // it is not sinking (vy at most 0).
    if (endsInAir && FB_World::getSubstanceAt(p.x, p.y) == FB_SUBSTANCE_AIR && p.vy <= 0.0)
        p.finished = true;
}

float FB_ParticleKind::alphaOf(const FB_Particle& p)
{
    if (p.age <= p.fadeStart)
        return 1.0f;
    // For example, fade start 1 and life 2 give 0.5 at age 1.5.
    return static_cast<float>(1.0 - (p.age - p.fadeStart) / (p.life - p.fadeStart));
}

void FB_ParticleKind::drawParticle(const FB_Particle& p) const
{
    if (!sheet)
        return;
    // Drawn at the truncated screen corner with no flip, no rotation, the particle's scale and its
    // fade alpha.
    sheet->drawFrameRotated(frame, truncateToInt32(p.x - FB_Camera::getX()), truncateToInt32(p.y - FB_Camera::getY()),
                            false, false, 0.0, p.scale, alphaOf(p));
}
