// Game window: the scaled frame. While full screen scales the game between bars, the frame is
// drawn at the game's own size into a target and stretched to the window once, at the flip.
// Drawn straight at the scaled size, every sprite would be filtered across the edge of its
// cell and show a sliver of the neighbouring cell of its sheet.
#define GL_GLEXT_PROTOTYPES 1
#include <SDL_opengl.h>

#include "ZLog.h"
#include "ZWindowGL.h"
#include "ZGLRecord.h"

void ZWindowGL::restoreGameScissor()
{
    if (!glContext)
        return;
    if (barsActive && !frameTarget.framebuffer) {
        glScissor((GLint)viewOffsetX, (GLint)viewOffsetY, (GLsizei)actualWidth, (GLsizei)actualHeight);
        glEnable(GL_SCISSOR_TEST);
    } else {
        glDisable(GL_SCISSOR_TEST);
    }
}

void ZWindowGL::updateFrameTarget()
{
    if (!glContext)
        return;
    const bool scaled = fullScreen && (actualWidth != gameWidth || actualHeight != gameHeight);
    const bool fits = frameTarget.framebuffer && frameTarget.width == gameWidth && frameTarget.height == gameHeight;
    if (!scaled || !fits)
        releaseFrameTarget();
    if (scaled && !fits && gameWidth > 0 && gameHeight > 0) {
        // Without one the game is still drawn, straight to the window and scaled sprite by sprite.
        if (!createRenderTarget(gameWidth, gameHeight, false, depthBuffer, GL_TEXTURE_2D, GL_RGB8, &frameTarget))
            ZLog::write("OpenGL: the scaled frame is drawn straight to the window");
    }
    ZGLRecord::setWindowFramebuffer(frameTarget.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, frameTarget.framebuffer);
    currentTarget = nullptr;
    setViewportToGameArea();
    restoreGameScissor();
}

void ZWindowGL::releaseFrameTarget()
{
    if (!frameTarget.framebuffer)
        return;
    if (glContext) {
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        if ((uint32_t)bound == frameTarget.framebuffer)
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    releaseRenderTargetContext(&frameTarget);
    releaseRenderTargetBuffer(&frameTarget);
    frameTarget = ZRenderTargetGL();
    ZGLRecord::setWindowFramebuffer(0);
}

void ZWindowGL::presentFrameTarget()
{
    if (!glContext || !frameTarget.framebuffer)
        return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, frameTarget.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Only the bars are cleared: the stretched frame covers the rest.
    glClearColor(0, 0, 0, 1);
    glEnable(GL_SCISSOR_TEST);
    const GLint ox = (GLint)viewOffsetX, oy = (GLint)viewOffsetY;
    const GLint aw = (GLint)actualWidth, ah = (GLint)actualHeight;
    const GLint dw = (GLint)drawableWidth, dh = (GLint)drawableHeight;
    const GLint bars[4][4] = {
        {0, 0, ox, dh}, {ox + aw, 0, dw - ox - aw, dh}, {ox, 0, aw, oy}, {ox, oy + ah, aw, dh - oy - ah}};
    for (const GLint* b : bars) {
        if (b[2] > 0 && b[3] > 0) {
            glScissor(b[0], b[1], b[2], b[3]);
            glClear(GL_COLOR_BUFFER_BIT);
        }
    }
    glDisable(GL_SCISSOR_TEST);
    glBlitFramebuffer(0, 0, (GLint)gameWidth, (GLint)gameHeight, ox, oy, ox + aw, oy + ah, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}
