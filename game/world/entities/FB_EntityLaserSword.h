// FB_EntityLaserSword (entity type 20): the blade of the laser-sword weapon. It does not move
// by itself: the player's dolphin pins the grip (hotspot 0 of the blade) to its own hotspot 0
// every frame and draws the blade. It cuts what it touches (damage per second of contact), bats
// back enemy lasers and strikes sparks, humming louder while it touches something. Let go, it
// drifts on with the dolphin's velocity and fades out by itself.
#pragma once

#include "FB_Entity.h"

class FB_EntityLaserSword : public FB_Entity {
public:
    // (x, y) is where the grip goes.
    FB_EntityLaserSword(double x, double y, double vx, double vy, double angle);
    ~FB_EntityLaserSword() override {}

    void update() override;
    void draw(double camX, double camY) override;
    double getContactDamage() override;
    void onTileContact(double x, double y) override;
    void onEntityContact(double x, double y) override;

    // Puts the grip on (x, y) with the given velocity and angle.
    void attach(double x, double y, double vx, double vy, double angle);
    void updateGripOffset();
    // Let go: it takes the velocity, expires at its next update and fades over 0.25 s.
    void release(double vx, double vy);
    // The base draw, for the dolphin that holds it.
    void drawBlade(double camX, double camY) { FB_Entity::draw(camX, camY); }

private:
    double gripX = 0.0, gripY = 0.0;
    double tileSparkTimer = 0.0, tileSparkPeriod = 0.1;
    double entitySparkTimer = 0.0, entitySparkPeriod = 0.1;
    bool loud = false;
    bool hitSoundAllowed = true;
    bool touching = false;
};
