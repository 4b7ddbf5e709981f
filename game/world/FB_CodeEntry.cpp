// FB_CodeEntry: the inert keypad.
#include "FB_CodeEntry.h"

#include "FB_GameScreen.h"
#include "ZEvent.h"

namespace {

FB_CodeEntry* g_codeEntry = nullptr;

int32_t third(int64_t value, int32_t size)
{
    if (value < size)
        return 0;
    return value < 2 * static_cast<int64_t>(size) ? 1 : 2;
}

} // namespace

FB_CodeEntry::FB_CodeEntry() : m_blankCode(8, ' '), m_blankHistory(40, ' ')
{
    m_code = m_blankCode;
    m_history = m_blankHistory;
}

FB_CodeEntry* FB_CodeEntry::instance()
{
    // Lives until the process ends, like the other made-on-first-use hooks.
    if (!g_codeEntry)
        g_codeEntry = new FB_CodeEntry();
    return g_codeEntry;
}

int32_t FB_CodeEntry::keyAt(int64_t x, int64_t y, int32_t screenW, int32_t screenH)
{
    const int32_t column = third(x, screenW / 3);
    const int32_t row = third(y, screenH / 3);
    return (2 - row) * 3 + column + 1;
}

void FB_CodeEntry::onEvent(ZEvent* event)
{
    if (!event || !m_enabled || event->type != Z_EVENT_TOUCH)
        return;
    // The key is found but goes nowhere: no code is defined that it could belong to.
    (void)keyAt(event->touchX, event->touchY, getScreenWidth(), getScreenHeight());
}

void FB_CodeEntry::update() {}
