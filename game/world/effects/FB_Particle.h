// FB_Particle and FB_ParticleKind: one spark, puff, drop or bubble, and the look and motion
// that a family of them shares. A particle flies with its own velocity under its kind's
// constant acceleration and speed limit, ends after its random life (or, for drops and
// bubbles, when it settles back into water or out into air), and fades out after its random
// fade start. Particles live in the particle system's fixed pool; nothing here allocates.
#pragma once

#include <cstdint>

class FB_ParticleKind;
class FB_SpriteSheet;

class FB_Particle {
public:
    FB_Particle() {}

    void start(const FB_ParticleKind* kind, double x, double y, double vx, double vy, double scale,
               double fadeStart, double life);

    // Top-left of the particle's cell in world pixels.
    double x = 0.0, y = 0.0;
    double vx = 0.0, vy = 0.0;
    double scale = 1.0;
    double age = 0.0;
    double fadeStart = 0.0;
    double life = 0.0;
    bool finished = false;
    const FB_ParticleKind* kind = nullptr;
};

class FB_ParticleKind {
public:
    FB_ParticleKind(bool endsInWater, bool endsInAir, FB_SpriteSheet* sheet, int32_t frame, double cellWidth,
                    double cellHeight, double accelX, double accelY, double speedLimitX, double speedLimitY,
                    double fadeStartMin, double fadeStartMax, double lifeMin, double lifeMax, double scaleMin,
                    double scaleMax);

    // Takes a particle from the pool (nothing when it is empty) and starts it with the cell
    // centred on (x, y). Random draws in this order: scale, fade start, life.
    void spawn(double x, double y, double vx, double vy) const;
    // One frame of motion; sets finished when the particle has ended.
    void updateParticle(FB_Particle& p) const;
    void drawParticle(const FB_Particle& p) const;
    // 1 until the fade start, then falling linearly to 0 at the end of life.
    static float alphaOf(const FB_Particle& p);

    FB_SpriteSheet* getSheet() const { return sheet; }
    int32_t getFrame() const { return frame; }

private:
    double cellWidth, cellHeight;
    double accelX, accelY;
    double speedLimitX, speedLimitY;
    double fadeStartMin, fadeStartMax;
    double lifeMin, lifeMax;
    double scaleMin, scaleMax;
    bool endsInWater;
    bool endsInAir;
    FB_SpriteSheet* sheet;
    int32_t frame;
};
