// BotMedals: medal figures from the bot's runs of a level. Stunt: bronze three quarters of the
// human mode's worst score (a person pauses between jumps), silver its best, gold 0.8 of what
// the expert scores clicking no faster than a quick person. Race: bronze 1.3 times the human
// mode's slowest time (a person's first tries), silver its median, gold 1.05 of the expert's
// time. Figures are rounded toward the easier side: scores down to two significant digits,
// times up to a tenth of a second (bronze to half a second).
#pragma once

#include <cstdint>
#include <vector>

struct BotMedalFigures {
    double bronze = 0, silver = 0, gold = 0;
};

BotMedalFigures botStuntMedals(std::vector<int32_t> humanScores, int32_t expertScore);
BotMedalFigures botRaceMedals(std::vector<double> humanTimes, double expertTime);

// Down to two significant digits (at least 100): 123456 -> 120000.
double botRoundScoreDown(double score);
// Up to a multiple of `step`, without counting float noise as a step.
double botRoundTimeUp(double seconds, double step);
