// FB_StuntScore: the frame step, the trick rules, the glide and the trick text.
#include "FB_StuntScore.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "FB_Cheats.h"
#include "FB_Entity.h"
#include "FB_Fonts.h"
#include "FB_FrameTimer.h"
#include "FB_GameEngine.h"
#include "FB_GameMode.h"
#include "FB_GameScreen.h"
#include "FB_PlayerRef.h"
#include "FB_Program.h"
#include "FB_Utils.h"
#include "ZText.h"

namespace {

// Enough for a screen of lines; a line is cut by width long before its buffer is full.
const int32_t MAX_LINES = 24;
const size_t LINE_SIZE = 160;
const char* const SEPARATOR = " + ";
const int64_t DEFAULT_ENCODING = -1;

int32_t g_bestTrick = 0;
bool g_inAir = false, g_wasInAir = false;
double g_sinceLanding = 0.0;
double g_spinCcw = 0.0, g_spinCw = 0.0, g_rotation = 0.0;
// Any value below -1 means no angle has been recorded yet. updateInAir then takes the current
// angle, so the first frame adds no rotation.
double g_lastAngle = -10.0;
int32_t g_halfSpins = 0;
char g_lines[MAX_LINES][LINE_SIZE];
int32_t g_lineCount = 0;
int32_t g_points = 0;
double g_airTime = 0.0;
bool g_bigAirShown = false;
double g_bigAirRate = 100.0;
double g_lastAirTime = 100.0;
double g_waterTime = 100.0;
bool g_gliding = false, g_glideShown = false;
double g_glideAirLimit = 0.5, g_glideWaterLimit = 0.5;
int32_t g_laserShots = 0;
int32_t g_laserValue = 50;
bool g_laserShown = false;
int32_t g_hoops = 0;
int32_t g_hoopValue = 500;
bool g_hoopShown = false;
bool g_hitWall = false, g_hitWallShown = false;

int32_t saturate(int64_t n)
{
    if (n > INT32_MAX)
        return INT32_MAX;
    if (n < INT32_MIN)
        return INT32_MIN;
    return static_cast<int32_t>(n);
}

int32_t saturate(double n)
{
    // Written as !(n < max) so that NaN also maps to INT32_MAX.
    if (!(n < static_cast<double>(INT32_MAX)))
        return INT32_MAX;
    if (n < static_cast<double>(INT32_MIN))
        return INT32_MIN;
    return static_cast<int32_t>(n);
}

// The sum is taken in 64 bits and then clamped, so adding to a near-full total never wraps.
void addPoints(int64_t n) { g_points = saturate(static_cast<int64_t>(g_points) + n); }

void increment(int32_t& counter)
{
    if (counter < INT32_MAX)
        ++counter;
}

// 700 x (1 + 6 + ... + 6^(n-1)), held at the int32 limit.
int64_t flipPoints(int32_t n)
{
    // The loop stops once the sum passes INT32_MAX, so the term cannot overflow for large n. n = 1
    // gives 700, and n = 2 gives (1 + 6)·700 = 4900.
    int64_t sum = 0, term = 1;
    for (int32_t i = 0; i < n && sum <= INT32_MAX; ++i) {
        sum += term;
        term *= 6;
    }
    return sum * 700;
}

// 100 x (2^n - 1), held at the int32 limit.
int64_t spinPoints(int32_t n)
{
    if (n >= 31)
        return INT32_MAX;
    // For example, 3 half-spins give 100·(8 − 1) = 700.
    return 100 * ((int64_t(1) << n) - 1);
}

ZText* trickFont() { return FB_Fonts::getFont(FB_FONT_TRICK); }

int32_t textWidth(const char* text)
{
    ZText* font = trickFont();
    // Without the font every width is 0, so only LINE_SIZE decides whether text joins the last
    // line.
    return font ? truncateToInt32(font->getStringWidth(text, DEFAULT_ENCODING, 0.0f, 1.0f)) : 0;
}

// Appends to the last line while it stays narrower than the screen less 30 px; otherwise a new
// line begins with the separator. Lines past a screenful are dropped.
void addLine(const char* text)
{
    // Once "Hit Wall" is shown, no further trick names are added for this jump.
    if (g_hitWallShown)
        return;
    if (g_lineCount == 0) {
        g_lines[0][0] = '\0';
        g_lineCount = 1;
    }
    char* last = g_lines[g_lineCount - 1];
    char joined[LINE_SIZE * 2];
    // The buffer is twice a line's size, so the joined text is built without touching the last
    // line; its length is checked before it is copied back.
    std::snprintf(joined, sizeof joined, "%s%s%s", last, SEPARATOR, text);
    const size_t joinedLength = std::strlen(joined);
    if (joinedLength < LINE_SIZE && textWidth(joined) < getScreenWidth() - 30) {
        // An empty first line takes the text without a leading separator.
        if (last[0] == '\0')
            std::snprintf(last, LINE_SIZE, "%s", text);
        else
            std::memcpy(last, joined, joinedLength + 1);
        return;
    }
    if (g_lineCount >= MAX_LINES)
        return;
    char* line = g_lines[g_lineCount++];
    std::snprintf(line, LINE_SIZE, "%s%s", SEPARATOR, text);
}

void bankFlips()
{
    // Each full 360 is removed and counted, so what is left of the rotation is a remainder below
    // 180. For example, 560 becomes 200 and then −160, with n = 2, giving "Double Flip".
    if (g_rotation >= 180.0) {
        int32_t n = 0;
        do {
            g_rotation -= 360.0;
            ++n;
        } while (g_rotation >= 180.0);
        static const char* const NAMES[] = {"Single", "Double", "Triple", "Quadruple", "Pentuple", "Hextuple"};
        char line[32];
        // Counts above 6 are named "Extreme".
        std::snprintf(line, sizeof line, "%s Flip", n <= 6 ? NAMES[n - 1] : "Extreme");
        addLine(line);
        // A wall hit wipes the whole jump total rather than just skipping this trick.
        if (g_hitWall)
            g_points = 0;
        else
            addPoints(flipPoints(n));
        // Half-spins gathered during the flip are dropped, so the same turning is not scored
        // twice.
        g_halfSpins = 0;
    }
    // The accumulators are cleared even when no flip was reached, so rotation below 180 is simply
    // lost.
    g_spinCcw = g_spinCw = g_rotation = 0.0;
}

void bankSpins()
{
    if (g_halfSpins > 0) {
        char line[32];
        // For example, 3 half-spins give the text "540^".
        std::snprintf(line, sizeof line, "%lld^", static_cast<long long>(g_halfSpins) * 180);
        addLine(line);
        if (g_hitWall)
            g_points = 0;
        else
            addPoints(spinPoints(g_halfSpins));
        g_spinCcw = g_spinCw = 0.0;
    }
    g_halfSpins = 0;
}

struct Entry {
    double above;
    const char* line;
    double multiplier;
};

void judgeEntry(const FB_Entity& player)
{
    static const Entry ENTRIES[] = {{80.0, "Bogus Entry", 1.0},  {40.0, "Bad Entry", 1.5},
                                    {20.0, "Good Entry", 2.0},   {10.0, "Great Entry", 2.5},
                                    {5.0, "Awesome Entry", 3.0}, {-1.0, "Perfect Entry", 5.0}};
    // e is how far the facing differs from the direction of travel at the landing.
    const double heading = angleTo(0.0, 0.0, player.getVX(), player.getVY());
    const double e = absDouble(angleDiff(heading, player.getAngle()));
    // ENTRIES is ordered by falling threshold, and the first one that e exceeds is picked. For
    // example, e = 15 fails 80, 40 and 20 and passes 10, giving Great Entry at ×2.5. The default
    // covers e that passes nothing, such as NaN.
    const Entry* entry = &ENTRIES[5];
    for (const Entry& candidate : ENTRIES) {
        if (e > candidate.above) {
            entry = &candidate;
            break;
        }
    }
    const char* line = entry->line;
    double multiplier = entry->multiplier;
    // Lying flat on the water is a belly flop, whatever the heading.
    const double a = player.getAngle();
    // The belly flop replaces only Good, Bad and Bogus entries, those with a multiplier of at most
    // 2. It applies when the dolphin is within 5° of horizontal in either direction.
    if (multiplier <= 2.0 && (absDouble(angleDiff(a, 0.0)) < 5.0 || absDouble(angleDiff(a, 180.0)) < 5.0)) {
        line = "Belly Flop";
        multiplier = 2.0;
    }
    g_points = g_hitWall ? 0 : saturate(static_cast<double>(g_points) * multiplier);
    addLine(line);
}

// A wall hit keeps zeroing the total on every call, while the line is written only once.
void checkHitWall()
{
    if (!g_hitWall)
        return;
    if (!g_hitWallShown) {
        addLine("Hit Wall");
        g_hitWallShown = true;
    }
    g_points = 0;
}

void updateBigAir(double dt)
{
    g_airTime += dt;
    // Big Air starts at 1.7 s of air time. Its first frame pays airTime·100, for example 1.7 →
    // 170. After that the rate grows by 10000 per second and each frame pays dt·rate.
    if (g_airTime < 1.7)
        return;
    if (!g_bigAirShown) {
        g_bigAirShown = true;
        addLine("Big Air");
        addPoints(saturate(g_airTime * g_bigAirRate));
    } else {
        g_bigAirRate += 10000.0 * dt;
        addPoints(saturate(dt * g_bigAirRate));
    }
    if (g_hitWall)
        g_points = 0;
}

void bankHoops()
{
    if (g_hoops <= 0)
        return;
    if (!g_hoopShown) {
        g_hoopShown = true;
        addLine("Hoop");
    }
    // Each hoop doubles the next hoop's value: 500, 1000, 2000 and so on. The value still doubles
    // when a wall hit stops the payout.
    for (int32_t i = 0; i < g_hoops; ++i) {
        if (!g_hitWall)
            addPoints(g_hoopValue);
        g_hoopValue = saturate(static_cast<int64_t>(g_hoopValue) * 2);
    }
    g_hoops = 0;
}

void bankLaserShots()
{
    if (g_laserShots <= 0)
        return;
    if (!g_laserShown) {
        g_laserShown = true;
        addLine("Laser Fire");
    }
    for (int32_t i = 0; i < g_laserShots; ++i) {
        if (!g_hitWall)
            addPoints(g_laserValue);
        // The value grows by a factor of 1.2 per shot and is truncated: 50, 60, 72, 86.
        g_laserValue = saturate(static_cast<double>(g_laserValue) * 1.2);
    }
    g_laserShots = 0;
}

// Called when a jump lands or a glide ends. It keeps the best total and adds the total to the
// level score, even when that total is 0.
void bank()
{
    if (g_points > g_bestTrick)
        g_bestTrick = g_points;
    if (FB_GameEngine* game = getGameEngine())
        game->addScore(g_points);
}

// Answers true while a glide runs: then no other trick rule runs this frame.
bool updateGlide(bool tookOff, bool landed, double dt)
{
    // A glide starts at a take-off whose previous hop and whose stay in the water both lasted
    // under 0.5 s. Starting one clears the trick text.
    if (g_lastAirTime < g_glideAirLimit && tookOff && g_waterTime < g_glideWaterLimit && !g_gliding) {
        g_gliding = true;
        g_lineCount = 0;
    }
    if (!g_gliding)
        return false;
    // A glide earns 300 points per second.
    g_points = g_hitWall ? 0 : saturate(static_cast<double>(g_points) + 300.0 * dt);
    checkHitWall();
    if (g_inAir) {
        g_waterTime = 0.0;
        g_airTime += dt;
    } else {
        g_waterTime += dt;
    }
    // The take-off resets the air time after this frame's dt was added, so each hop is timed from
    // zero.
    if (tookOff)
        g_airTime = 0.0;
    if (landed)
        g_lastAirTime = g_airTime;
    if (!g_glideShown) {
        g_glideShown = true;
        addLine("Glide");
    }
    // The glide ends back in the water once the last hop or the current water stay reaches 0.5 s,
    // and its total is banked.
    if (!g_inAir && (g_lastAirTime >= 0.5 || g_waterTime >= 0.5)) {
        g_gliding = g_glideShown = false;
        bank();
    }
    // g_sinceLanding is held at 0 during a glide, so the text stays fully opaque.
    g_sinceLanding = 0.0;
    return true;
}

void updateInAir(const FB_Entity& player, double dt)
{
    g_waterTime = 0.0;
    if (g_lastAngle < -1.0)
        g_lastAngle = player.getAngle();
    // A turn-around banks (or drops) what was gathered, so it scores as a half-spin itself.
    if (player.isTurnPlaying())
        bankFlips();
    // Once the gathered rotation reaches 180, pending half-spins are banked and the spin
    // accumulators are cleared.
    if (g_rotation >= 180.0)
        bankSpins();
    checkHitWall();
    updateBigAir(dt);
    bankHoops();
    bankLaserShots();
    // d is the signed turn since the last frame. Each direction's accumulator is floored at 0, so
    // turning back drains it, while g_rotation keeps the largest value reached.
    const double d = angleDiff(player.getAngle(), g_lastAngle);
    g_spinCcw = std::max(0.0, g_spinCcw + d);
    g_spinCw = std::max(0.0, g_spinCw - d);
    g_rotation = std::max(std::max(g_spinCcw, g_spinCw), g_rotation);
    // Only a turn-around turns the dolphin this far within one frame.
    if (absDouble(d) >= 130.0)
        increment(g_halfSpins);
}

// "1,234,567" into out without allocating (the text of non-negative totals).
void formatPoints(int32_t n, char* out, size_t size)
{
    char digits[16];
    // Commas go before each digit whose count from the end is a multiple of 3. For "1234567", that
    // puts them before 2 and 5, giving 1,234,567.
    const int32_t len = std::snprintf(digits, sizeof digits, "%d", n);
    size_t o = 0;
    // The loop stops early enough to always leave room for the terminator.
    for (int32_t i = 0; i < len && o + 1 < size; ++i) {
        if (i > 0 && (len - i) % 3 == 0 && o + 2 < size)
            out[o++] = ',';
        out[o++] = digits[i];
    }
    out[o] = '\0';
}

} // namespace

