// Writing of the text module's files (font descriptions, atlas pages): the data go to a
// temporary file in the same folder, are flushed and synced, and replace the old file by a
// rename, so a failure or a killed process never leaves a truncated file. Internal.
#pragma once

#include <cstddef>

namespace ZTextFileWrite {
// Writes size bytes as the whole of path. False (old file kept, one log line) on any failure.
bool replaceFile(const char* path, const void* data, size_t size);
} // namespace ZTextFileWrite
