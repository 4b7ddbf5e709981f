// What failures of the X connection do to the program. Xlib's own handlers end the process
// with exit(): on a protocol error (a request on a window destroyed from outside) after
// printing it, on a lost connection (the X server gone) at once; exit() then runs the sound
// library's teardown while its thread still plays, and nothing the game holds is saved. Here a
// protocol error becomes one log line and a quit request that the window's event pump takes,
// so the normal shutdown runs. A lost connection, which Xlib never lets a program survive,
// gets one log line and the process's ending (set by the process entry: save, close the sound
// device, _exit); the display is never touched again.
#pragma once

struct _XDisplay;

namespace ZDisplayErrors {

// The process status after a lost connection to the display, and after a quit that an X
// protocol error other than one on the game window forced.
enum { EXIT_DISPLAY_LOST = 2, EXIT_DISPLAY_ERROR = 3 };

// Makes these handlers Xlib's (process-wide, so any number of calls). display (may be null):
// the connection the window uses, whose lost-connection exit also ends here. window: the game
// window's X id, so an error on it reads as the window closed from outside; 0 for none.
void install(_XDisplay* display, unsigned long window);

// What runs after the lost connection's log line. It must not return, nor touch the display.
// Null: _exit with EXIT_DISPLAY_LOST at once.
typedef void (*Ending)();
void setEnding(Ending ending);

// true once after protocol errors seen since the last call; the event pump quits on it.
bool takeError();
// Whether a protocol error that was not on the game window has been seen this run.
bool sawOtherError();

} // namespace ZDisplayErrors
