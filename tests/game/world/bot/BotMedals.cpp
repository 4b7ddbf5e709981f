// BotMedals: the rules that turn runs into medal figures and hold a level's medals to them.
#include "BotMedals.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The first levels of each mode are where a first-time player starts.
const int32_t FIRST_LEVELS = 3;
const double FIRST_STUNT_SHARE = 0.7, LAST_STUNT_SHARE = 0.9;
const double FIRST_RACE_MARGIN = 1.2, LAST_RACE_MARGIN = 1.05;
const double LADDER_STEP = 0.05;
const double FIRST_STUNT_BRONZE = 15000.0;
const double STUNT_GOLD_OVER_SILVER = 2.5;
// Steps botRoundTimeUp tries past the first: far more than any time of a level needs.
const int32_t MAX_ROUNDING_TRIES = 100000;

double lowest(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::min_element(v.begin(), v.end()); }
double highest(const std::vector<double>& v) { return v.empty() ? 0.0 : *std::max_element(v.begin(), v.end()); }

std::string say(const char* format, double a, double b = 0.0)
{
    char line[200];
    std::snprintf(line, sizeof line, format, a, b);
    return line;
}

} // namespace

double botBronzeShare(int32_t level)
{
    if (level < FIRST_LEVELS)
        return FIRST_STUNT_SHARE;
    return std::min(LAST_STUNT_SHARE, FIRST_STUNT_SHARE + LADDER_STEP * (level - FIRST_LEVELS + 1));
}

double botBronzeMargin(int32_t level)
{
    if (level < FIRST_LEVELS)
        return FIRST_RACE_MARGIN;
    return std::max(LAST_RACE_MARGIN, FIRST_RACE_MARGIN - LADDER_STEP * (level - FIRST_LEVELS + 1));
}

double botRoundScoreDown(double score, int32_t digits)
{
    if (score < 100.0)
        return score < 0 ? 0 : std::floor(score);
    const double top = std::pow(10.0, digits);
    double unit = 1.0;
    while (score / unit >= top)
        unit *= 10.0;
    return std::floor(score / unit) * unit;
}

double botRoundTimeUp(double seconds, double step)
{
    if (!std::isfinite(seconds) || !std::isfinite(step) || !(step > 0.0))
        return std::nan("");
    // The game compares the time with the figure read from the level's text exactly: the figure
    // is taken as that text gives it, and a time a hair over a step needs the next one. Where
    // "%g" keeps fewer digits than the steps need, or k is past where adding 1 changes it, no
    // step may ever reach the time: the tries are bounded.
    double k = std::ceil(seconds / step - 1e-6);
    for (int32_t tries = 0; tries < MAX_ROUNDING_TRIES; ++tries, k += 1.0) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", k * step);
        const double figure = std::strtod(text, nullptr);
        if (figure >= seconds)
            return figure;
    }
    return std::nan("");
}

BotMedalFigures botStuntMedals(const BotMedalRuns& runs)
{
    BotMedalFigures m;
    if (runs.novice.empty() || runs.human.empty())
        return m;
    double bronze = lowest(runs.novice) * botBronzeShare(runs.level);
    if (runs.level == 0)
        bronze = std::min(bronze, FIRST_STUNT_BRONZE);
    m.silver = botRoundScoreDown(lowest(runs.human));
    m.bronze = botRoundScoreDown(bronze);
    // A novice as good as the human mode: bronze stays below silver, which every novice run passes.
    if (m.bronze >= m.silver)
        m.bronze = botRoundScoreDown(m.silver * LAST_STUNT_SHARE);
    const double best = std::min(highest(runs.human), m.silver * STUNT_GOLD_OVER_SILVER);
    m.gold = botRoundScoreDown(best);
    // A close spread of the human runs would round gold onto silver: one more digit keeps them apart.
    if (m.gold <= m.silver)
        m.gold = std::max(m.silver, botRoundScoreDown(best, 3));
    return m;
}

BotMedalFigures botRaceMedals(const BotMedalRuns& runs)
{
    BotMedalFigures m;
    if (runs.novice.empty() || runs.human.empty())
        return m;
    m.silver = botRoundTimeUp(highest(runs.human), 0.1);
    m.gold = botRoundTimeUp(lowest(runs.human), 0.1);
    // A close spread of the human runs would round gold onto silver: a hundredth keeps them apart.
    if (m.gold >= m.silver)
        m.gold = botRoundTimeUp(lowest(runs.human), 0.01);
    m.bronze = botRoundTimeUp(highest(runs.novice) * botBronzeMargin(runs.level), 0.5);
    // A novice as quick as the human mode: bronze stays above silver, which every novice run beats.
    if (m.bronze <= m.silver)
        m.bronze = botRoundTimeUp(m.silver + 0.5, 0.5);
    return m;
}

std::vector<std::string> botStuntMedalFaults(const BotMedalFigures& m, const BotMedalRuns& runs)
{
    std::vector<std::string> faults;
    for (double s : runs.novice)
        if (s < m.bronze)
            faults.push_back(say("a novice run scores %.0f, under bronze %.0f", s, m.bronze));
    for (double s : runs.human)
        if (s < m.silver)
            faults.push_back(say("a human run scores %.0f, under silver %.0f", s, m.silver));
    if (!runs.human.empty() && highest(runs.human) < m.gold)
        faults.push_back(say("the best human run scores %.0f, under gold %.0f", highest(runs.human), m.gold));
    if (runs.level == 0 && m.bronze > FIRST_STUNT_BRONZE)
        faults.push_back(say("the first stunt level's bronze %.0f is above %.0f", m.bronze, FIRST_STUNT_BRONZE));
    if (runs.level < FIRST_LEVELS && !runs.novice.empty() && m.bronze > lowest(runs.novice) * FIRST_STUNT_SHARE)
        faults.push_back(
            say("bronze %.0f is above 0.7 of the novice's lowest score %.0f", m.bronze, lowest(runs.novice)));
    if (m.gold > m.silver * STUNT_GOLD_OVER_SILVER)
        faults.push_back(say("gold %.0f is more than 2.5 times silver %.0f", m.gold, m.silver));
    if (!(m.bronze < m.silver && m.silver < m.gold))
        faults.push_back(say("the scores do not rise from bronze %.0f through silver to gold %.0f", m.bronze, m.gold));
    return faults;
}

std::vector<std::string> botRaceMedalFaults(const BotMedalFigures& m, const BotMedalRuns& runs)
{
    std::vector<std::string> faults;
    for (double t : runs.novice)
        if (!(t <= m.bronze))
            faults.push_back(say("a novice run takes %.2f s, over bronze %.1f s", t, m.bronze));
    for (double t : runs.human)
        if (!(t <= m.silver))
            faults.push_back(say("a human run takes %.2f s, over silver %.1f s", t, m.silver));
    if (!runs.human.empty() && !(lowest(runs.human) <= m.gold))
        faults.push_back(say("the best human run takes %.2f s, over gold %.1f s", lowest(runs.human), m.gold));
    if (runs.level < FIRST_LEVELS && !runs.novice.empty() && m.bronze < highest(runs.novice) * FIRST_RACE_MARGIN)
        faults.push_back(
            say("bronze %.1f s is under 1.2 times the novice's slowest time %.2f s", m.bronze, highest(runs.novice)));
    if (!(m.bronze > m.silver && m.silver > m.gold))
        faults.push_back(
            say("the times do not fall from bronze %.1f s through silver to gold %.1f s", m.bronze, m.gold));
    return faults;
}
