// The frame's record: commands as 32-bit words (op, length, arguments), replayed in order.
// Both records keep their buffers, so a steady frame allocates nothing.
#define ZGL_RECORD_NO_MACROS 1
#include "ZGLRecord.h"

#include <cstring>
#include <initializer_list>
#include <vector>

#ifndef GL_TEXTURE_RECTANGLE_ARB
#define GL_TEXTURE_RECTANGLE_ARB 0x84F5
#endif

namespace ZGLRecord {
namespace {

enum Op : uint32_t {
    ENABLE = 1,
    DISABLE,
    MATRIX_MODE,
    LOAD_IDENTITY,
    PUSH_MATRIX,
    POP_MATRIX,
    TRANSLATE,
    ROTATE,
    SCALE,
    ORTHO,
    MULT_MATRIX,
    LOAD_MATRIX,
    VIEWPORT,
    SCISSOR,
    CLEAR,
    CLEAR_COLOUR,
    CLEAR_DEPTH,
    DEPTH_MASK,
    SHADE_MODEL,
    FRONT_FACE,
    HINT,
    BLEND_FUNC,
    COLOUR,
    TEX_ENV,
    TEX_PARAMETER,
    BIND_TEXTURE,
    ACTIVE_TEXTURE,
    CLIENT_ACTIVE_TEXTURE,
    ENABLE_CLIENT,
    DISABLE_CLIENT,
    DRAW,
    LIGHT,
    MATERIAL,
    LIGHT_MODEL,
    BIND_FRAMEBUFFER,
    BLIT,
    BIND_PROGRAM,
    PROGRAM_LOCAL,
};

const int UNITS = 4;
// Arrays a draw reads: vertex, colour, normal, then one texture-coordinate array per unit.
const int VERTEX = 0, COLOUR_ARRAY = 1, NORMAL = 2, TEXCOORD = 3, ARRAYS = TEXCOORD + UNITS;

struct ArrayPointer {
    GLint size = 4;
    GLenum type = GL_FLOAT;
    GLsizei stride = 0;
    const GLvoid* pointer = nullptr;
};

struct Recorder {
    bool on = false;
    // Within a frame: true while calls are only recorded, false once the record was issued.
    bool deferred = true;
    // Something went to GL that the record cannot name (a draw from a buffer object).
    bool uncomparable = false;
    std::vector<uint32_t> frame, shown;
    bool shownValid = false;
    size_t last = 0;

    // The array state as the engine set it.
    ArrayPointer arrays[ARRAYS];
    uint32_t arraysOn = 0;
    GLuint clientUnit = 0, activeUnit = 0;
    GLuint arrayBuffer = 0, issuedArrayBuffer = 0;
    GLuint bound[UNITS][2] = {};
    GLuint drawFramebuffer = 0, windowFramebuffer = 0;

    uint64_t versionCounter = 0;
    std::vector<uint64_t> textureVersions;
    std::vector<uint64_t> programVersions;
    std::vector<GLuint> framebufferTextures;

