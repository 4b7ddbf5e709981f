// FB_Paths: where the game's read-only data lies and where it keeps what it writes. Settled
// once at start-up; every getter answers an absolute folder path ending in "/" (empty before
// init, or when the folder's path would be too long for the engine's path limit).
#pragma once

#include <string>

namespace FB_Paths {

// Computes the folders and creates the user folder and its custom-levels folder (mode 0700,
// and so any missing parent); the second start-up step. A user folder that cannot be formed
// or made is logged once here.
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
// The preferences folder + "/finbolt/"; empty when the user folder cannot be used.
std::string getUserFolder();
// The user folder + "customlevels/"; empty when the user folder cannot be used.
std::string getCustomLevelsFolder();

// false when the user folder could not be formed or made: settings, results and custom
// levels are then kept in memory only, and nothing is written in its place.
bool isUserFolderAvailable();
// Why the user folder cannot be used; empty when it can.
std::string getUserFolderProblem();

// The text of the start-up alert when the data folder or one of the folders start-up reads
// (graphics, sound, music, fonts) is missing; it names every folder searched. Empty when the
// data is in place.
std::string findMissingData();

} // namespace FB_Paths
