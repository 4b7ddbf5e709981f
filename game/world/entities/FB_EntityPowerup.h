// FB_EntityPowerup (entity type 22): an icon that gives the player a timed weapon when touched.
// It breathes and glows in the colour of its weapon. Only kinds 0-3 exist; the factory refuses
// a placement of any other kind before one is made.
#pragma once

#include "FB_Entity.h"
#include "FB_Timer.h"

class FB_EntityPowerup : public FB_Entity {
public:
    // kind 0-3 (see isValidKind); length: the weapon's seconds, 30 when 0.
    FB_EntityPowerup(double x, double y, double vx, double vy, double angle, int32_t kind, int32_t length);
    ~FB_EntityPowerup() override {}

    void update() override;
    void deathEffect() override;
    void onShrinkDone() override;
    // Damage never ends it: only the touch (diesOnAnyHit) does.
    void checkDeath() override {}
    void onRemoved() override;

    static bool isValidKind(int32_t kind);
    // The weapon a kind gives (the player's weapon numbers).
    static int32_t weaponOfKind(int32_t kind);

    int32_t getKind() const { return kind; }
    double getLength() const { return length; }
    double getPulseFactor() const { return pulseFactor; }

private:
    int32_t kind;
    double pulseFactor = 1.0;
    bool pulseShrinking = true;
    FB_Timer glowTimer;
    double length;
};
