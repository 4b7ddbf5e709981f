// The game's side of the engine's contract: the entry functions the engine's main loop
// calls. The game provides them; the engine keeps no other reference to the game.
#pragma once

class ZWindow;

// Once, before the loop, with the command line (the process arguments joined by blanks).
// Answers the game window, or null when the game failed to start.
ZWindow* gameEntryInit(const char* commandLine);
// Once per pass of the plain loop; at most once per pass of the fixed-step loop.
void gameEntryUpdate();
// Once per rendered frame, right before the flip.
void gameEntryRender();
// Once, after the loop has ended.
void gameEntryShutdown();
// When the process must end at once (the display went away), instead of the shutdown: writes
// what the shutdown would write, touching neither the window nor the sound.
void gameEntrySaveNow();
