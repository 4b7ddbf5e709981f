// The picture interface's own bodies.
#include "ZGraphic.h"

#include <cassert>

ZGraphic::~ZGraphic() {}

void ZGraphic::setHalfResolution(bool on)
{
    // Half-resolution pictures are not supported by this engine.
    assert(!on);
    (void)on;
}
