// Vertex lists, batches and pixel shaders in a real Mesa context: the designed counts, edge
// cases and coordinates, the checks mended around them (indices, capacities, freed arrays),
// batch drawing compared with the same blits drawn one by one, and fragment programs that
// compile, fail with their error position, and leave the bound program as it was.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <GL/glext.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "ZBatchGL.h"
#include "ZLog.h"
#include "ZPixelShaderGL.h"
#include "ZResource.h"
#include "ZVertexListGL.h"
#include "engine/GLTestContext.h"

namespace {

const uint32_t RED = rgb(255, 0, 0), GREEN = rgb(0, 255, 0), BLUE = rgb(0, 0, 255), WHITE = rgb(255, 255, 255);
const uint32_t BLACK = rgb(0, 0, 0);

class Batches : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_TRUE(ctx.open(160, 120)) << ctx.error;
        ZResourceManager::init();
    }
    static void TearDownTestSuite()
    {
        ZResourceManager::cleanup();
        ctx.close();
    }
    void SetUp() override
    {
        ctx.setup(true);
        ctx.clear(0, 0, 0);
        ZLog::reset();
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                quad[y * 4 + x] = y < 2 ? (x < 2 ? RED : GREEN) : (x < 2 ? BLUE : WHITE);
        // A 2-D texture (4 x 4 is square) and a rectangle texture (4 x 2).
        picture.loadPictureFromPixels(quad, 4, 4, true, false, false, nullptr);
        strip.loadPictureFromPixels(quad, 4, 2, true, false, false, nullptr);
    }
    static GLTestContext ctx;
    uint32_t quad[16];
    ZGraphicGL picture, strip;
};

GLTestContext Batches::ctx;

std::string writeTemp(const char* text)
{
    char path[] = "/tmp/zshader_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return "";
    const size_t n = std::strlen(text);
    const bool written = write(fd, text, n) == ssize_t(n);
    close(fd);
    return written ? path : "";
}

}  // namespace

TEST_F(Batches, VertexListCountsCoordinatesAndChecks)
{
    ZVertexListGL list;
    list.setNumVertices(4);
    EXPECT_EQ(list.getCapacity(), 4);
    list.setVertexPos(0, 10, 20);
    list.setVertexPos(1, 30, 40);
    list.setVertexPos(2, 7, 7);
    EXPECT_EQ(list.getPositions()[0], 10.0f);
    EXPECT_EQ(list.getPositions()[1], -20.0f);
    list.setNumVertices(2);
    EXPECT_EQ(list.getCapacity(), 4);
    EXPECT_EQ(list.getNumVertices(), 2);
    EXPECT_EQ(list.getPositions()[2], 30.0f);
    // Indices outside the count are ignored, not written.
    list.setVertexPos(2, 1, 1);
    list.setColour(-1, 1, 1, 1, 1);
    list.setTexCoord(5, &picture, 1, 1);
    EXPECT_EQ(list.getPositions()[4], 7.0f);
    EXPECT_EQ(list.getPositions()[5], -7.0f);
    list.setNumVertices(8);
    EXPECT_EQ(list.getCapacity(), 8);
    list.setNumVertices(-3);
    EXPECT_EQ(list.getNumVertices(), -3);
    EXPECT_EQ(list.getDrawableCount(), 0);
    list.setNumVertices(ZVertexListGL::MAX_VERTICES + 1);
    EXPECT_EQ(list.getNumVertices(), -3);

    // Texture coordinates: over the texture size for a 2-D texture, texels for a rectangle one.
    list.setNumVertices(2);
    list.setTexCoord(0, &picture, 2, 1);
    EXPECT_FLOAT_EQ(list.getTexCoords()[0], 0.5f);
    EXPECT_FLOAT_EQ(list.getTexCoords()[1], 0.25f);
    ASSERT_EQ(strip.getSlot(0).target, uint32_t(0x84F5));
    list.setTexCoord(1, &strip, 3, 1);
    EXPECT_FLOAT_EQ(list.getTexCoords()[2], 3.0f);
    EXPECT_FLOAT_EQ(list.getTexCoords()[3], 1.0f);
}

