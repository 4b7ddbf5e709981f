// Crash handler on POSIX signals. The fault handler runs on an alternate signal stack and does
// only what is safe there: it checks that the fault is the processor's (si_code > 0), that a
// callback is set, that no report was taken yet and that no debugger traces the process; then
// it walks the frame pointers with reads that cannot fault and stores raw addresses. It leaves
// the signal by making the thread continue in crashEntry on a dedicated crash stack, where the
// frames are named. A fault on the main thread is delivered right there; one on another thread
// is published (release store) and the main thread is signalled, whose hand-off handler makes
// it continue in deliverReport. After the callback the default action is restored and the
// signal raised again, so the process ends by it.
#include "ZSysDebug.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstring>

#include "ZSysDebugWalk.h"

namespace {

const int FAULT_SIGNALS[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE};
const int SIGNAL_COUNT = 4;
const size_t ALT_STACK_SIZE = 128 * 1024;
const size_t CRASH_STACK_SIZE = 1024 * 1024;

struct Report {
    int signal;
    int64_t type;
    uint64_t address;
    int frameCount;
    uint64_t frames[ZSysDebug::MAX_FRAMES];
    char texts[ZSysDebug::MAX_FRAMES][ZSysDebug::FRAME_TEXT_SIZE];
};

std::atomic<ZSysDebug::CrashCallback> s_callback{nullptr};
std::atomic<bool> s_handled{false};
std::atomic<bool> s_reportReady{false};
bool s_installed = false;
pid_t s_mainThread = 0;
struct sigaction s_previous[SIGNAL_COUNT];
char* s_crashStack = nullptr;
Report s_report;

pid_t threadId()
{
    return static_cast<pid_t>(syscall(SYS_gettid));
}

int handOffSignal()
{
    return SIGRTMIN + 1;
}

int signalIndex(int sig)
{
    for (int i = 0; i < SIGNAL_COUNT; ++i) {
        if (FAULT_SIGNALS[i] == sig)
            return i;
    }
    return -1;
}

// Async-signal-safe: the tracer from /proc/self/status.
bool isTraced()
{
    char text[4096];
    int fd = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    ssize_t got = read(fd, text, sizeof text - 1);
    close(fd);
    if (got <= 0)
        return false;
    text[got] = '\0';
    return ZSysDebugWalk::tracerPid(text) != 0;
}

// Hands the signal to whoever handled it before: their function, or the default action (which
// a processor fault meets again when the instruction repeats, and a sent signal through raise).
void passOn(int sig, siginfo_t* info, void* context)
{
    int index = signalIndex(sig);
    const struct sigaction& previous = s_previous[index];
    if ((previous.sa_flags & SA_SIGINFO) && previous.sa_sigaction) {
        previous.sa_sigaction(sig, info, context);
        return;
    }
    if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
        previous.sa_handler(sig);
        return;
    }
    if (previous.sa_handler == SIG_IGN && info->si_code <= 0)
        return;
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigaction(sig, &fallback, nullptr);
    if (info->si_code <= 0)
        raise(sig);
}

const char* exceptionName(int64_t type)
{
    switch (type) {
    case ZSysDebug::TYPE_BAD_ACCESS: return "EXC_BAD_ACCESS";
    case ZSysDebug::TYPE_BAD_INSTRUCTION: return "EXC_BAD_INSTRUCTION";
    case ZSysDebug::TYPE_ARITHMETIC: return "EXC_ARITHMETIC";
    default: return "UNKNOWN";
    }
}

int64_t exceptionType(int sig)
{
    switch (sig) {
    case SIGSEGV:
    case SIGBUS: return ZSysDebug::TYPE_BAD_ACCESS;
    case SIGILL: return ZSysDebug::TYPE_BAD_INSTRUCTION;
    case SIGFPE: return ZSysDebug::TYPE_ARITHMETIC;
    default: return 0;
    }
}

