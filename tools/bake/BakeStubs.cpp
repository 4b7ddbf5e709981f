// Weak stand-ins for the audio half of the baker, so the picture half links and runs on its
// own; the real definitions in BakeSounds*.cpp, BakeMusic*.cpp and BakeFonts*.cpp win at link
// time as soon as they are part of the target.
#include "Bake.h"

#include <cstdio>

__attribute__((weak)) bool bakeSounds(const char*)
{
    fprintf(stderr, "bake: sounds not built yet\n");
    return true;
}

__attribute__((weak)) bool bakeMusic(const char*)
{
    fprintf(stderr, "bake: music not built yet\n");
    return true;
}

__attribute__((weak)) bool bakeFonts(const char*)
{
    fprintf(stderr, "bake: fonts not built yet\n");
    return true;
}
