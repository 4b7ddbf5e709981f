// BotPilot: the bot's mind. Each frame it looks at the level as a player sees it (the dolphin,
// the gold, hoops and enemies near it, the map) and answers the input a player would give:
// the movement keys, where the cursor points and whether the left button is down. It never
// moves an entity itself.
//
// Action levels: every gold dolphin, nearest by path first, then the exit (kept clear of the
// route until the gold is in); gold in the sky by a leap from below. Race levels: every hoop,
// in the order of the shortest route through them all. Stunt levels: dive, rise at full speed,
// leap, turn through flips while firing, and enter the water along the flight line. In every
// mode the nearest enemy in sight draws the cursor and the fire.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "BotMap.h"
#include "BotSkill.h"

class FB_EntityDolphin;

struct BotInput {
    bool up = false, down = false, left = false, right = false;
    // The cursor in world pixels.
    double cursorX = 0, cursorY = 0;
    bool fire = false;
};

class BotHands;

class BotPilot {
public:
    BotPilot();
    ~BotPilot();
    // A level was loaded and entered: reads its map and mode. The skill shapes the hands and,
    // in stunt levels, how many flips a jump tries, how early the entry is prepared and how long
    // the dolphin rests in the water before the next jump.
    void begin(const BotSkill& skill, double frameSeconds);
    // One frame's input for the dolphin, through the hands; no keys and no fire without one.
    void think(BotInput& input);
    // Targets given up on as unreachable, for the report.
    int32_t skippedTargets() const { return m_skipped; }

private:
    BotPilot(const BotPilot&) = delete;
    BotPilot& operator=(const BotPilot&) = delete;
    void decide(const FB_EntityDolphin& dolphin, BotInput& input);

    struct Target {
        double x, y;
    };
    void scanTargets();
    // Race: the order of the hoops with the shortest path through all of them.
    void planRoute(const FB_EntityDolphin& dolphin);
    void chooseTarget(const FB_EntityDolphin& dolphin);
    void travel(const FB_EntityDolphin& dolphin, BotInput& input);
    void stunt(const FB_EntityDolphin& dolphin, BotInput& input);
    void chooseLaunchColumn(const FB_EntityDolphin& dolphin);
    // A target above the water is reached by a leap: dive below it, rise at full speed, fly.
    bool wantsLeap(const FB_EntityDolphin& dolphin) const;
    void startLeap();
    void leap(const FB_EntityDolphin& dolphin, BotInput& input);
    // Movement keys that push the velocity toward `speed` px/s in the direction of (tx, ty).
    void pushToward(const FB_EntityDolphin& dolphin, double tx, double ty, double speed, BotInput& input);
    void aimAndFire(const FB_EntityDolphin& dolphin, BotInput& input);
    bool isSkipped(double x, double y) const;

    BotSkill m_skill;
    std::unique_ptr<BotHands> m_hands;
    BotMap m_map;
    BotField m_goal, m_fromMe;
    int32_t m_mode = 0;
    int64_t m_frame = 0;
    std::vector<Target> m_targets;
    std::vector<Target> m_skippedAt;
    std::vector<Target> m_route;
    bool m_hasTarget = false;
    Target m_target = {0, 0};
    // Where the dolphin heads for the target (off the target only beside the exit).
    Target m_approach = {0, 0};
    bool m_toExit = false;
    int32_t m_skipped = 0;
    // Gold collected plus hoops passed when the targets were last scanned.
    int32_t m_taken = 0;
    // Progress along the goal field, for getting unstuck and giving up.
    double m_bestValue = 0, m_sinceBetter = 0, m_onTarget = 0, m_unstick = 0;
    double m_unstickAngle = 0;
    int32_t m_unsticks = 0;
    // Direction dithering between the two nearest key directions.
    double m_dither = 0;
    bool m_fireLatch = false;
    // Leaps to targets in the air: 0 none, 1 diving, 2 rising, 3 flying.
    int32_t m_leapState = 0;
    double m_leapTime = 0, m_leapX = 0, m_leapSurfaceY = 0, m_leapDiveY = 0;
    BotField m_leapField;
    // Stunts.
    int32_t m_stuntState = 0;
    double m_stuntTime = 0;
    double m_launchX = 0, m_surfaceY = 0, m_diveX = 0, m_diveY = 0;
    // Degrees the dolphin has turned in the current flight.
    double m_turned = 0, m_lastAngle = 0;
};
