// Game window: the 2-D world view, the extra world matrix, clip rectangles, the small
// fixed-function 3-D state, the pixel-shader selection, render-target views and saving the
// frame to a file.
#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>

#include <cstring>
#include <new>

#include "ZAtomicFile.h"
#include "ZImage.h"
#include "ZLog.h"
#include "ZWindowGL.h"
#include "ZWindowGLModules.h"
#include "ZGLRecord.h"

namespace {

// Both bounds are inclusive: a value equal to lo or hi comes back unchanged. Clip rectangle
// corners pass through it so they stay inside the view before being scaled to pixels.
float clampf(float v, float lo, float hi)
{
    // NaN fails both tests and would stay NaN: it clamps to the low edge instead.
    if (!(v >= lo))
        return lo;
    return v > hi ? hi : v;
}

} // namespace

// Only stores the colour, so it works without a context; it takes effect at the next setWorldView
// call that clears.
void ZWindowGL::setClearColour(float r, float g, float b, float a)
{
    clearColour[0] = r;
    clearColour[1] = g;
    clearColour[2] = b;
    clearColour[3] = a;
}

// Any active clip rectangle is dropped first, even with no context, so a clip never outlives a
// change of view. The projection puts y = 0 at the bottom on the window but at the top in a render
// target.
void ZWindowGL::setWorldView(bool clear, float dx, float dy, float angle, float zoom)
{
    if (clipRectActive)
        setClipRect(false, 0, 0, 0, 0);
    if (!glContext)
        return;
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    if (renderingToTarget)
        glOrtho(0, (double)viewWidth, (double)viewHeight, 0, -100, 100);
    else
        glOrtho(0, (double)viewWidth, 0, (double)viewHeight, -100, 100);
    if (clear) {
        glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (!renderingToTarget) {
        // The window view rotates and zooms about its centre, then shifts by dx, dy. Integer
        // halves are used: a view 641 wide pivots at 320.
        glTranslatef((float)(viewWidth / 2) + dx, (float)(viewHeight / 2) + dy, 0);
        glRotatef(angle, 0, 0, 1);
        glScalef(zoom, zoom, 1);
        glTranslatef(-(float)(viewWidth / 2), -(float)(viewHeight / 2), 0);
    } else {
        // With angle 0, zoom 1 and no offset, these steps add up to a y shift of viewHeight. For
        // example, a 640x480 game drawing into a 256x256 target gets +480, then +(256-480) = -224,
        // so +256 in all. Rotation and zoom pivot on the game's centre, not the target's.
        glTranslatef(0, (float)(viewHeight - gameHeight), 0);
        glTranslatef(dx, dy, 0);
        glTranslatef((float)(gameWidth / 2), (float)(gameHeight / 2), 0);
        glRotatef(angle, 0, 0, 1);
        glScalef(zoom, zoom, 1);
        glTranslatef(-(float)(gameWidth / 2), -(float)(gameHeight / 2), 0);
        glTranslatef(0, (float)gameHeight, 0);
    }
}

// View size becomes the texture size, and the scissor of the bars is turned off so it cannot cut
// into the target. A clearing target is always cleared to transparent black; the game's clear
// colour is saved around the call and put back afterwards.
void ZWindowGL::beginTargetView(int64_t textureWidth, int64_t textureHeight, bool clear)
{
    viewWidth = textureWidth;
    viewHeight = textureHeight;
    renderingToTarget = true;
    float saved[4];
    std::memcpy(saved, clearColour, sizeof saved);
    setClearColour(0, 0, 0, 0);
    if (glContext) {
        glViewport(0, 0, (GLsizei)textureWidth, (GLsizei)textureHeight);
        glDisable(GL_SCISSOR_TEST);
    }
    setWorldView(clear, 0, 0, 0, 1);
    std::memcpy(clearColour, saved, sizeof saved);
}

// Brings the view, viewport and scissor back to the game area. The world view returns at offset 0,
// angle 0 and zoom 1, so any offset, angle or zoom set before the target must be set again.
void ZWindowGL::endTargetView()
{
    viewWidth = gameWidth;
    viewHeight = gameHeight;
    renderingToTarget = false;
    if (glContext) {
        setViewportToGameArea();
        restoreGameScissor();
    }
    setWorldView(false, 0, 0, 0, 1);
}

void ZWindowGL::resetWorldView()
{
    setWorldView(false, 0, 0, 0, 1);
}

// Replaces the whole modelview, so the offset, angle and zoom of setWorldView are lost.
// T(0,v)·m·T(0,-v) makes m pivot about y = v: with v = 480, a vertex at (0,480) reaches m as
// (0,0). In a target, the result is shifted down by viewHeight on top of that.
void ZWindowGL::setWorldMatrix(const float* m)
{
    if (!glContext || !m)
        return;
    // m acts on game coordinates whose y has been flipped about the drawing module's view height.
    float v = ZWindowGLModules::getViewHeight();
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    if (renderingToTarget)
        glTranslatef(0, (float)viewHeight, 0);
    glTranslatef(0, v, 0);
    glMultMatrixf(m);
    glTranslatef(0, -v, 0);
}

// In a target the clamped corners are used as target pixels directly. On the window they are
// scaled from view units to the game area. Example: a 640x480 view, a 1280x960 area and offset
// 160,60; the rectangle (0,0)-(320,240) becomes X 160..800, Y 0..480, and the scissor is (160,
// 540, 640, 480), the top-left quarter.
void ZWindowGL::setClipRect(bool enable, float x1, float y1, float x2, float y2)
{
    if (enable) {
        float vw = (float)viewWidth, vh = (float)viewHeight;
        int64_t ix1 = (int64_t)clampf(x1, 0, vw), ix2 = (int64_t)clampf(x2, 0, vw);
        int64_t iy1 = (int64_t)clampf(y1, 0, vh), iy2 = (int64_t)clampf(y2, 0, vh);
        if (glContext) {
            if (renderingToTarget) {
                glScissor((GLint)ix1, (GLint)iy1, (GLsizei)(ix2 - ix1), (GLsizei)(iy2 - iy1));
            } else {
                // A scaled frame is drawn at the game's size, at the origin of its target.
                const bool framed = frameTarget.framebuffer != 0;
                const int64_t ox = framed ? 0 : viewOffsetX, oy = framed ? 0 : viewOffsetY;
                const int64_t aw = framed ? gameWidth : actualWidth, ah = framed ? gameHeight : actualHeight;
                // A zero or negative view size divides by 1 instead of zero.
                int64_t vwi = viewWidth > 0 ? viewWidth : 1, vhi = viewHeight > 0 ? viewHeight : 1;
                int64_t X1 = ox + ix1 * aw / vwi;
                int64_t X2 = ox + ix2 * aw / vwi;
                int64_t Y1 = iy1 * ah / vhi;
                int64_t Y2 = iy2 * ah / vhi;
                // GL counts scissor y from the bottom, so the rectangle's lower edge Y2 is
                // measured down from the top of the area.
                glScissor((GLint)X1, (GLint)(oy + ah - Y2), (GLsizei)(X2 - X1), (GLsizei)(Y2 - Y1));
            }
            glEnable(GL_SCISSOR_TEST);
        }
        clipRectActive = true;
        return;
    }
    // Disabling when no clip is active does nothing. Otherwise restoreGameScissor puts back the
    // bars' scissor, or none at all.
    if (!clipRectActive)
        return;
    restoreGameScissor();
    clipRectActive = false;
}

// cullMode 0 turns culling off, 2 makes counter-clockwise faces the front, and any other value
// makes clockwise faces the front. Depth testing stays on until end3D. The depth clear value is
// set to the far plane before the optional clear, and the scissor is turned off for the 3-D pass.
void ZWindowGL::begin3D(bool clearDepth, bool writeDepth, int32_t cullMode)
{
    if (!glContext)
        return;
    glEnable(GL_DEPTH_TEST);
    glDepthMask(writeDepth ? GL_TRUE : GL_FALSE);
    if (cullMode == 0) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glFrontFace(cullMode == 2 ? GL_CCW : GL_CW);
    }
    glClearDepth(1.0);
    if (clearDepth)
        glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
}

