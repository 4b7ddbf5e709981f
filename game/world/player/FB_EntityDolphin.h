// FB_EntityDolphin (entity type 0): the player's body, which FB_AIDolphinManual steers and fires
// from. Beyond the entity base it fixes the player's constants, health by difficulty and the
// player cheats, its three-sheet sprite with six animations, and two duties toward other
// entities: it carries the laser sword its controller holds, and it draws the hoops around
// itself so that the rings seem to pass around its body. Its death is the big explosion that
// ends an action level.
//
// The hoop list holds plain pointers only from a hoop's draw to the dolphin's next draw: each
// hoop at most once, forgotten when the hoop leaves play, emptied when the dolphin does.
#pragma once

#include <cstdint>
#include <vector>

#include "FB_Entity.h"

class FB_AIDolphinManual;
class FB_EntityLaserSword;
class FB_HoopHalves;

class FB_EntityDolphin : public FB_Entity {
public:
    FB_EntityDolphin(double x, double y, double vx, double vy, double angle);
    ~FB_EntityDolphin() override;

    void update() override;
    void draw(double camX, double camY) override;
    void onTileContact(double x, double y) override;
    bool isAnimationBusy() override;
    // A dead dolphin takes no more damage: its death runs once.
    void takeDamage(FB_Entity* attacker, double amount) override;
    void deathEffect() override;
    void onShrinkDone() override;
    void checkDeath() override;
    void onRemoved() override;

    // A hoop to draw around the player in its next draw; a hoop already listed is not added again.
    void addHoop(FB_Entity* hoop, FB_HoopHalves* halves);
    // The entity left play: drop it from the hoop list.
    void forgetHoop(const FB_Entity* entity);
    int32_t getHoopCount() const { return static_cast<int32_t>(hoops.size()); }

    double getChargeFraction() const;
    FB_AIDolphinManual* getManual() const { return manual; }
    // The turning limit its controller sets every frame.
    void setMaxTurn(double degrees) { maxTurn = degrees; }
    double getMaxTurn() const { return maxTurn; }
    double getBaseScale() const { return baseScale; }
    double getBaseAlpha() const { return baseAlpha; }

    // The player reference's entity when it is a dolphin, else null.
    static FB_EntityDolphin* getPlayerDolphin();

private:
    struct Hoop {
        FB_Entity* entity;
        FB_HoopHalves* halves;
    };

    void buildSprite();
    void applyCheats();

    FB_AIDolphinManual* manual;
    std::vector<Hoop> hoops;
};
