// BotPilot: choosing targets, travelling along the distance field, getting unstuck, stunts,
// aiming and firing.
#include "BotPilot.h"

#include "BotHands.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "FB_AIDolphinManual.h"
#include "FB_Entity.h"
#include "FB_EntityDolphin.h"
#include "FB_EntityGoldFish.h"
#include "FB_EntityGrid.h"
#include "FB_EntityHoop.h"
#include "FB_FrameTimer.h"
#include "FB_GameMode.h"
#include "FB_GoldCounter.h"
#include "FB_RaceGoals.h"
#include "FB_LevelGoal.h"
#include "FB_World.h"

namespace {

const double CELL = FB_CELL_SIZE;
const double PI = 3.14159265358979;
// The dolphin's body, for clear lines.
const double BODY = 26.0;
const int32_t RESCAN_FRAMES = 10;
// The exit completes an action level within 150 px: the route keeps well away until the gold is in.
const double EXIT_KEEP_OFF = 270.0;
// Gold nearer the exit than this is approached with care, from a point this far beyond it.
const double EXIT_CAREFUL = 260.0;
const double APPROACH_SHIFT = 60.0;
const double EXIT_MARGIN = 165.0;
const double EXIT_REACH = 150.0;
const double SIGHT = 600.0;
const double SIGHT_SHORT = 48.0;
const double STUCK_AFTER = 2.5;
const double UNSTICK_TIME = 0.7;
const double GIVE_UP_AFTER = 60.0;
const double SWIM_SPEED = 700.0;
// Reaction times before the surface at which a jump starts to straighten for the entry.
const double ENTRY_LEAD = 2.5;

double headingDeg(double dx, double dy) { return std::atan2(-dy, dx) * 180.0 / PI; }

// The keys of one of the eight directions, 0 = right, counter-clockwise in 45 degree steps.
void pressDirection(int32_t k, BotInput& input)
{
    k = ((k % 8) + 8) % 8;
    input.right = k == 0 || k == 1 || k == 7;
    input.up = k == 1 || k == 2 || k == 3;
    input.left = k == 3 || k == 4 || k == 5;
    input.down = k == 5 || k == 6 || k == 7;
}

} // namespace

BotPilot::BotPilot() : m_hands(new BotHands()) {}

BotPilot::~BotPilot() {}

void BotPilot::begin(const BotSkill& skill, double frameSeconds)
{
    m_skill = skill;
    m_hands->begin(skill, frameSeconds);
    m_turned = 0;
    m_map.read();
    m_mode = FB_GameMode::getMode();
    m_frame = 0;
    m_targets.clear();
    m_skippedAt.clear();
    m_hasTarget = false;
    m_toExit = false;
    m_skipped = 0;
    m_unstick = 0;
    m_unsticks = 0;
    m_stuntState = 0;
    m_stuntTime = 0;
    m_leapState = 0;
    m_taken = 0;
    m_goal = BotField();
    m_fromMe = BotField();
    m_route.clear();
    FB_EntityDolphin* dolphin = FB_EntityDolphin::getPlayerDolphin();
    if (m_mode == FB_MODE_STUNT && dolphin)
        chooseLaunchColumn(*dolphin);
    if (m_mode == FB_MODE_RACE && dolphin)
        planRoute(*dolphin);
}

