// The sprite-atlas format read by FB_PictureBank::loadAtlas: a root element (any name) with
// "width" and "height", "file" children naming pictures of the bank's folder, and "chunk"
// children of those with a source rectangle "srcX1", "srcY1", "srcX2", "srcY2" (x2 and y2
// exclusive) and the chunk's place "dstX", "dstY" in the combined image.
#pragma once

#include <string>

// A picture name of an atlas must stay inside the atlas's folder: relative, without ".."
// components (parts are separated by '/' or ':', as the resource layer reads them), without
// backslashes or control characters, not empty.
bool isAtlasNameInFolder(const std::string& name);
