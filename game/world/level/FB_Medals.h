// FB_Medals: a stunt level's medal scores and time limit. A stunt level always runs until
// its time limit has passed; then the score decides the medal, or the failure.
#pragma once

#include <cstdint>

namespace FB_Medals {

// 1000, 2000, 3000 points and 60 seconds: what a level file without them gets.
void setDefaults();

// Score at least the medal's and play time past the limit.
bool hasBronze();
bool hasSilver();
bool hasGold();
// Past the limit without bronze.
bool isTimeUpWithoutMedal();
// FB_MEDAL_GOLD, _SILVER, _BRONZE or _NONE, and its name ("Gold" ... "None").
int32_t getMedal();
const char* getMedalName();

int32_t getBronzeScore();
int32_t getSilverScore();
int32_t getGoldScore();
double getTimeLimit();
void setBronzeScore(int32_t points);
void setSilverScore(int32_t points);
void setGoldScore(int32_t points);
void setTimeLimit(double seconds);

} // namespace FB_Medals

// The name of a medal value; "None" for anything but 0-2.
const char* medalName(int32_t medal);

// The highest of the tiers reached, as a medal value: the one ranking stunt scores and race
// times share.
int32_t bestMedal(bool gold, bool silver, bool bronze);