    PFNGLBINDPROGRAMARBPROC bindProgram = nullptr;
    PFNGLPROGRAMLOCALPARAMETER4FARBPROC programLocal = nullptr;
};

Recorder s;

uint32_t word(float f)
{
    uint32_t w;
    std::memcpy(&w, &f, 4);
    return w;
}

float real(uint32_t w)
{
    float f;
    std::memcpy(&f, &w, 4);
    return f;
}

double realDouble(const uint32_t* w)
{
    double d;
    std::memcpy(&d, w, 8);
    return d;
}

void putDouble(uint32_t* w, double d)
{
    std::memcpy(w, &d, 8);
}

int typeBytes(GLenum type)
{
    switch (type) {
    case GL_BYTE:
    case GL_UNSIGNED_BYTE:
        return 1;
    case GL_SHORT:
    case GL_UNSIGNED_SHORT:
        return 2;
    case GL_DOUBLE:
        return 8;
    default:
        return 4;
    }
}

int arrayIndex(GLenum array)
{
    switch (array) {
    case GL_VERTEX_ARRAY:
        return VERTEX;
    case GL_COLOR_ARRAY:
        return COLOUR_ARRAY;
    case GL_NORMAL_ARRAY:
        return NORMAL;
    case GL_TEXTURE_COORD_ARRAY:
        return s.clientUnit < UNITS ? TEXCOORD + int(s.clientUnit) : -1;
    default:
        return -1;
    }
}

int valueCount(GLenum name)
{
    switch (name) {
    case GL_SPOT_DIRECTION:
    case GL_COLOR_INDEXES:
        return 3;
    case GL_SPOT_EXPONENT:
    case GL_SPOT_CUTOFF:
    case GL_CONSTANT_ATTENUATION:
    case GL_LINEAR_ATTENUATION:
    case GL_QUADRATIC_ATTENUATION:
    case GL_SHININESS:
    case GL_LIGHT_MODEL_LOCAL_VIEWER:
    case GL_LIGHT_MODEL_TWO_SIDE:
    case GL_LIGHT_MODEL_COLOR_CONTROL:
        return 1;
    default:
        return 4;
    }
}

uint64_t versionOf(const std::vector<uint64_t>& versions, GLuint name)
{
    return name < versions.size() ? versions[name] : 0;
}

void bump(std::vector<uint64_t>& versions, GLuint name)
{
    if (name == 0)
        return;
    if (name >= versions.size())
        versions.resize(size_t(name) + 1, 0);
    versions[name] = ++s.versionCounter;
}

int targetSlot(GLenum target)
{
    return target == GL_TEXTURE_RECTANGLE_ARB ? 1 : 0;
}

GLuint boundTexture(GLenum target)
{
    return s.activeUnit < UNITS ? s.bound[s.activeUnit][targetSlot(target)] : 0;
}

// Sets GL's array pointer of one array to the given place.
void pointArray(int index, GLint size, GLenum type, GLsizei stride, const GLvoid* pointer)
{
    switch (index) {
    case VERTEX:
        glVertexPointer(size, type, stride, pointer);
        break;
    case COLOUR_ARRAY:
        glColorPointer(size, type, stride, pointer);
        break;
    case NORMAL:
        glNormalPointer(type, stride, pointer);
        break;
    default:
        glClientActiveTexture(GLenum(GL_TEXTURE0 + index - TEXCOORD));
        glTexCoordPointer(size, type, stride, pointer);
        break;
    }
}

void setIssuedArrayBuffer(GLuint buffer)
{
    if (s.issuedArrayBuffer != buffer)
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
    s.issuedArrayBuffer = buffer;
}

// A recorded draw: its arrays point into the record, which GL reads during the call.
void issueDraw(const uint32_t* a)
{
    const GLenum mode = a[0];
    const GLsizei count = GLsizei(a[1]);
    const GLuint unit = a[2];
    const uint32_t arrays = a[3];
    const uint32_t* p = a + 4;
    setIssuedArrayBuffer(0);
    bool texCoords = false;
    for (uint32_t k = 0; k < arrays; ++k) {
        const int index = int(p[0]);
        const uint32_t words = p[3];
        pointArray(index, GLint(p[1]), p[2], 0, p + 4);
        texCoords = texCoords || index >= TEXCOORD;
        p += 4 + words;
    }
    if (texCoords)
        glClientActiveTexture(GL_TEXTURE0 + unit);
    glDrawArrays(mode, 0, count);
}

void execute(uint32_t op, const uint32_t* a)
{
    switch (op) {
    case ENABLE:
        glEnable(a[0]);
        break;
    case DISABLE:
        glDisable(a[0]);
        break;
    case MATRIX_MODE:
        glMatrixMode(a[0]);
        break;
    case LOAD_IDENTITY:
        glLoadIdentity();
        break;
    case PUSH_MATRIX:
        glPushMatrix();
        break;
    case POP_MATRIX:
        glPopMatrix();
        break;
    case TRANSLATE:
        glTranslatef(real(a[0]), real(a[1]), real(a[2]));
        break;
    case ROTATE:
        glRotatef(real(a[0]), real(a[1]), real(a[2]), real(a[3]));
        break;
    case SCALE:
        glScalef(real(a[0]), real(a[1]), real(a[2]));
        break;
    case ORTHO:
        glOrtho(realDouble(a), realDouble(a + 2), realDouble(a + 4), realDouble(a + 6), realDouble(a + 8),
                realDouble(a + 10));
        break;
    case MULT_MATRIX:
    case LOAD_MATRIX: {
        float m[16];
        std::memcpy(m, a, sizeof m);
        if (op == MULT_MATRIX)
            glMultMatrixf(m);
        else
            glLoadMatrixf(m);
        break;
    }
    case VIEWPORT:
        glViewport(GLint(a[0]), GLint(a[1]), GLsizei(a[2]), GLsizei(a[3]));
        break;
    case SCISSOR:
        glScissor(GLint(a[0]), GLint(a[1]), GLsizei(a[2]), GLsizei(a[3]));
        break;
    case CLEAR:
        glClear(a[0]);
        break;
    case CLEAR_COLOUR:
        glClearColor(real(a[0]), real(a[1]), real(a[2]), real(a[3]));
        break;
    case CLEAR_DEPTH:
        glClearDepth(realDouble(a));
        break;
    case DEPTH_MASK:
        glDepthMask(GLboolean(a[0]));
        break;
    case SHADE_MODEL:
        glShadeModel(a[0]);
        break;
    case FRONT_FACE:
        glFrontFace(a[0]);
        break;
    case HINT:
        glHint(a[0], a[1]);
        break;
    case BLEND_FUNC:
        glBlendFunc(a[0], a[1]);
        break;
    case COLOUR:
        glColor4f(real(a[0]), real(a[1]), real(a[2]), real(a[3]));
        break;
    case TEX_ENV:
        glTexEnvi(a[0], a[1], GLint(a[2]));
        break;
    case TEX_PARAMETER:
        glTexParameteri(a[0], a[1], GLint(a[2]));
        break;
    case BIND_TEXTURE:
        glBindTexture(a[0], a[1]);
        break;
    case ACTIVE_TEXTURE:
        glActiveTexture(a[0]);
        break;
    case CLIENT_ACTIVE_TEXTURE:
        glClientActiveTexture(a[0]);
        break;
    case ENABLE_CLIENT:
        glEnableClientState(a[0]);
        break;
    case DISABLE_CLIENT:
        glDisableClientState(a[0]);
        break;
    case DRAW:
        issueDraw(a);
        break;
    case LIGHT:
    case MATERIAL:
    case LIGHT_MODEL: {
        float v[4];
        std::memcpy(v, a + 2, sizeof v);
        if (op == LIGHT)
            glLightfv(a[0], a[1], v);
        else if (op == MATERIAL)
            glMaterialfv(a[0], a[1], v);
        else
            glLightModelfv(a[1], v);
        break;
    }
    case BIND_FRAMEBUFFER:
        glBindFramebuffer(a[0], a[1]);
        break;
    case BLIT:
        glBlitFramebuffer(GLint(a[0]), GLint(a[1]), GLint(a[2]), GLint(a[3]), GLint(a[4]), GLint(a[5]),
                          GLint(a[6]), GLint(a[7]), a[8], a[9]);
        break;
    case BIND_PROGRAM:
        if (s.bindProgram)
            s.bindProgram(a[0], a[1]);
        break;
    case PROGRAM_LOCAL:
        if (s.programLocal)
            s.programLocal(a[0], a[1], real(a[2]), real(a[3]), real(a[4]), real(a[5]));
        break;
    default:
        break;
    }
}

void run(size_t from)
{
    const std::vector<uint32_t>& r = s.frame;
    size_t i = from;
    while (i + 2 <= r.size()) {
        execute(r[i], r.data() + i + 2);
        i += r[i + 1];
    }
}

// Room for one command of n argument words at the end of the frame's record.
uint32_t* open(Op op, size_t n)
{
    s.last = s.frame.size();
    s.frame.resize(s.last + 2 + n);
    uint32_t* w = s.frame.data() + s.last;
    w[0] = op;
    w[1] = uint32_t(2 + n);
    return w + 2;
}

// The command just recorded goes to GL at once when the frame is no longer deferred.
void close()
{
    if (!s.deferred)
        run(s.last);
}

void command(Op op, std::initializer_list<uint32_t> args)
{
    uint32_t* w = open(op, args.size());
    for (uint32_t v : args)
        *w++ = v;
    close();
}

// Arrays bound to a buffer object are drawn at once and make the frame uncomparable.
void drawFromBuffer(GLenum mode, GLint first, GLsizei count)
{
    flush();
    s.uncomparable = true;
    setIssuedArrayBuffer(s.arrayBuffer);
    for (int k = 0; k < ARRAYS; ++k) {
        if (s.arraysOn & (1u << k))
            pointArray(k, s.arrays[k].size, s.arrays[k].type, s.arrays[k].stride, s.arrays[k].pointer);
    }
    glClientActiveTexture(GL_TEXTURE0 + s.clientUnit);
    glDrawArrays(mode, first, count);
}

// Points GL's arrays where the engine set them (when recording stops).
void restoreArrays()
{
    setIssuedArrayBuffer(s.arrayBuffer);
    for (int k = 0; k < ARRAYS; ++k) {
        if (s.arrays[k].pointer || s.arrayBuffer)
            pointArray(k, s.arrays[k].size, s.arrays[k].type, s.arrays[k].stride, s.arrays[k].pointer);
    }
    glClientActiveTexture(GL_TEXTURE0 + s.clientUnit);
}

void setPointer(int index, GLint size, GLenum type, GLsizei stride, const GLvoid* pointer)
{
    if (index < 0)
        return;
    s.arrays[index] = {size, type, stride, pointer};
    if (!s.on)
        pointArray(index, size, type, stride, pointer);
}

} // namespace

void setEnabled(bool on)
{
    if (on == s.on)
        return;
    if (!on) {
        flush();
        s.on = false;
        restoreArrays();
        s.issuedArrayBuffer = s.arrayBuffer;
    } else {
        s.on = true;
    }
    s.frame.clear();
    s.shownValid = false;
    s.deferred = true;
    s.uncomparable = false;
}

bool isRecording()
{
    return s.on;
}

void setWindowFramebuffer(GLuint framebuffer)
{
    s.windowFramebuffer = framebuffer;
}

void flush()
{
    if (!s.on || !s.deferred)
        return;
    s.deferred = false;
    run(0);
}

bool finishFrame(bool mayKeep)
{
    if (!s.on)
        return false;
    const bool keep = s.deferred && mayKeep && !s.uncomparable && s.shownValid && s.frame.size() == s.shown.size() &&
                      std::memcmp(s.frame.data(), s.shown.data(), s.frame.size() * 4) == 0;
    if (!keep) {
        if (s.deferred)
            run(0);
        s.frame.swap(s.shown);
        s.shownValid = !s.uncomparable;
    }
    s.frame.clear();
    s.deferred = true;
    s.uncomparable = false;
    return keep;
}

void reset()
{
    s.frame.clear();
    s.shown.clear();
    s.shownValid = false;
    s.deferred = true;
    s.uncomparable = false;
    s.issuedArrayBuffer = s.arrayBuffer = 0;
    s.drawFramebuffer = s.windowFramebuffer = 0;
    s.clientUnit = s.activeUnit = 0;
    s.arraysOn = 0;
    std::memset(s.bound, 0, sizeof s.bound);
}

uint64_t getTextureVersion(GLuint texture)
{
    return versionOf(s.textureVersions, texture);
}

size_t getRecordSize()
{
    return s.frame.size();
}

void setProgramCalls(PFNGLBINDPROGRAMARBPROC bind, PFNGLPROGRAMLOCALPARAMETER4FARBPROC local)
{
    s.bindProgram = bind;
    s.programLocal = local;
}

void bindProgram(GLenum target, GLuint program)
{
    if (!s.on) {
        if (s.bindProgram)
            s.bindProgram(target, program);
        return;
    }
    const uint64_t v = versionOf(s.programVersions, program);
    command(BIND_PROGRAM, {target, program, uint32_t(v), uint32_t(v >> 32)});
}

void programLocal(GLenum target, GLuint index, float a, float b, float c, float d)
{
    if (!s.on) {
        if (s.programLocal)
            s.programLocal(target, index, a, b, c, d);
        return;
    }
    command(PROGRAM_LOCAL, {target, index, word(a), word(b), word(c), word(d)});
}

void programChanged(GLuint program)
{
    flush();
    bump(s.programVersions, program);
}

// --- recorded state and draws ---

#define ZGL_RECORD(op, real_call, ...)                                                                                 \
    do {                                                                                                               \
        if (!s.on) {                                                                                                   \
            real_call;                                                                                                 \
            return;                                                                                                    \
        }                                                                                                              \
        command(op, {__VA_ARGS__});                                                                                    \
    } while (0)

void APIENTRY enable(GLenum cap) { ZGL_RECORD(ENABLE, glEnable(cap), cap); }
void APIENTRY disable(GLenum cap) { ZGL_RECORD(DISABLE, glDisable(cap), cap); }
void APIENTRY matrixMode(GLenum mode) { ZGL_RECORD(MATRIX_MODE, glMatrixMode(mode), mode); }
void APIENTRY loadIdentity() { ZGL_RECORD(LOAD_IDENTITY, glLoadIdentity()); }
void APIENTRY pushMatrix() { ZGL_RECORD(PUSH_MATRIX, glPushMatrix()); }
void APIENTRY popMatrix() { ZGL_RECORD(POP_MATRIX, glPopMatrix()); }
void APIENTRY translatef(GLfloat x, GLfloat y, GLfloat z)
{
    ZGL_RECORD(TRANSLATE, glTranslatef(x, y, z), word(x), word(y), word(z));
}
void APIENTRY rotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z)
{
    ZGL_RECORD(ROTATE, glRotatef(angle, x, y, z), word(angle), word(x), word(y), word(z));
}
void APIENTRY scalef(GLfloat x, GLfloat y, GLfloat z) { ZGL_RECORD(SCALE, glScalef(x, y, z), word(x), word(y), word(z)); }