void BotPilot::planRoute(const FB_EntityDolphin& dolphin)
{
    scanTargets();
    const size_t n = m_targets.size();
    if (n < 2) {
        m_route = m_targets;
        return;
    }
    // Path lengths between the start (index n) and every hoop.
    std::vector<std::vector<double>> d(n + 1, std::vector<double>(n, 0.0));
    BotField field;
    for (size_t i = 0; i <= n; ++i) {
        if (i < n)
            field.compute(m_map, m_targets[i].x, m_targets[i].y);
        else
            field.compute(m_map, dolphin.getX(), dolphin.getY());
        for (size_t j = 0; j < n; ++j)
            d[i][j] = field.at(m_targets[j].x, m_targets[j].y);
    }
    std::vector<size_t> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = i;
    auto length = [&](const std::vector<size_t>& o) {
        double sum = d[n][o[0]];
        for (size_t i = 1; i < o.size(); ++i)
            sum += d[o[i - 1]][o[i]];
        return sum;
    };
    std::vector<size_t> best = order;
    if (n <= 8) {
        double bestLength = length(order);
        while (std::next_permutation(order.begin(), order.end())) {
            const double l = length(order);
            if (l < bestLength) {
                bestLength = l;
                best = order;
            }
        }
    } else {
        // Nearest first, then reversed stretches while any shortens the route.
        std::vector<bool> used(n, false);
        size_t at = n;
        for (size_t k = 0; k < n; ++k) {
            size_t pick = 0;
            double pickLength = BotField::UNREACHED * 2;
            for (size_t j = 0; j < n; ++j) {
                if (!used[j] && d[at][j] < pickLength) {
                    pickLength = d[at][j];
                    pick = j;
                }
            }
            used[pick] = true;
            best[k] = pick;
            at = pick;
        }
        for (bool better = true; better;) {
            better = false;
            for (size_t i = 0; i + 1 < n; ++i) {
                for (size_t j = i + 1; j < n; ++j) {
                    std::vector<size_t> trial = best;
                    std::reverse(trial.begin() + static_cast<std::ptrdiff_t>(i),
                                 trial.begin() + static_cast<std::ptrdiff_t>(j) + 1);
                    if (length(trial) + 1e-9 < length(best)) {
                        best = trial;
                        better = true;
                    }
                }
            }
        }
    }
    m_route.clear();
    for (size_t i : best)
        m_route.push_back(m_targets[i]);
}

bool BotPilot::isSkipped(double x, double y) const
{
    for (const Target& t : m_skippedAt)
        if (std::fabs(t.x - x) < 1.0 && std::fabs(t.y - y) < 1.0)
            return true;
    return false;
}

void BotPilot::scanTargets()
{
    m_targets.clear();
    const int32_t columns = FB_EntityGrid::getColumns(), rows = FB_EntityGrid::getRows();
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < columns; ++c) {
            const int32_t n = FB_EntityGrid::countInCell(c, r);
            for (int32_t i = 0; i < n; ++i) {
                FB_Entity* e = FB_EntityGrid::getInCell(c, r, i);
                if (!e || e->isDead() || e->isRemoveRequested())
                    continue;
                bool wanted = false;
                if (m_mode == FB_MODE_ACTION)
                    wanted = dynamic_cast<FB_EntityGoldFish*>(e) != nullptr;
                else if (m_mode == FB_MODE_RACE) {
                    const FB_EntityHoop* hoop = dynamic_cast<FB_EntityHoop*>(e);
                    wanted = hoop && !hoop->isPassed();
                }
                if (wanted && !isSkipped(e->getX(), e->getY()))
                    m_targets.push_back(Target{e->getX(), e->getY()});
            }
        }
    }
}