namespace FB_StuntScore {

void reset()
{
    g_bestTrick = 0;
    g_inAir = g_wasInAir = false;
    // 100 s stands for "long ago", so the first take-off can never start a glide.
    g_lastAirTime = g_waterTime = 100.0;
    g_glideAirLimit = g_glideWaterLimit = 0.5;
    g_gliding = false;
    resetTricks();
}

void resetTricks()
{
    g_sinceLanding = 0.0;
    g_spinCcw = g_spinCw = g_rotation = 0.0;
    g_lastAngle = -10.0;
    g_halfSpins = 0;
    g_lineCount = 0;
    g_points = 0;
    g_airTime = 0.0;
    g_bigAirShown = false;
    g_bigAirRate = 100.0;
    g_gliding = g_glideShown = false;
    g_laserShots = 0;
    g_laserValue = 50;
    g_laserShown = false;
    g_hoops = 0;
    g_hoopValue = 500;
    g_hoopShown = false;
    g_hitWall = g_hitWallShown = false;
}

void onLeave() {}

bool isActive() { return FB_GameMode::getMode() == FB_MODE_STUNT || FB_Cheats::isOn(FB_CHEAT_SHOW_TRICKS); }

void update()
{
    if (!isActive())
        return;
    const FB_Entity* player = FB_PlayerRef::getPlayer();
    if (!player)
        return;
    const double dt = FB_FrameTimer::frameDelta();
    // tookOff and landed each hold for exactly one frame at a change of isInAir.
    g_wasInAir = g_inAir;
    g_inAir = player->isInAir();
    const bool tookOff = g_inAir && !g_wasInAir;
    const bool landed = !g_inAir && g_wasInAir;
    // While a glide runs it owns the frame, and the ordinary jump rules below are skipped.
    if (!updateGlide(tookOff, landed, dt)) {
        if (tookOff)
            resetTricks();
        if (landed) {
            // The order matters: flips and spins add their points before the entry multiplier
            // scales the total, and only then is the total banked.
            bankFlips();
            bankSpins();
            judgeEntry(*player);
            // This jump's air time is what the next take-off checks for a glide.
            g_lastAirTime = g_airTime;
            bank();
            g_sinceLanding = 0.0;
        }
        if (g_inAir) {
            updateInAir(*player, dt);
        } else {
            g_sinceLanding += dt;
            g_waterTime += dt;
        }
    }
    // The angle is updated on every active frame, including while gliding, so the next frame's d
    // is a single-frame change.
    g_lastAngle = player->getAngle();
}

void draw()
{
    if (!isActive())
        return;
    ZText* font = trickFont();
    if (!font)
        return;
    // Alpha is 1 for 3 s after landing, then fades out over 0.5 s. For example, at 3.25 s it is
    // 0.5.
    double alpha = 1.0 - 2.0 * (g_sinceLanding - 3.0);
    clampDouble(alpha, 0.0, 1.0);
    font->setColour(1.0f, 1.0f, 1.0f, static_cast<float>(alpha));
    const int32_t w = getScreenWidth(), h = getScreenHeight();
    for (int32_t i = 0; i < g_lineCount; ++i)
        font->drawStringCentered(g_lines[i], w / 2, w / 2, h - 20 * g_lineCount - 50 + 20 * i, 0.0f);
    if (g_points > 0) {
        char text[32];
        // Totals above one billion are shown as text instead of digits.
        if (g_points >= 1000000001)
            std::snprintf(text, sizeof text, "%s", "Too Many Points!");
        else
            formatPoints(g_points, text, sizeof text);
        font->drawStringCentered(text, w / 2, w / 2, h - 40, 0.0f);
    }
    // The font's colour is restored to opaque white for other users.
    font->setColour(1.0f, 1.0f, 1.0f, 1.0f);
}

void countHoop() { increment(g_hoops); }
void countLaserShot() { increment(g_laserShots); }
void setHitWall() { g_hitWall = true; }

int32_t getBestTrick() { return g_bestTrick; }
int32_t getPoints() { return g_points; }
bool isGliding() { return g_gliding; }
int32_t getLineCount() { return g_lineCount; }

const char* getLine(int32_t i) { return i >= 0 && i < g_lineCount ? g_lines[i] : ""; }

} // namespace FB_StuntScore