void APIENTRY ortho(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f)
{
    if (!s.on) {
        glOrtho(l, r, b, t, n, f);
        return;
    }
    uint32_t* w = open(ORTHO, 12);
    const double v[6] = {l, r, b, t, n, f};
    for (int k = 0; k < 6; ++k)
        putDouble(w + 2 * k, v[k]);
    close();
}

void APIENTRY multMatrixf(const GLfloat* m)
{
    if (!s.on) {
        glMultMatrixf(m);
        return;
    }
    std::memcpy(open(MULT_MATRIX, 16), m, 64);
    close();
}

void APIENTRY loadMatrixf(const GLfloat* m)
{
    if (!s.on) {
        glLoadMatrixf(m);
        return;
    }
    std::memcpy(open(LOAD_MATRIX, 16), m, 64);
    close();
}

void APIENTRY viewport(GLint x, GLint y, GLsizei w, GLsizei h)
{
    ZGL_RECORD(VIEWPORT, glViewport(x, y, w, h), uint32_t(x), uint32_t(y), uint32_t(w), uint32_t(h));
}
void APIENTRY scissor(GLint x, GLint y, GLsizei w, GLsizei h)
{
    ZGL_RECORD(SCISSOR, glScissor(x, y, w, h), uint32_t(x), uint32_t(y), uint32_t(w), uint32_t(h));
}
void APIENTRY clear(GLbitfield mask) { ZGL_RECORD(CLEAR, glClear(mask), mask); }
void APIENTRY clearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    ZGL_RECORD(CLEAR_COLOUR, glClearColor(r, g, b, a), word(r), word(g), word(b), word(a));
}

