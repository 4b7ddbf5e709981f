// Fuzz target: the zip reader, with the password the encrypted seeds were written with.
#include "ZResourceArchiveZip.h"
#include "archive_fuzz.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    archivefuzz::addFlag(argc, argv, "-rss_limit_mb=512");
    archivefuzz::addFlag(argc, argv, "-malloc_limit_mb=64");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    return archivefuzz::run<ZResourceArchiveZip>(data, size, "fuzz.zip", "swim");
}