// Makes the interrupted thread continue in function on the stack below top, as though the
// function had been called there (a zero return address ends any walk through it).
void redirect(void* context, void (*function)(), uint64_t top)
{
    uint64_t sp = (top & ~uint64_t(15)) - 8;
    *reinterpret_cast<uint64_t*>(sp) = 0;
    mcontext_t& m = static_cast<ucontext_t*>(context)->uc_mcontext;
#if defined(__x86_64__)
    m.gregs[REG_RIP] = static_cast<greg_t>(reinterpret_cast<uint64_t>(function));
    m.gregs[REG_RSP] = static_cast<greg_t>(sp);
    m.gregs[REG_RBP] = 0;
#elif defined(__aarch64__)
    m.pc = reinterpret_cast<uint64_t>(function);
    m.sp = sp + 8;
    m.regs[29] = 0;
    m.regs[30] = 0;
#else
#error "the crash handler knows x86-64 and AArch64 only"
#endif
}

void readPcAndFp(void* context, uint64_t* pc, uint64_t* fp)
{
    const mcontext_t& m = static_cast<ucontext_t*>(context)->uc_mcontext;
#if defined(__x86_64__)
    *pc = static_cast<uint64_t>(m.gregs[REG_RIP]);
    *fp = static_cast<uint64_t>(m.gregs[REG_RBP]);
#else
    *pc = m.pc;
    *fp = m.regs[29];
#endif
}

uint64_t stackPointer(void* context)
{
    const mcontext_t& m = static_cast<ucontext_t*>(context)->uc_mcontext;
#if defined(__x86_64__)
    return static_cast<uint64_t>(m.gregs[REG_RSP]);
#else
    return m.sp;
#endif
}

// On the main thread, outside any signal handler: the callback, then death by the signal.
void deliverReport()
{
    // Cleared first: a fault inside the callback finds no callback and is passed on.
    ZSysDebug::CrashCallback callback = s_callback.exchange(nullptr);
    const Report& r = s_report;
    if (callback) {
        bool badAccess = r.type == ZSysDebug::TYPE_BAD_ACCESS;
        callback(ZSysDebug::KIND_EXCEPTION, r.type, exceptionName(r.type), badAccess, badAccess ? r.address : 0,
                 nullptr, 0, r.frameCount, r.frames, r.texts);
    }
    struct sigaction fallback = {};
    fallback.sa_handler = SIG_DFL;
    sigaction(r.signal, &fallback, nullptr);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, r.signal);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    raise(r.signal);
    _exit(128 + r.signal);
}

// On the crashed thread, on the crash stack.
void crashEntry()
{
    for (int i = 0; i < s_report.frameCount; ++i)
        ZSysDebugWalk::name(s_report.frames[i], s_report.texts[i], ZSysDebug::FRAME_TEXT_SIZE);
    if (threadId() == s_mainThread)
        deliverReport();
    s_reportReady.store(true, std::memory_order_release);
    syscall(SYS_tgkill, getpid(), s_mainThread, handOffSignal());
    for (;;)
        pause();
}

void onFault(int sig, siginfo_t* info, void* context)
{
    bool processorFault = info && info->si_code > 0;
    if (!processorFault || !s_callback.load() || s_handled.load() || isTraced() || s_handled.exchange(true)) {
        passOn(sig, info, context);
        return;
    }
    Report& r = s_report;
    r.signal = sig;
    r.type = exceptionType(sig);
    r.address = reinterpret_cast<uint64_t>(info->si_addr);
    uint64_t pc = 0, fp = 0;
    readPcAndFp(context, &pc, &fp);
    r.frameCount = ZSysDebugWalk::walk(pc, fp, 0, r.frames, ZSysDebug::MAX_FRAMES);
    redirect(context, crashEntry, reinterpret_cast<uint64_t>(s_crashStack + CRASH_STACK_SIZE));
}

void onHandOff(int, siginfo_t*, void* context)
{
    if (!s_reportReady.load(std::memory_order_acquire) || threadId() != s_mainThread)
        return;
    // Below the interrupted code's red zone on the main thread's own, healthy stack.
    redirect(context, deliverReport, stackPointer(context) - 512);
}

