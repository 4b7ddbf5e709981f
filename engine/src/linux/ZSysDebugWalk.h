// The crash handler's pieces that tests reach directly: the frame-pointer walk and the name of
// a code address. The walk is safe inside a signal handler; naming is not.
#pragma once

#include <cstddef>
#include <cstdint>

namespace ZSysDebugWalk {

// Stores up to max return addresses, starting with pc, following the chain of saved frame
// pointers from fp (each frame: the caller's frame pointer, then the return address). Every
// read goes through ZSysDebug::readMemory, so a broken chain ends the walk instead of
// faulting; so does a next frame pointer of 0. The first `skip` addresses are not stored.
int walk(uint64_t pc, uint64_t fp, int skip, uint64_t* out, int max);

// "image:symbol" for an address: the image's file name after its last '/' ("????" when no
// loaded image holds the address), then the exported symbol's name, or "+0x" and the offset
// into the image when it has none there. Cut to size - 1 characters.
void name(uint64_t address, char* out, size_t size);

// The tracer's process id from the text of /proc/self/status (0: not traced or unreadable).
int64_t tracerPid(const char* statusText);

}  // namespace ZSysDebugWalk
