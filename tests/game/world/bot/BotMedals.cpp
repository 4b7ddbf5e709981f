// BotMedals: the rules that turn runs into medal figures.
#include "BotMedals.h"

#include <algorithm>
#include <cmath>

namespace {

const double STUNT_BRONZE_SHARE = 0.75;
const double STUNT_GOLD_SHARE = 0.8;
const double RACE_BRONZE_MARGIN = 1.3;
const double RACE_GOLD_MARGIN = 1.05;

} // namespace

double botRoundScoreDown(double score)
{
    if (score < 100.0)
        return score < 0 ? 0 : std::floor(score);
    double unit = 1.0;
    while (score / unit >= 100.0)
        unit *= 10.0;
    return std::floor(score / unit) * unit;
}

double botRoundTimeUp(double seconds, double step)
{
    return std::ceil(seconds / step - 1e-6) * step;
}

BotMedalFigures botStuntMedals(std::vector<int32_t> humanScores, int32_t expertScore)
{
    BotMedalFigures m;
    if (humanScores.empty())
        return m;
    std::sort(humanScores.begin(), humanScores.end());
    m.bronze = botRoundScoreDown(humanScores.front() * STUNT_BRONZE_SHARE);
    m.silver = botRoundScoreDown(humanScores.back());
    m.gold = botRoundScoreDown(expertScore * STUNT_GOLD_SHARE);
    return m;
}

BotMedalFigures botRaceMedals(std::vector<double> humanTimes, double expertTime)
{
    BotMedalFigures m;
    if (humanTimes.empty())
        return m;
    std::sort(humanTimes.begin(), humanTimes.end());
    m.bronze = botRoundTimeUp(humanTimes.back() * RACE_BRONZE_MARGIN, 0.5);
    m.silver = botRoundTimeUp(humanTimes[humanTimes.size() / 2], 0.1);
    m.gold = botRoundTimeUp(expertTime * RACE_GOLD_MARGIN, 0.1);
    return m;
}
