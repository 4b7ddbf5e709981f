// A joinable thread that runs one function with two pointer-sized arguments. It starts at
// construction; nothing stops it from outside, so its owner tells the function to return and
// then waits (wait or delete, whose destructor waits too).
#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>

#include "ZObjectBase.h"

class ZSysThread : public ZObjectBase {
public:
    typedef void (*ThreadFunction)(intptr_t first, intptr_t second);
    enum { PRIORITY_LOW = -1, PRIORITY_NORMAL = 0, PRIORITY_HIGH = 1 };

    ZSysThread(ThreadFunction function, intptr_t first, intptr_t second);
    ~ZSysThread() override;

    // Waits until the thread has ended; further calls return at once.
    void wait();
    // The function has returned.
    bool isDone() const;
    // The thread was created (false when the system refused to start it).
    bool isStarted() const { return m_started; }
    // -1 low, 0 normal, 1 high within the thread's current scheduling policy; any other
    // level changes nothing. A refusal by the system is ignored.
    void setPriority(int64_t level);
    // Suspends the calling thread.
    static void sleep(int32_t milliseconds);

private:
    ZSysThread(const ZSysThread&) = delete;
    ZSysThread& operator=(const ZSysThread&) = delete;
    static void* threadMain(void* self);

    pthread_t m_thread;
    ThreadFunction m_function;
    intptr_t m_first;
    intptr_t m_second;
    std::atomic<bool> m_done;
    bool m_started;
    bool m_joined;
};
