// FB_LevelName: the custom level name rule.
#include "FB_LevelName.h"

bool isValidLevelName(const std::string& name)
{
    // The loop below rejects any character that is not a letter, digit, dot or space.
    if (name.empty() || name.size() > FB_LEVEL_NAME_MAX || name[0] == '.')
        return false;
    bool onlyDotsAndSpaces = true;
    for (char c : name) {
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool digit = c >= '0' && c <= '9';
        if (!letter && !digit && c != '.' && c != ' ')
            return false;
        if (c != '.' && c != ' ')
            onlyDotsAndSpaces = false;
    }
    // For example " . " passes the leading-dot test but fails here; "a." passes.
    return !onlyDotsAndSpaces;
}
