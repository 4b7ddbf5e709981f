// What the game's picture tests on Mesa share beside the context: the GL picture maker for
// sprite sheets and text faces, where the build keeps its baked data and takes the saved
// frames, and saving a frame read back by GLTestContext::frame() as a PNG to look at.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "ZImage.h"
#include "engine/GLTestContext.h"

// The program's one context. Left open: closing unloads the driver, after which the leak
// checker cannot tell the driver's allocations from ours.
inline GLTestContext& sharedGLContext()
{
    static GLTestContext context;
    return context;
}

inline ZGraphic* makeGLPicture()
{
    return new ZGraphicGL;
}

// The build folder CTest names, or the current one.
inline std::string buildFolder()
{
    const char* build = std::getenv("FINBOLT_TEST_BUILD");
    return build ? build : ".";
}

inline bool isFolder(const std::string& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// Takes ownership of pixels (width x height, rows top to bottom).
inline bool savePng(const std::string& path, uint32_t* pixels, int width, int height)
{
    ZImage image;
    image.setImage(width, height, false, pixels);
    uint8_t* data = nullptr;
    uint64_t size = 0;
    if (!image.encodeImage(3, &data, &size, 94))
        return false;
    FILE* f = std::fopen(path.c_str(), "wb");
    bool ok = f && std::fwrite(data, 1, size, f) == size;
    if (f)
        ok = std::fclose(f) == 0 && ok;
    delete[] data;
    return ok;
}
