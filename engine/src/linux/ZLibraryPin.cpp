// Keeps every shared library that is loaded once the GL context exists mapped until the process
// ends. SDL unloads the GL driver (Mesa's *_dri.so and the libraries it pulled in) when the
// video system stops; whatever the driver keeps for itself then sits in memory that no loaded
// module owns, and the leak checker can neither name nor suppress it. Mapped, those blocks stay
// attributable to the driver, and the checker keeps watching the game's own allocations.
#include "ZLibraryPin.h"

#include <dlfcn.h>
#include <link.h>

namespace {

int pinOne(struct dl_phdr_info* info, size_t, void*)
{
    // The program itself and the vDSO have no file name.
    if (info->dlpi_name && info->dlpi_name[0]) {
        // RTLD_NOLOAD only takes a reference on what is loaded already; RTLD_NODELETE keeps it.
        dlopen(info->dlpi_name, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
    }
    return 0;
}

} // namespace

void ZLibraryPin::pinLoadedLibraries()
{
    dl_iterate_phdr(pinOne, nullptr);
}
