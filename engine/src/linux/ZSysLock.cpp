// Recursive POSIX mutex: the sound system's operations call one another while holding it.
#include "ZSysLock.h"

ZSysLock::ZSysLock()
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&m_mutex, &attributes);
    pthread_mutexattr_destroy(&attributes);
}

ZSysLock::~ZSysLock()
{
    pthread_mutex_destroy(&m_mutex);
}

void ZSysLock::acquire()
{
    pthread_mutex_lock(&m_mutex);
}

void ZSysLock::release()
{
    pthread_mutex_unlock(&m_mutex);
}
