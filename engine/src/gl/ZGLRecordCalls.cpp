// The GL calls as the recorder takes them. A state change or a draw is recorded (record<>); any
// other call issues the record so far and then goes to GL (issue); the array pointers are only
// noted, and a draw copies into the record the elements it reads. Adding a call takes its
// declaration and rename in ZGLRecord.h and one line here.
#define ZGL_RECORD_NO_MACROS 1
#include "ZGLRecord.h"

#include <cstring>
#include <tuple>
#include <type_traits>

namespace ZGLRecord {
namespace {

// --- arguments as record words ---

// Each argument takes whole words, a short one padded with zeros, so equal calls give equal words.
template <typename T>
constexpr size_t wordsOf()
{
    return (sizeof(T) + 3) / 4;
}

template <typename T>
void put(uint32_t*& w, const T& value)
{
    static_assert(std::is_trivially_copyable<T>::value, "arguments are recorded as bytes");
    w[wordsOf<T>() - 1] = 0;
    std::memcpy(w, &value, sizeof value);
    w += wordsOf<T>();
}

template <typename T>
T take(const uint32_t*& w)
{
    T value;
    std::memcpy(&value, w, sizeof value);
    w += wordsOf<T>();
    return value;
}

// Values GL reads through a pointer, carried by value; they hand GL the pointer it takes.
template <int N>
struct Floats {
    GLfloat v[N];
    operator const GLfloat*() const { return v; }
};

template <int N>
Floats<N> floats(const GLfloat* values, int count = N)
{
    Floats<N> f = {};
    std::memcpy(f.v, values, size_t(count) * sizeof(GLfloat));
    return f;
}

template <auto gl, typename... A>
void replay(const uint32_t* w)
{
    (void)w;
    // The elements of a braced list are taken in order.
    const std::tuple<A...> args{take<A>(w)...};
    std::apply(gl, args);
}

// A state change or a draw: recorded while keeping is on, at once while it is off. DRAW_STATE
// marks a call whose value only draws (and clears) read.
template <auto gl, Kind kind = CHANGE, typename... A>
void record(A... args)
{
    uint32_t* w = append(&replay<gl, A...>, (wordsOf<A>() + ... + 0), kind);
    if (!w) {
        gl(args...);
        return;
    }
    (put(w, args), ...);
    appended();
}

// Any other call changes what a recorded draw may use or reads GL: the record so far goes first.
template <typename F, typename... A>
auto issue(F gl, A... args)
{
    flush();
    return gl(args...);
}

// How many values a light or material parameter has.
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

// --- the fragment-program entry points, loaded from the driver ---

struct ProgramCalls {
    PFNGLGENPROGRAMSARBPROC gen;
    PFNGLDELETEPROGRAMSARBPROC remove;
    PFNGLBINDPROGRAMARBPROC bind;
    PFNGLPROGRAMSTRINGARBPROC string;
    PFNGLGETPROGRAMIVARBPROC get;
    PFNGLPROGRAMLOCALPARAMETER4FARBPROC local;
} programs = {};

// Fixed addresses for the recorded ones, so their commands compare.
void APIENTRY bindProgramARB(GLenum target, GLuint program)
{
    if (programs.bind)
        programs.bind(target, program);
}

void APIENTRY programLocalARB(GLenum target, GLuint index, GLfloat a, GLfloat b, GLfloat c, GLfloat d)
{
    if (programs.local)
        programs.local(target, index, a, b, c, d);
}

// The replay of a recorded call, its arguments as the call takes them.
template <auto gl, typename R, typename... A>
Replay replayOf(R(APIENTRY*)(A...))
{
    return &replay<gl, A...>;
}

template <auto gl>
Replay replayOf()
{
    return replayOf<gl>(gl);
}

// --- the arrays a draw reads ---

const int UNITS = 4;
// Vertex, colour, normal, then one texture-coordinate array per unit.
const int VERTEX = 0, COLOUR = 1, NORMAL = 2, TEXCOORD = 3, ARRAYS = TEXCOORD + UNITS;

struct ArrayPointer {
    GLint size = 4;
    GLenum type = GL_FLOAT;
    GLsizei stride = 0;
    const GLvoid* pointer = nullptr;
};

// The client state as the engine set it; GL's follows it at once only while keeping is off.
struct Arrays {
    ArrayPointer pointers[ARRAYS];
    uint32_t enabled = 0;
    GLuint clientUnit = 0;
    // The array buffer the engine bound, and the one bound in GL.
    GLuint buffer = 0, issuedBuffer = 0;
} arrays;

GLuint windowFramebuffer = 0;

// GL_COLOR_MATERIAL is on in GL once what is recorded so far has run. While it is, a colour
// also sets the material, which later draws read whatever colour they set: a state change.
bool colourMaterial = false;

// The capabilities the frame has enabled or disabled so far, in the order first met. Enabling
// one the frame has already enabled changes nothing and is not recorded, so that a frame drawing
// one more untextured shape than the last (a caret that blinks) records the same state changes.
// The texture targets and coordinate generation belong to the active unit: a change of unit
// forgets them all.
struct Capabilities {
    static const int MAX = 16;
    GLenum cap[MAX];
    bool on[MAX];
    int n = 0;
} capabilities;

// Whether the frame has already set cap as on says; notes it otherwise.
bool alreadySet(GLenum cap, bool on)
{
    Capabilities& c = capabilities;
    for (int k = 0; k < c.n; ++k) {
        if (c.cap[k] == cap) {
            if (c.on[k] == on)
                return true;
            c.on[k] = on;
            return false;
        }
    }
    if (c.n < Capabilities::MAX) {
        c.cap[c.n] = cap;
        c.on[c.n++] = on;
    }
    return false;
}

void setCapability(void (*gl)(GLenum), GLenum cap, bool on)
{
    if (cap == GL_COLOR_MATERIAL)
        colourMaterial = on;
    if (!isRecording()) {
        gl(cap);
        return;
    }
    if (alreadySet(cap, on))
        return;
    if (on)
        record<glEnable>(cap);
    else
        record<glDisable>(cap);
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
        return COLOUR;
    case GL_NORMAL_ARRAY:
        return NORMAL;
    case GL_TEXTURE_COORD_ARRAY:
        return arrays.clientUnit < UNITS ? TEXCOORD + int(arrays.clientUnit) : -1;
    default:
        return -1;
    }
}

// Sets GL's pointer of one array.
void pointArray(int index, GLint size, GLenum type, GLsizei stride, const GLvoid* pointer)
{
    switch (index) {
    case VERTEX:
        glVertexPointer(size, type, stride, pointer);
        break;
    case COLOUR:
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

void setIssuedBuffer(GLuint buffer)
{
    if (arrays.issuedBuffer != buffer)
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
    arrays.issuedBuffer = buffer;
}

void setPointer(int index, GLint size, GLenum type, GLsizei stride, const GLvoid* pointer)
{
    if (index < 0)
        return;
    arrays.pointers[index] = {size, type, stride, pointer};
    if (!isRecording())
        pointArray(index, size, type, stride, pointer);
}

// A recorded draw: mode, count, client unit, number of arrays, then per array its index, size,
// type, words and elements. GL reads the elements from the record during the call.
void replayDraw(const uint32_t* w)
{
    const GLenum mode = w[0];
    const GLsizei count = GLsizei(w[1]);
    const GLuint unit = w[2];
    const uint32_t n = w[3];
    const uint32_t* p = w + 4;
    setIssuedBuffer(0);
    bool texCoords = false;
    for (uint32_t k = 0; k < n; ++k) {
        const int index = int(p[0]);
        pointArray(index, GLint(p[1]), p[2], 0, p + 4);
        texCoords = texCoords || index >= TEXCOORD;
        p += 4 + p[3];
    }
    if (texCoords)
        glClientActiveTexture(GL_TEXTURE0 + unit);
    glDrawArrays(mode, 0, count);
}

// Arrays in a buffer object are not copied: the draw goes to GL at once, which flushes the frame.
void drawFromBuffer(GLenum mode, GLint first, GLsizei count)
{
    flush();
    setIssuedBuffer(arrays.buffer);
    for (int k = 0; k < ARRAYS; ++k) {
        const ArrayPointer& p = arrays.pointers[k];
        if (arrays.enabled & (1u << k))
            pointArray(k, p.size, p.type, p.stride, p.pointer);
    }
    glClientActiveTexture(GL_TEXTURE0 + arrays.clientUnit);
    glDrawArrays(mode, first, count);
}

} // namespace

void restoreArrays()
{
    setIssuedBuffer(arrays.buffer);
    for (int k = 0; k < ARRAYS; ++k) {
        const ArrayPointer& p = arrays.pointers[k];
        if (p.pointer || arrays.buffer)
            pointArray(k, p.size, p.type, p.stride, p.pointer);
    }
    glClientActiveTexture(GL_TEXTURE0 + arrays.clientUnit);
}

void forgetCapabilities()
{
    capabilities.n = 0;
}

void forgetArrays()
{
    colourMaterial = false;
    arrays.buffer = arrays.issuedBuffer = 0;
    arrays.clientUnit = 0;
    arrays.enabled = 0;
    windowFramebuffer = 0;
}

void setWindowFramebuffer(GLuint framebuffer)
{
    windowFramebuffer = framebuffer;
}

bool loadProgramCalls(void* (*getProcAddress)(const char* name))
{
    programs.gen = reinterpret_cast<PFNGLGENPROGRAMSARBPROC>(getProcAddress("glGenProgramsARB"));
    programs.remove = reinterpret_cast<PFNGLDELETEPROGRAMSARBPROC>(getProcAddress("glDeleteProgramsARB"));
    programs.bind = reinterpret_cast<PFNGLBINDPROGRAMARBPROC>(getProcAddress("glBindProgramARB"));
    programs.string = reinterpret_cast<PFNGLPROGRAMSTRINGARBPROC>(getProcAddress("glProgramStringARB"));
    programs.get = reinterpret_cast<PFNGLGETPROGRAMIVARBPROC>(getProcAddress("glGetProgramivARB"));
    programs.local =
        reinterpret_cast<PFNGLPROGRAMLOCALPARAMETER4FARBPROC>(getProcAddress("glProgramLocalParameter4fARB"));
    return programs.gen && programs.remove && programs.bind && programs.string && programs.get && programs.local;
}

Op opOf(Replay r)
{
    static const struct {
        Replay replay;
        Op op;
    } ops[] = {
        {replayOf<glMatrixMode>(), MATRIX_MODE},
        {replayOf<glLoadIdentity>(), LOAD_IDENTITY},
        {replayOf<glPushMatrix>(), PUSH_MATRIX},
        {replayOf<glPopMatrix>(), POP_MATRIX},
        {replayOf<glTranslatef>(), TRANSLATE},
        {replayOf<glRotatef>(), ROTATE},
        {replayOf<glScalef>(), SCALE},
        {replayOf<glOrtho>(), ORTHO},
        {&replay<glMultMatrixf, Floats<16>>, MULT_MATRIX},
        {&replay<glLoadMatrixf, Floats<16>>, LOAD_MATRIX},
        {replayOf<glViewport>(), VIEWPORT},
        {replayOf<glScissor>(), SCISSOR},
        {replayOf<glEnable>(), ENABLE},
        {replayOf<glDisable>(), DISABLE},
        {replayOf<glClear>(), CLEAR},
        {replayOf<glBindFramebuffer>(), FRAMEBUFFER},
        {replayOf<glBlitFramebuffer>(), FRAMEBUFFER},
        {replayOf<glLineWidth>(), LINE_WIDTH},
        {replayOf<glPointSize>(), POINT_SIZE},
    };
    for (const auto& o : ops) {
        if (o.replay == r)
            return o.op;
    }
    return OTHER;
}

// --- recorded ---

void APIENTRY enable(GLenum cap) { setCapability(glEnable, cap, true); }
void APIENTRY disable(GLenum cap) { setCapability(glDisable, cap, false); }
void APIENTRY matrixMode(GLenum mode) { record<glMatrixMode>(mode); }
void APIENTRY loadIdentity() { record<glLoadIdentity>(); }
void APIENTRY pushMatrix() { record<glPushMatrix>(); }
void APIENTRY popMatrix() { record<glPopMatrix>(); }
void APIENTRY translatef(GLfloat x, GLfloat y, GLfloat z) { record<glTranslatef>(x, y, z); }
void APIENTRY rotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z) { record<glRotatef>(angle, x, y, z); }
void APIENTRY scalef(GLfloat x, GLfloat y, GLfloat z) { record<glScalef>(x, y, z); }
void APIENTRY ortho(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f)
{
    record<glOrtho>(l, r, b, t, n, f);
}
void APIENTRY multMatrixf(const GLfloat* m) { record<glMultMatrixf>(floats<16>(m)); }
void APIENTRY loadMatrixf(const GLfloat* m) { record<glLoadMatrixf>(floats<16>(m)); }
void APIENTRY viewport(GLint x, GLint y, GLsizei w, GLsizei h) { record<glViewport>(x, y, w, h); }
void APIENTRY scissor(GLint x, GLint y, GLsizei w, GLsizei h) { record<glScissor>(x, y, w, h); }
void APIENTRY clear(GLbitfield mask) { record<glClear>(mask); }
void APIENTRY clearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    record<glClearColor, DRAW_STATE>(r, g, b, a);
}
void APIENTRY clearDepth(GLclampd depth) { record<glClearDepth>(depth); }
void APIENTRY depthMask(GLboolean flag) { record<glDepthMask>(flag); }
void APIENTRY lineWidth(GLfloat width) { record<glLineWidth>(width); }
void APIENTRY pointSize(GLfloat size) { record<glPointSize>(size); }
void APIENTRY shadeModel(GLenum mode) { record<glShadeModel>(mode); }
void APIENTRY frontFace(GLenum mode) { record<glFrontFace>(mode); }
void APIENTRY hint(GLenum target, GLenum mode) { record<glHint>(target, mode); }
void APIENTRY blendFunc(GLenum source, GLenum dest) { record<glBlendFunc, DRAW_STATE>(source, dest); }
void APIENTRY color4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a)
{
    if (colourMaterial)
        record<glColor4f>(r, g, b, a);
    else
        record<glColor4f, DRAW_STATE>(r, g, b, a);
}
void APIENTRY texEnvi(GLenum target, GLenum name, GLint value) { record<glTexEnvi>(target, name, value); }
void APIENTRY texParameteri(GLenum target, GLenum name, GLint value) { record<glTexParameteri>(target, name, value); }
void APIENTRY bindTexture(GLenum target, GLuint texture) { record<glBindTexture>(target, texture); }
void APIENTRY activeTexture(GLenum unit)
{
    forgetCapabilities();
    record<glActiveTexture>(unit);
}
void APIENTRY lightfv(GLenum light, GLenum name, const GLfloat* values)
{
    record<glLightfv>(light, name, floats<4>(values, valueCount(name)));
}
void APIENTRY lightf(GLenum light, GLenum name, GLfloat value) { lightfv(light, name, &value); }
void APIENTRY materialfv(GLenum face, GLenum name, const GLfloat* values)
{
    record<glMaterialfv>(face, name, floats<4>(values, valueCount(name)));
}
void APIENTRY lightModelfv(GLenum name, const GLfloat* values)
{
    record<glLightModelfv>(name, floats<4>(values, valueCount(name)));
}
void APIENTRY blitFramebuffer(GLint sx0, GLint sy0, GLint sx1, GLint sy1, GLint dx0, GLint dy0, GLint dx1, GLint dy1,
                              GLbitfield mask, GLenum filter)
{
    record<glBlitFramebuffer>(sx0, sy0, sx1, sy1, dx0, dy0, dx1, dy1, mask, filter);
}
void APIENTRY bindProgram(GLenum target, GLuint program) { record<bindProgramARB>(target, program); }
void APIENTRY programLocal(GLenum target, GLuint index, GLfloat a, GLfloat b, GLfloat c, GLfloat d)
{
    record<programLocalARB>(target, index, a, b, c, d);
}

