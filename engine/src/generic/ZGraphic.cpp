// The picture interface's own bodies.
#include "ZGraphic.h"

ZGraphic::~ZGraphic() {}

// A picture without its own half-resolution form ignores the setting.
void ZGraphic::setHalfResolution(bool) {}
