// FB_TouchTracker: owns its touch records; the walks hand them out without giving them away.
#include "FB_TouchTracker.h"

#include "FB_FrameTimer.h"

namespace {

FB_TouchTracker* g_tracker = nullptr;
const double STALE_TOUCH_SECONDS = 20.0;

} // namespace

FB_TouchTracker* FB_TouchTracker::instance()
{
    if (!g_tracker)
        g_tracker = new FB_TouchTracker();
    return g_tracker;
}

void FB_TouchTracker::destroyInstance()
{
    delete g_tracker;
    g_tracker = nullptr;
}

FB_TouchTracker::~FB_TouchTracker()
{
    // The tracker owns every record, so touches in both lists are deleted.
    for (auto& entry : m_active)
        delete entry.second;
    for (FB_Touch* touch : m_ended)
        delete touch;
}

void FB_TouchTracker::onTouchEvent(const ZEvent*) {}

void FB_TouchTracker::update()
{
    // Touches handed out by nextEnded are deleted here, so pointers from the last walk are valid
    // only until the next update.
    for (FB_Touch* touch : m_ended)
        delete touch;
    m_ended.clear();
    // Both cursors are parked at the end after each update; a walk must rewind first, or it gets
    // null at once.
    m_endedCursor = m_ended.end();
    double now = FB_FrameTimer::getTotalTime();
    for (auto it = m_active.begin(); it != m_active.end(); ++it) {
        FB_Touch* touch = it->second;
        touch->changedThisFrame = false;
        if (now - touch->lastUpdateTime > STALE_TOUCH_SECONDS) {
            touch->endTime = now;
            // The erase invalidates it, which is why the loop breaks right after; the touch moves
            // to m_ended instead of being deleted.
            m_active.erase(it);
            m_ended.push_back(touch);
            // At most one touch ends per update; the erase also ends the walk safely.
            break;
        }
    }
    m_activeCursor = m_active.end();
}

void FB_TouchTracker::rewindActive() { m_activeCursor = m_active.begin(); }

FB_Touch* FB_TouchTracker::nextActive()
{
    if (m_activeCursor == m_active.end())
        return nullptr;
    // Post-increment hands out the current touch and moves on, so the map's order is key order.
    return (m_activeCursor++)->second;
}

void FB_TouchTracker::rewindEnded() { m_endedCursor = m_ended.begin(); }

FB_Touch* FB_TouchTracker::nextEnded()
{
    if (m_endedCursor == m_ended.end())
        return nullptr;
    return *(m_endedCursor++);
}
