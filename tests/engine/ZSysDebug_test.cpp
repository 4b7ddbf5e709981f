// The crash handler in a program of its own (no SDL or sound threads): every kind of fault is
// reported once through the callback on the main thread, and the process still ends by its
// signal. Death tests run each fault in a fresh child.
#include "ZSysDebug.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <thread>

#include "ZSysDebugWalk.h"

#if defined(__has_feature)
#if __has_feature(thread_sanitizer)
// Set in thread-sanitizer builds, detected through clang's __has_feature or GCC's
// __SANITIZE_THREAD__; the fault tests skip themselves there.
#define FINBOLT_TSAN_BUILD 1
#endif
#endif
#if defined(__SANITIZE_THREAD__)
#define FINBOLT_TSAN_BUILD 1
#endif

// The sanitizers must leave the fault signals to the handler under test.
extern "C" const char* __asan_default_options()
{
    return "handle_segv=0:handle_sigbus=0:handle_sigill=0:handle_sigfpe=0:allow_user_segv_handler=1";
}

using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::KilledBySignal;
using ::testing::Not;

namespace {

// Counts reports within one child process; seeing "report #2" in its output means a fault was
// reported twice.
int s_reports = 0;
// An address in the never-mapped low page; volatile so that the faulting store is actually
// emitted. faultingReport writes to this value + 8.
volatile uintptr_t s_badAddress = 0x10;
// Volatile, so the recursion below cannot be proven endless and turned into something else.
volatile bool s_keepGoing = true;
volatile int s_sink = 0;

// Prints what it was given, so the death tests can read it from the child's standard error.
int printReport(int kind, int64_t type, const char* name, bool isBadAccess, uint64_t address, const char*,
                int64_t, int64_t frameCount, const uint64_t*, const char (*texts)[ZSysDebug::FRAME_TEXT_SIZE])
{
    ++s_reports;
    // On Linux the thread id equals the process id only for the main thread, so main=1 shows where
    // the callback ran.
    bool mainThread = syscall(SYS_gettid) == getpid();
    std::fprintf(stderr, "report #%d kind=%d type=%lld name=%s bad=%d address=0x%llx main=%d frames=%lld\n",
                 s_reports, kind, static_cast<long long>(type), name ? name : "-", isBadAccess ? 1 : 0,
                 static_cast<unsigned long long>(address), mainThread ? 1 : 0, static_cast<long long>(frameCount));
    for (int64_t i = 0; i < frameCount; ++i)
        std::fprintf(stderr, "  frame %s\n", texts[i]);
    std::fflush(stderr);
    return 7;
}

// Prints its report, then faults itself, to check that a fault inside the callback is not reported
// a second time.
int faultingReport(int kind, int64_t type, const char* name, bool isBadAccess, uint64_t address, const char* file,
                   int64_t value, int64_t frameCount, const uint64_t* frames,
                   const char (*texts)[ZSysDebug::FRAME_TEXT_SIZE])
{
    printReport(kind, type, name, isBadAccess, address, file, value, frameCount, frames, texts);
    *reinterpret_cast<volatile int*>(s_badAddress + 8) = 2;
    return 0;
}

}  // namespace

// Exported (not static) so the frame texts can name them.
extern "C" __attribute__((noinline)) void finboltWriteToBadAddress()
{
    *reinterpret_cast<volatile int*>(s_badAddress) = 1;
}

extern "C" __attribute__((noinline)) void finboltReadPastAFile()
{
    // mkstemp creates an empty file, and unlink removes its name at once; the open descriptor
    // keeps it alive for the mapping.
    char path[] = "/tmp/finbolt-bus-XXXXXX";
    int fd = mkstemp(path);
    unlink(path);
    // A mapping beyond the end of an empty file: touching it is a bus error.
    volatile char* page = static_cast<volatile char*>(mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0));
    // Printing the byte keeps the read from being removed as unused.
    std::printf("%d\n", page[0]);
}

extern "C" __attribute__((noinline)) void finboltIllegalInstruction()
{
    __builtin_trap();
}

extern "C" __attribute__((noinline)) void finboltDivideByZero()
{
#if defined(__x86_64__)
    // In assembly, so the sanitizers do not stop it first.
    asm volatile("xorl %%ecx, %%ecx\n\tmovl $1, %%eax\n\tcltd\n\tidivl %%ecx" ::: "eax", "ecx", "edx");
#else
    raise(SIGFPE);
#endif
}

// Each frame holds a 1 KiB pad and adds pad[0] after the recursive call returns, so the call is
// not a tail call and the stack grows until it overflows into SIGSEGV.
extern "C" __attribute__((noinline)) int finboltRecurseForever(int depth)
{
    volatile char pad[1024];
    pad[0] = static_cast<char>(depth);
    return s_keepGoing ? finboltRecurseForever(depth + 1) + pad[0] : 0;
}

// Returns whatever reportTrace returned: 0 when no callback is set, otherwise the callback's
// value.
extern "C" __attribute__((noinline)) int finboltCallsTrace()
{
    // Kept out of a tail call, so this frame is still there to be named.
    int result = ZSysDebug::reportTrace("/some/folder/caller.cpp", 42);
    s_sink = result;
    return result;
}

