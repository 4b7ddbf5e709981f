// BotSkill: how well the bot plays. The expert sees and acts in the same frame, clicks and
// steers as often as it likes and aims true; the human mode has a person's reaction time,
// click and steering rates and an unsteady hand, and plays at "Easy". Both fly the same
// pilot: only these figures differ.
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
    int32_t difficulty = 0;
    // Seeds the game's random generator and the hand's error.
    unsigned seed = 27;
};

// Frame-perfect at "Very Easy": the proof that a level can be finished.
BotSkill botExpert();
// The expert that clicks no faster than a quick person: the figure gold is set from.
BotSkill botExpertAtClickRate(double clicksPerSecond);
// A person's reactions, clicks and aim at "Easy", seeded.
BotSkill botHuman(unsigned seed);