void APIENTRY clearDepth(GLclampd depth)
{
    if (!s.on) {
        glClearDepth(depth);
        return;
    }
    putDouble(open(CLEAR_DEPTH, 2), depth);
    close();
}

void APIENTRY depthMask(GLboolean flag) { ZGL_RECORD(DEPTH_MASK, glDepthMask(flag), flag); }
void APIENTRY shadeModel(GLenum mode) { ZGL_RECORD(SHADE_MODEL, glShadeModel(mode), mode); }
void APIENTRY frontFace(GLenum mode) { ZGL_RECORD(FRONT_FACE, glFrontFace(mode), mode); }
void APIENTRY hint(GLenum target, GLenum mode) { ZGL_RECORD(HINT, glHint(target, mode), target, mode); }
void APIENTRY blendFunc(GLenum source, GLenum dest)
{
    ZGL_RECORD(BLEND_FUNC, glBlendFunc(source, dest), source, dest);
}
void APIENTRY color4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    ZGL_RECORD(COLOUR, glColor4f(r, g, b, a), word(r), word(g), word(b), word(a));
}
void APIENTRY texEnvi(GLenum target, GLenum name, GLint value)
{
    ZGL_RECORD(TEX_ENV, glTexEnvi(target, name, value), target, name, uint32_t(value));
}
void APIENTRY texParameteri(GLenum target, GLenum name, GLint value)
{
    ZGL_RECORD(TEX_PARAMETER, glTexParameteri(target, name, value), target, name, uint32_t(value));
}

