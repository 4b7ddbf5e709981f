// The system-description readers: os-release fields and kernel release numbers. Neither may
// read outside its text or write past its output, whatever the text holds.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "ZMiscTools.h"
#include "ZOsRelease.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    char small[8];
    char large[128];
    ZOsRelease::readField(text, size, "NAME", small, sizeof small);
    ZOsRelease::readField(text, size, "VERSION_ID", large, sizeof large);
    char* release = static_cast<char*>(std::malloc(size + 1));
    std::memcpy(release, data, size);
    release[size] = '\0';
    osxver version;
    macosx_ver(release, &version);
    std::free(release);
    return 0;
}