TEST_F(Batches, VertexListDrawsATintedStrip)
{
    ZVertexListGL list;
    list.setNumVertices(4);
    const float corners[4][2] = {{0, 0}, {4, 0}, {0, 4}, {4, 4}};
    for (int i = 0; i < 4; ++i) {
        list.setVertexPos(i, corners[i][0], corners[i][1]);
        list.setTexCoord(i, &picture, corners[i][0], corners[i][1]);
        list.setColour(i, 1, 1, 1, 1);
    }
    list.setColour(3, 1, 0, 0, 1);
    // The matrix doubles the size and moves the list to (20, 30).
    picture.drawVertexList(&list, 2, 0, 20, 0, 2, 30);
    EXPECT_EQ(ctx.pixel(21, 31), RED);
    EXPECT_EQ(ctx.pixel(26, 31), GREEN);
    EXPECT_EQ(ctx.pixel(21, 36), BLUE);
    EXPECT_EQ(ctx.pixel(19, 31), BLACK);
    // The colour array is off again: a later blit is untinted.
    picture.blitRect(0, 0, 4, 4, 60, 60, false, false);
    EXPECT_EQ(ctx.pixel(63, 63), WHITE);
}

TEST_F(Batches, CapacityFlushAndModes)
{
    ZBatchGL batch;
    EXPECT_FALSE(batch.allocateVertices(100, 3));
    ASSERT_TRUE(batch.allocateQuads(10));
    EXPECT_EQ(batch.getCapacity(), 60);
    EXPECT_FALSE(batch.allocateVertices(100, 3));
    EXPECT_EQ(batch.getCapacity(), 60);  // kept
    EXPECT_FALSE(batch.allocateVertices(3, 1));  // no room for one quad
    EXPECT_FALSE(batch.allocateQuads(int64_t(1) << 40));
    EXPECT_EQ(batch.getCapacity(), 60);

    batch.beginBatch(&picture);
    for (int i = 0; i < 15; ++i)
        batch.fillRect(0, 0, 1, 1, 1, 1, 1, 1);
    EXPECT_EQ(batch.getQuadVertices(), 60);
    batch.fillRect(0, 0, 1, 1, 1, 1, 1, 1);
    EXPECT_EQ(batch.getQuadVertices(), 4);
    batch.fillTriangle(0, 0, 1, 0, 0, 1, 1, 1, 1, 1);
    EXPECT_EQ(batch.getQuadVertices(), 0);
    EXPECT_EQ(batch.getTriangleVertices(), 3);
    batch.blitAlphaRectFx(0, 0, 4, 4, 0, 0, 0, 0.0f, 1, false, false, 0, 0);
    batch.blitAlphaRectFx(0, 0, 4, 4, 0, 0, 0, 1, 0.0f, false, false, 0, 0);
    EXPECT_EQ(batch.getTriangleVertices(), 3);
    batch.endBatch();
    EXPECT_FALSE(batch.isActive());
    batch.endBatch();  // closed: nothing
    batch.beginBatch(&picture);
    batch.endBatch();  // open and empty: stays open
    EXPECT_TRUE(batch.isActive());

    // Freeing the arrays ends the batch and the cache stops naming it.
    batch.fillRect(0, 0, 1, 1, 1, 1, 1, 1);
    batch.endBatch();
    EXPECT_EQ(ZGLStateCache::get().currentBatch, &batch);
    batch.freeBuffers();
    EXPECT_EQ(ZGLStateCache::get().currentBatch, nullptr);
    EXPECT_FALSE(batch.isActive());
    batch.fillRect(0, 0, 1, 1, 1, 1, 1, 1);  // ignored
    EXPECT_EQ(batch.getQuadVertices(), 0);
}

