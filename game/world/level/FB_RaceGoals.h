// FB_RaceGoals: a race's hoops and medal times. A race is judged only once every hoop has
// been passed: within the bronze time it is complete, past it failed.
#pragma once

#include <cstdint>

namespace FB_RaceGoals {

// 20, 18 and 17 seconds: what a level file without them gets.
void setDefaults();
// The hoop entity, once per hoop.
void hoopPassed();
// The level reader, with the number of hoop placements; clears the hoops passed.
void setRequiredHoops(int32_t count);
int32_t getRequiredHoops();
int32_t getHoopsPassed();
bool allHoopsPassed();

// Every hoop and play time at most the medal's time.
bool hasBronze();
bool hasSilver();
bool hasGold();
// Every hoop and play time past the bronze time.
bool isTooSlow();
int32_t getMedal();
const char* getMedalName();

double getBronzeTime();
double getSilverTime();
double getGoldTime();
void setBronzeTime(double seconds);
void setSilverTime(double seconds);
void setGoldTime(double seconds);

} // namespace FB_RaceGoals
