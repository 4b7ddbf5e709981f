// FB_Paths: where the game's read-only data lies and where it keeps what it writes. Settled
// once at start-up; every getter answers an absolute folder path ending in "/" (empty before
// init, or when the folder's path would be too long for the engine's path limit).
#pragma once

#include <string>

namespace FB_Paths {

// Computes the folders and creates the user folder and its custom-levels folder (mode 0700);
// the second start-up step.
void init();
void shutdown();

std::string getRootFolder();
std::string getDataFolder();
std::string getGraphicsFolder();
std::string getSoundFolder();
std::string getMusicFolder();
std::string getLevelsFolder();
std::string getFontsFolder();
std::string getStuntLevelsFolder();
std::string getRaceLevelsFolder();
// The preferences folder + "/finbolt/".
std::string getUserFolder();
// The user folder + "customlevels/".
std::string getCustomLevelsFolder();

} // namespace FB_Paths
