// Where the game's data lives: FINBOLT_BASE when set; else the executable's folder when it
// holds data/; else <prefix>/share/finbolt beside an installed binary (<prefix>/bin/finbolt).
#pragma once

#include <cstddef>
#include <string>

namespace ZBaseFolder {
// envBase: the value of FINBOLT_BASE or null; exePath: the running executable's path or null.
// Writes the folder without a trailing '/' (the root stays "/"). A candidate that does not
// fit in outSize is passed over; false when no rule gives a folder.
bool find(const char* envBase, const char* exePath, char* out, size_t outSize);
// The candidates find looks at for the same inputs, in its order up to the one it takes, one
// per line (each ending in '\n'); empty when it finds nothing to look at.
std::string searched(const char* envBase, const char* exePath, size_t outSize);
}  // namespace ZBaseFolder