TEST_F(Batches, QuadCoordinates)
{
    ZBatchGL batch;
    ASSERT_TRUE(batch.allocateQuads(4));
    batch.beginBatch(&picture);
    const float H = ZGLStateCache::get().viewHeight;
    // Zoom 2 about the centre of a 10 x 10 source at (100, 100): (95, 95) to (115, 115).
    batch.blitAlphaRectFx(0, 0, 10, 10, 100, 100, 0, 2, 1, false, false, 0, 0);
    const float* p = batch.getPositions();
    EXPECT_FLOAT_EQ(p[0], 95);
    EXPECT_FLOAT_EQ(p[1], H - 95);
    EXPECT_FLOAT_EQ(p[4], 115);
    EXPECT_FLOAT_EQ(p[5], H - 115);
    // flipX swaps the u of every corner, not the positions.
    batch.blitRect(0, 0, 2, 2, 0, 0, true, false);
    const float* t = batch.getTexCoords() + 8;
    EXPECT_FLOAT_EQ(t[0], 0.5f);
    EXPECT_FLOAT_EQ(t[2], 0.0f);
    EXPECT_FLOAT_EQ(batch.getPositions()[8], 0.0f);
    batch.endBatch();

    // A rectangle texture takes source pixels as they are.
    batch.beginBatch(&strip);
    batch.blitRect(1, 0, 3, 2, 0, 0, false, false);
    EXPECT_FLOAT_EQ(batch.getTexCoords()[0], 1.0f);
    EXPECT_FLOAT_EQ(batch.getTexCoords()[2], 3.0f);
    EXPECT_FLOAT_EQ(batch.getTexCoords()[5], 2.0f);
    batch.endBatch();
}

TEST_F(Batches, ABatchDrawsWhatTheSameBlitsDraw)
{
    for (int i = 0; i < 6; ++i)
        picture.blitRect(0, 0, 4, 4, int16_t(10 + i * 12), 20, i % 2 == 1, false);
    picture.blitAlphaRectFx(0, 0, 4, 4, 40, 60, 90, 2, 1, false, false, 0, 0);
    picture.fillRect(100, 80, 120, 90, 0, 0, 1, 1);
    uint32_t* expected = ctx.frame();
    ctx.clear(0, 0, 0);
    ZBatchGL batch;
    ASSERT_TRUE(batch.allocateQuads(3));  // small: the batch flushes on its own
    batch.beginBatch(&picture);
    for (int i = 0; i < 6; ++i)
        batch.blitRect(0, 0, 4, 4, float(10 + i * 12), 20, i % 2 == 1, false);
    batch.blitAlphaRectFx(0, 0, 4, 4, 40, 60, 90, 2, 1, false, false, 0, 0);
    batch.endBatch();
    picture.fillRect(100, 80, 120, 90, 0, 0, 1, 1);  // the picture module takes its arrays back
    uint32_t* got = ctx.frame();
    int differ = 0;
    for (int i = 0; i < 160 * 120; ++i)
        differ += got[i] != expected[i];
    delete[] expected;
    delete[] got;
    EXPECT_EQ(differ, 0);
}

TEST_F(Batches, MeshEditsAreCheckedAndRangesBounded)
{
    ZBatchGL mesh;
    ASSERT_TRUE(mesh.allocateVertices(3, 2));
    EXPECT_EQ(mesh.getBuffer() != ZBatchGL::NONE, ctx.hasVertexBuffers);
    mesh.setVertex3D(0, 1, 2, 3, 0, 0, 1, 0, 0);  // not editing: ignored
    mesh.beginVertexEdit();
    mesh.setVertex3D(3, 1, 2, 3, 0, 0, 1, 0, 0);  // index = capacity: ignored
    for (int i = 0; i < 3; ++i)
        mesh.setVertex3D(i, float(i), 0, 0, 0, 0, 1, 0, 0);
    mesh.endVertexEdit();
    mesh.drawTriangles3D(1, 3, &picture);  // past the end: nothing
    mesh.drawTriangles3D(0, 3, &picture);
    EXPECT_EQ(ZGLStateCache::get().currentBatch, nullptr);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    picture.blitRect(0, 0, 4, 4, 0, 0, false, false);
    EXPECT_EQ(ctx.pixel(0, 0), RED);
}

