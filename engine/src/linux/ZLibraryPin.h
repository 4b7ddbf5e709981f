// Keeps the shared libraries loaded at the time of the call mapped until the process ends.
#pragma once

namespace ZLibraryPin {
// Called once the GL context exists, so the GL driver is among them.
void pinLoadedLibraries();
} // namespace ZLibraryPin