void APIENTRY bindTexture(GLenum target, GLuint texture)
{
    if (s.activeUnit < UNITS)
        s.bound[s.activeUnit][targetSlot(target)] = texture;
    const uint64_t v = versionOf(s.textureVersions, texture);
    ZGL_RECORD(BIND_TEXTURE, glBindTexture(target, texture), target, texture, uint32_t(v), uint32_t(v >> 32));
}

void APIENTRY activeTexture(GLenum unit)
{
    s.activeUnit = unit - GL_TEXTURE0;
    ZGL_RECORD(ACTIVE_TEXTURE, glActiveTexture(unit), unit);
}

void APIENTRY clientActiveTexture(GLenum unit)
{
    s.clientUnit = unit - GL_TEXTURE0;
    ZGL_RECORD(CLIENT_ACTIVE_TEXTURE, glClientActiveTexture(unit), unit);
}

void APIENTRY enableClientState(GLenum array)
{
    const int k = arrayIndex(array);
    if (k >= 0)
        s.arraysOn |= 1u << k;
    ZGL_RECORD(ENABLE_CLIENT, glEnableClientState(array), array);
}

void APIENTRY disableClientState(GLenum array)
{
    const int k = arrayIndex(array);
    if (k >= 0)
        s.arraysOn &= ~(1u << k);
    ZGL_RECORD(DISABLE_CLIENT, glDisableClientState(array), array);
}

