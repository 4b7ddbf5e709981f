// FB_TileBatch: making, re-arming and freeing the layers' batch.
#include "FB_TileBatch.h"

#include "ZBatch.h"
#include "ZFactory.h"
#include "ZGraphic.h"

namespace {

// A layer shows at most 14 x 11 cells; a fuller batch draws and goes on by itself.
const int QUADS = 256;

FB_TileBatch::BatchMaker s_maker = nullptr;
ZBatch* s_batch = nullptr;
bool s_tried = false;

} // namespace

namespace FB_TileBatch {

void setBatchMaker(BatchMaker maker)
{
    shutdown();
    s_maker = maker;
}

bool isAvailable()
{
    if (!s_tried) {
        s_tried = true;
        s_batch = s_maker ? s_maker() : ZFactory::createBatch();
        if (s_batch && !s_batch->allocateQuads(QUADS)) {
            delete s_batch;
            s_batch = nullptr;
        }
    }
    return s_batch != nullptr;
}

ZBatch* begin(ZGraphic* picture, bool opaque)
{
    if (!picture || picture->isSpliced() || !isAvailable())
        return nullptr;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (opaque)
            s_batch->beginOpaqueBatch(picture);
        else
            s_batch->beginBatch(picture);
        if (s_batch->getPicture() == picture)
            return s_batch;
        // The window frees every batch's arrays with its context; a new context gets new ones.
        if (!s_batch->allocateQuads(QUADS))
            break;
    }
    return nullptr;
}

void end()
{
    if (s_batch)
        s_batch->endBatch();
}

void shutdown()
{
    delete s_batch;
    s_batch = nullptr;
    s_tried = false;
}

} // namespace FB_TileBatch
