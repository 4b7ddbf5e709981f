/*
 * Tests ZSysLock and ZSysThread through worker functions that take two intptr_t arguments, the
 * first being a pointer to a small struct of std::atomic fields shared with the test. The lock
 * test checks that a lock acquired twice stays held for other threads until the second release.
 * The thread tests check isDone, a second wait, the destructor waiting, how priority levels map to
 * the scheduling policy's bounds, and sleep timing. The test and its workers hand off through
 * atomics polled with sched_yield, and only the lock test and the sleep test use fixed waits.
 */
#include "ZSysLock.h"
#include "ZSysThread.h"

#include <gtest/gtest.h>

#include <sched.h>
#include <time.h>

#include <atomic>
#include <memory>

namespace {

// Milliseconds on the monotonic clock, e.g. 2 s and 345678901 ns give 2000 + 345 = 2345.
int64_t monotonicMs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

void spinUntil(const std::atomic<bool>& flag)
{
    while (!flag.load())
        sched_yield();
}

struct LockRace {
    ZSysLock lock;
    std::atomic<bool> contenderStarted{false};
    std::atomic<bool> contenderHasLock{false};
};

// contenderStarted is set before acquire, so the test knows only that the contender is about to
// block. That is why the test below waits 50 ms before checking it.
void contend(intptr_t race, intptr_t)
{
    LockRace* r = reinterpret_cast<LockRace*>(race);
    r->contenderStarted.store(true);
    r->lock.acquire();
    r->contenderHasLock.store(true);
    r->lock.release();
}

TEST(ZSysLockTest, RecursiveHoldBlocksOthersUntilTheLastRelease)
{
    LockRace race;
    race.lock.acquire();
    race.lock.acquire();
    ZSysThread contender(contend, reinterpret_cast<intptr_t>(&race), 0);
    spinUntil(race.contenderStarted);
    race.lock.release();
    // Still held once: the contender must stay blocked however long it is given.
    ZSysThread::sleep(50);
    EXPECT_FALSE(race.contenderHasLock.load());
    race.lock.release();
    contender.wait();
    EXPECT_TRUE(race.contenderHasLock.load());
}

struct Gate {
    std::atomic<bool> open{false};
    std::atomic<intptr_t> sum{0};
};

void waitAtGate(intptr_t gate, intptr_t value)
{
    Gate* g = reinterpret_cast<Gate*>(gate);
    spinUntil(g->open);
    g->sum.store(value);
}

// waitAtGate cannot return before the gate opens, so isDone must still be false right after
// construction.
TEST(ZSysThreadTest, DoneOnlyAfterTheFunctionReturned)
{
    Gate gate;
    std::unique_ptr<ZSysThread> thread(new ZSysThread(waitAtGate, reinterpret_cast<intptr_t>(&gate), 42));
    EXPECT_FALSE(thread->isDone());
    gate.open.store(true);
    thread->wait();
    EXPECT_TRUE(thread->isDone());
    EXPECT_EQ(gate.sum.load(), 42);
    thread->wait();  // a second wait returns at once
    thread.reset();  // and so does deletion
}

// Leaving the scope destroys the thread; the sum being 7 afterwards shows the destructor waited
// for waitAtGate to finish.
TEST(ZSysThreadTest, DestructorWaitsForTheFunction)
{
    Gate gate;
    {
        ZSysThread thread(waitAtGate, reinterpret_cast<intptr_t>(&gate), 7);
        gate.open.store(true);
    }
    EXPECT_EQ(gate.sum.load(), 7);
}

// request and answered make a handshake: the worker answers each new request number once. -1000
// only marks that no priority has been read yet.
struct PriorityProbe {
    std::atomic<int> request{0};
    std::atomic<int> answered{0};
    std::atomic<int> priority{-1000};
    std::atomic<bool> stop{false};
};

// Reports its own scheduling priority each time the test asks.
void probePriority(intptr_t probe, intptr_t)
{
    PriorityProbe* p = reinterpret_cast<PriorityProbe*>(probe);
    while (!p->stop.load()) {
        // pthread_getschedparam reads the worker's own priority, so the value reflects whatever
        // setPriority applied from the test thread.
        int request = p->request.load();
        if (request != p->answered.load()) {
            int policy;
            sched_param parameters;
            pthread_getschedparam(pthread_self(), &policy, &parameters);
            p->priority.store(parameters.sched_priority);
            p->answered.store(request);
        }
        sched_yield();
    }
}

int askPriority(PriorityProbe* probe)
{
    // Bumps the request and spins until the probe echoes it, so the priority returned was read
    // after the latest setPriority.
    int request = probe->request.load() + 1;
    probe->request.store(request);
    while (probe->answered.load() != request)
        sched_yield();
    return probe->priority.load();
}

// The bounds come from the main thread's policy. PRIORITY_HIGH lands on its maximum, PRIORITY_LOW
// and -7 on its minimum, an unknown level 2 leaves the last priority unchanged, and
// PRIORITY_NORMAL falls somewhere inside the range.
TEST(ZSysThreadTest, PriorityLevelsStayInThePolicyRange)
{
    PriorityProbe probe;
    ZSysThread thread(probePriority, reinterpret_cast<intptr_t>(&probe), 0);
    int policy;
    sched_param parameters;
    pthread_getschedparam(pthread_self(), &policy, &parameters);
    int lowest = sched_get_priority_min(policy), highest = sched_get_priority_max(policy);

    thread.setPriority(ZSysThread::PRIORITY_HIGH);
    EXPECT_EQ(askPriority(&probe), highest);
    thread.setPriority(2);
    EXPECT_EQ(askPriority(&probe), highest) << "an unknown level changes nothing";
    thread.setPriority(ZSysThread::PRIORITY_LOW);
    EXPECT_EQ(askPriority(&probe), lowest);
    thread.setPriority(-7);
    EXPECT_EQ(askPriority(&probe), lowest);
    thread.setPriority(ZSysThread::PRIORITY_NORMAL);
    int normal = askPriority(&probe);
    EXPECT_GE(normal, lowest);
    EXPECT_LE(normal, highest);
    probe.stop.store(true);
}

// sleep(30) must take at least 30 ms. Zero and negative times must return promptly; the 1000 ms
// bound only catches a long wait.
TEST(ZSysThreadTest, SleepWaitsAtLeastTheTimeAsked)
{
    int64_t start = monotonicMs();
    ZSysThread::sleep(30);
    EXPECT_GE(monotonicMs() - start, 30);
    start = monotonicMs();
    ZSysThread::sleep(0);
    ZSysThread::sleep(-5);
    EXPECT_LT(monotonicMs() - start, 1000);
}

}  // namespace
