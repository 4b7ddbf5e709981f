// Process entry. The engine's shell and the game's entry functions are not built yet.
#include <cstdio>

int main()
{
    std::printf("Finbolt: the engine builds; no game exists yet.\n");
    return 0;
}
