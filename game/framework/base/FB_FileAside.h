// FB_FileAside: moves a file the game cannot read (a damaged options file or results store) out
// of the way before a fresh one is written, so whatever of the player's it holds is kept for
// good. The copy is named "<path>.bad", or when that exists "<path>.bad.1", "<path>.bad.2" ...:
// the first free name. An earlier copy is never replaced.
#pragma once

#include <cstdint>
#include <string>

namespace FB_FileAside {

// Names tried before giving up: "<path>.bad" and ".bad.1" to ".bad.999".
const int32_t MAX_COPIES = 1000;

// The name the file now has; "" (with errno set) when it stays where it is. Logs nothing: the
// caller says what it does about it.
std::string moveAside(const std::string& path);

} // namespace FB_FileAside
