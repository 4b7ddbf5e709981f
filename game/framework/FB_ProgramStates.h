// The shell's own view of its state objects: made and deleted by the start-up and shutdown
// orders of FB_Program. Not for other modules, which go through FB_Program.h.
#pragma once

namespace FB_ProgramStates {

// Makes the nine state objects, each with its constructor only, in the start-up order.
void create();
// Makes the logo intro current and enters it; no request is pending afterwards.
void enterFirst();
// A request for an id of 0 or above waits for switchState.
bool isRequestPending();
// Runs the current state's leave.
void leaveCurrent();
// Deletes the state objects in the reverse order of creation; no state is current afterwards.
void destroy();

} // namespace FB_ProgramStates
