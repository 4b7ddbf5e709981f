// ZPixelShaderGL: a pixel shader as an ARB fragment program. Every call into GL is gated on
// the context's fragment-program support; the window selects a shader by binding it.
#pragma once

#include <cstdint>

#include "ZList.h"
#include "ZPixelShader.h"

class ZPixelShaderGL : public ZPixelShader {
public:
    static constexpr uint32_t NONE = 0xFFFFFFFFu;
    // Longer program texts are refused before anything is read.
    enum { MAX_PROGRAM_TEXT = 65536 };

    ZPixelShaderGL();
    ~ZPixelShaderGL() override;
    ZPixelShaderGL(const ZPixelShaderGL&) = delete;
    ZPixelShaderGL& operator=(const ZPixelShaderGL&) = delete;

    bool loadShader(const char* path) override;
    void freeShader() override;
    void setLocalParameter(uint32_t index, const float* values);
    void bind();
    static void unbind();
    static void freeAll();
    static ZList<ZPixelShaderGL>& list();
    // Told when a selected shader goes away, so the window stops naming it.
    static void setDeselectHook(void (*hook)(ZPixelShader* shader));

    uint32_t getProgram() const { return program; }

private:
    uint32_t program = NONE;
};
