// FB_TileBatch: the one batch the tile layers collect their quads in, so that a layer draws
// with one call per sheet and blending instead of one per cell. Made on first use through the
// engine's factory (tests and benchmarks may give their own maker); without a batch the layers
// draw cell by cell as before. Main thread only.
#pragma once

class ZBatch;
class ZGraphic;

namespace FB_TileBatch {

typedef ZBatch* (*BatchMaker)();
// Frees the batch made so far; null restores the factory.
void setBatchMaker(BatchMaker maker);
// Whether layers can batch at all (makes the batch on the first call).
bool isAvailable();
// The batch begun on picture, without blending when opaque; null when this picture has to be
// drawn directly (none could be made, or the picture is cut into several textures).
ZBatch* begin(ZGraphic* picture, bool opaque);
// Draws what begin's batch collected.
void end();
// Frees the batch; the next use makes it again.
void shutdown();

} // namespace FB_TileBatch
