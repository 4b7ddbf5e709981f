// BotSkill: the figures of the two modes.
#include "BotSkill.h"

#include "FB_Options.h"

BotSkill botExpert()
{
    BotSkill s;
    s.difficulty = FB_DIFFICULTY_VERY_EASY;
    return s;
}

BotSkill botExpertAtClickRate(double clicksPerSecond)
{
    BotSkill s = botExpert();
    s.name = "expert, capped clicks";
    s.clicksPerSecond = clicksPerSecond;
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