void APIENTRY vertexPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer)
{
    setPointer(VERTEX, size, type, stride, pointer);
}

void APIENTRY texCoordPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer)
{
    setPointer(s.clientUnit < UNITS ? TEXCOORD + int(s.clientUnit) : -1, size, type, stride, pointer);
}

void APIENTRY colorPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer)
{
    setPointer(COLOUR_ARRAY, size, type, stride, pointer);
}

void APIENTRY normalPointer(GLenum type, GLsizei stride, const GLvoid* pointer)
{
    setPointer(NORMAL, 3, type, stride, pointer);
}

void APIENTRY drawArrays(GLenum mode, GLint first, GLsizei count)
{
    if (!s.on) {
        glDrawArrays(mode, first, count);
        return;
    }
    if (count <= 0 || first < 0)
        return;
    if (s.arrayBuffer) {
        drawFromBuffer(mode, first, count);
        return;
    }
    // The arrays' elements are copied: what the engine writes into them later is not this draw.
    size_t words = 4;
    uint32_t arrays = 0;
    for (int k = 0; k < ARRAYS; ++k) {
        if ((s.arraysOn & (1u << k)) && s.arrays[k].pointer) {
            const size_t bytes = size_t(s.arrays[k].size) * size_t(typeBytes(s.arrays[k].type)) * size_t(count);
            words += 4 + (bytes + 3) / 4;
            ++arrays;
        }
    }
    uint32_t* w = open(DRAW, words);
    w[0] = mode;
    w[1] = uint32_t(count);
    w[2] = s.clientUnit;
    w[3] = arrays;
    uint32_t* p = w + 4;
    for (int k = 0; k < ARRAYS; ++k) {
        const ArrayPointer& a = s.arrays[k];
        if (!(s.arraysOn & (1u << k)) || !a.pointer)
            continue;
        const size_t element = size_t(a.size) * size_t(typeBytes(a.type));
        const size_t stride = a.stride ? size_t(a.stride) : element;
        const size_t bytes = element * size_t(count);
        const uint32_t dataWords = uint32_t((bytes + 3) / 4);
        p[0] = uint32_t(k);
        p[1] = uint32_t(a.size);
        p[2] = a.type;
        p[3] = dataWords;
        char* out = reinterpret_cast<char*>(p + 4);
        const char* in = static_cast<const char*>(a.pointer) + stride * size_t(first);
        if (stride == element) {
            std::memcpy(out, in, bytes);
        } else {
            for (GLsizei i = 0; i < count; ++i)
                std::memcpy(out + element * size_t(i), in + stride * size_t(i), element);
        }
        if (bytes % 4)
            std::memset(out + bytes, 0, 4 - bytes % 4);
        p += 4 + dataWords;
    }
    close();
}