void APIENTRY bindFramebuffer(GLenum target, GLuint framebuffer)
{
    // A render-target pass changes a texture that later draws may sample: it goes to GL as it comes.
    if (target != GL_READ_FRAMEBUFFER && framebuffer != 0 && framebuffer != windowFramebuffer)
        flush();
    record<glBindFramebuffer>(target, framebuffer);
}

// --- the arrays: noted, and copied by each draw ---

void APIENTRY clientActiveTexture(GLenum unit)
{
    arrays.clientUnit = unit - GL_TEXTURE0;
    record<glClientActiveTexture>(unit);
}

void APIENTRY enableClientState(GLenum array)
{
    const int k = arrayIndex(array);
    if (k >= 0)
        arrays.enabled |= 1u << k;
    record<glEnableClientState>(array);
}

void APIENTRY disableClientState(GLenum array)
{
    const int k = arrayIndex(array);
    if (k >= 0)
        arrays.enabled &= ~(1u << k);
    record<glDisableClientState>(array);
}

void APIENTRY vertexPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer)
{
    setPointer(VERTEX, size, type, stride, pointer);
}

void APIENTRY texCoordPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer)
{
    setPointer(arrays.clientUnit < UNITS ? TEXCOORD + int(arrays.clientUnit) : -1, size, type, stride, pointer);
}

