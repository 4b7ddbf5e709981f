// os-release values are shell-style: bare, or in single or double quotes, where a backslash
// keeps the next character as it is. Lines may come with or without a final newline.
#include "ZOsRelease.h"

#include <cstring>

namespace {

// Copies one value from [p, end) to out (already checked to hold at least one byte).
void unquote(const char* p, const char* end, char* out, size_t outSize)
{
    size_t n = 0;
    char quote = 0;
    if (p < end && (*p == '"' || *p == '\'')) {
        quote = *p;
        ++p;
    }
    while (p < end) {
        char c = *p++;
        if (quote && c == quote)
            break;
        if (quote == '"' && c == '\\' && p < end)
            c = *p++;
        if (!quote && (c == ' ' || c == '\t'))
            break;
        if (c == '\0')
            break;
        if (n + 1 < outSize)
            out[n++] = c;
    }
    out[n] = '\0';
}

}  // namespace

bool ZOsRelease::readField(const char* text, size_t length, const char* key, char* out, size_t outSize)
{
    if (!text || !key || !out || outSize == 0)
        return false;
    size_t keyLength = std::strlen(key);
    if (keyLength == 0)
        return false;
    const char* end = text + length;
    const char* line = text;
    while (line < end) {
        const char* lineEnd = static_cast<const char*>(std::memchr(line, '\n', static_cast<size_t>(end - line)));
        if (!lineEnd)
            lineEnd = end;
        while (line < lineEnd && (*line == ' ' || *line == '\t'))
            ++line;
        if (static_cast<size_t>(lineEnd - line) > keyLength && std::memcmp(line, key, keyLength) == 0 &&
            line[keyLength] == '=') {
            unquote(line + keyLength + 1, lineEnd, out, outSize);
            return true;
        }
        if (lineEnd == end)
            break;
        line = lineEnd + 1;
    }
    return false;
}
