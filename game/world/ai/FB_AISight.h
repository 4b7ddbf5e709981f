// FB_AISight: an enemy's vision. It sees the player inside a range and a view cone around the
// owner's facing when the line between them is clear; it remembers where the player was last
// seen and for a second extrapolates the player's motion from there; a shot that hits the
// owner points it toward the shooter. It yields the point the enemy should head for.
//
// A level may have no player: then nothing is seen and the sight only remembers. Two cheats
// change perception (a cloaked dolphin is seen at a sixth of the range; enemies run away);
// the sight asks for them through a hook that the game world installs, since the cheats sit
// above the AI; without a hook no cheat is on.
#pragma once

#include <cstdint>

class FB_Entity;

class FB_AISight {
public:
    // range in pixels, halfAngle in degrees: the cone is the owner's angle +- halfAngle.
    FB_AISight(FB_Entity* owner, double range, double halfAngle);

    // Once per frame when the controller chooses: looks, then remembers or extrapolates.
    void update();
    // The visibility test alone (distance, cone, line of sight); clears the reached-last-seen
    // flag when it answers true. False without a player.
    bool canSeePlayer();
    // Where to head: mirrored through the owner when enemies run away; the last seen point
    // until it has been reached (within 50 px); then the extrapolated chase point.
    void getChasePoint(double& x, double& y);
    // A shot from the direction angle hit the owner: while the player is not seen, chase the
    // point 200 px toward the shooter.
    void onHit(double angle);

    bool seesPlayer() const { return m_seesPlayer; }
    bool isTracking() const { return m_tracking; }
    double getTimeSinceSeen() const { return m_timeSinceSeen; }
    void getLastVelocity(double& vx, double& vy) const;
    void getLastSeenPoint(double& x, double& y) const;
    bool hasReachedLastSeen() const { return m_reachedLastSeen; }
    void debugDraw(double camX, double camY);

    // The cheats' answer for a cheat index; installed by the game world.
    typedef bool (*CheatQuery)(int32_t cheat);
    static void setCheatQuery(CheatQuery query);

private:
    FB_Entity* m_owner;
    bool m_seesPlayer = false;
    bool m_tracking = false;
    double m_timeSinceSeen = 0.0;
    double m_memoryTime = 1.0;
    double m_chaseX = 0.0, m_chaseY = 0.0;
    double m_lastVX = 0.0, m_lastVY = 0.0;
    double m_lastSeenX = 0.0, m_lastSeenY = 0.0;
    bool m_reachedLastSeen = false;
    double m_range;
    double m_halfAngle;
};