bool install()
{
    void* crashStack = mmap(nullptr, CRASH_STACK_SIZE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (crashStack == MAP_FAILED)
        return false;
    stack_t current = {};
    sigaltstack(nullptr, &current);
    if (current.ss_flags & SS_DISABLE) {
        void* altStack = mmap(nullptr, ALT_STACK_SIZE, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        stack_t alt = {};
        alt.ss_sp = altStack;
        alt.ss_size = ALT_STACK_SIZE;
        if (altStack == MAP_FAILED || sigaltstack(&alt, nullptr) != 0) {
            if (altStack != MAP_FAILED)
                munmap(altStack, ALT_STACK_SIZE);
            munmap(crashStack, CRASH_STACK_SIZE);
            return false;
        }
    }
    s_crashStack = static_cast<char*>(crashStack);
    s_mainThread = threadId();
    struct sigaction handOff = {};
    handOff.sa_sigaction = onHandOff;
    handOff.sa_flags = SA_SIGINFO | SA_RESTART;
    sigemptyset(&handOff.sa_mask);
    sigaction(handOffSignal(), &handOff, nullptr);
    struct sigaction fault = {};
    fault.sa_sigaction = onFault;
    fault.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&fault.sa_mask);
    for (int i = 0; i < SIGNAL_COUNT; ++i)
        sigaction(FAULT_SIGNALS[i], &fault, &s_previous[i]);
    return true;
}

}  // namespace

ZSysDebug::ZSysDebug() {}

ZSysDebug::~ZSysDebug()
{
    setCrashCallback(nullptr);
}

void ZSysDebug::setCrashCallback(CrashCallback callback)
{
    // Without a callback every fault is passed on anyway, so nothing is installed for it.
    if (callback && !s_installed)
        s_installed = install();
    s_callback.store(s_installed ? callback : nullptr);
}

int ZSysDebug::reportTrace(const char* path, int64_t value)
{
    uint64_t frames[MAX_FRAMES];
    static char texts[MAX_FRAMES][FRAME_TEXT_SIZE];
    uint64_t here = reinterpret_cast<uint64_t>(&ZSysDebug::reportTrace);
    int count = ZSysDebugWalk::walk(here, reinterpret_cast<uint64_t>(__builtin_frame_address(0)), 1, frames,
                                    MAX_FRAMES);
    CrashCallback callback = s_callback.load();
    if (!callback)
        return 0;
    for (int i = 0; i < count; ++i)
        ZSysDebugWalk::name(frames[i], texts[i], FRAME_TEXT_SIZE);
    const char* slash = path ? std::strrchr(path, '/') : nullptr;
    const char* fileName = slash ? slash + 1 : path;
    return callback(KIND_TRACE, 0, nullptr, false, 0, fileName, value, count, frames, texts);
}

int32_t ZSysDebug::getProcessFlags()
{
    FILE* file = std::fopen("/proc/self/stat", "r");
    if (!file)
        return 0;
    char text[1024];
    size_t got = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    text[got] = '\0';
    // The command name may hold blanks and parentheses; the fields follow the last ')'.
    const char* at = std::strrchr(text, ')');
    unsigned long long flags = 0;
    if (!at || std::sscanf(at + 1, " %*c %*d %*d %*d %*d %*d %llu", &flags) != 1)
        return 0;
    return static_cast<int32_t>(flags);
}

bool ZSysDebug::readMemory(uint64_t address, uint64_t length, void* destination)
{
    if (length == 0)
        return true;
    if (!destination)
        return false;
    struct iovec local = {destination, static_cast<size_t>(length)};
    struct iovec remote = {reinterpret_cast<void*>(address), static_cast<size_t>(length)};
    // The raw system call: no library wrapper or sanitizer interceptor stands between the
    // signal handler and the kernel.
    long got = syscall(SYS_process_vm_readv, getpid(), &local, 1UL, &remote, 1UL, 0UL);
    return got == static_cast<long>(length);
}
