// The engine's arrow cursor picture, stored inside the program as PNG bytes.
#pragma once

#include <cstdint>

namespace ZInputCursor {
extern const uint8_t kPng[];
extern const int64_t kPngSize;
} // namespace ZInputCursor
