// ZGLRecord: the frame's drawing, recorded instead of issued at once, so that a frame equal to
// the one on screen is neither rasterised nor swapped. Every GL entry point the engine calls
// goes through here: the renames at the end of this header send each file that includes it to
// the wrappers below, and the layers test fails when any object the project builds but the
// recorder's own calls a GL entry point itself or fetches one by name.
//
// While keeping is on, state changes and draws are appended to the frame's record with the data
// they read (a draw's array elements are copied). At the flip the record is compared with the
// shown frame's: equal, the frame is kept; different, the record is replayed into GL, only
// where it differs when that is a small area (ZGLRedraw.h). Any call
// that is not recorded (an upload, a deletion, a query, a pixel read, a render-target pass)
// first issues the record so far, and the rest of that frame goes to GL as it comes, recorded
// still, so it sees what drawing at once would give. Such a frame has flushed: it is drawn, and
// it never stands for the next one.
//
// The record holds changes, not the state a frame starts from. An equal record draws the shown
// picture again only when it starts from the state the shown frame started from, so the shown
// frame stands for the next one only when it left the state as the frame drawn before it did:
// the same state changes in the same order, but for what its draws drew and the values only
// draws read (a colour, a blending), of which the last counts. A frame that left another state
// is drawn twice before its frames are kept. That is enough as long as a record applied twice
// leaves the state it leaves once: the engine loads its matrices at every frame
// (ZWindowGL::setWorldView) before it multiplies them, pops what it pushes, and sets everything
// else outright.
//
// The recorder starts off, and every call then goes straight to GL; the game window turns it on
// when it makes its context, unless FINBOLT_KEEP_FRAMES=0.
#pragma once

#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace ZGLRecord {

// --- control ---
// Turning it off issues what is recorded and points GL's arrays where the engine set them.
void setEnabled(bool on);
bool isRecording();
// The framebuffer the window draws its frame into (0 or the scaled frame's target): binding it
// is part of the frame; binding any other is a render-target pass.
void setWindowFramebuffer(GLuint framebuffer);
// Issues what is recorded so far; the rest of the frame goes to GL as it comes.
void flush();
// At the flip. mayKeep: nothing but the record can have changed the shown picture. Answers true
// when the frame was kept (the caller must not swap); otherwise the frame is in GL, ready to be
// swapped.
bool finishFrame(bool mayKeep);
// Forgets both records and the arrays (the context is going away or was replaced).
void reset();
// The size of the window's own framebuffer, where a frame that differs from the shown one in a
// small area is drawn only there (ZGLRedraw.h); unknown (0) after reset().
void setDrawableSize(int width, int height);
// Pixels of the area the last drawn frame was redrawn in, or -1 when it was drawn whole (tests).
long getRedrawnPixels();
// Words in the frame's record so far (tests).
size_t getRecordSize();
// Fetches the fragment-program entry points from the context's driver; false when one is missing.
bool loadProgramCalls(void* (*getProcAddress)(const char* name));

// --- between the record and its wrappers ---
// A recorded command replays itself from its argument words.
using Replay = void (*)(const uint32_t* args);
// What a command does to the state the next frame starts from: a change (compared exactly), a
// value that only draws read (only the last of its kind counts), or nothing at all (a draw).
enum Kind : uint32_t { CHANGE = 0, DRAW_STATE = 0x40000000u, DRAW = 0x80000000u };
// Room for a command of the given argument words at the end of the frame's record; null while
// keeping is off. Once the arguments are written, appended() issues the command at once when
// the frame has flushed.
uint32_t* append(Replay replay, size_t words, Kind kind = CHANGE);
void appended();
// A command's words: its replay function, its kind and length (head included) in one word, then
// its arguments.
const size_t HEAD = sizeof(Replay) / 4 + 1;
inline Replay replayAt(const uint32_t* command)
{
    Replay replay;
    std::memcpy(&replay, command, sizeof replay);
    return replay;
}
inline uint32_t kindAt(const uint32_t* command)
{
    return command[HEAD - 1] & (DRAW | DRAW_STATE);
}
inline size_t lengthAt(const uint32_t* command)
{
    return command[HEAD - 1] & ~uint32_t(DRAW | DRAW_STATE);
}
inline bool sameCommand(const uint32_t* a, const uint32_t* b)
{
    return a[HEAD - 1] == b[HEAD - 1] && std::memcmp(a, b, lengthAt(a) * 4) == 0;
}
// The last value of each kind only draws read that a record has set so far: no more kinds than
// MAX are told apart.
struct DrawStates {
    static const int MAX = 8;
    Replay kind[MAX];
    const uint32_t* at[MAX];
    int n = 0;