// Kind values outside 0..2 are ignored. The model matrix goes straight into the modelview and is
// not kept. Projection and view are stored, and GL's projection becomes projection × view, so
// setting either one recombines it with the other's last value. The stored copies are kept even
// without a context.
void ZWindowGL::setMatrix(int64_t kind, const float* m)
{
    if (!m || kind < 0 || kind > 2)
        return;
    if (kind == Z_MATRIX_MODEL) {
        if (glContext) {
            glMatrixMode(GL_MODELVIEW);
            glLoadMatrixf(m);
        }
        return;
    }
    std::memcpy(kind == Z_MATRIX_PROJECTION ? projectionMatrix : viewMatrix, m, sizeof projectionMatrix);
    if (!glContext)
        return;
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projectionMatrix);
    glMultMatrixf(viewMatrix);
    glMatrixMode(GL_MODELVIEW);
}

void ZWindowGL::setAmbientLight(float r, float g, float b, float a)
{
    if (!glContext)
        return;
    const float c[4] = {r, g, b, a};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, c);
}

// Only indices 0..7 reach GL_LIGHT0 + index. A null light turns that light off but leaves lighting
// on. The modelview is identity while the position is set, so coordinates are taken as given
// rather than moved by the current model matrix. Kind 1 is directional (w = 0); any other kind is
// positional (w = 1).
void ZWindowGL::setLight(int32_t index, const ZLight* light)
{
    if (!glContext || index < 0 || index > 7)
        return;
    GLenum id = GL_LIGHT0 + (GLenum)index;
    if (!light) {
        glDisable(id);
        return;
    }
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const float zero[4] = {0, 0, 0, 0}, one[4] = {1, 1, 1, 1};
    glLightfv(id, GL_AMBIENT, zero);
    glLightfv(id, GL_DIFFUSE, light->diffuse);
    glLightfv(id, GL_SPECULAR, one);
    float position[4];
    if (light->kind == 1) {
        position[0] = light->direction[0];
        position[1] = light->direction[1];
        position[2] = light->direction[2];
        position[3] = 0;
    } else {
        position[0] = light->position[0];
        position[1] = light->position[1];
        position[2] = light->position[2];
        position[3] = 1;
    }
    glLightfv(id, GL_POSITION, position);
    glLightf(id, GL_CONSTANT_ATTENUATION, light->constantAttenuation);
    glLightf(id, GL_LINEAR_ATTENUATION, light->linearAttenuation);
    glLightf(id, GL_QUADRATIC_ATTENUATION, light->quadraticAttenuation);
    // This resets the front material to white, so a colour from setMaterial must be set after
    // setLight, not before.
    glMaterialfv(GL_FRONT, GL_AMBIENT, one);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, one);
    glEnable(id);
    // Any light set turns lighting on until end3D.
    glEnable(GL_LIGHTING);
    glPopMatrix();
}

