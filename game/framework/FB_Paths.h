// FB_Paths: the game's folders as absolute paths ending in "/".
// Least form: only the user folder, which the options need; the data folders and the
// folder creation come with the program shell.
#pragma once

#include <string>

namespace FB_Paths {

// Settles the folders; the second start-up step.
void init();
void shutdown();
// The preferences folder + "/finbolt/"; empty before init.
std::string getUserFolder();

} // namespace FB_Paths
