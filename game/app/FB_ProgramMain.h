// The program: the game's side of the contract with the engine. The engine's loop knows the
// game only through the four entry functions and one event callback; the program turns them
// into a fixed start-up order, per-frame update and render orders and a fixed shutdown order,
// and owns the screens the state machine switches between. Main thread only.
#pragma once

struct ZEvent;

// Start-up; false when no game window was made (the later steps do not run).
bool initProgram();
void shutdownProgram();
// What shutdownProgram writes, without leaving any screen: for a process that must end now.
// Results are written as they change and need nothing here.
void saveProgramFiles();
void updateProgram();
void renderProgram();
// The window's event callback; always true.
bool onWindowEvent(ZEvent* event);
// Tells the in-game state that the focus went, when it is current.
void notifyFocusLost();
// The last accelerometer values (never sent on this platform).
void getAccelerometer(float& x, float& y, float& z);