    bool note(const uint32_t* command);
    bool same(const DrawStates& other) const;
};
// The recorded changes the partial redraw follows: where draws land and how they are clipped,
// and what draws outside them. A call that moves where draws land must be one of these.
enum Op {
    OTHER, MATRIX_MODE, LOAD_IDENTITY, PUSH_MATRIX, POP_MATRIX, TRANSLATE, ROTATE, SCALE, ORTHO, MULT_MATRIX,
    LOAD_MATRIX, VIEWPORT, SCISSOR, ENABLE, DISABLE, CLEAR, FRAMEBUFFER, LINE_WIDTH, POINT_SIZE
};
Op opOf(Replay replay);
// Kept by the wrappers: GL's arrays back where the engine set them, and forgetting them.
void restoreArrays();
void forgetArrays();
// At each frame's start: what the frame has enabled so far is known no more.
void forgetCapabilities();

// --- the GL calls ---
void APIENTRY enable(GLenum cap);
void APIENTRY disable(GLenum cap);
void APIENTRY matrixMode(GLenum mode);
void APIENTRY loadIdentity();
void APIENTRY pushMatrix();
void APIENTRY popMatrix();
void APIENTRY translatef(GLfloat x, GLfloat y, GLfloat z);
void APIENTRY rotatef(GLfloat angle, GLfloat x, GLfloat y, GLfloat z);
void APIENTRY scalef(GLfloat x, GLfloat y, GLfloat z);
void APIENTRY ortho(GLdouble l, GLdouble r, GLdouble b, GLdouble t, GLdouble n, GLdouble f);
void APIENTRY multMatrixf(const GLfloat* m);
void APIENTRY loadMatrixf(const GLfloat* m);
void APIENTRY viewport(GLint x, GLint y, GLsizei w, GLsizei h);
void APIENTRY scissor(GLint x, GLint y, GLsizei w, GLsizei h);
void APIENTRY clear(GLbitfield mask);
void APIENTRY clearColor(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void APIENTRY clearDepth(GLclampd depth);
void APIENTRY depthMask(GLboolean flag);
void APIENTRY lineWidth(GLfloat width);
void APIENTRY pointSize(GLfloat size);
void APIENTRY shadeModel(GLenum mode);
void APIENTRY frontFace(GLenum mode);
void APIENTRY hint(GLenum target, GLenum mode);
void APIENTRY blendFunc(GLenum source, GLenum dest);
void APIENTRY color4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a);
void APIENTRY texEnvi(GLenum target, GLenum name, GLint value);
void APIENTRY texParameteri(GLenum target, GLenum name, GLint value);
void APIENTRY bindTexture(GLenum target, GLuint texture);
void APIENTRY activeTexture(GLenum unit);
void APIENTRY clientActiveTexture(GLenum unit);
void APIENTRY enableClientState(GLenum array);
void APIENTRY disableClientState(GLenum array);
void APIENTRY vertexPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer);
void APIENTRY texCoordPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer);
void APIENTRY colorPointer(GLint size, GLenum type, GLsizei stride, const GLvoid* pointer);
void APIENTRY normalPointer(GLenum type, GLsizei stride, const GLvoid* pointer);
void APIENTRY drawArrays(GLenum mode, GLint first, GLsizei count);
void APIENTRY lightfv(GLenum light, GLenum name, const GLfloat* values);
void APIENTRY lightf(GLenum light, GLenum name, GLfloat value);
void APIENTRY materialfv(GLenum face, GLenum name, const GLfloat* values);
void APIENTRY lightModelfv(GLenum name, const GLfloat* values);
void APIENTRY bindFramebuffer(GLenum target, GLuint framebuffer);
void APIENTRY blitFramebuffer(GLint sx0, GLint sy0, GLint sx1, GLint sy1, GLint dx0, GLint dy0, GLint dx1,
                              GLint dy1, GLbitfield mask, GLenum filter);