void BotPilot::chooseTarget(const FB_EntityDolphin& dolphin)
{
    const bool wasToExit = m_toExit;
    const bool exitNow = m_mode == FB_MODE_ACTION && m_targets.empty();
    // The exit's zone costs only while gold is left; a change of the costs renews the fields.
    if (exitNow != wasToExit || !m_goal.hasSource()) {
        m_map.setAvoidZone(FB_LevelGoal::getExitX(), FB_LevelGoal::getExitY(), exitNow ? 0.0 : EXIT_KEEP_OFF);
        m_hasTarget = false;
    }
    m_toExit = exitNow;
    Target next = {0, 0};
    bool found = false;
    if (exitNow) {
        next = Target{FB_LevelGoal::getExitX(), FB_LevelGoal::getExitY()};
        found = true;
    } else if (m_mode == FB_MODE_RACE && !m_route.empty()) {
        // The first hoop of the route still to be passed.
        for (const Target& r : m_route) {
            for (const Target& t : m_targets) {
                if (!found && std::fabs(r.x - t.x) < 1.0 && std::fabs(r.y - t.y) < 1.0) {
                    next = t;
                    found = true;
                }
            }
        }
    }
    if (!found && !exitNow && !m_targets.empty()) {
        m_fromMe.compute(m_map, dolphin.getX(), dolphin.getY());
        double best = BotField::UNREACHED * 2;
        for (const Target& t : m_targets) {
            const double v = m_fromMe.at(t.x, t.y);
            if (v < best) {
                best = v;
                next = t;
                found = true;
            }
        }
    }
    if (!found) {
        m_hasTarget = false;
        return;
    }
    if (m_hasTarget && std::fabs(next.x - m_target.x) < 1.0 && std::fabs(next.y - m_target.y) < 1.0)
        return;
    m_target = next;
    m_approach = next;
    m_hasTarget = true;
    // Gold close to the exit is taken from its far side, slowly, nose first: the exit completes
    // the level as soon as the dolphin's centre comes within its reach.
    const double exitX = FB_LevelGoal::getExitX(), exitY = FB_LevelGoal::getExitY();
    const double goldToExit = std::hypot(next.x - exitX, next.y - exitY);
    if (!m_toExit && m_mode == FB_MODE_ACTION && goldToExit < EXIT_CAREFUL && goldToExit > 1.0) {
        m_approach.x += (next.x - exitX) / goldToExit * APPROACH_SHIFT;
        m_approach.y += (next.y - exitY) / goldToExit * APPROACH_SHIFT;
    }
    if (std::getenv("FINBOLT_BOT_TRACE"))
        std::printf("  target %.0f, %.0f%s\n", m_target.x, m_target.y, m_toExit ? " (exit)" : "");
    m_goal.compute(m_map, m_approach.x, m_approach.y);
    m_bestValue = m_goal.at(dolphin.getX(), dolphin.getY());
    m_sinceBetter = 0;
    m_onTarget = 0;
    m_leapState = 0;
}

void BotPilot::think(BotInput& input)
{
    input = BotInput();
    FB_EntityDolphin* dolphin = FB_EntityDolphin::getPlayerDolphin();
    if (!dolphin || dolphin->isDead())
        return;
    BotInput wish;
    decide(*dolphin, wish);
    m_hands->act(wish, dolphin->getX(), dolphin->getY(), input);
    ++m_frame;
}

void BotPilot::decide(const FB_EntityDolphin& dolphin, BotInput& input)
{
    input.cursorX = dolphin.getX() + 200.0;
    input.cursorY = dolphin.getY();
    if (m_mode == FB_MODE_STUNT) {
        stunt(dolphin, input);
    } else {
        // A pickup or a hoop just taken: the next target at once.
        const int32_t taken = FB_GoldCounter::getCount() + FB_RaceGoals::getHoopsPassed();
        if (m_frame % RESCAN_FRAMES == 0 || !m_hasTarget || taken != m_taken) {
            m_taken = taken;
            scanTargets();
            chooseTarget(dolphin);
        }
        if (m_hasTarget)
            travel(dolphin, input);
    }
    aimAndFire(dolphin, input);
}