void APIENTRY bindBuffer(GLenum target, GLuint buffer)
{
    if (target != GL_ARRAY_BUFFER) {
        flush();
        glBindBuffer(target, buffer);
        return;
    }
    s.arrayBuffer = buffer;
    if (!s.on)
        setIssuedArrayBuffer(buffer);
}

void APIENTRY bufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage)
{
    flush();
    if (target == GL_ARRAY_BUFFER)
        setIssuedArrayBuffer(s.arrayBuffer);
    glBufferData(target, size, data, usage);
}

void APIENTRY deleteBuffers(GLsizei n, const GLuint* buffers)
{
    flush();
    glDeleteBuffers(n, buffers);
    for (GLsizei i = 0; i < n; ++i) {
        if (buffers[i] == s.arrayBuffer)
            s.arrayBuffer = 0;
        if (buffers[i] == s.issuedArrayBuffer)
            s.issuedArrayBuffer = 0;
    }
}

void APIENTRY lightfv(GLenum light, GLenum name, const GLfloat* values)
{
    if (!s.on) {
        glLightfv(light, name, values);
        return;
    }
    uint32_t* w = open(LIGHT, 6);
    w[0] = light;
    w[1] = name;
    std::memset(w + 2, 0, 16);
    std::memcpy(w + 2, values, size_t(valueCount(name)) * 4);
    close();
}

void APIENTRY lightf(GLenum light, GLenum name, GLfloat value)
{
    lightfv(light, name, &value);
}

void APIENTRY materialfv(GLenum face, GLenum name, const GLfloat* values)
{
    if (!s.on) {
        glMaterialfv(face, name, values);
        return;
    }
    uint32_t* w = open(MATERIAL, 6);
    w[0] = face;
    w[1] = name;
    std::memset(w + 2, 0, 16);
    std::memcpy(w + 2, values, size_t(valueCount(name)) * 4);
    close();
}

void APIENTRY lightModelfv(GLenum name, const GLfloat* values)
{
    if (!s.on) {
        glLightModelfv(name, values);
        return;
    }
    uint32_t* w = open(LIGHT_MODEL, 6);
    w[0] = 0;
    w[1] = name;
    std::memset(w + 2, 0, 16);
    std::memcpy(w + 2, values, size_t(valueCount(name)) * 4);
    close();
}

void APIENTRY bindFramebuffer(GLenum target, GLuint framebuffer)
{
    const bool drawing = target != GL_READ_FRAMEBUFFER;
    if (drawing)
        s.drawFramebuffer = framebuffer;
    // A render-target pass changes a texture that later draws may sample: it goes to GL as it comes.
    if (s.on && drawing && framebuffer != 0 && framebuffer != s.windowFramebuffer) {
        flush();
        if (framebuffer < s.framebufferTextures.size())
            bump(s.textureVersions, s.framebufferTextures[framebuffer]);
    }
    ZGL_RECORD(BIND_FRAMEBUFFER, glBindFramebuffer(target, framebuffer), target, framebuffer);
}

void APIENTRY blitFramebuffer(GLint sx0, GLint sy0, GLint sx1, GLint sy1, GLint dx0, GLint dy0, GLint dx1, GLint dy1,
                              GLbitfield mask, GLenum filter)
{
    ZGL_RECORD(BLIT, glBlitFramebuffer(sx0, sy0, sx1, sy1, dx0, dy0, dx1, dy1, mask, filter), uint32_t(sx0),
               uint32_t(sy0), uint32_t(sx1), uint32_t(sy1), uint32_t(dx0), uint32_t(dy0), uint32_t(dx1), uint32_t(dy1),
               mask, filter);
}