namespace {

class CrashHandlerDeathTest : public ::testing::Test {
protected:
    void SetUp() override
    {
#ifdef FINBOLT_TSAN_BUILD
        GTEST_SKIP() << "the thread sanitizer owns the fault signals";
#endif
        GTEST_FLAG_SET(death_test_style, "threadsafe");
    }
};

// Each fault runs in its own child with printReport installed. The child must print exactly one
// report with the expected kind, type, name and bad-access flag, and a frame text ending in the
// faulting function. It must then die by that fault's own signal. The bus-error case does not
// check the address, because the mapping's address varies.
TEST_F(CrashHandlerDeathTest, EachKindOfFaultIsReportedThenEndsTheProcessByItsSignal)
{
    struct Case {
        void (*fault)();
        int signal;
        const char* expected;
        const char* function;
    };
    const Case cases[] = {
        {finboltWriteToBadAddress, SIGSEGV, "kind=0 type=1 name=EXC_BAD_ACCESS bad=1 address=0x10 main=1",
         "finboltWriteToBadAddress"},
        {finboltReadPastAFile, SIGBUS, "kind=0 type=1 name=EXC_BAD_ACCESS bad=1", "finboltReadPastAFile"},
        {finboltIllegalInstruction, SIGILL, "kind=0 type=2 name=EXC_BAD_INSTRUCTION bad=0 address=0x0",
         "finboltIllegalInstruction"},
        {finboltDivideByZero, SIGFPE, "kind=0 type=3 name=EXC_ARITHMETIC bad=0 address=0x0", "finboltDivideByZero"},
    };
    for (const Case& c : cases) {
        EXPECT_EXIT(
            {
                ZSysDebug::setCrashCallback(printReport);
                c.fault();
            },
            KilledBySignal(c.signal),
            AllOf(HasSubstr(std::string("report #1 ") + c.expected), HasSubstr(std::string(":") + c.function),
                  Not(HasSubstr("report #2"))))
            << c.function;
    }
}

// join never returns: the fault on the worker ends the process, yet the report says main=1.
TEST_F(CrashHandlerDeathTest, AWorkerThreadsFaultIsDeliveredOnTheMainThread)
{
    EXPECT_EXIT(
        {
            ZSysDebug::setCrashCallback(printReport);
            std::thread worker(finboltWriteToBadAddress);
            worker.join();
        },
        KilledBySignal(SIGSEGV),
        AllOf(HasSubstr("report #1 kind=0 type=1 name=EXC_BAD_ACCESS bad=1 address=0x10 main=1"),
              HasSubstr(":finboltWriteToBadAddress")));
}

// An overflow still gives a report: a 40-frame trace that names the recursing function.
TEST_F(CrashHandlerDeathTest, AStackOverflowIsReported)
{
    EXPECT_EXIT(
        {
            ZSysDebug::setCrashCallback(printReport);
            finboltRecurseForever(0);
        },
        KilledBySignal(SIGSEGV), AllOf(HasSubstr("report #1 kind=0 type=1"), HasSubstr("frames=40"),
                                       HasSubstr(":finboltRecurseForever")));
}

// Three faults that must pass through with no report: one raised inside the callback, a SIGSEGV
// sent with kill, and one raised after the callback was cleared with nullptr. Each still ends the
// child by SIGSEGV.
TEST_F(CrashHandlerDeathTest, FaultsThatAreNotReportedGoOnUnchanged)
{
    // A fault inside the callback: no second report.
    EXPECT_EXIT(
        {
            ZSysDebug::setCrashCallback(faultingReport);
            finboltWriteToBadAddress();
        },
        KilledBySignal(SIGSEGV), AllOf(HasSubstr("report #1"), Not(HasSubstr("report #2"))));
    // A signal sent by a process is no processor fault.
    EXPECT_EXIT(
        {
            ZSysDebug::setCrashCallback(printReport);
            kill(getpid(), SIGSEGV);
            pause();
        },
        KilledBySignal(SIGSEGV), Not(HasSubstr("report #")));
    // No callback: nothing reported.
    EXPECT_EXIT(
        {
            ZSysDebug::setCrashCallback(printReport);
            ZSysDebug::setCrashCallback(nullptr);
            finboltWriteToBadAddress();
        },
        KilledBySignal(SIGSEGV), Not(HasSubstr("report #")));
}

// reportTrace calls the callback at once on the calling thread, with KIND_TRACE and no fault
// fields. It passes only the base name of the file and the value given, and returns the callback's
// result. The first frame names finboltCallsTrace as module:function.
TEST(CrashHandler, ReportTraceNamesItsCallerAndGoesOn)
{
#ifdef FINBOLT_TSAN_BUILD
    GTEST_SKIP() << "the thread sanitizer owns the fault signals";
#endif
    struct Seen {
        static int callback(int kind, int64_t type, const char* name, bool isBadAccess, uint64_t address,
                            const char* file, int64_t value, int64_t frameCount, const uint64_t* frames,
                            const char (*texts)[ZSysDebug::FRAME_TEXT_SIZE])
        {
            EXPECT_EQ(kind, ZSysDebug::KIND_TRACE);
            EXPECT_EQ(type, 0);
            EXPECT_EQ(name, nullptr);
            EXPECT_FALSE(isBadAccess);
            EXPECT_EQ(address, 0u);
            // The full path "/some/folder/caller.cpp" reaches the callback as its base name only.
            EXPECT_STREQ(file, "caller.cpp");
            EXPECT_EQ(value, 42);
            EXPECT_GE(frameCount, 2);
            EXPECT_NE(frames[0], 0u);
            EXPECT_THAT(texts[0], HasSubstr(":finboltCallsTrace"));
            EXPECT_THAT(texts[0], HasSubstr("zerva_debug_test:"));
            return 7;
        }
    };
    EXPECT_EQ(finboltCallsTrace(), 0) << "no callback, no call";
    ZSysDebug::setCrashCallback(Seen::callback);
    EXPECT_EQ(finboltCallsTrace(), 7);
    ZSysDebug::setCrashCallback(nullptr);
}

// walk(pc, fp, skip, out, max) records pc first, then follows [next frame pointer, return address]
// pairs. Here: pc 0x1000; the frame at chain[0] gives 0x1111 and leads to chain[2]; that frame
// gives 0x2222 and leads to the unreadable page, so the walk stops at 3. A skip of 2 drops the
// first two of those and leaves only 0x2222.
TEST(CrashHandler, TheWalkEndsAtABrokenFrameChain)
{
    // Frames: [next frame pointer, return address]; the third points at an unmapped page.
    void* hole = mmap(nullptr, 4096, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(hole, MAP_FAILED);
    uint64_t chain[6] = {};
    chain[0] = reinterpret_cast<uint64_t>(&chain[2]);
    chain[1] = 0x1111;
    chain[2] = reinterpret_cast<uint64_t>(hole);
    chain[3] = 0x2222;
    uint64_t out[ZSysDebug::MAX_FRAMES] = {};
    EXPECT_EQ(ZSysDebugWalk::walk(0x1000, reinterpret_cast<uint64_t>(&chain[0]), 0, out, ZSysDebug::MAX_FRAMES), 3);
    EXPECT_EQ(out[0], 0x1000u);
    EXPECT_EQ(out[1], 0x1111u);
    EXPECT_EQ(out[2], 0x2222u);
    EXPECT_EQ(ZSysDebugWalk::walk(0x1000, reinterpret_cast<uint64_t>(&chain[0]), 2, out, ZSysDebug::MAX_FRAMES), 1);
    EXPECT_EQ(out[0], 0x2222u);
    // A chain that loops stops at the frame limit; a zero frame pointer ends it at once.
    uint64_t loop[2] = {0, 0x3333};
    loop[0] = reinterpret_cast<uint64_t>(&loop[0]);
    // A frame that points at itself never ends, so the walk fills all MAX_FRAMES entries.
    EXPECT_EQ(ZSysDebugWalk::walk(0x1000, loop[0], 0, out, ZSysDebug::MAX_FRAMES), ZSysDebug::MAX_FRAMES);
    // A zero frame pointer records only the pc.
    EXPECT_EQ(ZSysDebugWalk::walk(0x1000, 0, 0, out, ZSysDebug::MAX_FRAMES), 1);
    munmap(hole, 4096);

    char text[ZSysDebug::FRAME_TEXT_SIZE];
    ZSysDebugWalk::name(0x10, text, sizeof text);
    EXPECT_THAT(text, ::testing::StartsWith("????:"));
    ZSysDebugWalk::name(reinterpret_cast<uint64_t>(&finboltCallsTrace), text, sizeof text);
    EXPECT_STREQ(text, "zerva_debug_test:finboltCallsTrace");
}

TEST(CrashHandler, ReadsItsOwnMemorySafelyAndTheProcessState)
{
    const char source[] = "readable";
    char copy[sizeof source] = {};
    // readMemory copies the bytes when the range is readable and returns false for the unmapped
    // 0x10 instead of faulting.
    EXPECT_TRUE(ZSysDebug::readMemory(reinterpret_cast<uint64_t>(source), sizeof source, copy));
    EXPECT_STREQ(copy, "readable");
    EXPECT_FALSE(ZSysDebug::readMemory(0x10, 8, copy));
    EXPECT_NE(ZSysDebug::getProcessFlags(), 0);
    // tracerPid reads the number after "TracerPid:" in status-style text and gives 0 when the line
    // is missing.
    EXPECT_EQ(ZSysDebugWalk::tracerPid("Name:\tx\nTracerPid:\t0\nUid:\t1\n"), 0);
    EXPECT_EQ(ZSysDebugWalk::tracerPid("Name:\tx\nTracerPid:\t4321\nUid:\t1\n"), 4321);
    EXPECT_EQ(ZSysDebugWalk::tracerPid("nothing here"), 0);
}

}  // namespace