void APIENTRY colorPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer)
{
    setPointer(COLOUR, size, type, stride, pointer);
}

void APIENTRY normalPointer(GLenum type, GLsizei stride, const GLvoid* pointer)
{
    setPointer(NORMAL, 3, type, stride, pointer);
}

void APIENTRY drawArrays(GLenum mode, GLint first, GLsizei count)
{
    if (!isRecording()) {
        glDrawArrays(mode, first, count);
        return;
    }
    if (count <= 0 || first < 0)
        return;
    if (arrays.buffer) {
        drawFromBuffer(mode, first, count);
        return;
    }
    // The elements are copied: what the engine writes into its arrays later is not this draw.
    size_t words = 4;
    uint32_t n = 0;
    for (int k = 0; k < ARRAYS; ++k) {
        const ArrayPointer& p = arrays.pointers[k];
        if ((arrays.enabled & (1u << k)) && p.pointer) {
            words += 4 + (size_t(p.size) * size_t(typeBytes(p.type)) * size_t(count) + 3) / 4;
            ++n;
        }
    }
    uint32_t* w = append(replayDraw, words, DRAW);
    w[0] = mode;
    w[1] = uint32_t(count);
    w[2] = arrays.clientUnit;
    w[3] = n;
    uint32_t* out = w + 4;
    for (int k = 0; k < ARRAYS; ++k) {
        const ArrayPointer& p = arrays.pointers[k];
        if (!(arrays.enabled & (1u << k)) || !p.pointer)
            continue;
        const size_t element = size_t(p.size) * size_t(typeBytes(p.type));
        const size_t stride = p.stride ? size_t(p.stride) : element;
        const size_t bytes = element * size_t(count);
        const uint32_t dataWords = uint32_t((bytes + 3) / 4);
        out[0] = uint32_t(k);
        out[1] = uint32_t(p.size);
        out[2] = p.type;
        out[3] = dataWords;
        char* to = reinterpret_cast<char*>(out + 4);
        const char* from = static_cast<const char*>(p.pointer) + stride * size_t(first);
        if (stride == element) {
            std::memcpy(to, from, bytes);
        } else {
            for (GLsizei i = 0; i < count; ++i)
                std::memcpy(to + element * size_t(i), from + stride * size_t(i), element);
        }
        if (bytes % 4)
            std::memset(to + bytes, 0, 4 - bytes % 4);
        out += 4 + dataWords;
    }
    appended();
}

