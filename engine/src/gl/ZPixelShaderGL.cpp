// ZPixelShaderGL: loading a fragment program through the resources (with the compiler's
// verdict checked and the previous program binding restored), parameters, binding, and the
// list of all shaders.
#include "ZPixelShaderGL.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstring>

#include "ZGLStateCache.h"
#include "ZLog.h"
#include "ZResource.h"
#include "ZGLRecord.h"

namespace {

ZPixelShaderGL* g_bound = nullptr;
void (*g_deselect)(ZPixelShader*) = nullptr;

void* (*g_loadedFrom)(const char*) = nullptr;
bool g_found = false;

// Every GL call of this module is gated here: the context offers fragment programs and their
// entry points were found.
bool shadersOn()
{
    ZGLStateCache& c = ZGLStateCache::get();
    if (!c.hasShaders || !c.getProcAddress)
        return false;
    if (g_loadedFrom != c.getProcAddress) {
        g_loadedFrom = c.getProcAddress;
        g_found = ZGLRecord::loadProgramCalls(c.getProcAddress);
    }
    return g_found;
}

// Reads the whole program text; null when it cannot be read, is empty or is too long.
char* readProgram(const char* path, int32_t* length)
{
    ZResource file;
    if (!path || file.open(path, Z_RESOURCE_READ) != 0)
        return nullptr;
    int32_t size = 0;
    if (file.seek(2, 0) != 0 || file.tell(&size) != 0 || size <= 0)
        return nullptr;
    if (size > ZPixelShaderGL::MAX_PROGRAM_TEXT) {
        ZLog::write("OpenGL: pixel shader %s is too long (%d bytes)", path, int(size));
        return nullptr;
    }
    char* text = new char[size_t(size) + 1];
    if (file.seek(0, 0) != 0 || file.read(text, size) != 0) {
        delete[] text;
        return nullptr;
    }
    text[size] = 0;
    *length = int32_t(std::strlen(text));
    return text;
}

}  // namespace

ZList<ZPixelShaderGL>& ZPixelShaderGL::list()
{
    static ZList<ZPixelShaderGL> shaders;
    return shaders;
}

void ZPixelShaderGL::setDeselectHook(void (*hook)(ZPixelShader*))
{
    g_deselect = hook;
}

ZPixelShaderGL::ZPixelShaderGL()
{
    list().append(this);
}

ZPixelShaderGL::~ZPixelShaderGL()
{
    // A deleted shader must not stay selected: the window would bind a dead object.
    if (g_bound == this)
        unbind();
    if (g_deselect)
        g_deselect(this);
    freeShader();
    list().remove(this);
}

bool ZPixelShaderGL::loadShader(const char* path)
{
    if (!shadersOn())
        return false;
    freeShader();
    int32_t length = 0;
    char* text = readProgram(path, &length);
    if (!text)
        return false;
    GLint previous = 0;
    glGetProgramivARB(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_BINDING_ARB, &previous);
    GLuint name = 0;
    glGenProgramsARB(1, &name);
    glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB, name);
    glProgramStringARB(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_FORMAT_ASCII_ARB, length, text);
    delete[] text;
    GLint errorPosition = -1;
    glGetIntegerv(GL_PROGRAM_ERROR_POSITION_ARB, &errorPosition);
    // Loading must not change which program the window has bound.
    glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB, GLuint(previous));
    if (errorPosition != -1) {
        const GLubyte* message = glGetString(GL_PROGRAM_ERROR_STRING_ARB);
        ZLog::write("OpenGL: pixel shader %s failed to compile at position %d: %s", path, int(errorPosition),
                    message ? reinterpret_cast<const char*>(message) : "");
        glDeleteProgramsARB(1, &name);
        while (glGetError() != GL_NO_ERROR) {
        }
        return false;
    }
    program = name;
    return true;
}

void ZPixelShaderGL::freeShader()
{
    if (program == NONE)
        return;
    if (shadersOn()) {
        // A deleted program that stays enabled would leave drawing undefined.
        if (g_bound == this)
            unbind();
        GLuint name = program;
        glDeleteProgramsARB(1, &name);
    }
    program = NONE;
}

void ZPixelShaderGL::setLocalParameter(uint32_t index, const float* values)
{
    if (!shadersOn() || program == NONE || !values)
        return;
    glProgramLocalParameter4fARB(GL_FRAGMENT_PROGRAM_ARB, index, values[0], values[1], values[2], values[3]);
}

void ZPixelShaderGL::bind()
{
    if (!shadersOn() || program == NONE)
        return;
    glBindProgramARB(GL_FRAGMENT_PROGRAM_ARB, program);
    glEnable(GL_FRAGMENT_PROGRAM_ARB);
    g_bound = this;
}

void ZPixelShaderGL::unbind()
{
    if (shadersOn())
        glDisable(GL_FRAGMENT_PROGRAM_ARB);
    g_bound = nullptr;
}

void ZPixelShaderGL::freeAll()
{
    for (ZPixelShaderGL* s = list().getFirst(); s; s = ZList<ZPixelShaderGL>::nextOf(s))
        s->freeShader();
}
