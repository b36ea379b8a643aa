// A Windows test program ends only once every thread it has made is running.
//
// GoogleTest, built for Windows, starts a thread in every test program (it
// waits for the main thread to end, to free that thread's values). A test
// of a few milliseconds often returns while that thread is still being
// set up, now and then; wine 8 then stops it with a signal that its
// handler cannot take at that point, and the whole process dies of SIGSEGV
// after every test passed (about one test program in 250 on a busy
// machine; a C program of ten lines that starts a thread and returns does
// the same). A thread has
// been set up once it runs the program's thread-attach callback, so the
// program counts those and waits for them after the last test.
#include <gtest/gtest.h>
#include <windows.h>
// After windows.h, whose types it uses.
#include <tlhelp32.h>

#include <atomic>

namespace {

std::atomic<long> gThreadsRunning{0};

void NTAPI CountThreadStart(PVOID, DWORD reason, PVOID) {
    if (reason == DLL_THREAD_ATTACH) gThreadsRunning.fetch_add(1);
}

// The threads of this process besides the calling one, ended ones not
// counted; -1 when the system cannot tell.
long OtherThreads() {
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return -1;
    long others = 0;
    THREADENTRY32 thread;
    thread.dwSize = sizeof thread;
    for (BOOL ok = Thread32First(snapshot, &thread); ok; ok = Thread32Next(snapshot, &thread)) {
        others += thread.th32OwnerProcessID == GetCurrentProcessId() && thread.th32ThreadID != GetCurrentThreadId();
    }
    CloseHandle(snapshot);
    return others;
}

class ThreadsRunningAtExit : public testing::Environment {
public:
    void TearDown() override {
        // At most two seconds: a thread that never starts must not hang
        // the suite.
        for (int wait = 0; wait < 200 && gThreadsRunning.load() < OtherThreads(); ++wait) Sleep(10);
    }
};

testing::Environment *const kThreadsRunningAtExit = testing::AddGlobalTestEnvironment(new ThreadsRunningAtExit);

}  // namespace

// The loader calls the callbacks of the .CRT$XL* sections for every thread
// that starts, before the thread runs any other code of the program.
extern "C" __attribute__((section(".CRT$XLY"), used)) const PIMAGE_TLS_CALLBACK kSysCountThreadStart = CountThreadStart;
