// Keeps Mesa's libraries loaded for the whole test run. Mesa unloads its driver when the last
// display or context goes; the leak checker then cannot name their frames, so the
// suppressions for Mesa's own allocations (tests/lsan.supp) would no longer match them.
#include <dlfcn.h>

namespace {

bool pinMesaDriver()
{
    const char* libraries[] = {"libGLX_mesa.so.0", "libEGL_mesa.so.0", "libglapi.so.0",
                               "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"};
    bool all = true;
    for (const char* library : libraries)
        all = dlopen(library, RTLD_NOW | RTLD_NODELETE) != nullptr && all;
    return all;
}

const bool g_driverPinned = pinMesaDriver();

} // namespace
