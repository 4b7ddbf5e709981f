// The high-resolution picture names of the factory, kept with the core so that the drawing
// module can form them without reaching up to the factory.
#include "ZFactory.h"

#include <cstring>

namespace ZFactory {

bool makeHiResName(char* out, size_t outSize, const char* path)
{
    static const char kPrefix[] = "ipad3res_";
    if (!out || outSize == 0)
        return false;
    out[0] = 0;
    if (!path)
        return false;
    const char* slash = std::strrchr(path, '/');
    const char* backslash = std::strrchr(path, '\\');
    const char* sep = slash > backslash ? slash : backslash;
    size_t head = sep ? (size_t)(sep - path) + 1 : 0;
    size_t total = std::strlen(path) + sizeof kPrefix - 1;
    if (total + 1 > outSize)
        return false;
    std::memcpy(out, path, head);
    std::memcpy(out + head, kPrefix, sizeof kPrefix - 1);
    std::strcpy(out + head + sizeof kPrefix - 1, path + head);
    return true;
}

} // namespace ZFactory
