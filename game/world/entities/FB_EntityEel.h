// FB_EntityEel (entity type 12): the electric eel. Its attack is electricity drawn as
// jittering arcs: a triangle of arcs around its body while it hunts, a box of arcs around the
// player while it zaps him, and a link arc between the two, their red flickering with a glow.
// The controller (FB_AIEel) decides when the arcs show and does the zap's damage and sound;
// the eel keeps the geometry and draws it.
#pragma once

#include "FB_ElectricArc.h"
#include "FB_EnemyEntity.h"

class FB_EntityEel : public FB_EnemyEntity {
public:
    FB_EntityEel(double x, double y, double vx, double vy, double angle);
    ~FB_EntityEel() override {}

    // The base update, the body arcs (every frame, shown or not), the zap arcs while zapping,
    // then the glow's flicker.
    void update() override;
    // The arcs first, so the body covers their ends; then the body.
    void draw(double camX, double camY) override;

    void setBodyArcs(bool on) { bodyArcsShown = on; }
    // On: the zap arcs are placed at once, so they are in place for this frame's draw. Without
    // a player there is no one to zap: the flag stays off.
    void setZapping(bool on);
    // The box around the player and the link from the body to it.
    void updateZapArcs();

    bool areBodyArcsShown() const { return bodyArcsShown; }
    bool isZapping() const { return zapping; }
    float getGlow() const { return glow; }
    bool isGlowRising() const { return glowRising; }
    // Arcs 0-2 the body, 3-6 the box, 7 the link.
    const FB_ElectricArc& getArc(int32_t i) const;
    const FB_ArcJoint& getBoxJoint(int32_t i) const { return boxJoints[i]; }

private:
    void drawArcs(double camX, double camY) const;

    bool bodyArcsShown = false;
    FB_ArcJoint bodyJoints[3];
    FB_ElectricArc bodyArcs[3] = {FB_ElectricArc(2), FB_ElectricArc(5), FB_ElectricArc(5)};
    bool zapping = false;
    FB_ArcJoint boxJoints[4];
    FB_ElectricArc boxArcs[4] = {FB_ElectricArc(3), FB_ElectricArc(5), FB_ElectricArc(3), FB_ElectricArc(5)};
    FB_ElectricArc linkArc = FB_ElectricArc(5);
    float glow = 1.0f;
    bool glowRising = false;
};