// --- calls that change objects or read GL: the record so far goes first ---

void APIENTRY framebufferTexture2D(GLenum target, GLenum attachment, GLenum textureTarget, GLuint texture, GLint level)
{
    flush();
    glFramebufferTexture2D(target, attachment, textureTarget, texture, level);
    if (attachment == GL_COLOR_ATTACHMENT0 && s.drawFramebuffer) {
        if (s.drawFramebuffer >= s.framebufferTextures.size())
            s.framebufferTextures.resize(size_t(s.drawFramebuffer) + 1, 0);
        s.framebufferTextures[s.drawFramebuffer] = texture;
        bump(s.textureVersions, texture);
    }
}

void APIENTRY framebufferRenderbuffer(GLenum target, GLenum attachment, GLenum renderbufferTarget,
                                      GLuint renderbuffer)
{
    flush();
    glFramebufferRenderbuffer(target, attachment, renderbufferTarget, renderbuffer);
}

void APIENTRY bindRenderbuffer(GLenum target, GLuint renderbuffer)
{
    flush();
    glBindRenderbuffer(target, renderbuffer);
}

void APIENTRY renderbufferStorage(GLenum target, GLenum format, GLsizei width, GLsizei height)
{
    flush();
    glRenderbufferStorage(target, format, width, height);
}

GLenum APIENTRY checkFramebufferStatus(GLenum target)
{
    flush();
    return glCheckFramebufferStatus(target);
}

void APIENTRY deleteFramebuffers(GLsizei n, const GLuint* framebuffers)
{
    flush();
    glDeleteFramebuffers(n, framebuffers);
    for (GLsizei i = 0; i < n; ++i) {
        if (framebuffers[i] < s.framebufferTextures.size())
            s.framebufferTextures[framebuffers[i]] = 0;
    }
}

void APIENTRY deleteRenderbuffers(GLsizei n, const GLuint* renderbuffers)
{
    flush();
    glDeleteRenderbuffers(n, renderbuffers);
}

void APIENTRY deleteTextures(GLsizei n, const GLuint* textures)
{
    flush();
    glDeleteTextures(n, textures);
    for (GLsizei i = 0; i < n; ++i) {
        bump(s.textureVersions, textures[i]);
        for (auto& unit : s.bound) {
            for (GLuint& t : unit) {
                if (t == textures[i])
                    t = 0;
            }
        }
    }
}

void APIENTRY texImage2D(GLenum target, GLint level, GLint format, GLsizei width, GLsizei height, GLint border,
                         GLenum pixelFormat, GLenum type, const GLvoid* pixels)
{
    flush();
    glTexImage2D(target, level, format, width, height, border, pixelFormat, type, pixels);
    bump(s.textureVersions, boundTexture(target));
}

void APIENTRY texSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                            GLenum pixelFormat, GLenum type, const GLvoid* pixels)
{
    flush();
    glTexSubImage2D(target, level, x, y, width, height, pixelFormat, type, pixels);
    bump(s.textureVersions, boundTexture(target));
}

void APIENTRY getIntegerv(GLenum name, GLint* values)
{
    flush();
    glGetIntegerv(name, values);
}

void APIENTRY readPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, GLvoid* pixels)
{
    flush();
    glReadPixels(x, y, width, height, format, type, pixels);
}

void APIENTRY getTexImage(GLenum target, GLint level, GLenum format, GLenum type, GLvoid* pixels)
{
    flush();
    glGetTexImage(target, level, format, type, pixels);
}

void APIENTRY readBuffer(GLenum mode)
{
    flush();
    glReadBuffer(mode);
}

GLenum APIENTRY getError()
{
    flush();
    return glGetError();
}

GLboolean APIENTRY isEnabled(GLenum cap)
{
    flush();
    return glIsEnabled(cap);
}

void APIENTRY finish()
{
    flush();
    glFinish();
}

void APIENTRY flushGL()
{
    // A deferred frame has issued nothing to push on.
    if (!s.on || !s.deferred)
        glFlush();
}

} // namespace ZGLRecord
