// BotSkill: how well the bot plays. The expert sees and acts in the same frame, clicks and
// steers as often as it likes and aims true; the human mode has a practised player's reaction
// time, click and steering rates and an unsteady hand, and plays at "Easy"; the novice is a
// first-time player: slower in every figure, one flip a jump and a rest between jumps. All
// three fly the same pilot: only these figures differ.
#pragma once

#include <cstdint>

struct BotSkill {
    const char* name = "expert";
    // Seconds between what the pilot sees and the input it gives for it.
    double reaction = 0.0;
    // Presses of the fire button a second; 0 for one every frame it wants.
    double clicksPerSecond = 0.0;
    // The cursor misses where the pilot means by up to this many degrees, around the dolphin.
    double aimErrorDegrees = 0.0;
    // Changes of the movement keys a second; 0 for any frame.
    double steeringChangesPerSecond = 0.0;
    // In stunt levels, plain jumps: up to this many flips, turned against the arc of the flight
    // so that the last ends with the nose down the flight line; 0 for as many as the flight
    // allows, all turned one way.
    int32_t flipsPerJump = 0;
    // In stunt levels, seconds spent in the water after an entry before the next jump begins.
    double restBetweenJumps = 0.0;
    int32_t difficulty = 0;
    // Seeds the game's random generator and the hand's error.
    unsigned seed = 27;
};

// Frame-perfect at "Very Easy": the proof that a level can be finished.
BotSkill botExpert();
// A practised player's reactions, clicks and aim at "Easy", seeded: silver and gold are set
// from its runs.
BotSkill botHuman(unsigned seed);
// A first-time player at the given difficulty, seeded: bronze is set from its runs.
BotSkill botNovice(unsigned seed, int32_t difficulty);
// The difficulty a first-time player picks for the level at `playIndex` (from 0) of the game
// mode: "Very Easy" for action levels from 20 on, where the later chapters bite, else "Easy".
int32_t botNoviceDifficulty(int32_t mode, int32_t playIndex);
