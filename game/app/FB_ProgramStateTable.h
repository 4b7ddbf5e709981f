// The program's screens: one object of each for the whole run, made in the start-up order and
// handed to the state machine's table.
#pragma once

namespace FB_ProgramStateTable {

// Makes the nine state objects, each with its constructor only, and fills the state table.
void create();
// Clears the state table, then deletes the state objects in the reverse order of creation.
void destroy();

} // namespace FB_ProgramStateTable
