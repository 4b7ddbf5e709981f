// FB_CodeEntry: no code is entered on this platform, which delivers no touches.
#include "FB_CodeEntry.h"

namespace {

FB_CodeEntry* g_codeEntry = nullptr;

} // namespace

FB_CodeEntry* FB_CodeEntry::instance()
{
    // Lives until the process ends, like the other made-on-first-use hooks.
    if (!g_codeEntry)
        g_codeEntry = new FB_CodeEntry();
    return g_codeEntry;
}

void FB_CodeEntry::onEvent(ZEvent*) {}
void FB_CodeEntry::update() {}
