// The engine's one kind of lock: a recursive mutex. The thread that holds it may acquire it
// again and must release it as many times. It must not be held when it is destroyed.
#pragma once

#include <pthread.h>

#include "ZObjectBase.h"

class ZSysLock : public ZObjectBase {
public:
    ZSysLock();
    ~ZSysLock() override;

    void acquire();
    void release();

private:
    ZSysLock(const ZSysLock&) = delete;
    ZSysLock& operator=(const ZSysLock&) = delete;

    pthread_mutex_t m_mutex;
};
