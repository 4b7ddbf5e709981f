// FB_TouchTracker: the touches in progress and those that ended in the last update. The window
// delivers no touches on this platform and onTouchEvent records none, so the tracker stays
// empty; its update still retires a touch that has had no news for 20 s of game time.
#pragma once

#include <cstdint>
#include <list>
#include <map>

struct ZEvent;

struct FB_Touch {
    uintptr_t key = 0;
    double lastUpdateTime = 0;
    double endTime = 0;
    bool changedThisFrame = false;
    double x = 0, y = 0;
};

class FB_TouchTracker {
public:
    // Made on first use.
    static FB_TouchTracker* instance();
    // Deletes the tracker and every touch it holds; a shutdown step.
    static void destroyInstance();

    void onTouchEvent(const ZEvent* event);
    // Once per frame, last step of the update.
    void update();

    void rewindActive();
    // The next active touch in key order; null at the end.
    FB_Touch* nextActive();
    void rewindEnded();
    FB_Touch* nextEnded();

    ~FB_TouchTracker();

private:
    FB_TouchTracker() = default;
    FB_TouchTracker(const FB_TouchTracker&) = delete;
    FB_TouchTracker& operator=(const FB_TouchTracker&) = delete;

    std::map<uintptr_t, FB_Touch*> m_active;
    std::list<FB_Touch*> m_ended;
    std::map<uintptr_t, FB_Touch*>::iterator m_activeCursor = m_active.end();
    std::list<FB_Touch*>::iterator m_endedCursor = m_ended.end();
};