void APIENTRY bindProgram(GLenum target, GLuint program);
void APIENTRY programLocal(GLenum target, GLuint index, GLfloat a, GLfloat b, GLfloat c, GLfloat d);
void APIENTRY bindBuffer(GLenum target, GLuint buffer);
void APIENTRY bufferData(GLenum target, GLsizeiptr size, const void* data, GLenum usage);
void APIENTRY deleteBuffers(GLsizei n, const GLuint* buffers);
void APIENTRY genBuffers(GLsizei n, GLuint* buffers);
void APIENTRY genTextures(GLsizei n, GLuint* textures);
void APIENTRY genFramebuffers(GLsizei n, GLuint* framebuffers);
void APIENTRY genRenderbuffers(GLsizei n, GLuint* renderbuffers);
void APIENTRY framebufferTexture2D(GLenum target, GLenum attachment, GLenum textureTarget, GLuint texture,
                                   GLint level);
void APIENTRY framebufferRenderbuffer(GLenum target, GLenum attachment, GLenum renderbufferTarget,
                                      GLuint renderbuffer);
void APIENTRY bindRenderbuffer(GLenum target, GLuint renderbuffer);
void APIENTRY renderbufferStorage(GLenum target, GLenum format, GLsizei width, GLsizei height);
GLenum APIENTRY checkFramebufferStatus(GLenum target);
void APIENTRY deleteFramebuffers(GLsizei n, const GLuint* framebuffers);
void APIENTRY deleteRenderbuffers(GLsizei n, const GLuint* renderbuffers);
void APIENTRY deleteTextures(GLsizei n, const GLuint* textures);
void APIENTRY pixelStorei(GLenum name, GLint value);
void APIENTRY texImage2D(GLenum target, GLint level, GLint format, GLsizei width, GLsizei height, GLint border,
                         GLenum pixelFormat, GLenum type, const GLvoid* pixels);
void APIENTRY texSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei width, GLsizei height,
                            GLenum pixelFormat, GLenum type, const GLvoid* pixels);
void APIENTRY genPrograms(GLsizei n, GLuint* programs);
void APIENTRY deletePrograms(GLsizei n, const GLuint* programs);
void APIENTRY programString(GLenum target, GLenum format, GLsizei length, const void* text);
void APIENTRY getProgramiv(GLenum target, GLenum name, GLint* values);
void APIENTRY getIntegerv(GLenum name, GLint* values);
const GLubyte* APIENTRY getString(GLenum name);
void APIENTRY readPixels(GLint x, GLint y, GLsizei width, GLsizei height, GLenum format, GLenum type,
                         GLvoid* pixels);
void APIENTRY getTexImage(GLenum target, GLint level, GLenum format, GLenum type, GLvoid* pixels);
void APIENTRY readBuffer(GLenum mode);
GLenum APIENTRY getError();
GLboolean APIENTRY isEnabled(GLenum cap);
void APIENTRY finish();
void APIENTRY flushGL();

} // namespace ZGLRecord