void ZWindowGL::setMaterial(float r, float g, float b, float a)
{
    if (!glContext)
        return;
    const float c[4] = {r, g, b, a};
    glMaterialfv(GL_FRONT, GL_DIFFUSE, c);
}

// Lights keep their own enable bits but have no effect while lighting is off; the projection from
// setMatrix stays until setWorldView reloads it.
void ZWindowGL::end3D()
{
    if (!glContext)
        return;
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    const float zero[4] = {0, 0, 0, 0};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, zero);
}

// The selection is recorded before binding, so getPixelShader reports the new shader at once.
// Clearing the selection passes the previous shader on to unbind. ZWindowGLModules also calls this
// with null when the selected shader is deleted.
void ZWindowGL::setPixelShader(ZPixelShader* shader)
{
    ZPixelShader* previous = currentPixelShader;
    currentPixelShader = shader;
    if (shader)
        ZWindowGLModules::bindShader(shader);
    else
        ZWindowGLModules::unbindShader(previous);
}

// With no shader selected, the parameters are dropped.
void ZWindowGL::setPixelShaderParameter(int index, float a, float b, float c, float d)
{
    if (currentPixelShader)
        ZWindowGLModules::setShaderParameter(currentPixelShader, index, a, b, c, d);
}

// A width or height of 0 means the game's size, and sizes of 32768 or more are refused. Every
// failure is logged and returns false.
bool ZWindowGL::saveBackBuffer(const char* path, int64_t format, int64_t width, int64_t height)
{
    int64_t targetW = width ? width : gameWidth;
    int64_t targetH = height ? height : gameHeight;
    if (!glContext || !path || actualWidth <= 0 || actualHeight <= 0 || targetW <= 0 || targetH <= 0 ||
        targetW >= 32768 || targetH >= 32768) {
        ZLog::write("OpenGL: failed to encode image in format %d for saveBackBuffer", (int)format);
        return false;
    }
    // A scaled frame is read at the game's size, before its stretch to the window.
    const bool framed = frameTarget.framebuffer != 0;
    int64_t w = framed ? gameWidth : actualWidth, h = framed ? gameHeight : actualHeight;
    // For example, 640x480 needs 921600 RGB bytes and 307200 packed pixels.
    uint8_t* rgb = new (std::nothrow) uint8_t[(size_t)(w * h * 3)];
    uint32_t* pixels = new (std::nothrow) uint32_t[(size_t)(w * h)];
    if (!rgb || !pixels) {
        delete[] rgb;
        delete[] pixels;
        ZLog::write("OpenGL: failed to encode image in format %d for saveBackBuffer", (int)format);
        return false;
    }
    // Rows tightly packed: three bytes a pixel need byte alignment, not the default four.
    GLint previousAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The window's own frame, also while a render target takes the drawing.
    GLint drawing = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawing);
    // frameTarget.framebuffer is 0 without a frame target, which reads the window's default
    // framebuffer. Only the read binding changes, and it is set back afterwards.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameTarget.framebuffer);
    glReadPixels(framed ? 0 : (GLint)viewOffsetX, framed ? 0 : (GLint)viewOffsetY, (GLsizei)w, (GLsizei)h, GL_RGB,
                 GL_UNSIGNED_BYTE, rgb);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, (GLuint)drawing);
    glPixelStorei(GL_PACK_ALIGNMENT, previousAlignment);
    for (int64_t y = 0; y < h; ++y) {
        // For h = 480, output row 0 comes from read row 479.
        const uint8_t* src = rgb + (h - 1 - y) * w * 3; // the read rows run from the bottom
        uint32_t* dst = pixels + y * w;
        for (int64_t x = 0; x < w; ++x, src += 3)
            dst[x] = 0xFF000000u | ((uint32_t)src[2] << 16) | ((uint32_t)src[1] << 8) | src[0];
    }
    delete[] rgb;

    ZImage image;
    image.setImage((int32_t)w, (int32_t)h, false, pixels);
    if (targetW != w || targetH != h)
        image.resample((int32_t)targetW, (int32_t)targetH);
    uint8_t* encoded = nullptr;
    uint64_t size = 0;
    if (!image.encodeImage(format, &encoded, &size, 94) || !encoded || size == 0) {
        delete[] encoded;
        ZLog::write("OpenGL: failed to encode image in format %d for saveBackBuffer", (int)format);
        return false;
    }
    image.freePixels();
    // Success means writeWhole answered OK; anything else logs the path and returns false.
    bool written = ZAtomicFile::writeWhole(path, encoded, (size_t)size, ZAtomicFile::READABLE_BY_ALL) == ZAtomicFile::OK;
    delete[] encoded;
    if (!written)
        ZLog::write("OpenGL: couldn't write '%s' for saveBackBuffer", path);
    return written;
}