void APIENTRY bindBuffer(GLenum target, GLuint buffer)
{
    if (target != GL_ARRAY_BUFFER) {
        issue(glBindBuffer, target, buffer);
        return;
    }
    arrays.buffer = buffer;
    if (!isRecording())
        setIssuedBuffer(buffer);
}

void APIENTRY bufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage)
{
    flush();
    if (target == GL_ARRAY_BUFFER)
        setIssuedBuffer(arrays.buffer);
    glBufferData(target, size, data, usage);
}

void APIENTRY deleteBuffers(GLsizei n, const GLuint* buffers)
{
    issue(glDeleteBuffers, n, buffers);
    for (GLsizei i = 0; i < n; ++i) {
        if (buffers[i] == arrays.buffer)
            arrays.buffer = 0;
        if (buffers[i] == arrays.issuedBuffer)
            arrays.issuedBuffer = 0;
    }
}

// --- issued after the record so far ---

void APIENTRY genBuffers(GLsizei n, GLuint* buffers) { issue(glGenBuffers, n, buffers); }
void APIENTRY genTextures(GLsizei n, GLuint* textures) { issue(glGenTextures, n, textures); }
void APIENTRY genFramebuffers(GLsizei n, GLuint* framebuffers) { issue(glGenFramebuffers, n, framebuffers); }
void APIENTRY genRenderbuffers(GLsizei n, GLuint* renderbuffers) { issue(glGenRenderbuffers, n, renderbuffers); }
void APIENTRY framebufferTexture2D(GLenum target, GLenum attachment, GLenum textureTarget, GLuint texture, GLint level)
{
    issue(glFramebufferTexture2D, target, attachment, textureTarget, texture, level);
}
void APIENTRY framebufferRenderbuffer(GLenum target, GLenum attachment, GLenum renderbufferTarget,
                                      GLuint renderbuffer)
{
    issue(glFramebufferRenderbuffer, target, attachment, renderbufferTarget, renderbuffer);
}
void APIENTRY bindRenderbuffer(GLenum target, GLuint renderbuffer) { issue(glBindRenderbuffer, target, renderbuffer); }
void APIENTRY renderbufferStorage(GLenum target, GLenum format, GLsizei width, GLsizei height)
{
    issue(glRenderbufferStorage, target, format, width, height);
}
GLenum APIENTRY checkFramebufferStatus(GLenum target) { return issue(glCheckFramebufferStatus, target); }
void APIENTRY deleteFramebuffers(GLsizei n, const GLuint* framebuffers) { issue(glDeleteFramebuffers, n, framebuffers); }
void APIENTRY deleteRenderbuffers(GLsizei n, const GLuint* renderbuffers)
{
    issue(glDeleteRenderbuffers, n, renderbuffers);
}
void APIENTRY deleteTextures(GLsizei n, const GLuint* textures) { issue(glDeleteTextures, n, textures); }
void APIENTRY pixelStorei(GLenum name, GLint value) { issue(glPixelStorei, name, value); }
void APIENTRY texImage2D(GLenum target, GLint level, GLint format, GLsizei width, GLsizei height, GLint border,
                         GLenum pixelFormat, GLenum type, const GLvoid* pixels)
{
    issue(glTexImage2D, target, level, format, width, height, border, pixelFormat, type, pixels);
}
void APIENTRY texSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                            GLenum pixelFormat, GLenum type, const GLvoid* pixels)
{
    issue(glTexSubImage2D, target, level, x, y, width, height, pixelFormat, type, pixels);
}
void APIENTRY genPrograms(GLsizei n, GLuint* names) { issue(programs.gen, n, names); }
void APIENTRY deletePrograms(GLsizei n, const GLuint* names) { issue(programs.remove, n, names); }
void APIENTRY programString(GLenum target, GLenum format, GLsizei length, const void* text)
{
    issue(programs.string, target, format, length, text);
}
void APIENTRY getProgramiv(GLenum target, GLenum name, GLint* values) { issue(programs.get, target, name, values); }
void APIENTRY getIntegerv(GLenum name, GLint* values) { issue(glGetIntegerv, name, values); }
const GLubyte* APIENTRY getString(GLenum name) { return issue(glGetString, name); }
void APIENTRY readPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type, GLvoid* pixels)
{
    issue(glReadPixels, x, y, width, height, format, type, pixels);
}
void APIENTRY getTexImage(GLenum target, GLint level, GLenum format, GLenum type, GLvoid* pixels)
{
    issue(glGetTexImage, target, level, format, type, pixels);
}
void APIENTRY readBuffer(GLenum mode) { issue(glReadBuffer, mode); }
GLenum APIENTRY getError() { return issue(glGetError); }
GLboolean APIENTRY isEnabled(GLenum cap) { return issue(glIsEnabled, cap); }
void APIENTRY finish() { issue(glFinish); }
void APIENTRY flushGL() { issue(glFlush); }

} // namespace ZGLRecord
