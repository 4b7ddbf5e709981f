// BotMedals: medal figures from the bot's runs of a level, and the check of a level's medals
// against those runs. Bronze comes from the novice (a first-time player): every novice run
// reaches it; the first three levels of a mode leave room to spare (at most 0.7 of the
// novice's lowest score, at least 1.2 times its slowest time; stunt 00 at most 15,000) and the
// margin narrows level by level after them. Silver comes from the human mode (a practised
// player): every run reaches it. Gold: the human mode's best run reaches it, and a stunt gold is
// at most 2.5 times its silver. The expert's runs set nothing; they prove a level can be finished.
// Suggested figures are rounded toward the easier side: scores down to two significant digits,
// times up to a tenth of a second (bronze to half a second).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct BotMedalFigures {
    double bronze = 0, silver = 0, gold = 0;
};

// The runs of one level, `level` its place in the play order (from 0). Stunt: scores. Race:
// times, a run that missed a hoop given as infinity.
struct BotMedalRuns {
    int32_t level = 0;
    std::vector<double> novice, human;
};

BotMedalFigures botStuntMedals(const BotMedalRuns& runs);
BotMedalFigures botRaceMedals(const BotMedalRuns& runs);
// What a level's medals get wrong against the runs, one sentence each; empty when they fit.
std::vector<std::string> botStuntMedalFaults(const BotMedalFigures& medals, const BotMedalRuns& runs);
std::vector<std::string> botRaceMedalFaults(const BotMedalFigures& medals, const BotMedalRuns& runs);

// The share of the novice's lowest score that a stunt bronze asks for at `level`, and the
// multiple of its slowest time that a race bronze allows.
double botBronzeShare(int32_t level);
double botBronzeMargin(int32_t level);

// Down to `digits` significant digits (scores below 100 to a whole number): 123456 -> 120000.
double botRoundScoreDown(double score, int32_t digits = 2);
// Up to a multiple of `step`, as the level's text carries it ("%g"), and never under `seconds`.
// NaN for a step or time that is not finite, a step that is not above 0, and a time too large
// for the text to carry at that step.
double botRoundTimeUp(double seconds, double step);