void BotPilot::travel(const FB_EntityDolphin& dolphin, BotInput& input)
{
    const double dt = FB_FrameTimer::frameDelta();
    const double x = dolphin.getX(), y = dolphin.getY();
    const double value = m_goal.at(x, y);
    if (value < m_bestValue - 0.5) {
        m_bestValue = value;
        m_sinceBetter = 0;
    } else {
        m_sinceBetter += dt;
    }
    m_onTarget += dt;
    if (m_onTarget > GIVE_UP_AFTER && !m_toExit) {
        m_skippedAt.push_back(m_target);
        ++m_skipped;
        if (std::getenv("FINBOLT_BOT_TRACE"))
            std::printf("  gave up on the target at %.0f, %.0f\n", m_target.x, m_target.y);
        m_hasTarget = false;
        return;
    }
    if (m_sinceBetter > STUCK_AFTER && m_unstick <= 0) {
        // Turn away at a fresh angle each time, so a corner that held once does not hold again.
        m_unstick = UNSTICK_TIME;
        m_unstickAngle = headingDeg(m_target.x - x, m_target.y - y) + 90.0 + 137.0 * m_unsticks;
        ++m_unsticks;
        m_sinceBetter = 0;
        m_bestValue = value;
    }
    if (m_unstick > 0) {
        m_unstick -= dt;
        const double a = m_unstickAngle * PI / 180.0;
        pushToward(dolphin, x + std::cos(a) * 200.0, y - std::sin(a) * 200.0, SWIM_SPEED, input);
        return;
    }
    if (m_leapState != 0 || wantsLeap(dolphin)) {
        leap(dolphin, input);
        return;
    }
    const double exitX = FB_LevelGoal::getExitX(), exitY = FB_LevelGoal::getExitY();
    const bool guarded = m_mode == FB_MODE_ACTION && !m_toExit;
    const bool careful = guarded && std::hypot(m_target.x - exitX, m_target.y - exitY) < EXIT_CAREFUL;
    const double ax = m_approach.x, ay = m_approach.y;
    double tx = ax, ty = ay;
    const double toTarget = std::hypot(ax - x, ay - y);
    const bool passesExit = guarded && botSegmentDistance(x, y, tx, ty, exitX, exitY) < EXIT_MARGIN;
    if (toTarget > 6 * CELL || passesExit || !m_map.isLineClear(x, y, tx, ty, BODY * 0.5)) {
        if (!m_goal.steer(x, y, 6, BODY, tx, ty, exitX, exitY, guarded ? EXIT_MARGIN : 0.0)) {
            tx = ax;
            ty = ay;
        }
    }
    double speed = SWIM_SPEED;
    if (careful)
        speed = std::max(100.0, std::min(SWIM_SPEED, toTarget * 2.0));
    // Slow enough near the exit to stop short of its reach.
    if (guarded)
        speed = std::min(speed, std::max(100.0, (std::hypot(x - exitX, y - exitY) - EXIT_REACH) * 1.5));
    pushToward(dolphin, tx, ty, speed, input);
    if (careful && toTarget < 150.0) {
        input.cursorX = m_target.x;
        input.cursorY = m_target.y;
    }
}

bool BotPilot::wantsLeap(const FB_EntityDolphin& dolphin) const
{
    int32_t tc, tr, c, r;
    m_map.cellOf(m_target.x, m_target.y, tc, tr);
    m_map.cellOf(dolphin.getX(), dolphin.getY(), c, r);
    if (!m_map.isAir(tc, tr) || m_map.isAir(c, r) || dolphin.isInAir())
        return false;
    // Close below it, with open air between the surface and the target.
    if (std::abs(c - tc) > 6)
        return false;
    for (int32_t row = tr; row < m_map.rows() && m_map.isAir(tc, row); ++row)
        if (!m_map.isOpen(tc, row))
            return false;
    return true;
}

void BotPilot::startLeap()
{
    int32_t tc, tr;
    m_map.cellOf(m_target.x, m_target.y, tc, tr);
    int32_t surface = tr;
    while (surface < m_map.rows() && m_map.isAir(tc, surface))
        ++surface;
    int32_t depth = 0;
    while (depth < 6 && m_map.isOpen(tc, surface + 1 + depth) && m_map.isOpen(tc - 1, surface + 1 + depth) &&
           m_map.isOpen(tc + 1, surface + 1 + depth))
        ++depth;
    m_leapX = (tc + 0.5) * CELL;
    m_leapSurfaceY = surface * CELL + CELL * 0.5;
    m_leapDiveY = (surface + (depth > 0 ? depth : 1) + 0.5) * CELL;
    m_leapField.compute(m_map, m_leapX, m_leapDiveY);
    m_leapState = 1;
    m_leapTime = 0;
}

