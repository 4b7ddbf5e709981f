// The FreeType side of a TrueType face: the face, the stream record through which FreeType
// reads the font file, and the open file itself. Internal to the text module.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H

#include "ZResource.h"
#include "ZTrueText.h"

struct ZTrueText::Font {
    FT_StreamRec stream;
    FT_Face face = nullptr;
    ZResource file;
};
