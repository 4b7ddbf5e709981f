// Reads fields of /etc/os-release (KEY=value lines, values optionally quoted), the system's
// own description of itself. Text it does not expect gives "no field", never a failure of
// the process.
#pragma once

#include <cstddef>

namespace ZOsRelease {
// Finds key in text (length bytes, need not end with NUL) and writes its unquoted value,
// cut to outSize - 1 bytes. false when the key is absent or out is unusable.
bool readField(const char* text, size_t length, const char* key, char* out, size_t outSize);
}  // namespace ZOsRelease