void BotPilot::leap(const FB_EntityDolphin& dolphin, BotInput& input)
{
    const double x = dolphin.getX(), y = dolphin.getY();
    m_leapTime += FB_FrameTimer::frameDelta();
    if (m_leapState == 0)
        startLeap();
    switch (m_leapState) {
    case 1: {
        double tx = m_leapX, ty = m_leapDiveY;
        if (!m_map.isLineClear(x, y, tx, ty, BODY * 0.5))
            m_leapField.steer(x, y, 6, BODY, tx, ty);
        pushToward(dolphin, tx, ty, SWIM_SPEED, input);
        if (std::hypot(x - m_leapX, y - m_leapDiveY) < 60.0 || m_leapTime > 10.0) {
            m_leapState = 2;
            m_leapTime = 0;
        }
        break;
    }
    case 2:
        pushToward(dolphin, m_target.x, m_target.y, 3000.0, input);
        if (dolphin.isInAir()) {
            m_leapState = 3;
            m_leapTime = 0;
        } else if (m_leapTime > 3.0) {
            m_leapState = 0;
        }
        break;
    default:
        input.cursorX = m_target.x;
        input.cursorY = m_target.y;
        if (!dolphin.isInAir()) {
            // Back in the water: the next try starts again from the dive.
            m_leapState = 0;
        }
        break;
    }
    if (m_leapState != 0)
        m_sinceBetter = 0;
}

void BotPilot::pushToward(const FB_EntityDolphin& dolphin, double tx, double ty, double speed, BotInput& input)
{
    // A late hand steers from where the dolphin will be when the keys act.
    const double lead = m_skill.reaction;
    const double dx = tx - (dolphin.getX() + dolphin.getVX() * lead), dy = ty - (dolphin.getY() + dolphin.getVY() * lead);
    const double length = std::hypot(dx, dy);
    if (length < 1.0)
        return;
    const double ux = dx / length, uy = dy / length;
    double fx = ux * speed - dolphin.getVX(), fy = uy * speed - dolphin.getVY();
    if (std::hypot(fx, fy) < 40.0) {
        fx = ux;
        fy = uy;
    }
    double a = headingDeg(fx, fy) / 45.0;
    const double k0 = std::floor(a);
    m_dither += a - k0;
    int32_t k = static_cast<int32_t>(k0);
    if (m_dither >= 1.0) {
        m_dither -= 1.0;
        ++k;
    }
    pressDirection(k, input);
    input.cursorX = dolphin.getX() + ux * 200.0;
    input.cursorY = dolphin.getY() + uy * 200.0;
}

void BotPilot::aimAndFire(const FB_EntityDolphin& dolphin, BotInput& input)
{
    const double x = dolphin.getX(), y = dolphin.getY();
    const int32_t c0 = static_cast<int32_t>((x - SIGHT) / FB_EntityGrid::CELL_SIZE);
    const int32_t c1 = static_cast<int32_t>((x + SIGHT) / FB_EntityGrid::CELL_SIZE);
    const int32_t r0 = static_cast<int32_t>((y - SIGHT) / FB_EntityGrid::CELL_SIZE);
    const int32_t r1 = static_cast<int32_t>((y + SIGHT) / FB_EntityGrid::CELL_SIZE);
    FB_Entity* nearest = nullptr;
    double best = SIGHT;
    for (int32_t r = r0 < 0 ? 0 : r0; r <= r1 && r < FB_EntityGrid::getRows(); ++r) {
        for (int32_t c = c0 < 0 ? 0 : c0; c <= c1 && c < FB_EntityGrid::getColumns(); ++c) {
            const int32_t n = FB_EntityGrid::countInCell(c, r);
            for (int32_t i = 0; i < n; ++i) {
                FB_Entity* e = FB_EntityGrid::getInCell(c, r, i);
                // Counted enemies and what a torpedo would lock onto; ornaments and shots are not targets.
                if (!e || !e->isEnemy() || e->isProjectile() || e->isDead() || e->isRemoveRequested() ||
                    !(e->isCountedEnemy() || e->isHomingTarget()))
                    continue;
                const double d = std::hypot(e->getX() - x, e->getY() - y);
                if (d >= best || d < 1.0)
                    continue;
                // Enemies on the floor stand in the edge cells: the sight line stops short of them.
                const double k = d > SIGHT_SHORT ? (d - SIGHT_SHORT) / d : 0.0;
                if (m_map.isLineClear(x, y, x + (e->getX() - x) * k, y + (e->getY() - y) * k, 4.0, false)) {
                    best = d;
                    nearest = e;
                }
            }
        }
    }
    if (!nearest)
        return;
    double ax, ay;
    nearest->getAimPoint(ax, ay);
    input.cursorX = ax;
    input.cursorY = ay;
    const FB_AIDolphinManual* manual = dolphin.getManual();
    if (manual && manual->getWeapon() != FB_WEAPON_LASER) {
        input.fire = true;
        return;
    }
    // The laser fires on each press.
    m_fireLatch = !m_fireLatch;
    input.fire = m_fireLatch;
}

