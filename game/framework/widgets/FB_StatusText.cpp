// FB_StatusText: the status line.
#include "FB_StatusText.h"

#include "FB_Fonts.h"
#include "ZTextFace.h"

namespace {

// The single status line that set, get and draw share for the whole program.
std::string g_text;

} // namespace

namespace FB_StatusText {

void set(const std::string& text) { g_text = text; }
// The reference points at the stored line, so a later set changes what it reads.
const std::string& get() { return g_text; }

void draw()
{
    ZTextFace* face = FB_Fonts::getFont(FB_FONT_WIDGET);
    // An empty line draws nothing, and nothing is drawn when no widget font is returned.
    if (face && !g_text.empty())
        face->drawString(g_text.c_str(), 20, 20, -1, 1.0f);
}

} // namespace FB_StatusText
