// Window rules that need no driver: aspect correction, the capability probe, and the
// factory's creators and high-resolution names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ZFactory.h"
#include "ZLog.h"
#include "ZWindowGL.h"

// Each row is a desktop size and what an 800x600 game should become: scaled to fill the height or
// width at 4:3 and centred by the offset. For 1440x900 the width is 900*4/3 = 1200 and the offset
// (1440-1200)/2 = 120. For 1280x800 the width is 1066.67 truncated to 1066, with offset 107. In
// every row the requested mode stays the desktop's own size.
TEST(WindowAspect, FullScreenAspectTable)
{
    struct Case {
        int64_t desktopW, desktopH;
        int64_t actualW, actualH, offX, offY;
        bool bars, pillarbox;
        int64_t modeW, modeH;
    } cases[] = {
        {1440, 900, 1200, 900, 120, 0, true, true, 1440, 900},
        {1280, 1024, 1280, 960, 0, 32, true, false, 1280, 1024},
        {1920, 1200, 1600, 1200, 160, 0, true, true, 1920, 1200},
        {2560, 1080, 1440, 1080, 560, 0, true, true, 2560, 1080},
        {1366, 768, 1024, 768, 171, 0, true, true, 1366, 768},
        {1280, 800, 1066, 800, 107, 0, true, true, 1280, 800},
        {1024, 768, 1024, 768, 0, 0, true, true, 1024, 768},
    };
    for (const Case& c : cases) {
        // A fresh window per row, so no offsets or bar flags carry over from the previous desktop.
        ZWindowGL window(false);
        window.gameWidth = 800;
        window.gameHeight = 600;
        window.fullScreen = true;
        window.setAspectCorrection(true);
        int64_t w = 800, h = 600;
        // w and h go in as the game size and come out as the display mode to request.
        window.computeAspectCorrection(c.desktopW, c.desktopH, &w, &h);
        EXPECT_EQ(c.actualW, window.actualWidth) << c.desktopW;
        EXPECT_EQ(c.actualH, window.actualHeight) << c.desktopW;
        EXPECT_EQ(c.offX, window.viewOffsetX) << c.desktopW;
        EXPECT_EQ(c.offY, window.viewOffsetY) << c.desktopW;
        EXPECT_EQ(c.bars, window.barsActive) << c.desktopW;
        EXPECT_EQ(c.pillarbox, window.isAspectCorrected()) << c.desktopW;
        EXPECT_EQ(c.modeW, w) << c.desktopW;
        EXPECT_EQ(c.modeH, h) << c.desktopW;
    }
}

// The first call is windowed. The second is full screen but never had setAspectCorrection(true),
// so the mode and the actual width both stay at the game's 800 and no bars appear.
TEST(WindowAspect, WindowedOrUncorrectedKeepsTheGameSize)
{
    ZWindowGL window(false);
    window.gameWidth = 800;
    window.gameHeight = 600;
    int64_t w = 800, h = 600;
    window.computeAspectCorrection(1440, 900, &w, &h);
    EXPECT_FALSE(window.barsActive);
    window.fullScreen = true;
    window.computeAspectCorrection(1440, 900, &w, &h);
    EXPECT_EQ(800, w);
    EXPECT_EQ(800, window.actualWidth);
    EXPECT_FALSE(window.barsActive);
}

// A reported maximum texture size of 0 comes out as 1024. Shaders need both
// GL_ARB_shading_language_100 and GL_ARB_shader_objects, while rectangle textures accept either
// the EXT or the NV name. In these rows the extension list is logged in all but the one where
// every feature is found.
TEST(WindowProbe, CapabilityRules)
{
    struct Case {
        const char* version;
        const char* extensions;
        int32_t maxTexture;
        int64_t clampMode;
        bool rectangle, multitexture, vbo, shaders, extensionsLogged;
        int32_t expectedMax;
    } cases[] = {
        {"1.1", "GL_SGIS_texture_edge_clamp", 2048, 1, false, false, false, false, true, 2048},
        {"1.1", "GL_EXT_texture_edge_clamp GL_SGIS_texture_edge_clamp", 0, 2, false, false, false, false, true, 1024},
        {"2.1 Mesa", "", 4096, 2, false, false, false, false, true, 4096},
        {"2.1", "GL_EXT_texture_rectangle GL_ARB_multitexture GL_ARB_shading_language_100 GL_ARB_shader_objects "
                "GL_ARB_vertex_buffer_object",
         8192, 2, true, true, true, true, false, 8192},
        {"2.1", "GL_NV_texture_rectangle GL_ARB_multitexture GL_ARB_shader_objects", 8192, 2, true, true, false, false,
         true, 8192},
        {nullptr, nullptr, 0, 0, false, false, false, false, true, 1024},
    };
    for (const Case& c : cases) {
        ZLog::reset();
        ZWindowGL window(false);
        window.probeCapabilities(c.version, "vendor", "adapter", c.extensions, c.maxTexture);
        std::string log = ZLog::getMemoryText();
        const char* v = c.version ? c.version : "(none)";
        EXPECT_EQ(c.clampMode, window.clampToEdgeMode) << v;
        EXPECT_EQ(c.rectangle, window.hasRectangleTextures) << v;
        EXPECT_EQ(c.multitexture, window.hasMultitexture) << v;
        EXPECT_EQ(c.vbo, window.hasVertexBuffers) << v;
        EXPECT_EQ(c.shaders, window.hasShaders) << v;
        EXPECT_EQ(c.expectedMax, window.maxTextureSize) << v;
        EXPECT_EQ(c.extensionsLogged, log.find("OpenGL: gl extensions: ") != std::string::npos) << v;
    }
    // With null strings the probe still logs a version, written as 1.
    ZLog::reset();
    ZWindowGL window(false);
    window.probeCapabilities(nullptr, nullptr, nullptr, nullptr, 0);
    EXPECT_NE(nullptr, std::strstr(ZLog::getMemoryText(), "OpenGL: system supports version 1\n"));
}

TEST(Factory, CreatorsAndHiResNames)
{
    // Renderer type 2 yields no window.
    EXPECT_EQ(nullptr, ZFactory::createWindow(2, false));
    // Only checked when the factory reports renderer type 0.
    if (ZFactory::getRendererType() == 0) {
        EXPECT_EQ(nullptr, ZFactory::createGraphic());
    }
    // The hi-res prefix goes just before the file name, after the last separator of either kind. A
    // mixed path therefore splits at its final backslash, and a bare name is simply prefixed.
    struct Case {
        const char* path;
        const char* expected;
    } cases[] = {
        {"/data/graphics/sky.png", "/data/graphics/ipad3res_sky.png"},
        {"C:\\data\\graphics\\sky.png", "C:\\data\\graphics\\ipad3res_sky.png"},
        {"/data\\mixed/a\\b.png", "/data\\mixed/a\\ipad3res_b.png"},
        {"sky.png", "ipad3res_sky.png"},
    };
    for (const Case& c : cases) {
        char out[300];
        ASSERT_TRUE(ZFactory::makeHiResName(out, sizeof out, c.path)) << c.path;
        EXPECT_STREQ(c.expected, out);
    }
    char tiny[16];
    // The result "/a/ipad3res_sky.png" needs more than the 16-byte buffer, so the call fails and
    // leaves an empty string.
    EXPECT_FALSE(ZFactory::makeHiResName(tiny, sizeof tiny, "/a/sky.png")); // 19 characters
    EXPECT_STREQ("", tiny);
}
