// FB_LevelName: the rule for the names the editor saves and loads custom levels under. A name
// becomes "<custom levels folder><name>.lvl", so it must stay one plain file name inside that
// folder: only the characters the name field types, and never a hidden or dot-only name.
#pragma once

#include <string>

// At most this many characters, as the name fields allow.
const size_t FB_LEVEL_NAME_MAX = 40;

// 1-40 characters, each a letter, digit, "." or space; not starting with "."; not made only
// of dots and spaces.
bool isValidLevelName(const std::string& name);
