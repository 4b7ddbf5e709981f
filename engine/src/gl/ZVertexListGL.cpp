// ZVertexListGL: counted vertex arrays; indices are checked against the count, and texture
// coordinates follow the target of the picture's first texture (normalised for 2-D textures,
// texels for rectangle textures).
#include "ZVertexListGL.h"

#include "ZGraphicGL.h"
#include "ZLog.h"

ZVertexListGL::~ZVertexListGL()
{
    delete[] positions;
    delete[] texCoords;
    delete[] colours;
}

void ZVertexListGL::setNumVertices(int32_t count)
{
    if (count > MAX_VERTICES) {
        ZLog::write("OpenGL: vertex list of %d vertices refused", int(count));
        return;
    }
    currentNumVertices = count;
    if (count <= capacity)
        return;
    delete[] positions;
    delete[] texCoords;
    delete[] colours;
    positions = new float[size_t(count) * 2];
    texCoords = new float[size_t(count) * 2];
    colours = new float[size_t(count) * 4];
    capacity = count;
}

int32_t ZVertexListGL::getDrawableCount() const
{
    if (currentNumVertices <= 0)
        return 0;
    return currentNumVertices < capacity ? currentNumVertices : capacity;
}

void ZVertexListGL::setVertexPos(int32_t index, float x, float y)
{
    if (!valid(index))
        return;
    positions[size_t(index) * 2] = x;
    positions[size_t(index) * 2 + 1] = -y;
}

void ZVertexListGL::setColour(int32_t index, float red, float green, float blue, float alpha)
{
    if (!valid(index))
        return;
    float* c = colours + size_t(index) * 4;
    c[0] = red;
    c[1] = green;
    c[2] = blue;
    c[3] = alpha;
}

void ZVertexListGL::setTexCoord(int32_t index, ZGraphic* picture, float u, float v)
{
    if (!valid(index) || !picture)
        return;
    const ZGraphicGL* p = static_cast<const ZGraphicGL*>(picture);
    const ZGraphicGL::TextureSlot& s = p->getSlot(0);
    const float factor = p->getResolutionFactor();
    // A rectangle texture takes texel coordinates; a 2-D texture coordinates over its size.
    const bool rectangle = s.target != GL_TEXTURE_2D;
    texCoords[size_t(index) * 2] = u * factor / (rectangle ? 1.0f : s.textureWidth);
    texCoords[size_t(index) * 2 + 1] = v * factor / (rectangle ? 1.0f : s.textureHeight);
}
