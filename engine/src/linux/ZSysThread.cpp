// Joinable POSIX thread running one function. Priorities map onto the range the thread's
// current scheduling policy allows (under the default time-sharing policy that range is a
// single value, so only real-time threads actually move).
#include "ZSysThread.h"

#include <sched.h>
#include <time.h>

#include <cerrno>

#include "ZLog.h"

ZSysThread::ZSysThread(ThreadFunction function, intptr_t first, intptr_t second)
    : m_thread(), m_function(function), m_first(first), m_second(second), m_done(false),
      m_started(false), m_joined(false)
{
    int error = pthread_create(&m_thread, nullptr, &ZSysThread::threadMain, this);
    m_started = error == 0;
    if (!m_started)
        ZLog::write("System: cannot start a thread (error %d), ERROR", error);
}

ZSysThread::~ZSysThread()
{
    wait();
}

void* ZSysThread::threadMain(void* self)
{
    ZSysThread* thread = static_cast<ZSysThread*>(self);
    if (thread->m_function)
        thread->m_function(thread->m_first, thread->m_second);
    thread->m_done.store(true);
    return nullptr;
}

void ZSysThread::wait()
{
    // A thread that never started has nothing to join, and a joined handle is gone.
    if (!m_started || m_joined)
        return;
    pthread_join(m_thread, nullptr);
    m_joined = true;
}

bool ZSysThread::isDone() const
{
    return m_done.load();
}

void ZSysThread::setPriority(int64_t level)
{
    if (!m_started || m_joined)
        return;
    if (level < PRIORITY_LOW || level > PRIORITY_HIGH)
        return;
    int policy = 0;
    sched_param parameters = {};
    if (pthread_getschedparam(m_thread, &policy, &parameters) != 0)
        return;
    int lowest = sched_get_priority_min(policy);
    int highest = sched_get_priority_max(policy);
    if (lowest < 0 || highest < lowest)
        return;
    if (level == PRIORITY_LOW)
        parameters.sched_priority = lowest;
    else if (level == PRIORITY_HIGH)
        parameters.sched_priority = highest;
    else
        parameters.sched_priority = lowest + (highest - lowest) / 2;
    pthread_setschedparam(m_thread, policy, &parameters);
}

void ZSysThread::sleep(int32_t milliseconds)
{
    if (milliseconds <= 0)
        return;
    timespec left;
    left.tv_sec = milliseconds / 1000;
    left.tv_nsec = static_cast<long>(milliseconds % 1000) * 1000000L;
    // A signal cuts nanosleep short; sleep the rest.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}