void BotPilot::chooseLaunchColumn(const FB_EntityDolphin& dolphin)
{
    int32_t startColumn, startRow;
    m_map.cellOf(dolphin.getX(), dolphin.getY(), startColumn, startRow);
    double bestScore = -1e9;
    m_launchX = m_diveX = dolphin.getX();
    m_surfaceY = dolphin.getY() - 2 * CELL;
    m_diveY = dolphin.getY();
    for (int32_t c = 1; c + 1 < m_map.columns(); ++c) {
        for (int32_t r = 1; r < m_map.rows(); ++r) {
            // The surface: an open water cell under open air.
            if (!m_map.isOpen(c, r) || m_map.isAir(c, r) || !m_map.isOpen(c, r - 1) || !m_map.isAir(c, r - 1))
                continue;
            int32_t air = 0, water = 0;
            // A flight drifts sideways: the air is open a few cells to each side.
            auto airRowOpen = [&](int32_t row) {
                for (int32_t dc = -4; dc <= 4; ++dc)
                    if (!m_map.isOpen(c + dc, row))
                        return false;
                return true;
            };
            while (air < 10 && airRowOpen(r - 1 - air))
                ++air;
            while (water < 8 && m_map.isOpen(c, r + 1 + water) && !m_map.isAir(c, r + 1 + water) &&
                   m_map.isOpen(c - 1, r + 1 + water) && m_map.isOpen(c + 1, r + 1 + water))
                ++water;
            if (air < 3 || water < 2)
                continue;
            // The longest run-up in open water that rises steeply enough to the surface here.
            const double sx = (c + 0.5) * CELL, sy = r * CELL + CELL * 0.5;
            double runUp = 0, diveX = sx, diveY = sy + CELL;
            for (int32_t depth = 1; depth <= 6; ++depth) {
                for (int32_t dc = -6; dc <= 6; ++dc) {
                    const double px = sx + dc * CELL, py = sy + depth * CELL;
                    const double length = std::hypot(px - sx, py - sy);
                    if ((py - sy) / length < 0.95 || length <= runUp)
                        continue;
                    int32_t pc, pr;
                    m_map.cellOf(px, py, pc, pr);
                    if (!m_map.isOpen(pc, pr) || m_map.isAir(pc, pr) || !m_map.isLineClear(px, py, sx, sy, BODY))
                        continue;
                    runUp = length;
                    diveX = px;
                    diveY = py;
                }
            }
            const double score = (air < 7 ? air : 7) * 2.0 + runUp / CELL - std::abs(c - startColumn) * 0.05;
            if (score > bestScore) {
                bestScore = score;
                m_launchX = sx;
                m_surfaceY = sy;
                m_diveX = diveX;
                m_diveY = diveY;
            }
            break;
        }
    }
}

