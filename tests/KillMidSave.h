// A save killed half-way: the save runs in a forked child that SIGKILLs itself when the save
// reaches the chosen step of ZAtomicFile, the way a crash, a power cut or `kill -9` would stop
// it. The parent then looks at what the save left.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "ZAtomicFile.h"

namespace fbtest {

inline ZAtomicFile::Step& killStep()
{
    static ZAtomicFile::Step step = ZAtomicFile::STEP_CREATED;
    return step;
}

inline void killAtStep(ZAtomicFile::Step step)
{
    if (step == killStep())
        raise(SIGKILL);
}

// True when the child died by SIGKILL (the save reached the step).
inline bool killedMidSave(ZAtomicFile::Step step, const std::function<void()>& save, bool namedOnly = false)
{
    pid_t child = fork();
    if (child == 0) {
        killStep() = step;
        ZAtomicFile::setTestHooks(killAtStep, namedOnly);
        save();
        _exit(3);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

} // namespace fbtest