#ifndef ZGL_RECORD_NO_MACROS
#define glEnable ZGLRecord::enable
#define glDisable ZGLRecord::disable
#define glMatrixMode ZGLRecord::matrixMode
#define glLoadIdentity ZGLRecord::loadIdentity
#define glPushMatrix ZGLRecord::pushMatrix
#define glPopMatrix ZGLRecord::popMatrix
#define glTranslatef ZGLRecord::translatef
#define glRotatef ZGLRecord::rotatef
#define glScalef ZGLRecord::scalef
#define glOrtho ZGLRecord::ortho
#define glMultMatrixf ZGLRecord::multMatrixf
#define glLoadMatrixf ZGLRecord::loadMatrixf
#define glViewport ZGLRecord::viewport
#define glScissor ZGLRecord::scissor
#define glClear ZGLRecord::clear
#define glClearColor ZGLRecord::clearColor
#define glClearDepth ZGLRecord::clearDepth
#define glDepthMask ZGLRecord::depthMask
#define glLineWidth ZGLRecord::lineWidth
#define glPointSize ZGLRecord::pointSize
#define glShadeModel ZGLRecord::shadeModel
#define glFrontFace ZGLRecord::frontFace
#define glHint ZGLRecord::hint
#define glBlendFunc ZGLRecord::blendFunc
#define glColor4f ZGLRecord::color4f
#define glTexEnvi ZGLRecord::texEnvi
#define glTexParameteri ZGLRecord::texParameteri
#define glBindTexture ZGLRecord::bindTexture
#define glActiveTexture ZGLRecord::activeTexture
#define glClientActiveTexture ZGLRecord::clientActiveTexture
#define glEnableClientState ZGLRecord::enableClientState
#define glDisableClientState ZGLRecord::disableClientState
#define glVertexPointer ZGLRecord::vertexPointer
#define glTexCoordPointer ZGLRecord::texCoordPointer
#define glColorPointer ZGLRecord::colorPointer
#define glNormalPointer ZGLRecord::normalPointer
#define glDrawArrays ZGLRecord::drawArrays
#define glLightfv ZGLRecord::lightfv
#define glLightf ZGLRecord::lightf
#define glMaterialfv ZGLRecord::materialfv
#define glLightModelfv ZGLRecord::lightModelfv
#define glBindFramebuffer ZGLRecord::bindFramebuffer
#define glBlitFramebuffer ZGLRecord::blitFramebuffer
#define glBindProgramARB ZGLRecord::bindProgram
#define glProgramLocalParameter4fARB ZGLRecord::programLocal
#define glBindBuffer ZGLRecord::bindBuffer
#define glBufferData ZGLRecord::bufferData
#define glDeleteBuffers ZGLRecord::deleteBuffers
#define glGenBuffers ZGLRecord::genBuffers
#define glGenTextures ZGLRecord::genTextures
#define glGenFramebuffers ZGLRecord::genFramebuffers
#define glGenRenderbuffers ZGLRecord::genRenderbuffers
#define glFramebufferTexture2D ZGLRecord::framebufferTexture2D
#define glFramebufferRenderbuffer ZGLRecord::framebufferRenderbuffer
#define glBindRenderbuffer ZGLRecord::bindRenderbuffer
#define glRenderbufferStorage ZGLRecord::renderbufferStorage
#define glCheckFramebufferStatus ZGLRecord::checkFramebufferStatus
#define glDeleteFramebuffers ZGLRecord::deleteFramebuffers
#define glDeleteRenderbuffers ZGLRecord::deleteRenderbuffers
#define glDeleteTextures ZGLRecord::deleteTextures
#define glPixelStorei ZGLRecord::pixelStorei
#define glTexImage2D ZGLRecord::texImage2D
#define glTexSubImage2D ZGLRecord::texSubImage2D
#define glGenProgramsARB ZGLRecord::genPrograms
#define glDeleteProgramsARB ZGLRecord::deletePrograms
#define glProgramStringARB ZGLRecord::programString
#define glGetProgramivARB ZGLRecord::getProgramiv
#define glGetIntegerv ZGLRecord::getIntegerv
#define glGetString ZGLRecord::getString
#define glReadPixels ZGLRecord::readPixels
#define glGetTexImage ZGLRecord::getTexImage
#define glReadBuffer ZGLRecord::readBuffer
#define glGetError ZGLRecord::getError
#define glIsEnabled ZGLRecord::isEnabled
#define glFinish ZGLRecord::finish
#define glFlush ZGLRecord::flushGL
#endif
