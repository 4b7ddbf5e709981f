// Writing of the text module's files (font descriptions, atlas pages) through ZAtomicFile, so
// a failure or a killed process never leaves a truncated file; this keeps the text module's
// own log line for a failure in one place. Internal.
#pragma once

#include <cstddef>

namespace ZTextFileWrite {
// Writes size bytes as the whole of path. False (old file kept, one log line) on any failure.
bool replaceFile(const char* path, const void* data, size_t size);
} // namespace ZTextFileWrite
