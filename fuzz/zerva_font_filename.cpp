// Fuzz target: numbering of page file names. The name never grows past its buffer and a
// refused name is left as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ZText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    char name[ZText::NAME_SIZE];
    size_t n = size < ZText::NAME_SIZE - 1 ? size : ZText::NAME_SIZE - 1;
    std::memcpy(name, data, n);
    name[n] = 0;
    for (int i = 0; i < 4; ++i) {
        char before[ZText::NAME_SIZE];
        std::memcpy(before, name, sizeof name);
        bool ok = ZText::nextFileName(name);
        if (std::strlen(name) >= ZText::NAME_SIZE)
            std::abort();
        if (!ok && std::memcmp(before, name, sizeof name) != 0)
            std::abort();
    }
    return 0;
}