void BotPilot::stunt(const FB_EntityDolphin& dolphin, BotInput& input)
{
    const double dt = FB_FrameTimer::frameDelta();
    const double x = dolphin.getX(), y = dolphin.getY();
    m_stuntTime += dt;
    switch (m_stuntState) {
    case 0: // Down to the launch point below the surface.
        if (!m_hasTarget) {
            m_goal.compute(m_map, m_diveX, m_diveY);
            m_target = m_approach = Target{m_diveX, m_diveY};
            m_hasTarget = true;
            m_bestValue = m_goal.at(x, y);
        }
        travel(dolphin, input);
        if (dolphin.isInAir()) {
            // Out of the water on the way down (a swell, a late hand): fly it as a jump.
            m_stuntState = 2;
            m_stuntTime = 0;
            m_turned = 0;
            m_lastAngle = dolphin.getAngle();
        } else if (std::hypot(x - m_diveX, y - m_diveY) < 70.0 || m_stuntTime > 8.0) {
            m_stuntState = 1;
            m_stuntTime = 0;
        }
        break;
    case 1: // Straight up at full speed.
        // Along the run-up and on through the surface.
        pushToward(dolphin, m_launchX + (m_launchX - m_diveX) * 3.0, m_surfaceY + (m_surfaceY - m_diveY) * 3.0, 2000.0,
                   input);
        if (dolphin.isInAir()) {
            m_stuntState = 2;
            m_stuntTime = 0;
            m_turned = 0;
            m_lastAngle = dolphin.getAngle();
        } else if (m_stuntTime > 3.0) {
            m_stuntState = 0;
            m_stuntTime = 0;
        }
        break;
    case 2: { // Flips while airborne, firing; the entry along the flight line.
        const double vy = dolphin.getVY();
        double turn = dolphin.getAngle() - m_lastAngle;
        turn -= 360.0 * std::floor((turn + 180.0) / 360.0);
        m_turned += std::fabs(turn);
        m_lastAngle = dolphin.getAngle();
        // A jump that has its flips straightens at once.
        const bool flipsDone = m_skill.flipsPerJump > 0 && m_turned >= m_skill.flipsPerJump * 360.0 - 20.0;
        // The hands act a reaction time late: the nose is laid along the flight line as it will
        // be then (or at the surface, if that comes sooner).
        const double g = FB_World::getGravity();
        const double drop = m_surfaceY - y;
        double toSurface = 10.0;
        if (g > 0 && vy * vy + 2.0 * g * drop >= 0)
            toSurface = (-vy + std::sqrt(vy * vy + 2.0 * g * drop)) / g;
        // A late hand starts to straighten well before the fall: the turn it began goes on for
        // a reaction time, and the turn back takes as long again.
        const bool entering = (vy > 0 && drop < vy * 0.35 + 40.0) || toSurface < ENTRY_LEAD * m_skill.reaction;
        if (entering || flipsDone) {
            input.cursorX = x + dolphin.getVX() * 0.5;
            input.cursorY = y + (vy + g * std::max(0.0, std::min(toSurface, m_skill.reaction))) * 0.5;
        } else {
            // A plain jump turns against its arc, so that a flip ends with the nose down the
            // flight line.
            const double way = m_skill.flipsPerJump > 0 && dolphin.getVX() < 0 ? -1.0 : 1.0;
            const double a = (dolphin.getAngle() + 100.0 * way) * PI / 180.0;
            input.cursorX = x + std::cos(a) * 200.0;
            input.cursorY = y - std::sin(a) * 200.0;
        }
        if (!entering) {
            m_fireLatch = !m_fireLatch;
            input.fire = m_fireLatch;
        }
        if (!dolphin.isInAir()) {
            m_stuntState = 3;
            m_stuntTime = 0;
        }
        break;
    }
    default: // Settling in after the entry; a first-timer rests before the next jump.
        input.cursorX = x + dolphin.getVX() * 0.5;
        input.cursorY = y + dolphin.getVY() * 0.5;
        if (dolphin.isInAir())
            m_stuntTime = 0;
        if (m_stuntTime > std::max(0.3, m_skill.restBetweenJumps)) {
            m_stuntState = 0;
            m_stuntTime = 0;
        }
        break;
    }
}
