// FB_MenuStub: the one empty menu hook object.
#include "FB_MenuStub.h"

namespace {

FB_MenuStub* g_menu = nullptr;

} // namespace

FB_MenuStub* FB_MenuStub::instance()
{
    if (!g_menu)
        g_menu = new FB_MenuStub();
    return g_menu;
}

void FB_MenuStub::destroyInstance()
{
    delete g_menu;
    g_menu = nullptr;
}