TEST_F(Batches, PixelShadersCompileFailWithTheirPositionAndRestoreTheBinding)
{
    if (!ctx.hasShaders)
        GTEST_SKIP() << "no fragment programs";
    const std::string good = writeTemp("!!ARBfp1.0\nMOV result.color, program.local[0];\nEND\n");
    const std::string bad = writeTemp("!!ARBfp1.0\nMOV result.color, nonsense;\nEND\n");
    const std::string empty = writeTemp("");
    ZPixelShaderGL a, b;
    ASSERT_TRUE(a.loadShader(good.c_str()));
    EXPECT_NE(a.getProgram(), ZPixelShaderGL::NONE);
    a.bind();
    const float green[4] = {0, 1, 0, 1};
    a.setLocalParameter(0, green);
    picture.blitRect(0, 0, 4, 4, 10, 10, false, false);
    EXPECT_EQ(ctx.pixel(11, 11), GREEN);

    // Loading another shader leaves the bound program bound.
    ASSERT_TRUE(b.loadShader(good.c_str()));
    GLint bound = 0;
    auto getProgramiv = reinterpret_cast<PFNGLGETPROGRAMIVARBPROC>(SDL_GL_GetProcAddress("glGetProgramivARB"));
    ASSERT_NE(getProgramiv, nullptr);
    getProgramiv(GL_FRAGMENT_PROGRAM_ARB, GL_PROGRAM_BINDING_ARB, &bound);
    EXPECT_EQ(GLuint(bound), a.getProgram());

    EXPECT_FALSE(b.loadShader(bad.c_str()));
    EXPECT_EQ(b.getProgram(), ZPixelShaderGL::NONE);
    EXPECT_NE(std::string(ZLog::getMemoryText()).find("failed to compile at position"), std::string::npos);
    EXPECT_FALSE(b.loadShader(empty.c_str()));
    EXPECT_FALSE(b.loadShader("/no/such/shader.fp"));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // Freeing the selected shader switches programs off; after freeAll every shader is empty
    // and loads again.
    a.freeShader();
    EXPECT_FALSE(glIsEnabled(GL_FRAGMENT_PROGRAM_ARB));
    ZPixelShaderGL::freeAll();
    EXPECT_EQ(b.getProgram(), ZPixelShaderGL::NONE);
    EXPECT_TRUE(b.loadShader(good.c_str()));
    b.bind();
    delete new ZPixelShaderGL();
    {
        ZPixelShaderGL* selected = new ZPixelShaderGL();
        ASSERT_TRUE(selected->loadShader(good.c_str()));
        selected->bind();
        delete selected;
        EXPECT_FALSE(glIsEnabled(GL_FRAGMENT_PROGRAM_ARB));
    }
    ctx.clear(0, 0, 0);
    picture.blitRect(0, 0, 4, 4, 10, 10, false, false);
    EXPECT_EQ(ctx.pixel(11, 11), RED);
    for (const std::string& p : {good, bad, empty})
        unlink(p.c_str());

    // Without fragment programs nothing loads.
    ctx.hasShaders = false;
    ctx.setup(true);
    ctx.hasShaders = true;
    ZPixelShaderGL off;
    const std::string again = writeTemp("!!ARBfp1.0\nMOV result.color, fragment.color;\nEND\n");
    EXPECT_FALSE(off.loadShader(again.c_str()));
    unlink(again.c_str());
}

// An opaque batch writes half-transparent texels as they are, also once it has flushed on its
// own; a blended one mixes them with what lies under. Freed arrays leave no batch to begin.
TEST_F(Batches, OpaqueBatchesReplaceAndFreedOnesDoNotBegin)
{
    uint32_t half[16];
    for (uint32_t& p : half)
        p = 0x800000FFu;  // red at half alpha
    ZGraphicGL glass;
    ASSERT_TRUE(glass.loadPictureFromPixels(half, 4, 4, true, true, false, nullptr));
    ctx.clear(1, 1, 1);
    ZBatchGL batch;
    ASSERT_TRUE(batch.allocateQuads(2));
    batch.beginOpaqueBatch(&glass);
    EXPECT_TRUE(batch.isOpaque());
    for (int i = 0; i < 5; ++i)
        batch.blitRect(0, 0, 4, 4, float(10 + i * 10), 10, false, false);
    batch.endBatch();
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ctx.pixel(11 + i * 10, 11), RED) << i;
    batch.beginBatch(&glass);
    EXPECT_FALSE(batch.isOpaque());
    batch.blitRect(0, 0, 4, 4, 10, 30, false, false);
    batch.endBatch();
    EXPECT_TRUE(near(ctx.pixel(11, 31), rgb(255, 127, 127), 2));

    EXPECT_EQ(batch.getPicture(), &glass);
    batch.freeBuffers();
    EXPECT_EQ(batch.getPicture(), nullptr);
    batch.beginOpaqueBatch(&glass);
    EXPECT_EQ(batch.getPicture(), nullptr);
    EXPECT_FALSE(batch.isActive());
}
