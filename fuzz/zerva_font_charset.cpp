// Fuzz target: building the TrueType character set from strings in any of the six encodings.
// The first byte picks the encoding; the rest is cut into strings at 0xFF bytes.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "ZTrueText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 65536)
        return 0;
    const int64_t encoding = data[0] % 6;
    static const size_t unit[] = {1, 1, 4, 2, 2, 8};
    std::vector<std::vector<uint8_t>> strings(1);
    for (size_t i = 1; i < size; ++i) {
        if (data[i] == 0xFF && strings.size() < 16)
            strings.emplace_back();
        else
            strings.back().push_back(data[i]);
    }
    std::vector<const void*> pointers;
    for (std::vector<uint8_t>& s : strings) {
        // Whole units, then a terminating unit of zeros.
        s.resize((s.size() + unit[encoding] - 1) / unit[encoding] * unit[encoding] + unit[encoding], 0);
        pointers.push_back(s.data());
    }
    ZTrueText::setCharacterSet(static_cast<int64_t>(pointers.size()), pointers.data(), encoding);
    const int64_t count = ZTrueText::getCharacterCount();
    const int64_t* codes = ZTrueText::getCharacterCodes();
    if (count < 97 || count > ZTrueText::MAX_CHARACTERS)
        std::abort();
    for (int64_t i = 1; i < count; ++i)
        if (codes[i] <= codes[i - 1])
            std::abort();
    char description[512];
    ZTrueText::describeCharacterSet(description, sizeof description);
    return 0;
}
