// Writing an encoded picture to disk: a temporary file in the same folder, flushed, synced and
// renamed over the target, so a crash never leaves a cut file and a failure keeps the old one.
#pragma once

#include <cstdint>

// false after one log line ("Image: ...") when any step fails; the old file then stays.
bool zWriteImageFile(const char* path, const uint8_t* data, uint64_t size);
