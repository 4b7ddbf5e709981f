// The hang-up signal (a closed terminal) asks the program to quit like SIGINT and SIGTERM,
// which SDL's event system already turns into a quit request: the main loop ends its pass and
// the game's shutdown runs, so settings are saved as after any other quit.
#pragma once

namespace ZQuitSignals {
// Installs the SIGHUP handler (the process entry calls it once).
void install();
// true once for each caught signal; the window's event pump turns it into its quit request.
bool take();
} // namespace ZQuitSignals
