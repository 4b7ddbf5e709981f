// BotSkill: the figures of the three modes.
#include "BotSkill.h"

#include "FB_GameMode.h"
#include "FB_Options.h"

// Every figure stays at its default: no reaction delay, clicks and steering changes in any frame,
// no aim error, as many flips as the flight allows, seed 27; only the difficulty drops to "Very
// Easy".
BotSkill botExpert()
{
    BotSkill s;
    s.difficulty = FB_DIFFICULTY_VERY_EASY;
    return s;
}

BotSkill botHuman(unsigned seed)
{
    BotSkill s;
    s.name = "human";
    s.reaction = 0.25;
    s.clicksPerSecond = 5.0;
    s.aimErrorDegrees = 4.0;
    s.steeringChangesPerSecond = 10.0;
    s.flipsPerJump = 2;
    s.difficulty = FB_DIFFICULTY_EASY;
    s.seed = seed;
    return s;
}

BotSkill botNovice(unsigned seed, int32_t difficulty)
{
    BotSkill s;
    s.name = "novice";
    s.reaction = 0.4;
    s.clicksPerSecond = 3.0;
    s.aimErrorDegrees = 10.0;
    s.steeringChangesPerSecond = 5.0;
    s.flipsPerJump = 1;
    // Only the novice rests after an entry; the other two leave this at 0 and push again at once.
    s.restBetweenJumps = 1.0;
    s.difficulty = difficulty;
    s.seed = seed;
    return s;
}

int32_t botNoviceDifficulty(int32_t mode, int32_t playIndex)
{
    // Action level 20 gives "Very Easy"; action level 19, or any stunt or race index, gives
    // "Easy".
    return mode == FB_MODE_ACTION && playIndex >= 20 ? FB_DIFFICULTY_VERY_EASY : FB_DIFFICULTY_EASY;
}
